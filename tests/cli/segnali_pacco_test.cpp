// The signals of a pack's services, run as a process: a line with two
// stations, services half an hour apart (no conflict) that write their
// signals alike or not. build warns at the service's signal entry, or at
// its first station entry for a signal it lacks, naming the first service
// and the metres; the class answers to -W as every class.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

using prova::contiene;
using prova::scrivi_tutto;

const std::string linea =
    "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";

// A service: its number, its departure from PRIMA and arrival at SECONDA
// (h,m), its signals' metres as written. The station entry of PRIMA is line
// 5, the first signal entry line 7.
struct Treno {
    std::string numero, partenza, arrivo;
    std::vector<int> segnali;
};

std::string treno(const Treno& t) {
    std::string s = "[generale]\r\nnumero vetture, 3\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
                    "stazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + t.partenza + ",0, PRIMA\r\n"
                    "stazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + t.arrivo + ",0, SECONDA\r\n";
    for (const int m : t.segnali) s += "segnale, " + std::to_string(m) + ", 1,1,1,0,0,0,0,0,0,0\r\n";
    return s + "[fine]\r\n";
}

std::vector<std::string> righe_con(const std::string& err, const std::string& parole) {
    std::vector<std::string> r;
    std::istringstream s(err);
    for (std::string riga; std::getline(s, riga);) {
        if (contiene(riga, parole)) r.push_back(riga);
    }
    return r;
}

class SegnaliPacco : public ::testing::Test {
protected:
    void pacco(const std::vector<Treno>& treni) {
        std::filesystem::remove_all(dir / "pack");
        std::filesystem::remove_all(dir / "out");
        std::filesystem::create_directory(dir / "pack");
        scrivi_tutto(dir / "pack" / "Prova_linea.txt", linea);
        for (const Treno& t : treni) scrivi_tutto(dir / "pack" / ("Prova_" + t.numero + "-.txt"), treno(t));
    }
    prova::Esecuzione build(std::vector<std::string> altri = {}) {
        std::vector<std::string> a = {"build", "pack", "-o", "out"};
        a.insert(a.end(), altri.begin(), altri.end());
        return prova::esegui_cli(a, dir.percorso());
    }
    prova::CartellaTemporanea dir;
};

const std::string coda = ": signals belong to the line, and every service of one direction must place them alike";

TEST_F(SegnaliPacco, BuildWarnsAtTheServiceEntryNamingTheFirstService) {
    struct Caso {
        const char* nome;
        std::vector<int> segnali_102;
        std::vector<std::string> attesi;  // the warnings of 102, whole
    };
    const Caso casi[] = {
        {"the same signals, one written 10 m off in its cell", {3000, 5010}, {}},
        {"one moved by 50 m",
         {3000, 5050},
         {"pack/Prova_102-.txt:8:10: warning signals: service 102 has a signal at 5050 m where service 101 has it at "
          "5000 m" + coda + " (5050 m)"}},
        {"one missing",
         {3000},
         {"pack/Prova_102-.txt:5:11: warning signals: service 102 lacks the signal that service 101 has at 5000 m, "
          "though both run there" + coda + " (5000 m)"}},
        {"an extra one",
         {3000, 4000, 5000},
         {"pack/Prova_102-.txt:8:10: warning signals: service 102 has a signal at 4000 m that service 101 lacks, "
          "though both run there" + coda + " (4000 m)"}},
        {"one beyond the run's end is not compared", {3000, 5000, 9000}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pacco({{"101", "8,15", "8,25", {3000, 5000}}, {"102", "8,45", "8,55", c.segnali_102}});
        const prova::Esecuzione e = build();
        EXPECT_EQ(e.stato, 0) << e.err;
        EXPECT_EQ(righe_con(e.err, "warning signals: "), c.attesi) << e.err;
        EXPECT_TRUE(righe_con(e.err, "warning conflict: ").empty()) << e.err;
    }
}

// Off with -Wno-signals (the conflicts still looked for), a refusal with
// -Werror, and in the JSON document's reports and the SARIF log with the
// conflicts.
TEST_F(SegnaliPacco, TheClassAnswersToTheWarningOptions) {
    // 102 leaves with 101, and both hold the block 3000–5000 m: a conflict too.
    pacco({{"101", "8,15", "8,25", {3000, 5000}}, {"102", "8,15", "8,25", {3000, 5000, 6000}}});
    const prova::Esecuzione spento = build({"-Wno-signals"});
    EXPECT_EQ(spento.stato, 0);
    EXPECT_TRUE(righe_con(spento.err, "warning signals: ").empty()) << spento.err;
    EXPECT_FALSE(righe_con(spento.err, "warning conflict: ").empty()) << spento.err;
    const prova::Esecuzione solo = build({"-Wno-conflict"});
    EXPECT_EQ(righe_con(solo.err, "warning signals: ").size(), 1u) << solo.err;
    EXPECT_TRUE(righe_con(solo.err, "warning conflict: ").empty()) << solo.err;
    const prova::Esecuzione errore = build({"-Werror", "-Wno-conflict"});
    EXPECT_EQ(errore.stato, 1) << errore.err;
    const prova::Esecuzione json = build({"--json", "-Wno-conflict", "--sarif", "log.sarif"});
    const nlohmann::json j = nlohmann::json::parse(json.out);
    ASSERT_EQ(j["conflicts"].size(), 1u) << json.out;
    const nlohmann::json& d = j["conflicts"][0]["diagnostics"];
    ASSERT_EQ(d.size(), 1u) << json.out;
    EXPECT_TRUE(contiene(d[0].dump(), "\"signals\"")) << json.out;
    const nlohmann::json sarif = nlohmann::json::parse(prova::leggi_tutto(dir / "log.sarif"));
    EXPECT_TRUE(contiene(sarif["runs"][0]["results"].dump(), "\"signals\"")) << sarif.dump();
}

}  // namespace
}  // namespace compattatore
