// The round trip: compiled tables -> description texts -> compile -> the
// same bytes, on the embedded scenario, on generated lines of many lengths
// and on every clean case of the fuzz corpora.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/corpora_fuzz.hpp"
#include "bench/genera_casuale.hpp"
#include "bench/genera_scenario.hpp"
#include "decompila/decompila.hpp"
#include "describe/dati_linea.hpp"
#include "describe/dati_treno.hpp"
#include "describe/identita.hpp"
#include "decompila/formatta.hpp"
#include "formato/file_percorso.hpp"
#include "formato/file_planimetria.hpp"
#include "formato/file_voci.hpp"

#ifndef COMPATTATORE_SORGENTI
#define COMPATTATORE_SORGENTI "."
#endif

namespace compattatore::decompila {
namespace {

const std::string percorso_prova(nome_percorso_incorporato);
const std::string treno_prova(numero_treno_incorporato);

// The files of a compile, decoded again as the tool reads them.
Tabelle decodifica(const Byte& b, bool con_planimetria) {
    Tabelle t;
    auto voci = decodifica_voci(b.voci);
    EXPECT_TRUE(voci) << voci.errore().messaggio;
    t.voci = voci.tabella();
    auto percorso = decodifica_percorso(b.percorso);
    EXPECT_TRUE(percorso) << percorso.errore().messaggio;
    t.percorso = percorso.tabella();
    if (con_planimetria) {
        auto plan = decodifica_planimetria(b.planimetria);
        EXPECT_TRUE(plan) << plan.errore().messaggio;
        t.planimetria = plan.tabella();
    }
    return t;
}

struct Esito {
    bool esatto = false;
    std::vector<std::string> problemi;
};

// Compiles the texts, decompiles the files, compiles the decompiled texts and
// compares the bytes.
Esito ritorno(std::string_view linea, std::string_view treno, std::int32_t j) {
    const Compilato primo = compila_testi(linea, treno, percorso_prova, treno_prova, j);
    const Byte attesi = serializza(primo.scenario);
    const Decompilato d = decompila(decodifica(attesi, j != 0));
    Esito e;
    for (const Messaggio& p : d.problemi) e.problemi.push_back(p.en());
    const Compilato secondo = compila_testi(d.linea, d.treno, d.nome_percorso, d.numero_treno, j);
    const Byte ottenuti = serializza(secondo.scenario);
    e.esatto = d.esatto() && ottenuti == attesi && !secondo.rifiutato && secondo.arresto == Stato::nessuno;
    if (d.esatto() && !e.esatto) e.problemi.push_back("decompile said exact, the bytes differ");
    return e;
}

// fmt on both texts: idempotent, and the formatted texts compile to the same
// bytes with the same status as the originals.
bool formato_fedele(std::string_view linea, std::string_view treno, std::int32_t j) {
    const Formattato fl = formatta(linea, TipoDescrizione::linea);
    const Formattato ft = formatta(treno, TipoDescrizione::treno);
    EXPECT_EQ(formatta(fl.testo, TipoDescrizione::linea).testo, fl.testo);
    EXPECT_EQ(formatta(ft.testo, TipoDescrizione::treno).testo, ft.testo);
    const Compilato a = compila_testi(linea, treno, percorso_prova, treno_prova, j);
    const Compilato b = compila_testi(fl.testo, ft.testo, percorso_prova, treno_prova, j);
    const bool uguale = a.stesso_esito(b) && serializza(a.scenario) == serializza(b.scenario);
    EXPECT_TRUE(uguale);
    return uguale;
}

TEST(Ritorno, ScenarioIncorporato) {
    EXPECT_TRUE(formato_fedele(testo_linea(), testo_treno(), 1));
    for (std::int32_t j : {1, 0}) {
        const Esito e = ritorno(testo_linea(), testo_treno(), j);
        EXPECT_TRUE(e.esatto) << (e.problemi.empty() ? "" : e.problemi.front());
    }
}

TEST(Ritorno, LineeGenerate) {
    // Odd lengths among round ones: halves of cells, lengths just past a cell.
    const std::int32_t lunghezze[] = {1000,   1025,   1075,   1999,   2500,   3333,   5000,   7777,   10000,
                                      12345,  20001,  31415,  50000,  65536,  93000,  93025,  93075,  99999,
                                      123457, 150000, 199999, 250000, 333333, 500000, 654321, 777777, 999950,
                                      1000000};
    int provati = 0, identici = 0, formati = 0;
    for (std::int32_t l : lunghezze) {
        const banco::ScenarioGenerato g = banco::genera_scenario(l);
        const Esito e = ritorno(g.linea, g.treno, 1);
        ++provati;
        if (e.esatto) ++identici;
        if (formato_fedele(g.linea, g.treno, 1)) ++formati;
        EXPECT_TRUE(e.esatto) << l << " m: " << (e.problemi.empty() ? "" : e.problemi.front());
    }
    std::printf("generated lines: %d tried, %d identical; fmt: %d identical in bytes and status\n", provati,
                identici, formati);
}

// Slowdowns whose ends could be taken by another: each start takes the first
// free end after it with its values, and the files come back byte for byte.
TEST(Ritorno, RallentamentiCheSiIntrecciano) {
    struct Caso {
        const char* nome;
        std::vector<std::string> righe;
    };
    std::vector<std::string> molti;  // a run of starts before their ends, all alike
    for (int i = 0; i < 40; ++i) molti.push_back(std::to_string(33000 + 50 * i) + ", 60, 2000, 1, 0, 0");
    const Caso casi[] = {
        {"nested, same values", {"33000, 60, 2000, 1, 1, 0", "33500, 60, 500, 1, 0, 0"}},
        {"nested, other speed", {"33000, 60, 2000, 1, 1, 0", "33500, 80, 500, 1, 0, 0"}},
        {"one after the other", {"33000, 60, 500, 1, 1, 0", "33500, 60, 500, 1, 0, 0", "34000, 60, 500, 1, 0, 0"}},
        {"overlapping runs", molti},
    };
    const banco::ScenarioGenerato g = banco::genera_scenario(60000);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string treno = g.treno;
        std::string righe;
        for (const std::string& r : c.righe) righe += "rallentamento, " + r + "\r\n";
        const std::size_t dopo = treno.find("[rallentamenti]");
        ASSERT_NE(dopo, std::string::npos);
        treno.insert(treno.find('\n', dopo) + 1, righe);
        const Esito e = ritorno(g.linea, treno, 1);
        EXPECT_TRUE(e.esatto) << (e.problemi.empty() ? "" : e.problemi.front());
    }
}

// Code points of value 180 written inside a slow slowdown, where the walk
// that places one every 8 cells puts its own: one written on the walk's
// cell moves the walk's point beside it and the walk's phase with it, and
// each must be told from the walk's for the files to come back.
TEST(Ritorno, CodiciNelRallentamento) {
    struct Caso {
        const char* nome;
        std::vector<std::int32_t> metri;  // the written points, value 180
    };
    // The slowdown covers cells 661 to 692; its walk takes 669, 677, 685.
    const Caso casi[] = {
        {"on the walk's second cell", {33850}},
        {"on the walk's first cell", {33450}},
        {"on the walk's cell and the one before", {33850, 33800}},
        {"beside the walk's cell", {33800}},
        {"two, each moving the walk", {33450, 33750}},
        {"on the walk's last cell", {34250}},
    };
    const banco::ScenarioGenerato g = banco::genera_scenario(60000);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string treno = g.treno;
        const std::size_t rallentamenti = treno.find("[rallentamenti]");
        ASSERT_NE(rallentamenti, std::string::npos);
        treno.insert(treno.find('\n', rallentamenti) + 1, "rallentamento, 33000, 30, 1550, 0, 0, 0\r\n");
        std::string righe;
        for (std::int32_t m : c.metri) righe += "abbattimento, " + std::to_string(m) + ", 180\r\n";
        const std::size_t codici = treno.find("[codici]");
        ASSERT_NE(codici, std::string::npos);
        treno.insert(treno.find('\n', codici) + 1, righe);
        const Compilato primo = compila_testi(g.linea, treno, percorso_prova, treno_prova, 1);
        ASSERT_FALSE(primo.rifiutato);
        ASSERT_EQ(primo.arresto, Stato::nessuno);
        const Esito e = ritorno(g.linea, treno, 1);
        EXPECT_TRUE(e.esatto) << (e.problemi.empty() ? "" : e.problemi.front());
    }
}

