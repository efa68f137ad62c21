// compattatore-cli plot: the SVG is well-formed XML, self-contained, carries
// the map, the profiles and one marker per station and signal, and stays
// small for a long line.
#include "disegno/plot.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "disegno/marcia.hpp"
#include "corsa/materiale.hpp"
#include "readers/contenuto_cella.hpp"
#include "readers/significato.hpp"
#include "formato/file_planimetria.hpp"
#include "tests/cli/scenario_piccolo.hpp"
#include "tests/support/cartello_incorporato.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"
#include "tests/support/xml.hpp"

namespace compattatore {
namespace {

using prova::CartellaTemporanea;
using prova::EsitoXml;

std::size_t comandi_di(const std::string& d) {
    std::size_t n = 0;
    for (const char c : d) n += c == 'M' || c == 'L';
    return n;
}

std::string attributo(const EsitoXml& x, const char* id, const char* nome) {
    const prova::ElementoXml* e = x.trova("id", id);
    if (e == nullptr) return "";
    const auto it = e->attributi.find(nome);
    return it == e->attributi.end() ? "" : it->second;
}

TEST(Disegno, CarriesMapProfilesAndOneMarkerPerStationAndSignal) {
    const Scenario s = prova::scenario_piccolo();
    const std::string svg = disegno::disegna_scenario(&s.planimetria, s.voci, s.percorso);
    const EsitoXml x = prova::analizza_xml(svg);
    ASSERT_EQ(x.errore, "");
    ASSERT_FALSE(x.elementi.empty());
    EXPECT_EQ(x.elementi.front().nome, "svg");
    EXPECT_EQ(x.elementi.front().attributi.at("xmlns"), "http://www.w3.org/2000/svg");
    for (const char* id : {"map-line", "elevation", "speed-limit"}) {
        EXPECT_GE(comandi_di(attributo(x, id, "d")), 2u) << id;
    }
    EXPECT_EQ(x.conta("g", "class", "station-marker"), 2u);
    EXPECT_EQ(x.conta("g", "class", "signal-marker"), 2u);
    EXPECT_EQ(x.conta("g", "class", "code-point-marker"), 2u);
    EXPECT_EQ(x.conta("g", "class", "slowdown"), 1u);
    EXPECT_EQ(x.conta("g", "class", "map-station"), 2u);
    EXPECT_EQ(x.conta("g", "class", "map-signal"), 2u);
    EXPECT_EQ(x.conta("g", "class", "map-text-board"), 1u);
    EXPECT_EQ(x.conta("g", "class", "map-speed-board"), 1u);
    EXPECT_NE(x.trova("id", "legend"), nullptr);
    // Self-contained: no scripts, no links, no external images or fonts.
    for (const char* vietato : {"<script", "href", "url(", "@import", "<image", "<foreignObject"}) {
        EXPECT_EQ(svg.find(vietato), std::string::npos) << vietato;
    }
    // The axes carry their units.
    for (const char* unita : {"(km)", "(m)", "(km/h)"}) EXPECT_NE(svg.find(unita), std::string::npos) << unita;
}

TEST(Disegno, MarkupInNamesIsEscapedAndWindows1252BecomesUtf8) {
    Scenario s = prova::scenario_piccolo();
    s.voci[1].nome = "A&B <1> \"x\" \x96 caf\xE9";
    s.voci[80].nome = "]]> &amp;";
    const std::string svg = disegno::disegna_scenario(&s.planimetria, s.voci, s.percorso);
    const EsitoXml x = prova::analizza_xml(svg);
    ASSERT_EQ(x.errore, "");
    EXPECT_NE(svg.find("A&amp;B &lt;1&gt; &quot;x&quot; \u2013 caf\u00e9"), std::string::npos);
    EXPECT_NE(svg.find("]]&gt; &amp;amp;"), std::string::npos);
}

TEST(Disegno, WithoutAPlanTheMapSaysSo) {
    const Scenario s = prova::scenario_piccolo();
    Planimetria vuota;
    vuota.dimensiona(s.lunghezza_estesa);
    for (const Planimetria* p : {static_cast<const Planimetria*>(nullptr), static_cast<const Planimetria*>(&vuota)}) {
        const std::string svg = disegno::disegna_scenario(p, s.voci, s.percorso);
        const EsitoXml x = prova::analizza_xml(svg);
        ASSERT_EQ(x.errore, "");
        EXPECT_EQ(x.trova("id", "map-line"), nullptr);
        EXPECT_NE(svg.find("no plan"), std::string::npos);
        EXPECT_NE(x.trova("id", "elevation"), nullptr);
        EXPECT_EQ(x.conta("g", "class", "station-marker"), 2u);
    }
}

TEST(Disegno, LongLineIsDecimated) {
    // 300 km of plan with a gentle curve every 10 km and 6000 cells.
    Scenario s = prova::scenario_piccolo();
    const std::int32_t ultimo = 307000;
    s.planimetria.dimensiona(ultimo);
    s.planimetria.semina();
    for (std::int32_t i = 2; i <= ultimo - 2; ++i) {
        const double k = (i % 10000 < 500) ? ((i / 10000) % 2 ? 0.0004 : -0.0004) : 0.0;
        if (k != 0) {
            s.planimetria.curva_fino(i, k);
        } else {
            s.planimetria.dritto_fino(i);
        }
    }
    s.percorso.resize(6141, s.percorso[100]);
    s.voci[84].fine = 300000;
    const std::string svg = disegno::disegna_scenario(&s.planimetria, s.voci, s.percorso);
    const EsitoXml x = prova::analizza_xml(svg);
    ASSERT_EQ(x.errore, "");
    const std::size_t mappa = comandi_di(attributo(x, "map-line", "d"));
    EXPECT_GE(mappa, 30u);  // the curves are still drawn
    EXPECT_LE(mappa, 4000u);
    EXPECT_LE(comandi_di(attributo(x, "elevation", "d")), 2000u);
    EXPECT_LT(svg.size(), 400000u);
}

// The command itself, in process.
struct Uscite {
    int stato = -1;
    std::string out, err;
};

Uscite esegui(const std::vector<std::string>& a) {
    std::ostringstream out, err;
    Uscite u;
    u.stato = cli::esegui(a, out, err);
    u.out = out.str();
    u.err = err.str();
    return u;
}

TEST(Plot, FromCompiledFilesWritesOnlyTheSvg) {
    CartellaTemporanea d;
    const Scenario s = prova::scenario_piccolo();
    prova::scrivi_file_scenario(s, d.percorso());
    const Uscite u = esegui({"plot", "--from-files", (d / "Prova_linea.dat").string(), (d / "Prova_42.sim").string(),
                             (d / "Prova_42.dat").string(), "-o", (d / "x.svg").string()});
    ASSERT_EQ(u.stato, 0) << u.err;
    EXPECT_EQ(u.err, "");
    const std::string svg = prova::leggi_tutto(d / "x.svg");
    // With the run of the default rolling stock, over the plan as the file holds it: its points alone,
    // without the curves they were drawn from.
    Scenario letto = s;
    letto.planimetria = decodifica_planimetria(prova::leggi_tutto(d / "Prova_linea.dat")).tabella();
    const disegno::MarciaDisegnata m = disegno::marcia_disegnata(letto, *corsa::preset_di(corsa::preset_normale), {});
    disegno::OpzioniDisegno o;
    o.marcia = &m;
    EXPECT_EQ(svg, disegno::disegna_scenario(&s.planimetria, s.voci, s.percorso, o));
    std::size_t file = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.percorso())) file += e.is_regular_file();
    EXPECT_EQ(file, 4u);
}

