// One leg, one minimum: run, check (with and without the plan), build and the
// view's banner run the same train over the same path with the same dwell,
// and the timetable's message names that train. The built-in scenario's one
// leg (2 km over curves and gradients) is scheduled 50 s, so every check
// warns and gives the minimum it compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

namespace fs = std::filesystem;
using prova::leggi_tutto;
using prova::scrivi_tutto;

const std::string percorso = "Valmora PR_Valmora PF";
const std::string linea = "pack/" + percorso + "_linea.txt";
const std::string treno = "pack/" + percorso + "_5286-.txt";

// A freight train in a rolling-stock file: the figures of the built-in
// freight preset (published case data), under another name.
constexpr const char* merci_toml = R"toml(name = "ore-train"
source = "the built-in freight preset's figures (published case data)"
cars = 10
braked_mass_percent = 65

[traction_unit]
mass_t = 80
max_speed_kmh = 80
length_m = 14.32
rotating_mass_factor = 1.0445
tractive_effort_kmh_kn = [[0, 186.94], [1, 186.94], [10, 144.12], [20, 101.53], [30, 73.58], [40, 55.83], [45, 48.66], [50, 44.73], [60, 37.37], [70, 31.45], [80, 26.98]]
resistance_permille = { driving = 2.2, air = 10.0 }

[car]
mass_t = 84
length_m = 19.04
max_speed_kmh = 100
formula = "freight"
rotating_mass_factor = 1.0445
resistance_permille = { base = 1.4, air = 3.9 }
)toml";

struct Caso {
    const char* cosa;
    std::optional<std::string> manifesto;  // pacco.toml, when the pack has one
    std::string nome;                      // the rolling stock as the messages name it
};

// The minimum of the leg in a timetable message: "minimum … of X s".
std::optional<std::string> minimo_nel_testo(const std::string& testo) {
    static const std::regex r("minimum (?:running time )?of ([0-9.]+) s");
    std::smatch m;
    if (!std::regex_search(testo, m, r)) return std::nullopt;
    return m[1].str();
}

class UnaCorsa : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(cli({"export", "src"}).stato, 0);
        fs::create_directory(dir / "pack");
        // The line without the board whose side-d 105 km/h draws a warning,
        // so that the leg's is the first, the one a view's banner shows.
        std::string l = leggi_tutto(dir / "src" / (percorso + "_linea.txt"));
        const std::size_t b = l.find("21900,  95,  105,  105,  0,  95,  105,  105,");
        ASSERT_NE(b, std::string::npos);
        l.replace(b, 44, "21900,  95,  105,  105,  0,  95,   95,   95,");
        scrivi_tutto(dir / linea, l);
        std::string t = leggi_tutto(dir / "src" / (percorso + "_5286-.txt"));
        const std::size_t p = t.find("13,46, 0,");
        ASSERT_NE(p, std::string::npos);
        t.replace(p, 9, "13,41,50,");  // the leg's arrival 50 s after the departure
        scrivi_tutto(dir / treno, t);
        scrivi_tutto(dir / "pack" / "merci.toml", merci_toml);
    }
    prova::Esecuzione cli(const std::vector<std::string>& a) { return prova::esegui_cli(a, dir.percorso()); }

    prova::CartellaTemporanea dir;
};

