// build of a route pack, run as a process: the same bytes as separate
// compiles, a refused service beside written ones, the record of what was
// built (skips, rebuilds on a change, a hand-edited output, --force, a
// damaged record), a refused line, and the JSON document.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cartello_incorporato.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

namespace fs = std::filesystem;
using prova::contiene;
using prova::leggi_tutto;
using prova::scrivi_tutto;

const std::string percorso = "Valmora PR_Valmora PF";
const std::string linea = percorso + "_linea.txt";
const std::vector<std::string> numeri = {"5286", "5287", "5288"};

std::string treno(const std::string& n) { return percorso + "_" + n + "-.txt"; }
std::string voci(const std::string& n) { return percorso + "_" + n + ".sim"; }
std::string tracciato(const std::string& n) { return percorso + "_" + n + ".dat"; }
const std::string piano = percorso + "_linea.dat";

// A pack of the built-in scenario's line and three services over it, the
// second and third leaving later than the first.
class Build : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(cli({"export", "src"}).stato, 0);
        fs::create_directory(dir / "pack");
        fs::copy_file(dir / "src" / linea, dir / "pack" / linea);
        const std::string testo = leggi_tutto(dir / "src" / treno("5286"));
        for (std::size_t i = 0; i < numeri.size(); ++i) {
            std::string t = testo;
            const std::string ora = "13," + std::to_string(41 + i) + ",";
            t.replace(t.find("13,41,"), 6, ora);
            scrivi_tutto(dir / "pack" / treno(numeri[i]), t);
        }
    }
    prova::Esecuzione cli(const std::vector<std::string>& a) { return prova::esegui_cli(a, dir.percorso()); }
    prova::Esecuzione build(std::vector<std::string> altri = {}) {
        std::vector<std::string> a = {"build", "pack", "-o", "out"};
        a.insert(a.end(), altri.begin(), altri.end());
        return cli(a);
    }
    // The result column of each service's row in the summary, in order.
    static std::vector<std::string> esiti(const std::string& out) {
        std::vector<std::string> r;
        for (const std::string& n : numeri) {
            const std::size_t p = out.find("\n" + n + " | ");
            if (p == std::string::npos) {
                r.push_back("?");
                continue;
            }
            const std::size_t fine = out.find('\n', p + 1);
            const std::string riga = out.substr(p + 1, fine - p - 1);
            r.push_back(riga.substr(riga.rfind(" | ") + 3));
        }
        return r;
    }
    prova::CartellaTemporanea dir;
};

TEST_F(Build, WritesTheSameBytesAsSeparateCompiles) {
    // Three trains a minute apart at the last station's two tracks are a
    // conflict (tests/cli/conflitti_pacco_test.cpp): not what this test reads.
    const prova::Esecuzione e = build({"-j", "2", "-Wno-conflict"});
    ASSERT_EQ(e.stato, 0) << e.err;
    EXPECT_EQ(prova::senza_cartello(e.err), "");
    EXPECT_EQ(esiti(e.out), (std::vector<std::string>{"built", "built", "built"}));
    EXPECT_TRUE(contiene(e.out, "5287 | 2 | 13:42 | 13:46 | 0 | 0 | built")) << e.out;
    EXPECT_TRUE(contiene(e.out, "plan file " + piano + ": written")) << e.out;
    for (const std::string& n : numeri) {
        const std::string ref = "ref" + n;
        ASSERT_EQ(cli({"compile", "pack/" + linea, "pack/" + treno(n), "-o", ref}).stato, 0);
        for (const std::string& f : {piano, voci(n), tracciato(n)}) {
            EXPECT_EQ(leggi_tutto(dir / "out" / f), leggi_tutto(dir / ref / f)) << f;
        }
    }
}

// The summary counts in the singular for one service, in both languages.
TEST_F(Build, TheSummaryOfOneService) {
    const prova::Esecuzione e = build();
    EXPECT_TRUE(contiene(e.out, "\n3 services: 3 built, 0 unchanged, 0 not written\n")) << e.out;
    for (const char* n : {"5287", "5288"}) fs::remove(dir / "pack" / treno(n));
    const prova::Esecuzione uno = build();
    EXPECT_EQ(uno.stato, 0) << uno.err;
    EXPECT_TRUE(contiene(uno.out, "\n1 service: unchanged\n")) << uno.out;
    const prova::Esecuzione it = build({"--lang", "it"});
    EXPECT_TRUE(contiene(it.out, "\n1 servizio: invariato\n")) << it.out;
}

