// A compiled scenario as the run's path, and the run command over it and over
// the published cases, through the built tool.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "corsa/da_scenario.hpp"
#include "output/compila.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

const std::string linea = "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\npendenza, 2000, 5\r\n[fine]\r\n";

// Two stations (stopping points at 2100 m and 8100 m), a slowdown to 30 km/h
// from 5000 m to 5500 m; SCHEDULED is the second station's minutes after 8:15.
std::string treno(int minuti) {
    return "[generale]\r\nnumero vetture, 3\r\npercentuale massa frenata, 120\r\nsabbia, 1\r\norologio, 8, 10, 0\r\n"
           "velocita, 0, 100\r\naderenza, 0, 90\r\n"
           "stazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,0, PRIMA\r\n"
           "rallentamento, 5000, 30, 500, 0, 1, 0\r\n"
           "stazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8," +
           std::to_string(15 + minuti) + ",0, SECONDA\r\n[fine]\r\n";
}

TEST(CorsaScenario, StazioniRallentamentiEParametri) {
    Scenario s;
    s.nome_percorso = "Prova";
    s.numero_treno = "42";
    const std::string t = treno(10);
    compila(s, 1, Descrizioni{linea, t});
    const corsa::CorsaScenario c = corsa::percorso_da_scenario(s, 45);
    ASSERT_EQ(c.stazioni.size(), 2u);
    EXPECT_EQ(c.stazioni[0].nome, "PRIMA");
    EXPECT_DOUBLE_EQ(c.stazioni[0].posizione_m, 2100);
    EXPECT_DOUBLE_EQ(c.stazioni[1].posizione_m, 8100);
    EXPECT_EQ(c.stazioni[1].orario_s - c.stazioni[0].orario_s, 600);
    EXPECT_EQ(c.composizione.carrozze, 3);
    EXPECT_EQ(c.composizione.massa_frenata_percento, 120);
    EXPECT_EQ(c.orologio_s, (8 * 60 + 10) * 60);
    const corsa::Percorso& p = c.percorso;
    EXPECT_TRUE(p.sabbia);
    EXPECT_DOUBLE_EQ(p.tratte.front().inizio_m, 2100);
    EXPECT_DOUBLE_EQ(p.fine_m, 8100);
    EXPECT_TRUE(p.fermate.empty());
    // The slowdown from its start mark to its end mark, the profile around it.
    ASSERT_EQ(p.tratte.size(), 3u);
    EXPECT_DOUBLE_EQ(p.tratte[1].inizio_m, 5000);
    EXPECT_DOUBLE_EQ(p.tratte[1].limite_kmh, 30);
    EXPECT_DOUBLE_EQ(p.tratte[2].inizio_m, 5500);
    EXPECT_DOUBLE_EQ(p.tratte[2].limite_kmh, 100);
    for (const corsa::Tratta& k : p.tratte) {
        EXPECT_DOUBLE_EQ(k.pendenza_permille, 5);
        EXPECT_DOUBLE_EQ(k.aderenza, 0.9);
        EXPECT_DOUBLE_EQ(k.raggio_m, 0);
    }
}

TEST(CorsaScenario, UnaStazioneSolaNonFaUnaCorsa) {
    Scenario s;
    s.nome_percorso = "Prova";
    s.numero_treno = "42";
    const std::string t = "[generale]\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
                          "stazione, 5000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,0, PRIMA\r\n[fine]\r\n";
    compila(s, 1, Descrizioni{linea, t});
    EXPECT_THROW(corsa::percorso_da_scenario(s), Errore);
}

