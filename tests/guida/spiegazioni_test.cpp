// The explanations against the status catalogue and the core: every class
// has one in both languages, and every example really produces its status.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guida/spiegazioni.hpp"
#include "model/classe.hpp"
#include "model/stato.hpp"
#include "output/compila.hpp"
#include "tests/controlli/testi_controllati.hpp"

namespace compattatore::guida {
namespace {

// An example as a file holds it: CR LF line ends.
std::string con_crlf(std::string_view testo) {
    std::string r;
    for (char c : testo) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

TEST(Spiegazioni, EveryCatalogueEntryIsExplainedInBothLanguages) {
    for (const VoceCatalogo& v : catalogo()) {
        SCOPED_TRACE(std::string(v.nome));
        const Spiegazione* s = spiegazione(v.stato);
        ASSERT_NE(s, nullptr) << "no explanation for " << v.nome;
        EXPECT_EQ(s->stato, v.stato);
        EXPECT_EQ(s->nome, v.nome);
        EXPECT_EQ(s->titolo.en, v.titolo.en);
        EXPECT_EQ(s->titolo.it, v.titolo.it);
        for (const Testo* t : {&s->titolo, &s->significato, &s->rimedio}) {
            EXPECT_FALSE(t->it.empty());
            EXPECT_FALSE(t->en.empty());
            EXPECT_NE(t->it, t->en);
        }
        EXPECT_FALSE(s->treno.empty());
    }
    EXPECT_EQ(spiegazioni().size(), catalogo().size());
    EXPECT_EQ(spiegazione(Stato::nessuno), nullptr);
}

// The first problem the example meets is the status it explains: a stop
// ends the compile, a refusal or a finishing warning is its first
// diagnostic.
TEST(Spiegazioni, EachExampleProducesItsStatus) {
    for (const VoceCatalogo& v : catalogo()) {
        if (v.numero == 0) continue;  // a class of the tool's own: not a compile of the core
        SCOPED_TRACE(std::string(v.nome));
        const Spiegazione* s = spiegazione(v.stato);
        ASSERT_NE(s, nullptr);
        const std::optional<std::string> linea = s->linea ? std::optional(con_crlf(*s->linea)) : std::nullopt;
        const std::string treno = con_crlf(s->treno);
        Descrizioni d;
        if (linea) d.linea = *linea;
        d.treno = treno;
        Scenario sc;
        const EsitoCompilazione e = compila(sc, 1, d);
        if (v.gravita == Gravita::arresto) {
            EXPECT_EQ(e.arresto, v.stato);
            EXPECT_TRUE(sc.diagnostiche.empty());
        } else {
            EXPECT_EQ(e.arresto, Stato::nessuno);
            ASSERT_FALSE(sc.diagnostiche.empty());
            EXPECT_EQ(sc.diagnostiche.front().stato, v.stato);
        }
    }
}

// The scenario the examples start from compiles clean and draws no warning:
// what each example adds is what makes it fail.
TEST(Spiegazioni, TheExamplesStartFromACleanScenario) {
    const Spiegazione* s = spiegazione(Stato::linea_assente);
    ASSERT_NE(s, nullptr);
    const std::string linea = con_crlf("[generale]\nlunghezza percorso, 10000\n[curve]\n[fine]\n");
    const prova::TestiControllati e = prova::controlla_testi(linea, con_crlf(s->treno));
    EXPECT_EQ(e.s.codice_errore, Stato::nessuno);
    EXPECT_TRUE(e.s.diagnostiche.empty());
    for (const Diagnostica& d : e.avvisi) ADD_FAILURE() << nome(d.stato) << " " << d.riga << ":" << d.colonna;
}

// The example of a warning class, read and checked as the tool does it,
// draws that class and no other; a conflict and a difference of signals need
// two services of a pack, so their example is the clean scenario, and draws
// nothing.
TEST(Spiegazioni, EachWarningClassExampleDrawsItsClass) {
    for (const Stato classe : classi_avviso()) {
        if (classe == classe::avviso_conflitto || classe == classe::avviso_segnali) continue;
        SCOPED_TRACE(std::string(nome(classe)));
        const Spiegazione* s = spiegazione(classe);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->linea);
        const prova::TestiControllati e = prova::controlla_testi(con_crlf(*s->linea), con_crlf(s->treno));
        std::vector<Diagnostica> tutte = e.s.diagnostiche;
        tutte.insert(tutte.end(), e.avvisi.begin(), e.avvisi.end());
        EXPECT_TRUE(std::ranges::any_of(tutte, [&](const Diagnostica& d) { return d.stato == classe; }));
        for (const Diagnostica& d : tutte) {
            if (d.stato != classe) ADD_FAILURE() << "also " << nome(d.stato) << " " << d.riga << ":" << d.colonna;
        }
    }
}

}  // namespace
}  // namespace compattatore::guida
