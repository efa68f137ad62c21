// The guide's entry kinds: the texts joined to the table of the kinds, their
// examples against the readers, and the two authors' references against the
// table.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <span>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "describe/dati_linea.hpp"
#include "describe/dati_treno.hpp"
#include "guida/tipi_voce.hpp"
#include "lsp/righe.hpp"
#include "readers/memorizza_dati.hpp"

namespace compattatore::guida {
namespace {

// Documentation files are read relative to this root, which the build passes in as
// COMPATTATORE_SORGENTI.
const std::filesystem::path sorgenti = COMPATTATORE_SORGENTI;

// Reads the whole file as bytes; a file that will not open records a failure, and the test goes on
// with whatever text the stream yields.
std::string leggi_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    EXPECT_TRUE(f) << p;
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// A field name must be non-empty and use only lower-case ASCII letters, digits and underscores:
// "dato_a" passes, "Dato" and "" fail. The cast to unsigned char keeps islower and isdigit defined
// for bytes above 127.
bool nome_campo(std::string_view n) {
    return !n.empty() && std::all_of(n.begin(), n.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '_';
    });
}

// Each kind's keyword must be unique, which the second member of set::insert shows. Every text
// must exist in both languages, and every field name must be well formed and appear once within
// its kind.
TEST(TipiVoce, EveryTextInBothLanguagesAndEveryFieldNamedOnce) {
    const auto completo = [](const Testo& t) { return !t.it.empty() && !t.en.empty(); };
    std::set<std::string_view> chiavi;
    for (const TipoVoce& t : tipi_voce()) {
        SCOPED_TRACE(std::string(t.parola_chiave));
        EXPECT_TRUE(chiavi.insert(t.parola_chiave).second);
        EXPECT_FALSE(t.parole.empty());
        EXPECT_TRUE(completo(t.nome));
        EXPECT_TRUE(completo(t.significato));
        // The two meanings must differ, so a text copied into the other language without
        // translation is caught.
        EXPECT_NE(t.significato.it, t.significato.en);
        EXPECT_FALSE(t.campi.empty());
        std::set<std::string_view> nomi;
        for (const Campo& c : t.campi) {
            EXPECT_TRUE(nome_campo(c.nome)) << c.nome;
            EXPECT_TRUE(nomi.insert(c.nome).second) << c.nome << " twice";
            EXPECT_TRUE(completo(c.intervallo)) << c.nome;
            EXPECT_TRUE(completo(c.significato)) << c.nome;
            EXPECT_TRUE(completo(c.dove)) << c.nome;
        }
        // The name of the kind's part is looked up in each language and checked as one
        // two-language text.
        EXPECT_TRUE(completo({nome_parte(t.parte, Lingua::it), nome_parte(t.parte, Lingua::en)}));
    }
    // Every heading the table lists must also carry a meaning in both languages.
    for (const Intestazione& i : intestazioni()) EXPECT_TRUE(completo(i.significato)) << i.testo;
}

// The guide's texts are keyed by kind: each kind has one set, with a text
// for each of its values and no more.
TEST(TipiVoce, TheGuideHasTheTextsOfEveryKindAndOfEachOfItsValues) {
    // The set catches a kind with two text sets. Comparing its final size with generi() catches a
    // kind that has none.
    std::set<Genere> visti;
    for (const TestiVoce& t : testi_voce()) {
        ASSERT_NE(t.genere, Genere::nessuno);
        EXPECT_TRUE(visti.insert(t.genere).second) << dati(t.genere).parola_chiave << " twice";
        // A kind needs exactly one text per value in its data, no more and no fewer.
        EXPECT_EQ(t.valori.size(), dati(t.genere).valori.size()) << dati(t.genere).parola_chiave;
    }
    EXPECT_EQ(visti.size(), generi().size());
}

// The keyword field of an example is spelt as the table says authors spell it.
TEST(TipiVoce, EveryExampleSpellsItsKeywordAsTheTableDoes) {
    for (const TipoVoce& t : tipi_voce()) {
        // The keyword field runs up to the first comma, and trailing digits are then stripped:
        // "CURVAD6, ..." gives "CURVAD", which must be one of the spellings the kind's data lists.
        std::string_view k = t.esempio.substr(0, t.esempio.find(','));
        while (!k.empty() && k.back() >= '0' && k.back() <= '9') k.remove_suffix(1);
        const auto& g = dati(t.genere).grafie;
        EXPECT_NE(std::find(g.begin(), g.end(), k), g.end()) << t.esempio;
    }
}

// The keyword field of an entry line: up to its first comma.
std::string_view chiave(std::string_view riga) { return riga.substr(0, riga.find(',')); }

TEST(TipiVoce, KeywordFieldsAreRecognisedAsTheReadersDo) {
    for (const TipoVoce& t : tipi_voce()) {
        // Pointers are compared, so the lookup by field and the lookup by name must both return
        // this very table entry, not an equal copy.
        EXPECT_EQ(tipo_per_parola(chiave(t.esempio), t.parte), &t) << t.esempio;
        EXPECT_EQ(tipo_per_nome(t.parola_chiave), &t);
    }
    // A null tipo means the reader must recognise no kind in that field for that part.
    struct Caso {
        const char* campo;
        Parte parte;
        const char* tipo;  // nullptr: ignored
    };
    // The cases mix upper case, an accented capital, section headings in brackets, extra words
    // after a keyword, and words placed in parts where the expected result is no kind.
    const Caso casi[] = {
        {"LUNGHEZZA PERCORSO", Parte::linea_generale, "lunghezza percorso"},
        {"Sfondo uno", Parte::linea_generale, nullptr},
        {"Ripetizione segnali 4 codici", Parte::linea_generale, nullptr},
        {"sfondo due", Parte::linea_elementi, nullptr},
        {"pendenza", Parte::linea_generale, nullptr},
        {"[curve]", Parte::linea_elementi, nullptr},
        {"[indicazioni]", Parte::linea_elementi, nullptr},
        {"CURVAD6", Parte::linea_elementi, "curva"},
        {"Cartello indicatore km", Parte::linea_elementi, "cartello_indicatore"},
        {"[stazioni]", Parte::treno_elementi, nullptr},
        {"[vel_limite]", Parte::treno_elementi, nullptr},
        {"VELOCITÀ", Parte::treno_elementi, "velocita"},
        {"vetture", Parte::treno_elementi, "numero vetture"},
        {"segnale", Parte::treno_generale, "segnale"},
        {"massa", Parte::treno_generale, nullptr},
    };
    for (const Caso& c : casi) {
        const TipoVoce* t = tipo_per_parola(c.campo, c.parte);
        if (c.tipo == nullptr) {
            EXPECT_EQ(t, nullptr) << c.campo;
        } else {
            ASSERT_NE(t, nullptr) << c.campo;
            EXPECT_EQ(t->parola_chiave, c.tipo) << c.campo;
        }
    }
}

// The tables a reading leaves, to see whether an entry changed anything.
struct Tabelle {
    // Everything a reading can change: the entries, the route cells, the plan's points and the
    // diagnostics. The defaulted == compares every member, so a change in any one of them makes
    // two readings unequal.
    Voci voci;
    std::vector<Cella> percorso;
    std::vector<double> xs, ys;
    std::vector<Diagnostica> diagnostiche;
    bool operator==(const Tabelle&) const = default;
};

// The line and train texts are read into a fresh Scenario whose scrivi_linea is set to 1. The
// plan's points are copied out as x and y vectors so they can be compared.
Tabelle leggi(const std::string& linea, const std::string& treno) {
    Scenario s;
    s.scrivi_linea = 1;
    memorizza_dati(s, Descrizioni{linea, treno});
    const PuntiPlanimetria p = s.planimetria.punti();
    return {s.voci, s.percorso, p.xs, p.ys, s.diagnostiche};
}

// Renders each diagnostic as "number message; " for the failure messages.
std::string testo_diagnostiche(const std::vector<Diagnostica>& d) {
    std::string t;
    for (const Diagnostica& x : d) t += std::to_string(x.numero()) + " " + x.messaggio.en() + "; ";
    return t;
}

// Each table example is placed in the smallest pair of descriptions and must be read without a
// diagnostic. It must also leave some table different from the base reading, so an example that
// the readers accept but ignore fails.
TEST(TipiVoce, EveryExampleOfTheTableTakesEffectWithoutAProblem) {
    const std::string generale = "[generale]\r\nlunghezza percorso, 100000\r\n";
    const std::string base_linea = generale + "[curve]\r\n[fine]\r\n";
    const std::string base_treno = "[generale]\r\n[fine]\r\n";
    const Tabelle base = leggi(base_linea, base_treno);
    // The base must be clean, so that any diagnostic later comes from the example row alone.
    ASSERT_TRUE(base.diagnostiche.empty()) << testo_diagnostiche(base.diagnostiche);
    for (const TipoVoce& t : tipi_voce()) {
        const std::string riga = std::string(t.esempio) + "\r\n";
        std::string linea = base_linea;
        std::string treno = base_treno;
        // Line-general rows go before [curve], line-element rows go after it, and every other part
        // goes into the train's [generale] block.
        switch (t.parte) {
            case Parte::linea_generale: linea = generale + riga + "[curve]\r\n[fine]\r\n"; break;
            case Parte::linea_elementi: linea = generale + "[curve]\r\n" + riga + "[fine]\r\n"; break;
            default: treno = "[generale]\r\n" + riga + "[fine]\r\n"; break;
        }
        const Tabelle letto = leggi(linea, treno);
        EXPECT_TRUE(letto.diagnostiche.empty()) << t.esempio << ": " << testo_diagnostiche(letto.diagnostiche);
        EXPECT_FALSE(letto == base) << t.esempio << " changed nothing";
    }
}

// A reference: its text and, for each "### `keyword`" heading, the field
// names of the rows of the tables under it, in order.
struct Riferimento {
    // The whole document text, kept for substring searches.
    std::string testo;
    // Keyed by the keyword in a section heading; a heading with no field rows still gets an empty
    // entry.
    std::map<std::string, std::vector<std::string>> campi;
};

// Scans the reference line by line. A "### `keyword`" heading opens a section, and any other line
// starting with "#" closes it, so tables under other headings are not attributed to a kind. Rows
// of the form "| `name` |" are collected only while a section is open.
Riferimento riferimento(const char* nome) {
    Riferimento r{leggi_file(sorgenti / "docs" / nome), {}};
    std::istringstream righe(r.testo);
    std::string riga;
    std::string sezione;
    static const std::regex titolo(R"(^### `([^`]+)`.*)");
    static const std::regex campo(R"(^\| `([a-z0-9_]+)` \|.*)");
    std::smatch m;
    while (std::getline(righe, riga)) {
        if (std::regex_match(riga, m, titolo)) {
            sezione = m[1].str();
            // operator[] creates the key, so a section is counted even before any row.
            r.campi[sezione];
        } else if (riga.starts_with("#")) {
            sezione.clear();
        } else if (!sezione.empty() && std::regex_match(riga, m, campo)) {
            r.campi[sezione].push_back(m[1].str());
        }
    }
    return r;
}

// The English and Italian references, checked with the same rules.
constexpr const char* riferimenti[] = {"format.md", "formato.md"};

// A kind's section as the table writes it: the heading, the paragraph of
// what it does, and the table of its values.
std::string sezione_attesa(const TipoVoce& t, Lingua l) {
    // Rebuilds the exact Markdown the reference must contain: heading, meaning paragraph, a header
    // row in the chosen language, and one row per field in table order. Any difference in wording
    // or spacing makes the search below fail.
    std::string r = "### `" + std::string(t.parola_chiave) + "`\n\n" + std::string(t.significato.in(l)) + "\n\n";
    r += l == Lingua::it ? "| Campo | Unità | Valori | Significato | Nei file |\n"
                         : "| Field | Unit | Range | Meaning | In the files |\n";
    r += "|---|---|---|---|---|\n";
    for (const Campo& c : t.campi) {
        r += "| `" + std::string(c.nome) + "` | " + std::string(c.unita) + " | " + std::string(c.intervallo.in(l)) +
             " | " + significato_completo(c, l) + " | " + std::string(c.dove.in(l)) + " |\n";
    }
    return r;
}

TEST(Riferimenti, EveryKindIsDescribedAsTheTableSays) {
    for (const auto& [nome, lingua] : {std::pair{"format.md", Lingua::en}, std::pair{"formato.md", Lingua::it}}) {
        SCOPED_TRACE(nome);
        const Riferimento r = riferimento(nome);
        for (const TipoVoce& t : tipi_voce()) {
            const std::string attesa = sezione_attesa(t, lingua);
            EXPECT_NE(r.testo.find(attesa), std::string::npos) << "expected, in " << nome << ":\n" << attesa;
            // Each kind's heading must appear exactly once in the reference.
            EXPECT_EQ(r.campi.count(std::string(t.parola_chiave)), 1u) << t.parola_chiave;
        }
        // With every kind present once, an equal size also rules out a section for a keyword the
        // table does not have.
        EXPECT_EQ(r.campi.size(), tipi_voce().size()) << "a section of a kind the table does not have";
        for (const Intestazione& i : intestazioni()) {
            // Each heading text must appear verbatim in the reference.
            EXPECT_NE(r.testo.find(std::string(i.testo)), std::string::npos) << i.testo;
        }
    }
}

// Every word the readers seek stands, as written, inside a `code` span.
TEST(Riferimenti, EveryKeywordTheReadersTestIsNamed) {
    // The pattern matches code spans that do not cross a line end. A word counts as named when it
    // is a substring of any span, so "`lunghezza percorso, 10000`" names "lunghezza percorso".
    for (const char* nome : riferimenti) {
        const std::string testo = riferimento(nome).testo;
        std::vector<std::string> codice;
        static const std::regex span("`([^`\n]+)`");
        for (auto it = std::sregex_iterator(testo.begin(), testo.end(), span); it != std::sregex_iterator(); ++it) {
            codice.push_back((*it)[1].str());
        }
        for (const DatiGenere& d : generi()) {
            for (const std::string_view parola : d.parole) {
                // An empty word is a substring of every span, so it would pass trivially and is
                // skipped.
                if (parola.empty()) continue;
                const bool nominata = std::any_of(codice.begin(), codice.end(), [&](const std::string& c) {
                    return c.find(parola) != std::string::npos;
                });
                EXPECT_TRUE(nominata) << nome << ": \"" << parola << "\"";
            }
        }
    }
}

// The fenced examples of a reference whose info string is `linea` or
// `treno`, with CR LF line ends.
std::vector<std::pair<std::string, std::string>> esempi(const std::string& testo) {
    // Only fences opened exactly as "```linea" or "```treno" are collected. Their lines are joined
    // again with CR LF, and a fence that never closes is dropped.
    std::vector<std::pair<std::string, std::string>> v;
    std::istringstream righe(testo);
    std::string riga;
    std::string tipo;
    std::string corpo;
    bool dentro = false;
    while (std::getline(righe, riga)) {
        if (!dentro && (riga == "```linea" || riga == "```treno")) {
            dentro = true;
            // Removing the three backticks leaves "linea" or "treno".
            tipo = riga.substr(3);
            corpo.clear();
        } else if (dentro && riga == "```") {
            dentro = false;
            v.emplace_back(tipo, corpo);
        } else if (dentro) {
            corpo += riga + "\r\n";
        }
    }
    return v;
}

TEST(Riferimenti, EveryExampleDescriptionReadsWithoutAProblem) {
    for (const char* nome : riferimenti) {
        SCOPED_TRACE(nome);
        const auto v = esempi(riferimento(nome).testo);
        // The first line example is the line under every train example.
        const auto prima = std::find_if(v.begin(), v.end(), [](const auto& e) { return e.first == "linea"; });
        ASSERT_NE(prima, v.end());
        ASSERT_NE(std::find_if(v.begin(), v.end(), [](const auto& e) { return e.first == "treno"; }), v.end());
        for (const auto& [tipo, corpo] : v) {
            // A line example is paired with an empty train; a train example is paired with the
            // first line example.
            const Tabelle t = tipo == "linea" ? leggi(corpo, "[generale]\r\n[fine]\r\n") : leggi(prima->second, corpo);
            EXPECT_TRUE(t.diagnostiche.empty()) << corpo << testo_diagnostiche(t.diagnostiche);
            // Every example must yield a route, not merely a silent reading.
            EXPECT_FALSE(t.percorso.empty()) << corpo;
        }
    }
}

// The distinct values each value of each kind takes in the embedded
// scenario's two descriptions, as the readers read them, in numeric order.
using ValoriScenario = std::map<std::pair<const TipoVoce*, std::size_t>, std::set<std::int64_t>>;

// Starts in the description's first part and changes part at each heading row. It skips rows that
// name no kind, and records each value that parses as a number under its kind and its position in
// the row.
void raccogli(ValoriScenario& v, std::span<const std::string_view> righe, lsp::Descrizione d) {
    Parte parte = lsp::parte_iniziale(d);
    for (const std::string_view riga : righe) {
        const std::optional<lsp::VoceRiga> r = lsp::leggi_riga(riga, parte);
        if (!r) continue;
        if (r->intestazione) parte = lsp::parte_dopo(r->parola.testo, d);
        if (r->tipo == nullptr) continue;
        for (std::size_t i = 0; i < r->valori.size(); ++i) {
            // The set keeps each value once and in ascending order.
            if (const auto n = lsp::numero(r->valori[i].testo)) v[{r->tipo, i}].insert(*n);
        }
    }
}

// A value that the compiler only carries to a file says so, and the
// reference then gives the values the embedded scenario writes into it, as
// they are: an author who starts from nothing has them to go by.
TEST(Riferimenti, StoredValuesNameTheValuesOfTheEmbeddedScenario) {
    ValoriScenario v;
    raccogli(v, contenuto_linea(), lsp::Descrizione::linea);
    raccogli(v, contenuto_treno(), lsp::Descrizione::treno);
    ASSERT_FALSE(v.empty());
    for (const TipoVoce& t : tipi_voce()) {
        const bool nello_scenario = std::any_of(v.begin(), v.end(), [&](const auto& x) { return x.first.first == &t; });
        for (std::size_t i = 0; i < t.campi.size(); ++i) {
            const Campo& c = t.campi[i];
            SCOPED_TRACE(std::string(t.parola_chiave) + " " + std::string(c.nome));
            // A field described as stored only must say so in both languages; the English and
            // Italian phrases are tested together.
            const bool conservato = c.significato.en.find("stored only") != std::string_view::npos;
            EXPECT_EQ(conservato, c.significato.it.find("solo conservat") != std::string_view::npos);
            // A stored-only field of a kind the embedded scenario never uses must state that the
            // scenario has none in both languages, and is not checked further.
            if (conservato && !nello_scenario) {
                EXPECT_NE(c.significato.en.find("the embedded scenario has no"), std::string_view::npos);
                EXPECT_NE(c.significato.it.find("lo scenario incluso non ha"), std::string_view::npos);
                continue;
            }
            if (conservato) {
                EXPECT_FALSE(c.scenario.empty()) << "stored only, without the scenario's values";
            }
            if (c.scenario.empty()) continue;
            std::string attesi;
            // operator[] yields an empty set when the scenario has no such value, so the expected
            // text is then empty. Values 3, 1 and 3 give "1, 3".
            for (const std::int64_t n : v[{&t, i}]) attesi += (attesi.empty() ? "" : ", ") + std::to_string(n);
            EXPECT_EQ(c.scenario, attesi);
        }
    }
}

// The member, offset and size of a record as a reference's layout tables
// give them ("| 16 + n | 2 | `dato_a` |").
std::map<std::string, std::pair<std::string, std::string>> tracciato(const std::string& testo) {
    std::map<std::string, std::pair<std::string, std::string>> m;
    // Matches layout rows: the offset is a number, optionally followed by " + n"; the size is a
    // number or n; the member name is in backticks.
    static const std::regex riga(R"(^\| ([0-9]+(?: \+ n)?) \| ([0-9]+|n) \| `([a-z0-9_]+)` \|.*)");
    std::istringstream righe(testo);
    std::string r;
    std::smatch x;
    while (std::getline(righe, r)) {
        if (!std::regex_match(r, x, riga)) continue;
        const auto [it, nuovo] = m.try_emplace(x[3].str(), x[1].str(), x[2].str());
        // A member may appear in several tables only with the same offset and size each time.
        EXPECT_TRUE(nuovo || it->second == std::pair(x[1].str(), x[2].str())) << x[3] << " laid out twice";
    }
    return m;
}

// Where a value goes names each member with its offset and size; they are
// those of the reference's own layout of the compiled files.
TEST(Riferimenti, EveryMemberAValueGoesToStandsWhereTheLayoutPutsIt) {
    for (const auto& [nome, lingua] : {std::pair{"format.md", Lingua::en}, std::pair{"formato.md", Lingua::it}}) {
        SCOPED_TRACE(nome);
        const auto membri = tracciato(riferimento(nome).testo);
        // Both members must be found, which shows that the layout tables were parsed at all.
        ASSERT_TRUE(membri.count("prolunga") && membri.count("tempo_segnale"));
        // A citation is a `member` followed by text with no backtick or parenthesis, then "(offset
        // X" in English or "(posizione X" in Italian, with an optional ", N byte(s)" size that is
        // checked only when present.
        const std::regex citato(lingua == Lingua::en ? R"(`([a-z0-9_]+)`[^`(]*\(offset ([^,;)]+)(?:, ([0-9]+) bytes?)?)"
                                                     : R"(`([a-z0-9_]+)`[^`(]*\(posizione ([^,;)]+)(?:, ([0-9]+) byte)?)");
        std::size_t visti = 0;
        for (const TipoVoce& t : tipi_voce()) {
            for (const Campo& c : t.campi) {
                const std::string dove(c.dove.in(lingua));
                for (auto it = std::sregex_iterator(dove.begin(), dove.end(), citato); it != std::sregex_iterator();
                     ++it) {
                    const std::smatch& x = *it;
                    SCOPED_TRACE(std::string(t.parola_chiave) + " " + std::string(c.nome) + ": " + x[0].str());
                    const auto m = membri.find(x[1].str());
                    ASSERT_NE(m, membri.end());
                    EXPECT_EQ(m->second.first, x[2].str());
                    if (x[3].matched) {
                        EXPECT_EQ(m->second.second, x[3].str());
                    }
                    ++visti;
                }
            }
        }
        // At least one citation must match, so the pattern has not silently stopped fitting the
        // texts.
        EXPECT_GT(visti, 0u);
    }
}

}  // namespace
}  // namespace compattatore::guida
