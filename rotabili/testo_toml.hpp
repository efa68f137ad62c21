// The text the TOML library is given, and the strings it gives back.
//
// The library's test for whitespace outside ASCII reaches a point its code
// marks unreachable (undefined behaviour) for most characters of three
// blocks: U+00A1 to U+0499 (accented Latin letters, Greek, Cyrillic among
// them), U+2C5E to U+3057 but U+3000, and U+FB26 to U+FEFE. It calls that
// test on characters in several places, inside multi-line strings and inside
// the tokens of values among them, so no check of where such a character
// stands can be trusted to keep it away. Instead the library never sees one:
// each is replaced, before parsing, by a character of the private-use area
// the test answers at once (one for one, so every line and column the
// library reports holds), and every key, string and message it gives back is
// turned back. A text that already holds a character of that private-use
// range, or an escape \\uXXXX or \\UXXXXXXXX of one, is refused at it,
// since it could not be told apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compattatore::rotabili {

// Whether the library's whitespace test cannot take c.
bool intrattabile(char32_t c);

// The first of the private-use characters that stand in for those; the
// range holds one for each.
inline constexpr char32_t primo_sostituto = 0xE000;
char32_t ultimo_sostituto();

struct TestoPerToml {
    std::string testo;                              // UTF-8, each character intrattabile replaced
    std::size_t riservato = std::string_view::npos;  // byte of the first character of the range, or escape of one
};

// The text for the parser. Bytes that are not UTF-8 pass unchanged (the
// parser refuses them).
TestoPerToml per_toml(std::string_view utf8);

// A key, string or message of the parser with every stand-in turned back.
std::string da_toml(std::string_view utf8);

}  // namespace compattatore::rotabili
