// The conflicts among a pack's services, run as a process: a short line with
// two stations and no signals (the line between them one section), three
// services over it. A follower one minute behind and an overtaking between
// the stations each draw a warning at the later service's station time,
// naming both; services 30 min apart draw none. build reports them (text,
// JSON, -Wno-conflict, -Werror), and the pack view lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

using prova::contiene;
using prova::leggi_tutto;
using prova::scrivi_tutto;

const std::string linea =
    "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";

// A service: its number, its departure from PRIMA and arrival at SECONDA
// (h,m), and its speed limit.
struct Treno {
    std::string numero, partenza, arrivo;
    int kmh = 100;
};

// The station entry of PRIMA is line 5 of each train description.
std::string treno(const Treno& t) {
    return "[generale]\r\nnumero vetture, 3\r\nvelocita, 0, " + std::to_string(t.kmh) +
           "\r\naderenza, 0, 90\r\n"
           "stazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + t.partenza + ",0, PRIMA\r\n"
           "stazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + t.arrivo + ",0, SECONDA\r\n[fine]\r\n";
}

// The lines of err that are conflict warnings.
std::vector<std::string> conflitti(const std::string& err) {
    std::vector<std::string> r;
    std::istringstream s(err);
    for (std::string riga; std::getline(s, riga);) {
        if (contiene(riga, "warning conflict: ")) r.push_back(riga);
    }
    return r;
}