// A generated scenario with its mountain zones replaced by the given ones.
std::string con_montagne(std::string linea, const std::vector<std::string>& zone) {
    const std::size_t a = linea.find("[montagne]\r\n") + 12;
    const std::size_t b = linea.find("[cartelli]");
    std::string righe;
    for (const std::string& z : zone) righe += "montagna, " + z + "\r\n";
    return linea.replace(a, b - a, righe);
}

// Mountain zones as compiles leave them: runs of one type whose markers
// change phase or are cut short by the zone after them, zones within 150 m
// of the one before (type 3), a zone at metre 0 after markers that need
// zones of their own, markers under later features.
TEST(Ritorno, ZoneDiMontagna) {
    struct Caso {
        const char* nome;
        std::int32_t lunghezza;
        std::vector<std::string> zone;
    };
    const Caso casi[] = {
        {"two zones of type 3 side by side, markers out of phase",
         67881,
         {"97, 540, 2", "1040, 3940, 12", "3940, 4393, 11", "4544, 7455, 4", "7605, 11159, 13", "11159, 13377, 11",
          "13528, 16393, 13", "16493, 19338, 12"}},
        {"type 2 run, a marker cell left empty", 30000, {"3000, 3950, 12", "0, 0, 0", "3950, 5000, 12"}},
        {"type 2 run, a marker off phase", 30000, {"3000, 3975, 12", "0, 0, 0", "3700, 5000, 12"}},
        {"type 2 run, next zone over the last cells", 30000, {"3000, 3975, 12", "0, 0, 0", "3900, 5000, 12"}},
        {"a zone at metre 0, a marker at the start of a run",
         30000,
         {"0, 500, 4", "3000, 4000, 12", "0, 0, 0", "3000, 3100, 5"}},
        {"markers under boards and signals", 30000, {"900, 3000, 12", "6000, 9000, 17"}},
        {"types 0 and 200, with and without markers", 30000, {"5000, 6000, 266", "7000, 8000, -56", "9000, 10000, 210"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const banco::ScenarioGenerato g = banco::genera_scenario(c.lunghezza);
        const std::string linea = con_montagne(g.linea, c.zone);
        const Compilato primo = compila_testi(linea, g.treno, percorso_prova, treno_prova, 1);
        ASSERT_FALSE(primo.rifiutato);
        const Esito e = ritorno(linea, g.treno, 1);
        EXPECT_TRUE(e.esatto) << (e.problemi.empty() ? "" : e.problemi.front());
    }
}

// Boards under the stopping cells of the two stations of a generated 60 km
// line (15,100 and 45,100 m): the station takes the cell and its first
// value, a speed board's other values stay.
TEST(Ritorno, CartelliSottoLeFermate) {
    struct Caso {
        const char* nome;
        std::string cartelli, indicazioni;
    };
    const Caso casi[] = {
        {"a speed board", "indicatori_vmax, 15100, 80, 85, 90, 1, 80, 85, 90, 2\r\n", ""},
        {"a speed board and a text board", "indicatori_vmax, 15100, 80, 85, 90, 1, 80, 85, 90, 2\r\n",
         "cartello_indicatore, 45100, Km 45\r\n"},
        {"a speed board with nothing but its first value", "indicatori_vmax, 45100, 80, 0, 0, 0, 75, 0, 0, 0\r\n", ""},
    };
    const banco::ScenarioGenerato g = banco::genera_scenario(60000);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string linea = g.linea;
        linea.insert(linea.find("[indicazioni]"), c.cartelli);
        linea.insert(linea.find("[fine]"), c.indicazioni);
        ASSERT_FALSE(compila_testi(linea, g.treno, percorso_prova, treno_prova, 1).rifiutato);
        const Esito e = ritorno(linea, g.treno, 1);
        EXPECT_TRUE(e.esatto) << (e.problemi.empty() ? "" : e.problemi.front());
    }
}

// Signals whose approach marks fall on the same cells: the marks left are
// those of the signal written last, whatever the order of the cells, and
// they settle the signal's w = 3 sx + dx above 9 from whichever mark is left.
TEST(Ritorno, SegnaliCheSiCoprono) {
    struct Caso {
        const char* nome;
        std::vector<std::string> righe;
    };
    const Caso casi[] = {
        {"in the order of their cells, w above 9 and three of its marks written over",
         {"20100, 3, 1, 2, 0, 1, 2, 0,0,0, 0", "20200, 1, 1, 2, 0, 0, 0, 0,0,0, 0"}},
        {"the later cell first", {"20200, 3, 1, 2, 0, 0, 2, 0,0,0, 0", "20100, 2, 1, 2, 0, 0, 1, 0,0,0, 0"}},
        {"three, each over the one before", {"20300, 1, 0, 0, 0, 0, 0, 0,0,0, 0", "20200, 2, 0, 0, 0, 0, 2, 0,0,0, 150",
                                             "20100, 3, 0, 0, 0, 0, 1, 0,0,0, 0"}},
    };
    const banco::ScenarioGenerato g = banco::genera_scenario(30000);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string treno = g.treno;
        std::string righe;
        for (const std::string& r : c.righe) righe += "segnale, " + r + "\r\n";
        treno.insert(treno.find("[codici]"), righe);
        ASSERT_FALSE(compila_testi(g.linea, treno, percorso_prova, treno_prova, 1).rifiutato);
        const Esito e = ritorno(g.linea, treno, 1);
        EXPECT_TRUE(e.esatto) << (e.problemi.empty() ? "" : e.problemi.front());
    }
}

