// The manifest's rules of operation as the pack's conflicts take them: a
// short flat line with two stations and no signals (the line between them
// one section), services compiled from their descriptions and run as build
// runs them. Double track separates opposing services but not followers; a
// stretch named by a station no service stops at is refused at its place;
// a figure of the blocking-time model changes a conflict's overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "caricamento/carica.hpp"
#include "esercizio/conflitti_pacco.hpp"
#include "tests/support/cartella_temporanea.hpp"

namespace compattatore::esercizio {
namespace {

namespace cz = compattatore::circolazione;

const std::string linea = "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";

// A service from its first station to its second, leaving at partenza and
// arriving at arrivo (h,m). A return service is written in its own running
// metres: it leaves SECONDA at 2000 m and reaches PRIMA at 8000 m.
struct Treno {
    std::string numero, partenza, arrivo;
    cz::Verso verso = cz::Verso::andata;
};

std::string descrizione(const Treno& t) {
    const bool andata = t.verso == cz::Verso::andata;
    return "[generale]\r\nnumero vetture, 3\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
           "stazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + t.partenza + ",0, " +
           (andata ? "PRIMA" : "SECONDA") + "\r\nstazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + t.arrivo +
           ",0, " + (andata ? "SECONDA" : "PRIMA") + "\r\n[fine]\r\n";
}

class Regole : public ::testing::Test {
protected:
    Esercizio esegui(const std::vector<Treno>& treni, const SceltaEsercizio& o) {
        prova::scrivi_tutto(dir / "Prova_linea.txt", linea);
        compilati.clear();
        std::vector<ServizioDelPacco> servizi;
        for (const Treno& t : treni) {
            const std::filesystem::path f = dir / ("Prova_" + t.numero + "-.txt");
            prova::scrivi_tutto(f, descrizione(t));
            compilati.push_back(caricamento::carica_descrizioni((dir / "Prova_linea.txt").string(), f.string(),
                                                                {"Prova", t.numero}, {}, 0));
            EXPECT_TRUE(compilati.back().pulita()) << t.numero;
            servizi.push_back({&compilati.back().scenario, &compilati.back().registro, f, t.verso});
        }
        return conflitti_del_pacco(servizi, o);
    }
    prova::CartellaTemporanea dir;
    std::deque<caricamento::Compilazione> compilati;
};

SceltaEsercizio doppio(std::vector<pacchi::TrattaManifesto> tratte, bool ovunque = false) {
    SceltaEsercizio o;
    o.doppio_binario = std::move(tratte);
    o.doppio_ovunque = ovunque;
    return o;
}

const std::vector<Treno> opposti = {{"101", "8,15", "8,25"}, {"202", "8,18", "8,28", cz::Verso::ritorno}};
const std::vector<Treno> a_un_minuto = {{"101", "8,15", "8,25"}, {"102", "8,16", "8,26"}};
const pacchi::TrattaManifesto tra_le_due = {"SECONDA", "PRIMA", "pacco.toml:2:18", "pacco.toml:2:29"};

TEST_F(Regole, DoubleTrackSeparatesOpposingServicesButNotFollowers) {
    struct Caso {
        const char* nome;
        const std::vector<Treno>* treni;
        SceltaEsercizio scelta;
        bool conflitto;
    };
    const Caso casi[] = {
        {"opposing services on single track", &opposti, {}, true},
        {"opposing services on the stretch of double track", &opposti, doppio({tra_le_due}), false},
        {"opposing services on a line all double track", &opposti, doppio({}, true), false},
        {"a follower one minute behind on double track", &a_un_minuto, doppio({tra_le_due}), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Esercizio e = esegui(*c.treni, c.scelta);
        ASSERT_FALSE(e.linea_guasta) << e.linea_guasta->en();
        ASSERT_EQ(e.linea.stazioni.size(), 2u);
        EXPECT_EQ(e.linea.doppio(0), c.scelta.doppio_ovunque || !c.scelta.doppio_binario.empty());
        if (!c.conflitto) {
            EXPECT_TRUE(e.conflitti.empty()) << e.conflitti.front().avviso.messaggio.en();
            continue;
        }
        ASSERT_FALSE(e.conflitti.empty());
        const std::string w = e.conflitti.front().avviso.messaggio.en();
        EXPECT_NE(w.find("service " + (*c.treni)[1].numero), std::string::npos) << w;
        EXPECT_NE(w.find("service 101"), std::string::npos) << w;
    }
}

TEST_F(Regole, AStationNoServiceStopsAtIsRefusedAtItsPlace) {
    const pacchi::TrattaManifesto ignota = {"PRIMA", "SECODNA", "pacco.toml:2:18", "pacco.toml:2:27"};
    try {
        static_cast<void>(esegui(a_un_minuto, doppio({ignota})));
        FAIL() << "no refusal";
    } catch (const pacchi::ErrorePacco& e) {
        EXPECT_EQ(e.messaggio().en(),
                  "pacco.toml:2:27: no service of the pack stops at a station \"SECODNA\" (the stations: PRIMA, "
                  "SECONDA); did you mean SECONDA?");
    }
}

// The follower starts against the signal: each second of its reservation
// before the start or of the route's setup holds the block earlier, and the
// overlap grows by as much.
TEST_F(Regole, AFigureOfTheModelChangesTheOverlap) {
    const auto sovrapposizione = [&](const SceltaEsercizio& o) {
        const Esercizio e = esegui(a_un_minuto, o);
        EXPECT_EQ(e.conflitti.size(), 1u);
        return e.conflitti.empty() ? NAN : e.conflitti.front().a_s - e.conflitti.front().da_s;
    };
    const double normale = sovrapposizione({});
    SceltaEsercizio piu = {};
    piu.parametri.riserva_partenza_s += 10;
    piu.parametri.preparazione_linea_s += 5;
    EXPECT_NEAR(sovrapposizione(piu), normale + 15, 1e-6);
}

}  // namespace
}  // namespace compattatore::esercizio
