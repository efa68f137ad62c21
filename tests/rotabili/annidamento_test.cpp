// The scan of TOML and JSON texts before their parsers: nesting past the
// bound is found wherever the syntax makes a level (dotted keys, headers,
// inline tables, arrays), never inside strings or comments; a key given
// twice in one JSON object is found after its escapes are decoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "rotabili/annidamento.hpp"

namespace compattatore::rotabili {
namespace {

constexpr auto nessuno = std::string::npos;

std::string ripeti(const std::string& s, std::size_t n) {
    std::string r;
    for (std::size_t i = 0; i < n; ++i) r += s;
    return r;
}

TEST(Annidamento, TomlLevelsFromEveryConstruct) {
    struct Caso {
        const char* cosa;
        std::string testo;
        std::size_t oltre;  // where a bound of 4 is passed; npos: within it
    };
    const Caso casi[] = {
        {"dotted key of four", "a.b.c.d = 1\n", nessuno},
        {"dotted key of five", "a.b.c.d.e = 1\n", nessuno},
        {"dotted key of six", "a.b.c.d.e.f = 1\n", 9},
        {"header of two parts, each maybe an array of tables", "[a.b]\nx = 1\n", nessuno},
        {"header of three parts", "[a.b.c]\n", 0},
        {"array of tables", "[[a.b]]\n", nessuno},
        {"header and key add up", "[a]\nc.d.e.f = 1\n", 9},
        {"a header replaces the last", "[a.b]\n[d]\ne.f.g = 1\n", nessuno},
        {"arrays", "x = [[[[1]]]]\n", nessuno},
        {"arrays past it", "x = [[[[[1]]]]]\n", 8},
        {"inline tables and their keys", "x = { a = { b.c = 1 } }\n", nessuno},
        {"inline tables past it", "x = { a = { b.c.d.e = 1 } }\n", 17},
        {"a comma ends an inline key", "x = { a.b.c = 1, d = { e = 1 } }\n", nessuno},
        {"closing brackets free their levels", "x = [[[1]]]\ny = [[[1]]]\n", nessuno},
        {"multi-line array", "x = [\n [[[1]]],\n]\n", nessuno},
        {"dots of a value are no key", "x = 1.5\ny = [1.5, 2.5, 3.5, 4.5, 5.5]\n", nessuno},
        {"quoted key parts", "\"a.b.c.d.e\" = 1\n'f.g.h.i.j' = 2\n", nessuno},
        {"quoted header parts", "[\"a.b.c.d.e\"]\n", nessuno},
        {"basic string", "x = \"[[[[[{{{{{\"\n", nessuno},
        {"escaped quote", "x = \"\\\"[[[[[[\"\n", nessuno},
        {"literal string", "x = '[[[[[\\'\ny = 1\n", nessuno},
        {"multi-line basic", "x = \"\"\"\n[a.b.c.d.e]\n\"\"\"\n", nessuno},
        {"multi-line basic, quotes before its end", "x = \"\"\"a\"\"\"\"\"\ny = [[[[[1]]]]]\n", 22},
        {"multi-line literal", "x = '''\n[[[[[[\n'''\n", nessuno},
        {"comment", "# [a.b.c.d.e]\nx = 1 # [[[[[[\n", nessuno},
        {"header after a comment line", "# x\n[a.b.c]\n", 4},
        {"string left open ends at its line", "x = \"[[\ny = [[[[[1]]]]]\n", 16},
        {"unclosed brackets count", "x = [[\ny = [[[\n", 13},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(oltre_profondita_toml(c.testo, 4), c.oltre) << c.cosa;
    }
}

// Texts that crashed or took memory with the square of their depth are
// refused at once, in one pass.
TEST(Annidamento, DeepTextsRefusedWithoutBuildingThem) {
    const std::size_t n = 150000;
    EXPECT_EQ(oltre_profondita_toml(ripeti("a.", n) + "a = 1\n"), 2 * profondita_documento + 1);
    EXPECT_EQ(oltre_profondita_toml("[" + ripeti("a.", n) + "a]\n"), 0u);
    EXPECT_EQ(oltre_profondita_toml("x = " + ripeti("[", n)), 4 + profondita_documento);
    EXPECT_EQ(oltre_profondita_toml("x = " + ripeti("{a=", n)), 4 + 3 * profondita_documento);
    EXPECT_EQ(oltre_profondita_json(ripeti("{\"a\":", n)), 5 * profondita_documento);
    EXPECT_EQ(oltre_profondita_json(ripeti("[", profondita_documento) + ripeti("]", profondita_documento)), nessuno);
    EXPECT_EQ(oltre_profondita_json("[\"[[[[[[\\\"[[[[[\"]", 2), nessuno);
}

TEST(Annidamento, JsonKeyGivenTwice) {
    struct Caso {
        const char* cosa;
        std::string testo;
        std::size_t dove;
        const char* chiave;
    };
    const Caso casi[] = {
        {"none", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 1}, {"a": 2}]})", nessuno, ""},
        {"at the root", R"({"a": 1, "b": 2, "a": 3})", 17, "a"},
        {"nested", R"({"x": {"a": 1, "a": 2}})", 15, "a"},
        {"in an array's object", R"([{"a": 1}, {"b": 1, "b": 2}])", 20, "b"},
        {"the same key escaped", R"({"ab": 1, "\u0061b": 2})", 10, "ab"},
        {"a value that looks like a key", R"({"a": "a", "b": "a"})", nessuno, ""},
        {"after an inner object closes", R"({"a": {"b": 1}, "a": 2})", 16, "a"},
    };
    for (const Caso& c : casi) {
        const ChiaveRipetuta r = scandisci_json(c.testo).ripetuta;
        EXPECT_EQ(r.posizione, c.dove) << c.cosa;
        if (c.dove != nessuno) {
            EXPECT_EQ(r.chiave, c.chiave) << c.cosa;
        }
    }
}

