#include "caricamento/carica.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/classe.hpp"
#include "platform/ingresso.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/scenario_minimo.hpp"

namespace compattatore::caricamento {
namespace {

struct CasoIdentita {
    const char* nome;
    NomiDati dati;
    const char* linea;
    const char* treno;
    std::optional<Identita> attesa;  // none: refused
};

TEST(Identita, FromTheOptionsOrTheNamesOfTheFiles) {
    const CasoIdentita casi[] = {
        {"from the names", {}, "dir/Valle_linea.txt", "dir/Valle_5286-.txt", Identita{"Valle", "5286"}},
        {"route given", {"Monte", std::nullopt}, "linea.txt", "Monte_7-.txt", Identita{"Monte", "7"}},
        {"both given", {"Monte", "8"}, "a.txt", "b.txt", Identita{"Monte", "8"}},
        {"line not named", {}, "linea.txt", "Valle_5286-.txt", std::nullopt},
        {"train of another route", {}, "Valle_linea.txt", "Monte_5286-.txt", std::nullopt},
        {"route that cannot name a file", {"a/b", "1"}, "a.txt", "b.txt", std::nullopt},
        {"train that cannot name a file", {"Valle", "1:2"}, "a.txt", "b.txt", std::nullopt},
    };
    for (const CasoIdentita& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.attesa) {
            const Identita id = identita_di(c.dati, c.linea, c.treno);
            EXPECT_EQ(id.nome_percorso, c.attesa->nome_percorso);
            EXPECT_EQ(id.numero_treno, c.attesa->numero_treno);
        } else {
            EXPECT_THROW(identita_di(c.dati, c.linea, c.treno), IdentitaNonValida);
        }
    }
}

// A train named for another route is told as such, not as a number that
// cannot be read: the route is what to fix.
TEST(Identita, ARouteMisspeltInTheTrainsName) {
    const struct {
        const char* treno;
        const char* inglese;
        const char* italiano;
    } casi[] = {
        {"dir/Fontebrunna_6407-.txt",
         "dir/Fontebrunna_6407-.txt: the train description's route \"Fontebrunna\" differs from the line's \"Fontebruna\"",
         "dir/Fontebrunna_6407-.txt: il percorso della descrizione del treno, \"Fontebrunna\", è diverso da quello "
         "della linea, \"Fontebruna\""},
        {"dir/treno.txt", "cannot tell the train number from dir/treno.txt (not named Fontebruna_NUMBER-.txt): give --train",
         "il numero del treno non si ricava da dir/treno.txt"},
    };
    for (const auto& c : casi) {
        try {
            static_cast<void>(identita_di({}, "dir/Fontebruna_linea.txt", c.treno));
            ADD_FAILURE() << c.treno << ": accepted";
        } catch (const IdentitaNonValida& e) {
            EXPECT_EQ(e.messaggio().en(), c.inglese);
            EXPECT_TRUE(e.messaggio().in(Lingua::it).starts_with(c.italiano)) << e.messaggio().in(Lingua::it);
        }
    }
}

// A missing input is told as such before any question of naming.
TEST(CaricaDescrizioni, AMissingInputBeforeItsName) {
    const prova::CartellaTemporanea d;
    const std::string linea = (d.percorso() / "senza_nome.txt").string();
    prova::scrivi_tutto(linea, prova::linea_minima);
    EXPECT_THROW(carica_descrizioni(linea, (d.percorso() / "manca.txt").string(), {}, {}, 1), FileIllegibile);
    EXPECT_THROW(carica_descrizioni(linea, linea, {}, {}, 1), IdentitaNonValida);
}

// Compiles the minimal pair, with train as its train text, counting how often
// the rolling stock is asked for.
Compilazione compila(std::string treno, Parametri p, int& chiesto) {
    p.materiale = [&chiesto](const std::filesystem::path&) {
        ++chiesto;
        return servizio::scegli_materiale(std::nullopt, {});
    };
    return compila_testi(Identita{"Prova", "1"}, "l.txt", "t.txt", prova::linea_minima, std::move(treno), p, 1);
}

TEST(CompilaTesti, ACleanPairAsksTheRollingStockOnce) {
    int chiesto = 0;
    const Compilazione c = compila(prova::treno_minimo, {}, chiesto);
    EXPECT_TRUE(c.pulita());
    EXPECT_TRUE(c.rapporto.diagnostiche.empty());
    EXPECT_EQ(c.rapporto.percorso_linea, "l.txt");
    EXPECT_EQ(c.rapporto.testo_treno, prova::treno_minimo);
    EXPECT_EQ(chiesto, 1);
}

// Characters with no Windows-1252 byte refuse the pair before it is compiled,
// each reported up to the limit of refusals.
TEST(CompilaTesti, UnconvertibleCharactersUpToTheLimit) {
    int chiesto = 0;
    const std::string treno = std::string(prova::treno_minimo) + "; \xCE\xA9 \xCE\xA9 \xCE\xA9\r\n";
    Parametri p;
    p.utf8 = true;
    p.massimo_errori = 2;
    const Compilazione c = compila(treno, p, chiesto);
    EXPECT_TRUE(c.rapporto.rifiutato);
    EXPECT_FALSE(c.tabelle_complete());
    EXPECT_EQ(c.rapporto.diagnostiche.size(), 2U);
    EXPECT_TRUE(c.rapporto.altri_omessi);
    EXPECT_EQ(chiesto, 0);
}

// The reader's own warning (a train with no station) answers to the choice
// of classes: kept, dropped, or a refusal.
TEST(CompilaTesti, TheWarningsAsTheClassesChosen) {
    const std::string senza_stazione =
        "[generale]\r\nnumero vetture, 3\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n[fine]\r\n";
    struct Caso {
        const char* nome;
        bool nessuno, come_errori, spenta;  // -w, -Werror, -Wno-no-station
        std::size_t avvisi;
        bool rifiutato;
    } casi[] = {
        {"every class", false, false, false, 1, false},
        {"none (-w)", true, false, false, 0, false},
        {"class off", false, false, true, 0, false},
        {"as errors", false, true, false, 1, true},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Parametri p;
        p.avvisi.nessuno = k.nessuno;
        p.avvisi.come_errori = k.come_errori;
        if (k.spenta) p.avvisi.spenti.insert(classe::avviso_nessuna_stazione);
        int chiesto = 0;
        const Compilazione c = compila(senza_stazione, p, chiesto);
        std::size_t avvisi = 0;
        for (const Diagnostica& d : c.rapporto.diagnostiche) avvisi += d.stato == classe::avviso_nessuna_stazione;
        EXPECT_EQ(avvisi, k.avvisi);
        EXPECT_EQ(c.rapporto.rifiutato, k.rifiutato);
    }
}

}  // namespace
}  // namespace compattatore::caricamento