// Scenarios drawn from seeds at lengths that vary with the seed, one in five
// without its plan: every clean compile comes back byte for byte.
// tools/giro_decompila.sh runs the same through the tool over thousands.
TEST(Ritorno, ScenariCasuali) {
    int provati = 0, puliti = 0, identici = 0;
    for (std::uint64_t seme = 1; seme <= 100; ++seme) {
        const std::uint64_t h = seme * 2654435761ULL % 4294967296ULL;
        const auto l = static_cast<std::int32_t>(1000 + h % 119001);
        const std::int32_t j = h % 5 == 1 ? 0 : 1;
        const banco::ScenarioGenerato g = banco::genera_casuale(l, seme);
        ++provati;
        const Compilato c = compila_testi(g.linea, g.treno, percorso_prova, treno_prova, j);
        if (c.rifiutato || c.arresto != Stato::nessuno || c.percorso_assente) continue;
        ++puliti;
        const Esito e = ritorno(g.linea, g.treno, j);
        if (e.esatto) ++identici;
        EXPECT_TRUE(e.esatto) << "seed " << seme << ", " << l << " m: " << (e.problemi.empty() ? "" : e.problemi.front());
    }
    std::printf("drawn scenarios: %d tried, %d compile clean, %d identical\n", provati, puliti, identici);
    // The draw must leave most scenarios clean, or the sweep proves little.
    EXPECT_GE(puliti, provati / 2);
}