class ConflittiPacco : public ::testing::Test {
protected:
    void pacco(const std::vector<Treno>& treni) {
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

const std::vector<Treno> a_un_minuto = {{"101", "8,15", "8,25"}, {"102", "8,16", "8,26"}, {"103", "9,15", "9,25"}};
const std::vector<Treno> sorpasso = {{"101", "8,15", "8,30", 40}, {"102", "8,17", "8,25"}, {"103", "9,15", "9,25"}};
const std::vector<Treno> pulito = {{"101", "8,15", "8,25"}, {"102", "8,45", "8,55"}, {"103", "9,15", "9,25"}};

TEST_F(ConflittiPacco, BuildWarnsAtTheLaterServiceNamingBoth) {
    struct Caso {
        const char* nome;
        const std::vector<Treno>* treni;
        bool conflitto;  // 102 against 101, between PRIMA and SECONDA
    };
    const Caso casi[] = {
        {"a follower one minute behind", &a_un_minuto, true},
        {"an overtaking between the stations", &sorpasso, true},
        {"services 30 min apart", &pulito, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove_all(dir / "pack");
        std::filesystem::remove_all(dir / "out");
        pacco(*c.treni);
        const prova::Esecuzione e = build();
        EXPECT_EQ(e.stato, 0) << e.err;
        const std::vector<std::string> w = conflitti(e.err);
        if (!c.conflitto) {
            EXPECT_TRUE(w.empty()) << e.err;
            continue;
        }
        ASSERT_FALSE(w.empty()) << e.err;
        for (const std::string& r : w) {
            // At 102's time of PRIMA, the station it left before the section.
            EXPECT_EQ(r.rfind("pack/Prova_102-.txt:5:", 0), 0u) << r;
            EXPECT_TRUE(contiene(r, "service 102")) << r;
            EXPECT_TRUE(contiene(r, "service 101")) << r;
            EXPECT_TRUE(contiene(r, "between PRIMA and SECONDA")) << r;
            EXPECT_TRUE(contiene(r, "overlap by ")) << r;
        }
        const std::string& r = w.front();
        const std::string campo = "pack/Prova_102-.txt:5:" +
                                  std::to_string(treno((*c.treni)[1]).find((*c.treni)[1].partenza + ",0") -
                                                 treno((*c.treni)[1]).find("stazione, 2000") + 1) + ":";
        EXPECT_EQ(r.rfind(campo, 0), 0u) << r;
    }
}

// The class answers to -W like the others: off with -Wno-conflict, a refusal
// with -Werror; the JSON document carries the report of each later service.
TEST_F(ConflittiPacco, TheClassAnswersToTheWarningOptions) {
    pacco(a_un_minuto);
    const prova::Esecuzione spento = build({"-Wno-conflict"});
    EXPECT_EQ(spento.stato, 0);
    EXPECT_TRUE(conflitti(spento.err).empty()) << spento.err;
    const prova::Esecuzione errore = build({"-Werror"});
    EXPECT_EQ(errore.stato, 1) << errore.err;
    EXPECT_FALSE(conflitti(errore.err).empty()) << errore.err;
    const prova::Esecuzione json = build({"--json"});
    const nlohmann::json j = nlohmann::json::parse(json.out);
    ASSERT_EQ(j["conflicts"].size(), 1u) << json.out;
    const nlohmann::json& d = j["conflicts"][0]["diagnostics"];
    ASSERT_FALSE(d.empty()) << json.out;
    EXPECT_TRUE(contiene(d[0].dump(), "conflict")) << json.out;
}

// The manifest gives a station its tracks: with one each, the follower also
// finds both stations taken, reported at its own time of each.
TEST_F(ConflittiPacco, TheManifestGivesAStationItsTracks) {
    pacco(a_un_minuto);
    scrivi_tutto(dir / "pack" / "pacco.toml", "[stations.\"PRIMA\"]\ntracks = 1\n[stations.\"SECONDA\"]\ntracks = 1\n");
    const prova::Esecuzione e = build();
    EXPECT_EQ(e.stato, 0) << e.err;
    const std::vector<std::string> w = conflitti(e.err);
    const auto ha = [&](const std::string& inizio, const std::string& parole) {
        return std::ranges::any_of(w, [&](const std::string& r) { return r.rfind(inizio, 0) == 0 && contiene(r, parole); });
    };
    EXPECT_TRUE(ha("pack/Prova_102-.txt:5:", "finds the one track of station PRIMA")) << e.err;
    EXPECT_TRUE(ha("pack/Prova_102-.txt:6:", "finds the one track of station SECONDA")) << e.err;
    EXPECT_TRUE(ha("pack/Prova_102-.txt:5:", "between PRIMA and SECONDA")) << e.err;
}

// The overlap of the follower one minute behind, from build's JSON.
double sovrapposizione(const prova::Esecuzione& e) {
    const std::string m = nlohmann::json::parse(e.out)["conflicts"][0]["diagnostics"][0]["message"].get<std::string>();
    const std::size_t per = m.find("overlap by ");
    return per == std::string::npos ? -1 : std::stod(m.substr(per + 11));
}

// The manifest's figures reach the blocking times: the follower starts
// against the signal, so its reservation before the start and the setup of
// the route on plain line each hold the section earlier by what they add;
// its sight, replaced there by the reservation, changes nothing.
TEST_F(ConflittiPacco, TheManifestChangesTheBlockingTimes) {
    pacco(a_un_minuto);
    const double normale = sovrapposizione(build({"--json"}));
    ASSERT_GT(normale, 0);
    scrivi_tutto(dir / "pack" / "pacco.toml", "[blocking-times]\nstart-reservation = 30\nsetup-plain-line = 11\nsight = 40\n");
    EXPECT_NEAR(sovrapposizione(build({"--json"})), normale + 15, 0.051);
}

// The occupancy of the stretch, worked by hand from one figure: the
// stretch's blocking time T, which the follower one minute behind overlaps
// by T − 60 s. Compressed, each service follows the one before by T, so over
// the day three services hold A = 3T and the peak hour's two 2T; K adds the
// manifest's supplements over the window; the cited limits judge it, and no
// limit is given without its source. On double track the single-track
// supplement goes.
TEST_F(ConflittiPacco, BuildGivesTheOccupancyOfEachStretch) {
    pacco(a_un_minuto);
    const double t = sovrapposizione(build({"--json"})) + 60;
    ASSERT_GT(t, 60);
    std::filesystem::remove_all(dir / "pack");
    pacco({{"101", "8,15", "8,25"}, {"102", "8,45", "8,55"}, {"103", "11,15", "11,25"}});
    scrivi_tutto(dir / "pack" / "pacco.toml",
                 "[occupancy]\nbuffer = 60\nsingle-track = 30\nmaintenance = 10\npeak-limit = 75\nday-limit = 1\n"
                 "source = \"a test's own figures\"\n");
    const prova::Esecuzione e = build({"--json"});
    ASSERT_EQ(e.stato, 0) << e.err;
    const nlohmann::json o = nlohmann::json::parse(e.out)["occupancy"];
    ASSERT_EQ(o.size(), 1u) << o;
    EXPECT_EQ(o[0]["from"], "PRIMA");
    EXPECT_EQ(o[0]["to"], "SECONDA");
    EXPECT_EQ(o[0]["track"], "single");
    const nlohmann::json &giorno = o[0]["day"], &punta = o[0]["peak_hour"];
    EXPECT_EQ(giorno["services"], 3);
    EXPECT_EQ(giorno["order"][2]["service"], "103");
    EXPECT_NEAR(giorno["order"][2]["headway_s"].get<double>(), t, 0.11);
    EXPECT_EQ(giorno["order"][2]["critical"]["resource"], "block");
    EXPECT_NEAR(giorno["A_s"].get<double>(), 3 * t, 0.31);
    EXPECT_NEAR(giorno["K_percent"].get<double>(), (3 * t + 100) / 86400 * 100, 0.01);
    EXPECT_EQ(punta["services"], 2);
    EXPECT_EQ(punta["start"], giorno["order"][0]["entry"]);
    EXPECT_EQ(punta["U_s"], 3600);
    EXPECT_NEAR(punta["A_s"].get<double>(), 2 * t, 0.21);
    EXPECT_NEAR(punta["K_percent"].get<double>(), (2 * t + 100) / 3600 * 100, 0.01);
    EXPECT_EQ(punta["limit"]["within"], true);
    EXPECT_EQ(punta["limit"]["source"], "a test's own figures");
    EXPECT_EQ(punta["limit"]["spare_paths"], static_cast<int>((0.75 * 3600 - 2 * t - 100) / t));
    EXPECT_EQ(giorno["limit"]["within"], false);
    EXPECT_EQ(giorno["limit"]["spare_paths"], 0);
    // The text: one line for the stretch, after the summary, both judgements.
    const prova::Esecuzione testo = build();
    EXPECT_TRUE(contiene(testo.out, "\noccupancy PRIMA–SECONDA (single track): over the day 3 services, A ")) << testo.out;
    EXPECT_TRUE(contiene(testo.out, "; B 60 s, C 30 s, D 10 s; peak-hour limit 75 % (a test's own figures): within, "))
        << testo.out;
    EXPECT_TRUE(contiene(testo.out, "; day limit 1 % (a test's own figures): over, 0 spare paths\n")) << testo.out;
    scrivi_tutto(dir / "pack" / "pacco.toml", "[line]\ndouble-track = \"all\"\n[occupancy]\nsingle-track = 30\n");
    const nlohmann::json doppio = nlohmann::json::parse(build({"--json"}).out)["occupancy"];
    ASSERT_EQ(doppio.size(), 1u) << doppio;
    EXPECT_EQ(doppio[0]["direction"], "forward");
    EXPECT_EQ(doppio[0]["day"]["C_s"], 0);
    EXPECT_TRUE(doppio[0]["day"]["limit"].is_null());
}

// check PACK checks every service as build does and writes nothing: the
// same conflict lines, a summary, the exit status of build's reports, one
// JSON document of command "check", and every finding in the SARIF log.
TEST_F(ConflittiPacco, CheckOfAPackReportsAsBuildWritingNothing) {
    pacco(a_un_minuto);
    const auto check = [&](std::vector<std::string> altri) {
        altri.insert(altri.begin(), {"check", "pack"});
        return prova::esegui_cli(altri, dir.percorso());
    };
    const prova::Esecuzione c = check({});
    EXPECT_EQ(c.stato, 0) << c.err;
    EXPECT_TRUE(c.out.starts_with("services: 3; without error: 3; refused: 0; conflicts: 1\noccupancy PRIMA")) << c.out;
    const std::vector<std::string> w = conflitti(c.err);
    ASSERT_FALSE(w.empty()) << c.err;
    EXPECT_EQ(w, conflitti(build().err));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "pack"), {}), 4) << "check wrote a file";