// Every value's place by its pointer, as the TOML reader gives them.
TEST(Annidamento, JsonPlacesOfTheValues) {
    const std::string testo = "{\"a\": 1,\n \"b\": {\"c/d\": [10, \"x\", {\"e\": null}]},\n \"f\": true}";
    const auto p = scandisci_json(testo).posizioni;
    const std::map<std::string, std::pair<std::int64_t, std::int64_t>> attese = {
        {"", {1, 1}},          {"/a", {1, 7}},          {"/b", {2, 7}},       {"/b/c~1d", {2, 15}},
        {"/b/c~1d/0", {2, 16}}, {"/b/c~1d/1", {2, 20}}, {"/b/c~1d/2", {2, 25}}, {"/b/c~1d/2/e", {2, 31}},
        {"/f", {3, 7}},
    };
    EXPECT_EQ(p, attese);
}

// Outside ASCII only inside strings and comments: a bare key of other
// characters (which the TOML parser is not asked to read) is refused at its byte.
TEST(Annidamento, TomlOutsideAsciiOnlyInStringsAndComments) {
    const struct {
        const char* cosa;
        std::string testo;
        std::size_t fuori;
    } casi[] = {
        {"plain", "a = 1\n", std::string::npos},
        {"in a string", "name = \"citt\xC3\xA0\"\n", std::string::npos},
        {"in a literal string", "name = '\xD2\x94'\n", std::string::npos},
        {"in a multi-line string", "name = \"\"\"\n\xC3\xA0\n\"\"\"\n", std::string::npos},
        {"in a comment", "# citt\xC3\xA0\na = 1\n", std::string::npos},
        {"in a quoted key", "\"citt\xC3\xA0\" = 1\n", std::string::npos},
        {"in a bare key", "k\xD2\x94 = 1\n", 1},
        {"a lone byte", "a = 1\xFF\n", 5},
        {"after a string left open", "a = \"\"\"x\n\xCE\xA4", 9},
    };
    for (const auto& c : casi) EXPECT_EQ(fuori_ascii_toml(c.testo), c.fuori) << c.cosa;
}

}  // namespace
}  // namespace compattatore::rotabili