// The fuzz corpora's inputs as their targets split them: line text, 0x00,
// train text, 0x00, options (first byte odd: no plan). Those that compile
// clean must come back byte for byte.
TEST(Ritorno, CorporaDiFuzz) {
    int provati = 0, puliti = 0, identici = 0, formati = 0;
    prova::per_ogni_ingresso_fuzz([&](const prova::IngressoFuzz& x) {
        const std::int32_t j = x.con_planimetria ? 1 : 0;
        ++provati;
        if (formato_fedele(x.linea, x.treno, j)) ++formati;
        const Compilato c = compila_testi(x.linea, x.treno, percorso_prova, treno_prova, j);
        if (c.rifiutato || c.arresto != Stato::nessuno || c.percorso_assente) return;
        ++puliti;
        const Esito e = ritorno(x.linea, x.treno, j);
        if (e.esatto) ++identici;
        EXPECT_TRUE(e.esatto) << x.file << ": " << (e.problemi.empty() ? "" : e.problemi.front());
    });
    std::printf("fuzz corpora: %d tried, %d compile clean, %d identical; fmt: %d of %d identical in bytes and status\n",
                provati, puliti, identici, formati, provati);
}

// What cannot be turned back into text, in Italian: the numbers and the
// author's words (Windows-1252, shown as UTF-8) in their Italian places.
TEST(Ritorno, ProblemiInItaliano) {
    const Byte b = serializza(compila_testi(testo_linea(), testo_treno(), percorso_prova, treno_prova, 1).scenario);
    struct Caso {
        const char* nome;
        std::function<void(Tabelle&)> modifica;
        std::string it;
    };
    const Caso casi[] = {
        {"a line length out of range", [](Tabelle& t) { t.voci[indice_voce::parametri_treno].fine = -1; },
         "file delle voci, voce 84: la lunghezza della linea, -1 m, è fuori dall'intervallo da 0 a 1000000 m"},
        {"a board text with a comma", [](Tabelle& t) { t.voci[indice_voce::primo_cartello].nome = "Citt\xE0, nord"; },
         "file delle voci, voce 80: il testo del cartello \"Città, nord\" contiene una virgola o un fine riga, cosa "
         "che nessuna descrizione può dare"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Tabelle t = decodifica(b, true);
        c.modifica(t);
        const Decompilato d = decompila(t);
        bool trovato = false;
        for (const Messaggio& m : d.problemi) trovato = trovato || m.in(Lingua::it) == c.it;
        EXPECT_TRUE(trovato) << (d.problemi.empty() ? std::string() : d.problemi.front().in(Lingua::it));
    }
    // fmt's notes: the line apart, the words in Italian.
    const Formattato f = formatta_senza_prova("[generale], 1\r\nlunghezza percorso, 1000\r\n", TipoDescrizione::linea);
    ASSERT_EQ(f.note.size(), 1u);
    EXPECT_EQ(f.note[0].riga, 1u);
    EXPECT_EQ(f.note[0].testo.in(Lingua::it), "l'intestazione divide la riga con altri campi: da qui il testo resta com'è");
    EXPECT_EQ(f.note[0].testo, "the heading shares its line with other fields: the text is left as it stands from here");
}

}  // namespace
}  // namespace compattatore::decompila
