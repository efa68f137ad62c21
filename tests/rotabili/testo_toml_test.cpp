// The TOML readers never hand the TOML library a character its whitespace
// test cannot take, and give back every key, string and message as written.
#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "model/messaggio.hpp"
#include "pacchi/manifesto.hpp"
#include "rotabili/documento.hpp"
#include "rotabili/testo_toml.hpp"

namespace compattatore::rotabili {
namespace {

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

char32_t primo_carattere(const std::string& s) {
    const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
    if (b(0) < 0x80) return b(0);
    if (b(0) < 0xE0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (b(0) < 0xF0) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Every character, through the text the parser gets: what it gets is one the
// library's test answers (under the sanitizers a miss stops the test), and
// it comes back as written. The stand-ins' range is the one the messages name.
TEST(TestoToml, OgniCarattereArrivaSanoETorna) {
    EXPECT_EQ(ultimo_sostituto(), char32_t{0xEBCA});
    std::int64_t sostituiti = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string scritto = utf8(c);
        const TestoPerToml t = per_toml(scritto);
        if (c >= primo_sostituto && c <= ultimo_sostituto()) {
            EXPECT_EQ(t.riservato, 0u) << std::hex << static_cast<std::uint32_t>(c);
            continue;
        }
        ASSERT_EQ(t.riservato, std::string::npos) << std::hex << static_cast<std::uint32_t>(c);
        const char32_t dato = primo_carattere(t.testo);
        static_cast<void>(toml::impl::is_whitespace(dato));
        if (dato != c) ++sostituiti;
        ASSERT_EQ(da_toml(t.testo), scritto) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(sostituiti, 3019);
}

// The readers on texts that drove the library into undefined behaviour, and
// on the stand-ins an author might write.
TEST(TestoToml, ILettoriDiRotabiliEManifesto) {
    const struct {
        const char* cosa;
        std::string testo;
        std::string nome;    // the "name" read back; empty: refused
        std::string parole;  // in the refusal
    } casi[] = {
        {"a continued line that begins with an accented letter", "name = \"\"\"x\\\n  \xC3\xA1\"\"\"\n", "x\xC3\xA1", ""},
        {"an accented letter after a backslash of a multi-line string", "name = \"\"\"x\\\xC3\xA1\"\"\"\n", "",
         "escape"},
        {"a Cyrillic name and key", "name = \"\xD0\x96\"\n\"\xD0\x96\" = 1\n", "\xD0\x96", ""},
        {"an escape of an accented letter", "name = \"citt\\u00E0\"\n", "citt\xC3\xA0", ""},
        {"a quote inside a value's token", "name = \"n\"\nx = 1\x0e[x.\"z\xCD\x88\"]\n", "", ""},
        {"a multi-line string left open", "name = \"\"\"\"l'i\"c\\\\\\\\\\\xC3\xA1\\l\" }\n", "", ""},
        {"a private-use character written", "name = \"\xEE\x80\x80\"\n", "", "private-use"},
        {"a private-use character escaped", "name = \"\\uE000\"\n", "", "private-use"},
        {"a private-use character past the range", "name = \"\xEE\xAF\x8B\"\n", "\xEE\xAF\x8B", ""},
    };
    for (const auto& x : casi) {
        SCOPED_TRACE(x.cosa);
        std::string letto;
        std::string rifiuto;
        try {
            const Documento d = leggi_documento("r.toml", x.testo, true);
            letto = d.radice.value("name", std::string());
        } catch (const Errore& e) {
            rifiuto = e.messaggio().en();
        }
        EXPECT_EQ(letto, x.nome) << rifiuto;
        if (x.nome.empty()) {
            EXPECT_FALSE(rifiuto.empty());
            EXPECT_NE(rifiuto.find(x.parole), std::string::npos) << rifiuto;
        }

        // The manifest reads the same text (its keys are refused, never read wrong).
        pacchi::Pacco p;
        p.cartella = std::filesystem::temp_directory_path();
        p.percorso = "R";
        std::string parole;
        try {
            pacchi::applica_testo_manifesto(p, p.cartella / "pacco.toml", x.testo);
        } catch (const std::exception& e) {
            parole = messaggio_di(e).en();
        }
        EXPECT_FALSE(parole.empty());
        if (!x.parole.empty()) {
            EXPECT_NE(parole.find(x.parole), std::string::npos) << parole;
        }
    }
}

// A manifest's stations keyed by their accented names, and a refusal that
// names a key, give the names back as written.
TEST(TestoToml, IlManifestoRestituisceINomi) {
    pacchi::Pacco p;
    p.cartella = std::filesystem::temp_directory_path();
    p.percorso = "R";
    p.servizi.push_back(pacchi::Servizio{"1", p.cartella / "R_1-.txt", std::nullopt, false, std::nullopt, {}});
    pacchi::applica_testo_manifesto(p, p.cartella / "pacco.toml",
                                    "[stations.\"Citt\xC3\xA0 \xC3\x89tang\"]\ndwell = 45\n");
    ASSERT_EQ(p.servizi.size(), 1u);
    EXPECT_EQ(p.servizi[0].soste_stazioni, (std::map<std::string, double>{{"Citt\xC3\xA0 \xC3\x89tang", 45.0}}));
    std::string parole;
    try {
        pacchi::applica_testo_manifesto(p, p.cartella / "pacco.toml", "\"\xD0\x96\xC3\xA0\" = 1\n");
    } catch (const std::exception& e) {
        parole = messaggio_di(e).en();
    }
    EXPECT_NE(parole.find("unknown key \"\xD0\x96\xC3\xA0\""), std::string::npos) << parole;
}

}  // namespace
}  // namespace compattatore::rotabili