// Services go by number (10001 after 5288, which its name sorts before),
// in the summary and in the pack view, titled by the route and services.
TEST_F(Build, ServicesByNumberAndThePackViewTitledByThem) {
    fs::copy_file(dir / "pack" / treno("5288"), dir / "pack" / treno("10001"));
    const prova::Esecuzione e = build();
    ASSERT_EQ(e.stato, 0) << e.err;
    const std::size_t a = e.out.find("\n5288 | "), b = e.out.find("\n10001 | ");
    ASSERT_NE(b, std::string::npos) << e.out;
    EXPECT_LT(a, b) << e.out;
    const prova::Esecuzione v = cli({"view", "pack", "-o", "vista.html"});
    ASSERT_EQ(v.stato, 0) << v.err;
    const std::string pagina = leggi_tutto(dir / "vista.html");
    EXPECT_TRUE(contiene(pagina, "<title>" + percorso + ", services 5286, 5287, 5288, 10001</title>"))
        << pagina.substr(0, 400);
}

TEST_F(Build, ARefusedServiceLeavesTheOthersWritten) {
    std::string t = leggi_tutto(dir / "pack" / treno("5287"));
    t.replace(t.find("85950"), 5, "85975");
    scrivi_tutto(dir / "pack" / treno("5287"), t);
    const prova::Esecuzione e = build({"-j", "1"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(esiti(e.out), (std::vector<std::string>{"built", "refused, not written", "built"})) << e.out;
    EXPECT_TRUE(contiene(e.out, "\nnot written: 5287\n")) << e.out;
    EXPECT_TRUE(contiene(e.err, "pack/" + treno("5287") + ":12:13: error 8:")) << e.err;
    for (const char* n : {"5286", "5288"}) EXPECT_TRUE(fs::exists(dir / "out" / voci(n))) << n;
    EXPECT_FALSE(fs::exists(dir / "out" / voci("5287")));
    EXPECT_FALSE(fs::exists(dir / "out" / tracciato("5287")));
    // Mended, it alone is built next time.
    t.replace(t.find("85975"), 5, "85950");
    scrivi_tutto(dir / "pack" / treno("5287"), t);
    const prova::Esecuzione poi = build();
    EXPECT_EQ(poi.stato, 0) << poi.err;
    EXPECT_EQ(esiti(poi.out), (std::vector<std::string>{"unchanged", "built", "unchanged"})) << poi.out;
}

// Each step changes something and says which services are built again.
TEST_F(Build, TheRecordSkipsWhatIsUnchangedAndRebuildsWhatChanged) {
    ASSERT_EQ(build().stato, 0);
    const std::string voci_5288 = leggi_tutto(dir / "out" / voci("5288"));
    const std::string tracciato_5286 = leggi_tutto(dir / "out" / tracciato("5286"));
    const std::string piano_scritto = leggi_tutto(dir / "out" / piano);
    struct Passo {
        const char* cosa;
        std::function<void()> fai;
        std::vector<std::string> opzioni;
        std::vector<std::string> atteso;
        bool piano_scritto;
    };
    const std::vector<Passo> passi = {
        {"nothing changed", [] {}, {}, {"unchanged", "unchanged", "unchanged"}, false},
        {"a train edited", [&] { scrivi_tutto(dir / "pack" / treno("5287"), leggi_tutto(dir / "pack" / treno("5287")) + "\r\n"); },
         {}, {"unchanged", "built", "unchanged"}, false},
        {"an output written over by hand", [&] { scrivi_tutto(dir / "out" / voci("5288"), "not an entry file"); },
         {}, {"unchanged", "unchanged", "built"}, false},
        {"an output rewritten with its own bytes", [&] { scrivi_tutto(dir / "out" / tracciato("5286"), tracciato_5286); },
         {}, {"unchanged", "unchanged", "unchanged"}, false},
        {"the plan file written over", [&] { scrivi_tutto(dir / "out" / piano, "x"); },
         {}, {"unchanged", "unchanged", "unchanged"}, true},
        {"the line edited", [&] { scrivi_tutto(dir / "pack" / linea, leggi_tutto(dir / "pack" / linea) + "\r\n"); },
         {}, {"built", "built", "built"}, true},
        {"--force", [] {}, {"--force"}, {"built", "built", "built"}, true},
        {"the record damaged", [&] {
             const fs::path r = dir / "out" / (percorso + ".build-record");
             const std::string t = leggi_tutto(r);
             scrivi_tutto(r, t.substr(0, t.size() / 2));
         }, {}, {"built", "built", "built"}, true},
        {"the record gone", [&] { fs::remove(dir / "out" / (percorso + ".build-record")); },
         {}, {"built", "built", "built"}, true},
        {"another input encoding", [] {}, {"--input-encoding", "utf-8"}, {"built", "built", "built"}, true},
    };
    for (const Passo& p : passi) {
        p.fai();
        const prova::Esecuzione e = build(p.opzioni);
        EXPECT_EQ(e.stato, 0) << p.cosa << "\n" << e.err;
        EXPECT_EQ(esiti(e.out), p.atteso) << p.cosa << "\n" << e.out;
        EXPECT_EQ(contiene(e.out, ": written"), p.piano_scritto) << p.cosa << "\n" << e.out;
        EXPECT_EQ(leggi_tutto(dir / "out" / voci("5288")), voci_5288) << p.cosa;
        EXPECT_EQ(leggi_tutto(dir / "out" / tracciato("5286")), tracciato_5286) << p.cosa;
        EXPECT_EQ(leggi_tutto(dir / "out" / piano), piano_scritto) << p.cosa;
    }
}

TEST_F(Build, ARefusedLineBuildsNoServiceAndKeepsTheRecord) {
    ASSERT_EQ(build().stato, 0);
    const std::string record = leggi_tutto(dir / "out" / (percorso + ".build-record"));
    std::string l = leggi_tutto(dir / "pack" / linea);
    l.replace(l.find("cartello_indicatore,  22050,"), 28, "cartello_indicatore,  19960,");
    scrivi_tutto(dir / "pack" / linea, l);
    const prova::Esecuzione e = build();
    EXPECT_EQ(e.stato, 1);
    EXPECT_TRUE(contiene(e.err, "pack/" + linea + ":177:23: error 6:")) << e.err;
    EXPECT_EQ(esiti(e.out), (std::vector<std::string>{"refused, not written", "refused, not written",
                                                      "refused, not written"}));
    EXPECT_TRUE(contiene(e.out, "was refused: no service was built")) << e.out;
    EXPECT_EQ(leggi_tutto(dir / "out" / (percorso + ".build-record")), record);
}

TEST_F(Build, AServiceThatCannotBeWrittenLeavesTheOthersAndExits2) {
    fs::create_directories(dir / "out" / voci("5287"));  // a folder where its entry file goes
    const prova::Esecuzione e = build();
    EXPECT_EQ(e.stato, 2);
    EXPECT_EQ(esiti(e.out), (std::vector<std::string>{"built", "not written", "built"})) << e.out;
    EXPECT_TRUE(contiene(e.err, voci("5287"))) << e.err;
    EXPECT_FALSE(fs::exists(dir / "out" / tracciato("5287")));
    fs::remove(dir / "out" / voci("5287"));
    const prova::Esecuzione poi = build();
    EXPECT_EQ(poi.stato, 0) << poi.err;
    EXPECT_EQ(esiti(poi.out), (std::vector<std::string>{"unchanged", "built", "unchanged"})) << poi.out;
}

TEST_F(Build, JsonTellsEachServiceAndItsReport) {
    const prova::Esecuzione e = build({"--json"});
    ASSERT_EQ(e.stato, 0) << e.err;
    const nlohmann::json j = nlohmann::json::parse(e.out);
    EXPECT_EQ(j["command"], "build");
    EXPECT_EQ(j["plan_written"], true);
    ASSERT_EQ(j["services"].size(), 3U);
    EXPECT_EQ(j["services"][1]["service"], "5287");
    EXPECT_EQ(j["services"][1]["result"], "built");
    EXPECT_EQ(j["services"][1]["first"], "13:42");
    EXPECT_EQ(j["services"][1]["report"]["refused"], false);
    EXPECT_EQ(j["files"].size(), 8U);  // the plan, two files a service, the record
    const nlohmann::json poi = nlohmann::json::parse(build({"--json"}).out);
    EXPECT_EQ(poi["services"][0]["result"], "unchanged");
    EXPECT_TRUE(poi["services"][0]["report"].is_null());
    EXPECT_EQ(poi["files"].size(), 0U);
}

TEST_F(Build, APackFaultIsAnErrorWithItsPlace) {
    fs::copy_file(dir / "pack" / linea, dir / "pack" / "Altra_linea.txt");
    const prova::Esecuzione e = build();
    EXPECT_EQ(e.stato, 2);
    EXPECT_TRUE(contiene(e.err, "a second line description in the pack")) << e.err;
    fs::remove(dir / "pack" / "Altra_linea.txt");
    scrivi_tutto(dir / "pack" / "pacco.toml", "route = \"Valmora PR_Valmora PF\"\nouput = \"out\"\n");
    const prova::Esecuzione m = cli({"build", "pack"});
    EXPECT_EQ(m.stato, 2);
    EXPECT_TRUE(contiene(m.err, "pack/pacco.toml:2:1: unknown key \"ouput\"")) << m.err;
    EXPECT_FALSE(fs::exists(dir / piano));
}

TEST_F(Build, TheManifestNamesTheOutputFolder) {
    scrivi_tutto(dir / "pack" / "pacco.toml",
                 "output = \"dalmanifesto\"\nrolling-stock = \"emu\"\n[services.\"5287\"]\nrolling-stock = \"freight\"\n");
    const prova::Esecuzione e = cli({"build", "pack"});
    ASSERT_EQ(e.stato, 0) << e.err;
    EXPECT_TRUE(fs::exists(dir / "pack" / "dalmanifesto" / voci("5287")));
}

const std::string materiale_json = R"({"name": "loco", "source": "figures of a test", "cars": 4,
 "braked_mass_percent": 90,
 "traction_unit": {"mass_t": 80, "driving_axle_mass_t": 80, "max_speed_kmh": 140, "length_m": 19,
   "rotating_mass_factor": 1.1, "tractive_effort_kmh_kn": [[0, 250], [60, 250], [140, 107]],
   "resistance_permille": {"driving": 2.5, "air": 6.0}},
 "car": {"mass_t": 45, "load_t": 5, "length_m": 26.4, "formula": "passenger",
   "resistance_permille": {"base": 2.0, "rolling": 0.7, "air": 3.6}}})";

