// A pack of both directions of one single-track line, run as a process: the
// example of the docs (tests/cli/pacco_due_versi: a 24 km line with five
// stations, three services each way, 1003 and 2004 crossing at Ponte) builds
// both routes with no conflict; a departure moved or a station of one track
// draws one naming both services; two lines that do not mirror each other
// build nothing and name the return line's entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

namespace fs = std::filesystem;
using prova::contiene;
using prova::leggi_tutto;
using prova::scrivi_tutto;

class DueVersi : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(COMPATTATORE_SORGENTI) / "tests" / "cli" / "pacco_due_versi", dir / "pack");
    }
    // Replaces the text da by a in the pack's file f.
    void cambia(const std::string& f, const std::string& da, const std::string& a) {
        std::string t = leggi_tutto(dir / "pack" / f);
        const std::size_t i = t.find(da);
        ASSERT_NE(i, std::string::npos) << da;
        t.replace(i, da.size(), a);
        scrivi_tutto(dir / "pack" / f, t);
    }
    prova::Esecuzione build() { return prova::esegui_cli({"build", "pack", "-o", "out"}, dir.percorso()); }
    prova::CartellaTemporanea dir;
};

TEST_F(DueVersi, TheExampleBuildsBothRoutesAndItsConflictsAreFound) {
    struct Caso {
        const char* cosa;
        std::string file;  // changed, when given
        std::vector<std::pair<std::string, std::string>> cambi;
        std::vector<std::string> conflitto;  // in the conflict's words; none when clean
    };
    const std::string tra = "on the single-track line between Ponte and Borgo (12150–16850 m)";
    const Caso casi[] = {
        {"the timetable as written", "", {}, {}},
        {"2004 six minutes later", "Lago_Rivalta_2004-.txt",
         {{"8,24,0", "8,30,0"}, {"8,18,0", "8,24,0"}, {"8,12,0", "8,18,0"}, {"8,06,0", "8,12,0"}, {"8,00,0", "8,06,0"}},
         {"service 1003", "service 2004", tra}},
        {"Ponte with one track", "pacco.toml", {{"\"Rivalta_Lago\"\n", "\"Rivalta_Lago\"\n[stations.\"Ponte\"]\ntracks = 1\n"}},
         {"pack/Rivalta_Lago_1003-.txt:7:53: warning conflict: service 1003 finds the one track of station Ponte "
          "(11850–12150 m) taken", "the first to leave is service 2004"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        fs::remove_all(dir / "pack");
        fs::remove_all(dir / "out");
        SetUp();
        for (const auto& [da, a] : c.cambi) cambia(c.file, da, a);
        const prova::Esecuzione e = build();
        EXPECT_EQ(e.stato, 0) << e.err;
        for (const char* f : {"Rivalta_Lago_linea.dat", "Lago_Rivalta_linea.dat", "Rivalta_Lago_1003.sim",
                              "Lago_Rivalta_2004.sim", "Rivalta_Lago.build-record", "Lago_Rivalta.build-record"}) {
            EXPECT_TRUE(fs::exists(dir / "out" / f)) << f;
        }
        EXPECT_TRUE(contiene(e.out, "6 services: 6 built")) << e.out;
        if (c.conflitto.empty()) {
            EXPECT_EQ(e.err, "");
        }
        for (const std::string& parole : c.conflitto) EXPECT_TRUE(contiene(e.err, parole)) << e.err;
        EXPECT_FALSE(contiene(e.err, "warning order")) << e.err;
        EXPECT_FALSE(contiene(e.err, "warning timetable")) << e.err;
    }
}

// The return line must mirror the forward one: the first entry that differs
// is named with its metre, and no service is built.
TEST_F(DueVersi, LinesThatDoNotMirrorBuildNothing) {
    cambia("Lago_Rivalta_linea.txt", "pendenza,  14000,  -8", "pendenza,  14000,  -7");
    const prova::Esecuzione e = build();
    EXPECT_EQ(e.stato, 1) << e.err;
    EXPECT_EQ(e.err.rfind("pack/Lago_Rivalta_linea.txt:14:1: error: at 14000 m: ", 0), 0u) << e.err;
    EXPECT_TRUE(contiene(e.err, "the forward line's at its metre 9950 is 8‰: the return line should have -8‰")) << e.err;
    EXPECT_TRUE(contiene(e.out, "no service was built")) << e.out;
    EXPECT_FALSE(fs::exists(dir / "out"));
    const prova::Esecuzione json = prova::esegui_cli({"build", "pack", "-o", "out", "--json"}, dir.percorso());
    EXPECT_EQ(json.stato, 1);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["exit_status"], 1);
    EXPECT_EQ(j["error"]["message"].get<std::string>().rfind("pack/Lago_Rivalta_linea.txt:14:1: error: at 14000 m", 0), 0u)
        << json.out;
}

// check and view read a pack of both directions as build does: each service
// against its own direction's line, the lines compared first.
TEST_F(DueVersi, CheckAndViewReadBothDirections) {
    const auto check = [&] { return prova::esegui_cli({"check", "pack"}, dir.percorso()); };
    const prova::Esecuzione pulito = check();
    EXPECT_EQ(pulito.stato, 0) << pulito.err;
    EXPECT_TRUE(pulito.out.starts_with("services: 6; without error: 6; refused: 0; conflicts: 0\n")) << pulito.out;
    const prova::Esecuzione vista = prova::esegui_cli({"view", "pack", "-o", "pagina.html"}, dir.percorso());
    EXPECT_EQ(vista.stato, 0) << vista.err;
    const std::string pagina = leggi_tutto(dir / "pagina.html");
    EXPECT_TRUE(contiene(pagina, "\"n\":\"2004\",") && contiene(pagina, "\"stock\":\"loco-coaches\",\"dir\":-1,"));
    cambia("Lago_Rivalta_2004-.txt", "8,12,0", "8,18,0");
    cambia("Lago_Rivalta_2004-.txt", "8,06,0", "8,12,0");
    cambia("Lago_Rivalta_2004-.txt", "8,00,0", "8,06,0");
    const prova::Esecuzione conflitto = check();
    EXPECT_EQ(conflitto.stato, 0) << conflitto.err;
    EXPECT_TRUE(contiene(conflitto.err, "warning conflict: service 2004 conflicts with service 1003")) << conflitto.err;
    cambia("Lago_Rivalta_linea.txt", "pendenza,  14000,  -8", "pendenza,  14000,  -7");
    const prova::Esecuzione diverse = check();
    EXPECT_EQ(diverse.stato, 1);
    EXPECT_EQ(diverse.err.rfind("pack/Lago_Rivalta_linea.txt:14:1: error: at 14000 m: ", 0), 0u) << diverse.err;
    EXPECT_TRUE(contiene(diverse.out, "no service was checked")) << diverse.out;
    const prova::Esecuzione vista_diverse = prova::esegui_cli({"view", "pack", "-o", "pagina.html"}, dir.percorso());
    EXPECT_EQ(vista_diverse.stato, 1);
    EXPECT_TRUE(contiene(vista_diverse.err, "pack/Lago_Rivalta_linea.txt:14:1: error: at 14000 m: ")) << vista_diverse.err;
}

// The JSON document of a build of both directions: the forward line's report
// and plan where a pack of one direction has them, the return line's beside,
// and every file written.
TEST_F(DueVersi, TheJsonDocumentHoldsBothLines) {
    const prova::Esecuzione e = prova::esegui_cli({"build", "pack", "-o", "out", "--json"}, dir.percorso());
    EXPECT_EQ(e.stato, 0) << e.err;
    const nlohmann::json j = nlohmann::json::parse(e.out);
    EXPECT_EQ(j["plan_written"], true);
    EXPECT_EQ(j["return_plan_written"], true);
    EXPECT_FALSE(j["return_line"].is_null());
    // Each direction's files, its record last.
    ASSERT_EQ(j["files"].size(), 16u) << e.out;
    EXPECT_EQ(j["files"][0], "out/Rivalta_Lago_linea.dat");
    EXPECT_EQ(j["files"][7], "out/Rivalta_Lago.build-record");
    EXPECT_EQ(j["files"][8], "out/Lago_Rivalta_linea.dat");
    EXPECT_EQ(j["files"][15], "out/Lago_Rivalta.build-record");
    ASSERT_EQ(j["services"].size(), 6u);
    EXPECT_EQ(j["services"][3]["service"], "2002");
    EXPECT_TRUE(j["conflicts"].empty()) << e.out;
}

}  // namespace
}  // namespace compattatore
