// A rolling-stock or path file as a tree of values, whatever its syntax:
// TOML (through toml++, with the line and column of every value) or JSON.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace compattatore::rotabili {

// The moves of the JSON value assert its invariant, which holds for every
// value the readers build; they throw nothing.
struct Documento {  // NOLINT(bugprone-exception-escape)
    std::string nome;  // the file, as the messages name it
    nlohmann::json radice;
    // The line and column (from 1) of each value, by its JSON pointer.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> posizioni;
    // The line and column of each member's key, by the member's pointer.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> chiavi;

    // "FILE:LINE:COLUMN" of the value at the pointer p (of the nearest value
    // above it that has one), or "FILE" when none has.
    std::string luogo(const std::string& p) const;
    // "FILE:LINE:COLUMN" of the key of the member at p, or luogo(p).
    std::string luogo_chiave(const std::string& p) const;
};

// The text read as TOML when `toml` is true, as JSON otherwise. Throws
// Errore naming the file, line and column of a syntax error.
Documento leggi_documento(const std::string& nome, const std::string& testo, bool toml);

}  // namespace compattatore::rotabili