TEST(Plot, ErrorsExitTwo) {
    CartellaTemporanea d;
    prova::scrivi_file_scenario(prova::scenario_piccolo(), d.percorso());
    std::string b = prova::leggi_tutto(d / "Prova_42.dat");
    b.pop_back();
    prova::scrivi_tutto(d / "Rotto_42.dat", b);
    const std::string plan = (d / "Prova_linea.dat").string(), sim = (d / "Prova_42.sim").string();
    struct Caso {
        std::vector<std::string> argomenti;
        const char* atteso;
    };
    const Caso casi[] = {
        {{"plot", "a_linea.txt", "a_1-.txt"}, "plot needs -o FILE.svg"},
        {{"plot", "a_linea.txt", "-o", "x.svg"}, "plot needs LINE and TRAIN"},
        {{"plot", "--from-files", plan, sim, "-o", "x.svg"}, "needs PLAN, ENTRY and TRACK"},
        {{"plot", "--from-files", plan, sim, (d / "Rotto_42.dat").string(), "-o", (d / "y.svg").string()},
         "track file: 5114 bytes is not a multiple of 15"},
        {{"plot", (d / "manca_linea.txt").string(), (d / "manca_1-.txt").string(), "-o", (d / "y.svg").string()},
         "no such file"},
        {{"plot", "--from-files", plan, sim, (d / "Prova_42.dat").string(), "--rolling-stock",
          (d / "manca.toml").string(), "-o", (d / "y.svg").string()},
         "manca.toml"},
        {{"plot", "--from-files", plan, sim, (d / "Prova_42.dat").string(), "--margin", "120", "-o",
          (d / "y.svg").string()},
         "120"},
    };
    for (const Caso& c : casi) {
        const Uscite u = esegui(c.argomenti);
        EXPECT_EQ(u.stato, 2) << c.atteso;
        EXPECT_NE(u.err.find(c.atteso), std::string::npos) << u.err;
    }
    EXPECT_FALSE(std::filesystem::exists(d / "y.svg"));
}