// Every file a command reads (the manifest, a rolling stock, the record) is
// an input no output may name, however it is spelled (a hard link counts):
// refused before anything is written, the file left as it was.
TEST_F(Build, NoOutputReplacesAFileTheCommandReads) {
    struct Caso {
        const char* cosa;
        std::string manifesto;         // pacco.toml, when not empty
        std::vector<std::string> args;
        std::string intatto;           // the file that must keep its bytes
    };
    const std::string stock = "pack/" + tracciato("5286");  // a rolling stock under a track file's name
    const std::string l = "pack/" + linea, t = "pack/" + treno("5286");
    const std::string con_stock = "rolling-stock = \"" + tracciato("5286") + "\"\n";
    const std::vector<Caso> casi = {
        {"build --sarif the manifest", "output = \"o\"\n", {"build", "pack", "--sarif", "pack/pacco.toml"}, "pack/pacco.toml"},
        {"build --sarif a hard link to it", "output = \"o\"\n", {"build", "pack", "--sarif", "legame"}, "pack/pacco.toml"},
        {"build --sarif the rolling stock", con_stock, {"build", "pack", "-o", "out", "--sarif", stock}, stock},
        {"build --sarif the record", "", {"build", "pack", "-o", "out", "--sarif", "out/" + percorso + ".build-record"},
         "out/" + percorso + ".build-record"},
        {"output . over the rolling stock", "output = \".\"\n" + con_stock, {"build", "pack"}, stock},
        {"build -o over the rolling stock", con_stock, {"build", "pack", "-o", "pack"}, stock},
        {"view -o the manifest", "", {"view", "pack", "-o", "pack/pacco.toml"}, "pack/pacco.toml"},
        {"view -o the rolling stock", con_stock, {"view", "pack", "-o", stock}, stock},
        {"compile --sarif the rolling stock", "", {"compile", l, t, "-o", "o2", "--rolling-stock", stock, "--sarif", stock}, stock},
        {"check --sarif the rolling stock", "", {"check", l, t, "--rolling-stock", stock, "--sarif", stock}, stock},
        {"view -o the rolling stock of one train", "", {"view", l, t, "--rolling-stock", stock, "-o", stock}, stock},
    };
    ASSERT_EQ(build().stato, 0);  // the record exists
    for (const Caso& c : casi) {
        scrivi_tutto(dir / stock, materiale_json);
        fs::remove(dir / "pack" / "pacco.toml");
        if (!c.manifesto.empty()) scrivi_tutto(dir / "pack" / "pacco.toml", c.manifesto);
        else scrivi_tutto(dir / "pack" / "pacco.toml", "# no key\n");
        fs::remove(dir / "legame");
        fs::create_hard_link(dir / "pack" / "pacco.toml", dir / "legame");
        const std::string prima = leggi_tutto(dir / c.intatto);
        const prova::Esecuzione e = cli(c.args);
        EXPECT_EQ(e.stato, 2) << c.cosa << ": " << e.err;
        EXPECT_TRUE(contiene(e.err, "it is the input")) << c.cosa << ": " << e.err;
        EXPECT_EQ(leggi_tutto(dir / c.intatto), prima) << c.cosa;
    }
}

}  // namespace
}  // namespace compattatore