// Whether a text is UTF-8: the JSON library refuses to write one that is not.
bool utf8_valido(const std::string& t) {
    try {
        static_cast<void>(nlohmann::json(t).dump());
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

class CorsaComando : public ::testing::Test {
protected:
    std::vector<std::string> coppia(int minuti) {
        const auto l = dir.percorso() / "Prova_linea.txt";
        const auto t = dir.percorso() / "Prova_42-.txt";
        prova::scrivi_tutto(l, linea);
        prova::scrivi_tutto(t, treno(minuti));
        return {"run", l.string(), t.string()};
    }
    prova::CartellaTemporanea dir;
};

TEST_F(CorsaComando, EsitoDelleTratte) {
    struct Caso {
        const char* nome;
        int minuti;
        std::vector<std::string> altre;
        int stato;
        const char* esito;
    };
    const Caso casi[] = {
        {"ten minutes for 6 km", 10, {}, 0, "ok"},
        {"one minute for 6 km", 1, {}, 1, "too short"},
        {"five minutes back: a time that goes back, not a long leg", -5, {}, 1, "time goes back"},
        {"freight, ten minutes", 10, {"--rolling-stock", "freight"}, 0, "ok"},
        {"decimal margin, no dwell", 10, {"--margin", "2.5", "--dwell", "0"}, 0, "ok"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> a = coppia(c.minuti);
        a.insert(a.end(), c.altre.begin(), c.altre.end());
        a.push_back("--json");
        const prova::Esecuzione e = prova::esegui_cli(a, dir.percorso());
        EXPECT_EQ(e.stato, c.stato) << e.err;
        const nlohmann::json j = nlohmann::json::parse(e.out);
        ASSERT_EQ(j["legs"].size(), 1u);
        EXPECT_EQ(j["legs"][0]["verdict"], c.esito);
        EXPECT_EQ(j["legs"][0]["distance_m"], 6000.0);
        EXPECT_EQ(j["legs"][0]["scheduled_s"], c.minuti * 60.0);
        EXPECT_GT(j["running_time_s"].get<double>(), 6000 / (100 / 3.6));
        EXPECT_FALSE(j["rolling_stock"]["name"].get<std::string>().empty());
    }
    // The text names the rolling stock and the whole run.
    const prova::Esecuzione e = prova::esegui_cli(coppia(10), dir.percorso());
    EXPECT_NE(e.out.find("Rolling stock: loco-coaches"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("whole run: PRIMA | SECONDA | 6000 | 600 |"), std::string::npos) << e.out;
}

TEST_F(CorsaComando, ErroriDUso) {
    struct Caso {
        std::vector<std::string> argomenti;
        const char* errore;
    };
    // Every value is refused before anything is read (no file here exists).
    const Caso casi[] = {
        {{"run"}, "run needs LINE and TRAIN, or --path FILE#ID"},
        {{"run", "a"}, "run needs LINE and TRAIN"},
        {{"run", "a", "b", "--path", "p.json#x"}, "either LINE and TRAIN or --path"},
        {{"run", "--path", "p.json#x", "--margin", "abc"}, "--margin takes a per cent from 0 to 100, not \"abc\""},
        {{"run", "--path", "p.json#x", "--margin", "101"}, "not \"101\""},
        {{"run", "--path", "p.json#x", "--margin=5%"}, "not \"5%\""},
        {{"run", "--path", "p.json#x", "--dwell", "-1"}, "--dwell takes seconds from 0 to 86400, not \"-1\""},
        {{"run", "--path", "p.json#x", "--dwell", "86401"}, "not \"86401\""},
        {{"run", "--path", "p.json#"}, "--path takes FILE#ID or FILE, not \"p.json#\""},
        {{"run", "--path", "#x"}, "--path takes FILE#ID or FILE"},
        {{"run", "--path", "p.json#x", "--rolling-stock", "#emu"}, "--rolling-stock takes a preset name"},
        {{"run", "a", "b", "--rolling-stock="}, "--rolling-stock does not take \"\""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.errore);
        const prova::Esecuzione e = prova::esegui_cli(c.argomenti, dir.percorso());
        EXPECT_EQ(e.stato, 2);
        EXPECT_NE(e.err.find(c.errore), std::string::npos) << e.err;
        EXPECT_NE(e.err.find("run --help"), std::string::npos) << e.err;
    }
    const prova::Esecuzione e = prova::esegui_cli({"run", "--path", "nothing.json#x"}, dir.percorso());
    EXPECT_EQ(e.stato, 2);
    EXPECT_NE(e.err.find("nothing.json"), std::string::npos) << e.err;
}

// A rolling stock the run cannot compute with is refused at its value, in
// every command that runs it, and nothing the commands print holds a byte
// they did not format: no NUL, valid UTF-8, JSON that parses.
TEST_F(CorsaComando, UnMaterialeIncalcolabileSiRifiutaAlSuoValore) {
    const std::string unita = "[traction_unit]\nmass_t = 80\nlength_m = 19\n"
                              "tractive_effort_kmh_kn = [[0, 250], [140, 107]]\n"
                              "resistance_permille = { driving = 2.5, air = 6.0 }\nmax_speed_kmh = ";
    const std::string percorso = (dir / "p.json").string();
    prova::scrivi_tutto(dir / "p.json", R"({"p": {"sections_m_kmh_permille": [[0, 100, 0], [3000, 80, 0]], "end_m": 6000}})");
    const std::vector<std::string> coppia_di = coppia(10);
    for (const char* valore : {"1e-60", "5e-324", "0", "-3", "nan", "inf"}) {
        SCOPED_TRACE(valore);
        prova::scrivi_tutto(dir / "r.toml", unita + valore + "\n");
        const std::string r = (dir / "r.toml").string();
        const std::string dove = r + ":6:17: max_speed_kmh";
        const std::vector<std::vector<std::string>> comandi = {
            {"run", coppia_di[1], coppia_di[2], "--rolling-stock", r},
            {"run", "--path", percorso + "#p", "--rolling-stock", r, "--json"},
            {"check", coppia_di[1], coppia_di[2], "--rolling-stock", r, "--json"},
            {"plot", coppia_di[1], coppia_di[2], "--rolling-stock", r, "-o", (dir / "x.svg").string()},
        };
        for (const std::vector<std::string>& a : comandi) {
            SCOPED_TRACE(a[0] + " " + a.back());
            const prova::Esecuzione e = prova::esegui_cli(a, dir.percorso());
            EXPECT_EQ(e.stato, 2) << e.err;
            EXPECT_NE(e.err.find(dove), std::string::npos) << e.err;
            for (const std::string* uscita : {&e.out, &e.err}) {
                EXPECT_EQ(uscita->find('\0'), std::string::npos);
                EXPECT_TRUE(utf8_valido(*uscita));
            }
            if (a.back() == "--json") {
                EXPECT_TRUE(nlohmann::json::accept(e.out)) << e.out;
            }
        }
    }
}

// The published cases through the command, as an author would check them.
TEST_F(CorsaComando, CasiPubblicatiDalComando) {
    const std::string dati = std::string(COMPATTATORE_SORGENTI) + "/tests/corsa/dati/";
    std::ifstream f(dati + "expected.json");
    const nlohmann::json attesi = nlohmann::json::parse(f);
    for (const auto& [nome, atteso] : attesi.items()) {
        const auto sotto = nome.find('_');
        const prova::Esecuzione e = prova::esegui_cli(
            {"run", "--path", dati + "paths.json#" + nome.substr(sotto + 1), "--rolling-stock",
             dati + "trains.json#" + nome.substr(0, sotto), "--json"},
            dir.percorso());
        ASSERT_EQ(e.stato, 0) << nome << ": " << e.err;
        const double t = nlohmann::json::parse(e.out)["running_time_s"].get<double>();
        EXPECT_LT(std::fabs(t - atteso.get<double>()) / atteso.get<double>(), 0.01) << nome;
    }
}

}  // namespace
}  // namespace compattatore