// The run drawn over the limits and against the clock: the curves, the
// timetable's points, the rolling stock named; without a run, the drawing
// and standard error say why and the exit status stays.
TEST(Plot, DrawsTheRunOrSaysWhyNot) {
    CartellaTemporanea d;
    Scenario s = prova::scenario_piccolo();
    prova::scrivi_file_scenario(s, d.percorso());
    const auto file = [&](const char* n) { return (d / n).string(); };
    const Uscite u = esegui({"plot", "--from-files", file("Prova_linea.dat"), file("Prova_42.sim"), file("Prova_42.dat"),
                             "--rolling-stock", "freight", "--margin", "10", "-o", file("x.svg")});
    ASSERT_EQ(u.stato, 0) << u.err;
    const std::string svg = prova::leggi_tutto(d / "x.svg");
    const EsitoXml x = prova::analizza_xml(svg);
    ASSERT_EQ(x.errore, "");
    for (const char* id : {"run-fastest", "run-margin", "braking-curves", "time-fastest", "time-margin", "timetable"}) {
        EXPECT_GE(comandi_di(attributo(x, id, "d")), 2u) << id;
    }
    EXPECT_EQ(x.conta("g", "class", "scheduled-time"), 2u);
    EXPECT_NE(svg.find("Rolling stock: freight ("), std::string::npos);
    EXPECT_NE(svg.find("recovery margin of 10.0 %"), std::string::npos);
    EXPECT_TRUE(std::regex_search(svg, std::regex("STAZIONE DUE at [0-9.]+ km: scheduled 13:46:00 \\(arrival\\)")));

    // One station left: nothing to run, but the scenario is drawn.
    CartellaTemporanea e;
    s.percorso[163].tipo = 0;
    prova::scrivi_file_scenario(s, e.percorso());
    const Uscite v = esegui({"plot", "--from-files", (e / "Prova_linea.dat").string(), (e / "Prova_42.sim").string(),
                             (e / "Prova_42.dat").string(), "-o", (e / "x.svg").string()});
    EXPECT_EQ(v.stato, 0) << v.err;
    EXPECT_NE(v.err.find("the train's run is not drawn"), std::string::npos) << v.err;
    const std::string senza = prova::leggi_tutto(e / "x.svg");
    EXPECT_NE(senza.find("No run drawn: "), std::string::npos);
    EXPECT_EQ(prova::analizza_xml(senza).trova("id", "run-fastest"), nullptr);
}

}  // namespace
}  // namespace compattatore