    EXPECT_EQ(check({"-Werror"}).stato, 1);
    const prova::Esecuzione spento = check({"-Wno-conflict"});
    EXPECT_EQ(spento.stato, 0);
    EXPECT_TRUE(conflitti(spento.err).empty()) << spento.err;

    const nlohmann::json j = nlohmann::json::parse(check({"--json"}).out);
    EXPECT_EQ(j["command"], "check");
    EXPECT_EQ(j["exit_status"], 0);
    EXPECT_FALSE(j.contains("plan_written"));
    ASSERT_EQ(j["services"].size(), 3u);
    EXPECT_EQ(j["services"][1]["result"], "checked");
    ASSERT_EQ(j["conflicts"].size(), 1u);
    EXPECT_EQ(j["conflicts"][0]["diagnostics"][0]["class"], "conflict");
    EXPECT_EQ(j["conflicts"][0]["diagnostics"][0]["line"], 5);

    // A refused service: its report, the status 1, and its number in the summary.
    scrivi_tutto(dir / "pack" / "Prova_103-.txt", "[generale]\r\nnumero vetture, x\r\n[fine]\r\n");
    ASSERT_EQ(check({"--sarif", "log.sarif"}).stato, 1);
    const prova::Esecuzione r = check({});
    EXPECT_EQ(r.stato, 1);
    EXPECT_TRUE(contiene(r.err, "pack/Prova_103-.txt:2:")) << r.err;
    EXPECT_TRUE(contiene(r.out, "without error: 2; refused: 1; conflicts: 1\nrefused: 103\n")) << r.out;
    const nlohmann::json log = nlohmann::json::parse(leggi_tutto(dir / "log.sarif"));
    const nlohmann::json& risultati = log["runs"][0]["results"];
    const auto di = [&](const std::string& regola, const std::string& file) {
        return std::ranges::any_of(risultati, [&](const nlohmann::json& x) {
            return x["ruleId"] == regola && contiene(x.dump(), file);
        });
    };
    EXPECT_TRUE(di("conflict", "Prova_102-.txt")) << risultati.dump();
    EXPECT_TRUE(std::ranges::any_of(risultati, [](const nlohmann::json& x) { return contiene(x.dump(), "Prova_103-.txt"); }))
        << risultati.dump();

