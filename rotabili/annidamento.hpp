// Bounds on the shape of the TOML and JSON texts the tool reads (rolling
// stock, paths, manifests), checked in one pass over the bytes before any
// parser sees them: the parsers take stack, and the TOML one memory with the
// square of the depth, for every level a text nests, so a text of a few
// hundred kilobytes could end the program. No file of these layouts nests
// more than a handful of levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace compattatore::rotabili {

inline constexpr std::size_t profondita_documento = 64;

// Where a text first nests deeper than `massimo`: npos when it never does.
//
// TOML: the levels are two for each part of the table header in force (a
// part may be an array of tables), the parts of the dotted key being read,
// and the arrays and inline tables open around a value, with the dotted keys
// inside them. Strings (basic, literal and multi-line) and comments are
// skipped. The count may exceed the tree's own depth, never fall short of
// it; a malformed text is counted as far as it goes and left to the parser.
std::size_t oltre_profondita_toml(std::string_view testo, std::size_t massimo = profondita_documento);

// The place of the first byte outside ASCII that stands outside a string or
// a comment of a TOML text, or std::string::npos. TOML's bare keys and
// values are ASCII; the parser is not asked to read anything else there.
std::size_t fuori_ascii_toml(std::string_view testo);
// JSON: the arrays and objects open (brackets inside strings do not count).
std::size_t oltre_profondita_json(std::string_view testo, std::size_t massimo = profondita_documento);

// What one pass over a JSON text the JSON parser accepted finds: the first
// member of an object whose key an earlier member of the same object has
// (where its key starts, and the key with its escapes decoded; posizione is
// npos when there is none), and the line and column (from 1, in bytes) of
// every value by its JSON pointer, as the TOML parser gives them.
struct ChiaveRipetuta {
    std::size_t posizione = std::string_view::npos;
    std::string chiave;
};
struct ScansioneJson {
    ChiaveRipetuta ripetuta;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> posizioni;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> chiavi;  // of each member's key
};
ScansioneJson scandisci_json(std::string_view testo);

// "LINE:COLUMN" (from 1, the column in bytes) of a byte of the text.
std::string riga_colonna(std::string_view testo, std::size_t posizione);

}  // namespace compattatore::rotabili