namespace compattatore {
namespace {

// The embedded scenario drawn from its exported descriptions (compiled in
// memory) and from the program's own files: the same drawing, and nothing
// written but the SVG.
TEST(PlotProgramma, EmbeddedScenarioFromDescriptionsAndFromFilesAgree) {
    CartellaTemporanea d;
    const std::string cli_exe = COMPATTATORE_CLI_EXE;
    ASSERT_EQ(prova::esegui(cli_exe, {"export", "testi"}, d.percorso()).stato, 0);
    const auto prima = std::distance(std::filesystem::directory_iterator(d / "testi"), {});
    const prova::Esecuzione e = prova::esegui(
        cli_exe,
        {"plot", "testi/Valmora PR_Valmora PF_linea.txt", "testi/Valmora PR_Valmora PF_5286-.txt", "-o", "testi/v.svg"},
        d.percorso());
    ASSERT_EQ(e.stato, 0) << e.err;
    EXPECT_EQ(prova::senza_cartello(e.err), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d / "testi"), {}), prima + 1);
    const std::string svg = prova::leggi_tutto(d / "testi" / "v.svg");
    const EsitoXml x = prova::analizza_xml(svg);
    ASSERT_EQ(x.errore, "");
    EXPECT_EQ(x.conta("g", "class", "station-marker"), 2u);
    EXPECT_EQ(x.conta("g", "class", "signal-marker"), 1u);
    EXPECT_EQ(x.conta("g", "class", "map-text-board"), 6u);
    EXPECT_NE(svg.find("VALMORA P.R. 13:41:00"), std::string::npos);

    std::filesystem::create_directory(d / "prog");
    std::filesystem::copy_file(COMPATTATORE_EXE, d / "prog" / "compattatore");
    ASSERT_EQ(prova::esegui((d / "prog" / "compattatore").string(), {}, d / "prog").stato, 0);
    const prova::Esecuzione f = prova::esegui(
        cli_exe,
        {"plot", "--from-files", "Valmora PR_Valmora PF_linea.dat", "Valmora PR_Valmora PF_5286.sim",
         "Valmora PR_Valmora PF_5286.dat", "-o", "w.svg"},
        d / "prog");
    ASSERT_EQ(f.stato, 0) << f.err;
    // The same drawing, but for the run: the compiled plan holds its points, not the curves they were
    // drawn from, so the run from the files meets no curve resistance; and for the banner of the
    // descriptions' warnings, which compiled files do not have.
    const auto senza_corsa = [](const std::string& t) {
        std::istringstream in(t);
        std::string r, riga;
        bool banner = false;
        while (std::getline(in, riga)) {
            banner = banner || riga.find("<g id=\"banner\">") != std::string::npos;
            if (banner) {
                banner = riga.find("</g>") == std::string::npos;
                continue;
            }
            const bool corsa = riga.find("id=\"run-") != std::string::npos || riga.find("id=\"time-") != std::string::npos ||
                               riga.find("Running time:") != std::string::npos;
            if (!corsa) r += riga + "\n";
        }
        return r;
    };
    const std::string w = prova::leggi_tutto(d / "prog" / "w.svg");
    EXPECT_EQ(senza_corsa(w), senza_corsa(svg));
    for (const std::string* t : {&svg, &w}) EXPECT_NE(t->find("id=\"run-fastest\""), std::string::npos);
}

}  // namespace
}  // namespace compattatore