TEST_F(UnaCorsa, EveryCommandGivesTheLegOneMinimum) {
    const std::vector<Caso> casi = {
        {"no manifest: the default, over the curves with and without the plan", std::nullopt,
         "the default, loco-coaches"},
        {"the manifest names emu", "rolling-stock = \"emu\"\n", "emu"},
        {"a service's freight file in TOML beside the pack",
         "rolling-stock = \"emu\"\n[services.\"5286\"]\nrolling-stock = \"merci.toml\"\n", "ore-train"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        if (c.manifesto) scrivi_tutto(dir / "pack" / "pacco.toml", *c.manifesto);
        else fs::remove(dir / "pack" / "pacco.toml");

        const prova::Esecuzione run = cli({"run", linea, treno, "--json"});
        const nlohmann::json j = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(j.is_object() && j["legs"].size() == 1) << run.out << run.err;
        char atteso[32];
        std::snprintf(atteso, sizeof atteso, "%.1f", j["legs"][0]["minimum_s"].get<double>());

        struct Comando {
            const char* nome;
            std::vector<std::string> argomenti;
        };
        const std::vector<Comando> comandi = {
            {"run's own report", {"run", linea, treno}},
            {"check", {"check", linea, treno}},
            {"check --no-plan", {"check", linea, treno, "--no-plan"}},
            {"build", {"build", "pack", "-o", "out", "--force"}},
            {"view", {"view", linea, treno, "-o", "vista.html"}},
        };
        for (const Comando& k : comandi) {
            SCOPED_TRACE(k.nome);
            const prova::Esecuzione e = cli(k.argomenti);
            std::string testo = e.out + e.err;
            if (std::string(k.nome) == "view") testo = leggi_tutto(dir / "vista.html");
            const std::optional<std::string> minimo = minimo_nel_testo(testo);
            ASSERT_TRUE(minimo) << testo;
            EXPECT_EQ(*minimo, atteso);
            EXPECT_NE(testo.find("(rolling stock " + c.nome + ")"), std::string::npos) << testo;
        }
    }
}

// The manifest's dwells are the run's and the checks' alike, the more
// specific winning over --dwell.
TEST_F(UnaCorsa, TheManifestsDwellOverTheOption) {
    // The built-in leg has no intermediate stop, so the dwells show only in
    // what run reports: its dwell line.
    scrivi_tutto(dir / "pack" / "pacco.toml", "dwell = 45\n[services.\"5286\"]\ndwell = 50\n");
    const prova::Esecuzione e = cli({"run", linea, treno, "--dwell", "20", "--json"});
    const nlohmann::json j = nlohmann::json::parse(e.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << e.out << e.err;
    EXPECT_EQ(j["dwell_s"].get<double>(), 50.0);
    scrivi_tutto(dir / "pack" / "pacco.toml", "dwell = 45\n");
    const nlohmann::json k = nlohmann::json::parse(cli({"run", linea, treno, "--json"}).out, nullptr, false);
    ASSERT_TRUE(k.is_object());
    EXPECT_EQ(k["dwell_s"].get<double>(), 45.0);
}

// A leg over its minimum but under it with the recovery margin: run calls it
// tight, and every command that runs the checks warns with run's figures,
// unless --margin makes room for it or -Wno-margin turns the class off.
TEST_F(UnaCorsa, TheMarginWarningWhereverTheChecksRun) {
    const nlohmann::json j = nlohmann::json::parse(cli({"run", linea, treno, "--json"}).out, nullptr, false);
    ASSERT_TRUE(j.is_object() && j["legs"].size() == 1);
    const double minimo = j["legs"][0]["minimum_s"].get<double>();
    const int orario = static_cast<int>(std::ceil(minimo)) + 1;  // the leg's arrival after 13:41:00
    ASSERT_LT(orario, minimo * 1.05) << "the leg is too short for a margin of 5 %";
    std::string t = leggi_tutto(dir / treno);
    const std::size_t p = t.find("13,41,50,");
    ASSERT_NE(p, std::string::npos);
    const int arrivo = 13 * 3600 + 41 * 60 + orario;
    t.replace(p, 9, std::to_string(arrivo / 3600) + "," + std::to_string(arrivo / 60 % 60) + "," + std::to_string(arrivo % 60) + ",");
    scrivi_tutto(dir / treno, t);
    char cifra[32];
    std::snprintf(cifra, sizeof cifra, "%.1f", minimo);
    // Half the margin the leg leaves: room enough.
    const std::string stretto = std::to_string((orario / minimo - 1) * 100 / 2);

    const nlohmann::json r = nlohmann::json::parse(cli({"run", linea, treno, "--json"}).out, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["legs"][0]["verdict"], "tight");
    struct Comando {
        std::vector<std::string> argomenti;
        bool avvisa;
    };
    const std::vector<Comando> comandi = {
        {{"check", linea, treno}, true},
        {{"check", linea, treno, "--margin", stretto}, false},
        {{"check", linea, treno, "-Wno-margin"}, false},
        {{"check", linea, treno, "-Wno-timetable"}, true},
        {{"compile", linea, treno, "-o", "out"}, true},
        {{"compile", linea, treno, "-o", "out", "--margin", stretto}, false},
        {{"build", "pack", "-o", "pacco", "--force"}, true},
        {{"build", "pack", "-o", "pacco", "--force", "--margin", stretto}, false},
    };
    for (const Comando& k : comandi) {
        SCOPED_TRACE(k.argomenti[0] + " " + k.argomenti.back());
        const prova::Esecuzione e = cli(k.argomenti);
        const std::string testo = e.out + e.err;
        EXPECT_EQ(testo.find("timetable"), std::string::npos) << testo;
        if (!k.avvisa) {
            EXPECT_EQ(testo.find("margin"), std::string::npos) << testo;
            continue;
        }
        for (const std::string& x : {std::string("warning margin: station VALMORA P.F."), "is scheduled " + std::to_string(orario) + " s",
                                     "over its minimum of " + std::string(cifra) + " s",
                                     std::string("with a recovery margin of 5.0 %: it is tight"),
                                     std::string("(rolling stock the default, loco-coaches)")})
            EXPECT_NE(testo.find(x), std::string::npos) << x << " not in: " << testo;
    }
}

// A rolling stock whose figure lies outside the range of stock in service
// (a maximum speed in m/s) is warned wherever the train is taken, at the
// file's line and column, and the command still succeeds.
TEST_F(UnaCorsa, AFigureInTheWrongUnitIsWarnedWhereverTheTrainIsTaken) {
    std::string m = merci_toml;
    const std::size_t p = m.find("max_speed_kmh = 80");
    ASSERT_NE(p, std::string::npos);
    m.replace(p, 18, "max_speed_kmh = 22");
    scrivi_tutto(dir / "pack" / "lento.toml", m);
    const std::string parole = "lento.toml:8:17: warning: max_speed_kmh = 22 lies outside 40 to 350";
    for (const std::vector<std::string>& a : std::vector<std::vector<std::string>>{
             {"check", linea, treno, "--rolling-stock", "pack/lento.toml"},
             {"compile", linea, treno, "-o", "out", "--rolling-stock", "pack/lento.toml"},
             {"run", linea, treno, "--rolling-stock", "pack/lento.toml"}}) {
        SCOPED_TRACE(a[0]);
        const prova::Esecuzione e = cli(a);
        EXPECT_NE(e.err.find(parole), std::string::npos) << e.err;
        EXPECT_NE(e.err.find("it looks like a value in m/s"), std::string::npos) << e.err;
    }
    const nlohmann::json j = nlohmann::json::parse(
        cli({"check", linea, treno, "--rolling-stock", "pack/lento.toml", "--json"}).out, nullptr, false);
    ASSERT_TRUE(j.is_object());
    ASSERT_EQ(j["rolling_stock_warnings"].size(), 1u) << j.dump();
    EXPECT_NE(j["rolling_stock_warnings"][0].get<std::string>().find(parole), std::string::npos);
    const nlohmann::json pulito = nlohmann::json::parse(cli({"check", linea, treno, "--json"}).out, nullptr, false);
    EXPECT_FALSE(pulito.contains("rolling_stock_warnings"));
}

}  // namespace
}  // namespace compattatore
