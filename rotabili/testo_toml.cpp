#include "rotabili/testo_toml.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace compattatore::rotabili {
namespace {

// The library's test answers below U+00A0 and above U+FEFF at once, and
// U+00A0, U+3000 and U+FEFF by name; in between it splits the code points
// into blocks of 0x3FA from U+00A0 and answers for the blocks whose bit this
// mask sets. Blocks 5 and 7 have cases of their own; the others (0, 11 and
// 63) fall to the unreachable point.
constexpr std::uint64_t blocchi_risposti = 0x7FFFFFFFFFFFF75Eull;

// Every character intrattabile, rising.
const std::vector<char32_t>& intrattabili() {
    static const std::vector<char32_t> e = [] {
        std::vector<char32_t> v;
        v.reserve(3100);
        for (char32_t c = 0xA0; c <= 0xFEFF; ++c) {
            if (intrattabile(c)) v.push_back(c);
        }
        return v;
    }();
    return e;
}

// One UTF-8 character at t[i]: its code point and length; length 0 where
// the bytes are not one.
struct CarattereUtf8 {
    char32_t c = 0;
    std::size_t n = 0;
};

CarattereUtf8 leggi_utf8(std::string_view t, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[i + k]); };
    const auto seguito = [&](std::size_t k) { return i + k < t.size() && (b(k) & 0xC0) == 0x80; };
    const unsigned char x = b(0);
    if (x >= 0xC2 && x <= 0xDF && seguito(1)) return {static_cast<char32_t>(((x & 0x1F) << 6) | (b(1) & 0x3F)), 2};
    if (x >= 0xE0 && x <= 0xEF && seguito(1) && seguito(2)) {
        const char32_t c = ((x & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (c >= 0x800) return {c, 3};
    }
    return {};
}

void scrivi_utf8(std::string& s, char32_t c) {
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (c & 0x3F));
}

// Each character of the text through f: the code points up to U+FFFF that
// f changes are written anew, everything else is copied byte for byte.
template <class F>
std::string trasforma_utf8(std::string_view t, F f) {
    std::string s;
    s.reserve(t.size() + t.size() / 2);
    for (std::size_t i = 0; i < t.size();) {
        const CarattereUtf8 x = static_cast<unsigned char>(t[i]) >= 0x80 ? leggi_utf8(t, i) : CarattereUtf8{};
        if (x.n == 0) {
            s += t[i++];
            continue;
        }
        const char32_t y = f(x.c, i);
        if (y == x.c) s.append(t.substr(i, x.n));
        else scrivi_utf8(s, y);
        i += x.n;
    }
    return s;
}

// The first escape \\uXXXX or \\UXXXXXXXX of a stand-in, wherever it stands
// (a literal string does not read it as one, but no author needs it there).
std::size_t escape_riservato(std::string_view t, char32_t ultimo) {
    for (std::size_t i = t.find('\\'); i != std::string_view::npos; i = t.find('\\', i + 1)) {
        if (i + 1 >= t.size() || (t[i + 1] != 'u' && t[i + 1] != 'U')) continue;
        const std::size_t cifre = t[i + 1] == 'u' ? 4 : 8;
        if (i + 2 + cifre > t.size()) continue;
        std::uint32_t c = 0;
        bool esadecimale = true;
        for (std::size_t k = 0; k < cifre && esadecimale; ++k) {
            const char h = t[i + 2 + k];
            const int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            esadecimale = v >= 0;
            c = (c << 4) | static_cast<std::uint32_t>(v & 0xF);
        }
        if (esadecimale && c >= primo_sostituto && c <= ultimo) return i;
    }
    return std::string_view::npos;
}

}  // namespace

bool intrattabile(char32_t c) {
    if (c < 0xA0 || c > 0xFEFF || c == 0xA0 || c == 0x3000 || c == 0xFEFF) return false;
    const std::uint64_t blocco = (static_cast<std::uint64_t>(c) - 0xA0) / 0x3FA;
    if ((std::uint64_t{1} << blocco) & blocchi_risposti) return false;
    return blocco != 5 && blocco != 7;
}

char32_t ultimo_sostituto() { return primo_sostituto + static_cast<char32_t>(intrattabili().size()) - 1; }

TestoPerToml per_toml(std::string_view utf8) {
    const std::vector<char32_t>& e = intrattabili();
    const char32_t ultimo = ultimo_sostituto();
    TestoPerToml r;
    r.riservato = escape_riservato(utf8, ultimo);
    r.testo = trasforma_utf8(utf8, [&](char32_t c, std::size_t i) -> char32_t {
        if (c >= primo_sostituto && c <= ultimo && i < r.riservato) r.riservato = i;
        if (!intrattabile(c)) return c;
        const auto k = static_cast<char32_t>(std::lower_bound(e.begin(), e.end(), c) - e.begin());
        return primo_sostituto + k;
    });
    return r;
}

std::string da_toml(std::string_view utf8) {
    const std::vector<char32_t>& e = intrattabili();
    const char32_t ultimo = ultimo_sostituto();
    return trasforma_utf8(utf8, [&](char32_t c, std::size_t) -> char32_t {
        return c >= primo_sostituto && c <= ultimo ? e[c - primo_sostituto] : c;
    });
}

}  // namespace compattatore::rotabili