    // The options of a pair do not apply to a pack.
    for (const char* o : {"--route=X", "--train=1", "--no-plan", "--watch"}) {
        const prova::Esecuzione u = check({o});
        EXPECT_EQ(u.stato, 2) << o;
        EXPECT_TRUE(contiene(u.err, "does not apply to a pack")) << u.err;
    }
}

// A service whose run cannot be made is named, at its first station, as
// left out of the conflicts: the others are still compared.
TEST_F(ConflittiPacco, AServiceLeftOutIsNamed) {
    pacco(a_un_minuto);
    scrivi_tutto(dir / "pack" / "Prova_103-.txt",
                 "[generale]\r\nnumero vetture, 3\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
                 "stazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 9,15,0, PRIMA\r\n[fine]\r\n");
    const prova::Esecuzione e = build();
    EXPECT_EQ(e.stato, 0) << e.err;
    EXPECT_TRUE(contiene(e.err, "pack/Prova_103-.txt:5:11: warning conflict: service 103 is left out of the conflicts "
                                "and the occupancy: ")) << e.err;
    EXPECT_TRUE(contiene(e.err, "service 102 conflicts with service 101")) << e.err;
    EXPECT_FALSE(contiene(build({"-Wno-conflict"}).err, "left out")) << e.err;
}

// The pack view lists the same words, and none for a clean timetable; it
// reports them as build does, after the services' reports (text, the one
// SARIF log of the pack, -Werror).
TEST_F(ConflittiPacco, TheViewListsTheConflicts) {
    pacco(a_un_minuto);
    const prova::Esecuzione e = prova::esegui_cli({"view", "pack", "-o", "pagina.html", "--sarif", "log.sarif"}, dir.percorso());
    ASSERT_EQ(e.stato, 0) << e.err;
    EXPECT_FALSE(conflitti(e.err).empty()) << e.err;
    EXPECT_EQ(conflitti(e.err), conflitti(build().err));
    const nlohmann::json log = nlohmann::json::parse(leggi_tutto(dir / "log.sarif"));
    ASSERT_EQ(log["runs"][0]["results"].size(), 1u) << log.dump();
    EXPECT_EQ(log["runs"][0]["results"][0]["ruleId"], "conflict");
    EXPECT_EQ(prova::esegui_cli({"view", "pack", "-o", "pagina.html", "-Werror"}, dir.percorso()).stato, 1);
    const std::string pagina = leggi_tutto(dir / "pagina.html");
    EXPECT_TRUE(contiene(pagina, "\"conflicts_left_out\":0,\"conflicts\":[[0,1,")) << pagina.substr(0, 200);
    EXPECT_TRUE(contiene(pagina, "service 102 conflicts with service 101"));
    std::filesystem::remove_all(dir / "pack");
    pacco(pulito);
    ASSERT_EQ(prova::esegui_cli({"view", "pack", "-o", "pagina.html"}, dir.percorso()).stato, 0);
    EXPECT_TRUE(contiene(leggi_tutto(dir / "pagina.html"), "\"conflicts_left_out\":0,\"conflicts\":[]"));
}

}  // namespace
}  // namespace compattatore
