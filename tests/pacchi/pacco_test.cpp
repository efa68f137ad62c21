// A route pack read from its folder and manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "pacchi/pacco.hpp"
#include "tests/support/cartella_temporanea.hpp"

namespace compattatore::cli::pacco {

using namespace compattatore::pacchi;  // the reading of a pack, beside the build record
namespace {

namespace fs = std::filesystem;
using prova::scrivi_tutto;

const std::string linea = "R 1_linea.txt";

struct CasoPacco {
    const char* cosa;
    std::vector<std::pair<std::string, std::string>> file;  // name, content
    std::string atteso;                                      // in the message
};

TEST(Pacco, ReadsTheFolderAndTheManifest) {
    prova::CartellaTemporanea dir;
    for (const char* f : {"R 1_linea.txt", "R 1_20-.txt", "R 1_3-.txt", "R 1_3_note.txt", "LEGGIMI.txt"}) {
        scrivi_tutto(dir / f, "");
    }
    fs::create_directory(dir / "R 1_9_note");  // a folder of another name is not the pack's
    fs::create_symlink("R 1_3-.txt", dir / "R 1_30-.txt");  // a link inside the pack is a member
    scrivi_tutto(dir / "stock.toml", "mass_t = 1\n");
    scrivi_tutto(dir / "pacco.toml", "route = \"R 1\"\noutput = \"out\"\nrolling-stock = \"emu\"\ndwell = 40\n"
                                     "[stations.\"A\"]\ndwell = 60\n[stations.\"B\"]\ndwell = 70\n"
                                     "[services.\"3\"]\nrolling-stock = \"freight\"\ndwell = 35.5\n"
                                     "[services.\"3\".stations.\"B\"]\ndwell = 90\n");
    const Pacco p = leggi_pacco(dir.percorso());
    EXPECT_EQ(p.percorso, "R 1");
    EXPECT_EQ(p.linea, dir / linea);
    ASSERT_EQ(p.servizi.size(), 3U);
    // By number, not by the byte order of the names ("20" < "3").
    EXPECT_EQ(p.servizi[0].numero, "3");
    EXPECT_EQ(p.servizi[0].materiale, "freight");
    EXPECT_EQ(p.servizi[1].numero, "20");
    EXPECT_EQ(p.servizi[1].materiale, "emu");
    EXPECT_EQ(p.servizi[2].numero, "30");
    // The dwells: the service's own over the pack's, a station's kept apart.
    EXPECT_EQ(p.servizi[0].sosta, 35.5);
    EXPECT_EQ(p.servizi[1].sosta, 40.0);
    EXPECT_EQ(p.servizi[0].soste_stazioni, (std::map<std::string, double>{{"A", 60.0}, {"B", 90.0}}));
    EXPECT_EQ(p.servizi[1].soste_stazioni, (std::map<std::string, double>{{"A", 60.0}, {"B", 70.0}}));
    EXPECT_EQ(p.uscita, dir / "out");
}

// Both directions of one route: the forward line the first by name unless
// the manifest names the other, every service knowing its direction.
TEST(Pacco, HoldsBothDirections) {
    struct Caso {
        const char* cosa;
        std::string manifesto;  // none when empty
        std::string avanti;     // the forward route
    };
    const Caso casi[] = {
        {"the first by name", "", "A_B"},
        {"the manifest's forward route", "route = \"A_B\"\n", "A_B"},
        {"the manifest's return route", "route = \"B_A\"\n[services.\"2\"]\ndwell = 30\n", "B_A"},
    };
    for (const Caso& c : casi) {
        prova::CartellaTemporanea dir;
        for (const char* f : {"A_B_linea.txt", "B_A_linea.txt", "A_B_1-.txt", "B_A_2-.txt", "A_B_3-.txt"}) {
            scrivi_tutto(dir / f, "");
        }
        if (!c.manifesto.empty()) scrivi_tutto(dir / "pacco.toml", c.manifesto);
        const Pacco p = leggi_pacco(dir.percorso());
        const std::string indietro = c.avanti == "A_B" ? "B_A" : "A_B";
        EXPECT_EQ(p.percorso, c.avanti) << c.cosa;
        EXPECT_EQ(p.linea, dir / (c.avanti + "_linea.txt")) << c.cosa;
        ASSERT_TRUE(p.ritorno) << c.cosa;
        EXPECT_EQ(p.ritorno->percorso, indietro) << c.cosa;
        EXPECT_EQ(p.ritorno->linea, dir / (indietro + "_linea.txt")) << c.cosa;
        ASSERT_EQ(p.servizi.size(), 3U) << c.cosa;
        for (const Servizio& s : p.servizi) {
            const std::string percorso = s.numero == "2" ? "B_A" : "A_B";
            EXPECT_EQ(s.ritorno, percorso != c.avanti) << c.cosa << ' ' << s.numero;
            EXPECT_EQ(direzione_di(p, s).percorso, percorso) << c.cosa;
            EXPECT_EQ(direzione_di(p, s).linea, dir / (percorso + "_linea.txt")) << c.cosa;
        }
        if (!c.manifesto.empty()) {
            EXPECT_EQ(p.servizi[1].sosta, c.avanti == "B_A" ? std::optional<double>(30) : std::nullopt);
        }
        const std::vector<fs::path> ingressi = ingressi_di(p);
        EXPECT_NE(std::find(ingressi.begin(), ingressi.end(), dir / "B_A_linea.txt"), ingressi.end()) << c.cosa;
        EXPECT_NE(std::find(ingressi.begin(), ingressi.end(), dir / "A_B_linea.txt"), ingressi.end()) << c.cosa;
    }
}

// The rules of operation: each figure given where it goes, the others left
// to the model's defaults; the stretches of double track with the place of
// each name, for the error the services' stations may give later.
TEST(Pacco, ReadsTheRulesOfOperation) {
    prova::CartellaTemporanea dir;
    scrivi_tutto(dir / linea, "");
    scrivi_tutto(dir / "R 1_3-.txt", "");
    scrivi_tutto(dir / "pacco.toml", "[line]\ndouble-track = [[\"A\", \"B\"], [\"C\", \"B\"]]\n"
                                     "[blocking-times]\nsight = 10\noverlap = 0\nterminus-dwell = 120.5\n"
                                     "[occupancy]\nbuffer = 60\nwindow = 7200\npeak-limit = 75\nsource = \"a cited leaflet\"\n");
    const Pacco p = leggi_pacco(dir.percorso());
    EXPECT_FALSE(p.doppio_ovunque);
    ASSERT_EQ(p.doppio_binario.size(), 2U);
    EXPECT_EQ(p.doppio_binario[1].da, "C");
    EXPECT_EQ(p.doppio_binario[1].a, "B");
    EXPECT_EQ(p.doppio_binario[1].luogo_a, (dir / "pacco.toml").string() + ":2:35");
    EXPECT_EQ(p.tempi_blocco.avvistamento_s, 10.0);
    EXPECT_EQ(p.tempi_blocco.sovrapposizione_m, 0.0);
    EXPECT_EQ(p.tempi_blocco.sosta_capolinea_s, 120.5);
    EXPECT_FALSE(p.tempi_blocco.preparazione_linea_s);
    EXPECT_EQ(p.occupazione.buffer_s, 60.0);
    EXPECT_EQ(p.occupazione.finestra_s, 7200.0);
    EXPECT_EQ(p.occupazione.limite_ora_percento, 75.0);
    EXPECT_FALSE(p.occupazione.limite_giorno_percento);
    EXPECT_EQ(p.occupazione.fonte, "a cited leaflet");
    scrivi_tutto(dir / "pacco.toml", "[line]\ndouble-track = \"all\"\n");
    EXPECT_TRUE(leggi_pacco(dir.percorso()).doppio_ovunque);
}

TEST(Pacco, EveryFaultNamesItsPlace) {
    const std::vector<CasoPacco> casi = {
        {"no line", {{"R 1_3-.txt", ""}}, "holds no line description"},
        {"two lines", {{linea, ""}, {"S_linea.txt", ""}, {"R 1_3-.txt", ""}}, "S_linea.txt: a second line description"},
        {"another route's train", {{linea, ""}, {"R 1_3-.txt", ""}, {"R 2_4-.txt", ""}},
         "R 2_4-.txt: the train description's route \"R 2\" differs from the line's \"R 1\""},
        {"no train", {{linea, ""}}, "holds no train description (R 1_NUMBER-.txt)"},
        {"a syntax error", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "route = \"R 1\"\noutput = \n"}},
         "pacco.toml:2:"},
        {"an unknown key", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "\n  rute = \"R 1\"\n"}},
         "pacco.toml:2:3: unknown key \"rute\" (the keys here: route, output, rolling-stock, dwell, stations, "
         "services, line, blocking-times, occupancy); did you mean route?"},
        {"an unknown key of a service", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[services.\"3\"]\nstock = \"emu\"\n"}},
         "pacco.toml:2:1: unknown key \"stock\" (the keys here: rolling-stock, dwell, stations)$"},
        {"a number for a text", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "output = 3\n"}},
         "pacco.toml:1:10: \"output\" takes a text"},
        {"another route", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "route = \"R 2\"\n"}},
         "pacco.toml:1:9: the route \"R 2\" is not the one of the line description"},
        {"a service with no train", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[services.\"4\"]\n"}},
         "pacco.toml:1:11: the service \"4\" has no train description in the pack (R 1_4-.txt); did you mean 3?"},
        {"a misspelt service", {{linea, ""}, {"R 1_6401-.txt", ""}, {"R 1_6403-.txt", ""}, {"pacco.toml", "[services.\"6043\"]\n"}},
         "pacco.toml:1:11: the service \"6043\" has no train description in the pack (R 1_6043-.txt); did you mean "
         "6403?"},
        {"a service far from every train", {{linea, ""}, {"R 1_6401-.txt", ""}, {"pacco.toml", "[services.\"77\"]\n"}},
         "(R 1_77-.txt)$"},
        {"an unknown rolling stock", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "rolling-stock = \"tram\"\n"}},
         "pacco.toml:1:17: rolling stock \"tram\": "},
        {"an empty output", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "output = \"\"\n"}},
         "pacco.toml:1:10: \"output\" names no folder"},
        {"a negative dwell", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "dwell = -1\n"}},
         "pacco.toml:1:9: \"dwell\" takes a number of seconds from 0 to 86400"},
        {"a dwell in words", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[services.\"3\"]\ndwell = \"long\"\n"}},
         "pacco.toml:2:9: \"dwell\" takes a number of seconds"},
        {"a station with no table", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "stations = 3\n"}},
         "pacco.toml:1:12: \"stations\" takes a table"},
        {"an unknown key of a station", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[stations.\"A\"]\nwait = 3\n"}},
         "pacco.toml:2:1: unknown key \"wait\" (the keys here: dwell, tracks)$"},
        {"no tracks at a station", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[stations.\"A\"]\ntracks = 0\n"}},
         "pacco.toml:2:10: \"tracks\" takes a whole number of tracks from 1 to 99"},
        {"half a track", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[stations.\"A\"]\ntracks = 1.5\n"}},
         "pacco.toml:2:10: \"tracks\" takes a whole number"},
        {"a service's tracks", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[services.\"3\".stations.\"A\"]\ntracks = 1\n"}},
         "pacco.toml:2:1: unknown key \"tracks\" (the keys here: dwell)"},
        {"a misspelt key of a station", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[stations.\"A\"]\ndwel = 3\n"}},
         "pacco.toml:2:1: unknown key \"dwel\" (the keys here: dwell, tracks); did you mean dwell?"},
        // Both directions: two lines only of one route's reverse, a number once.
        {"two lines not reversed", {{"A_B_linea.txt", ""}, {"A_C_linea.txt", ""}, {"A_B_3-.txt", ""}},
         "A_C_linea.txt: a second line description in the pack (the first is"},
        {"a route of two underscores", {{"A_B_C_linea.txt", ""}, {"C_A_B_linea.txt", ""}, {"A_B_C_3-.txt", ""}},
         "is not the reverse of \"A_B_C\""},
        {"a third line", {{"A_B_linea.txt", ""}, {"B_A_linea.txt", ""}, {"B_C_linea.txt", ""}, {"A_B_3-.txt", ""}},
         "B_C_linea.txt: a second line description"},
        {"a number in both directions", {{"A_B_linea.txt", ""}, {"B_A_linea.txt", ""}, {"A_B_3-.txt", ""}, {"B_A_3-.txt", ""}},
         "B_A_3-.txt: the train number \"3\" is used in both directions (also "},
        {"a third route's train", {{"A_B_linea.txt", ""}, {"B_A_linea.txt", ""}, {"A_C_3-.txt", ""}},
         "A_C_3-.txt: the train description's route \"A_C\" differs"},
        {"a route of neither direction", {{"A_B_linea.txt", ""}, {"B_A_linea.txt", ""}, {"A_B_3-.txt", ""}, {"pacco.toml", "route = \"A_C\"\n"}},
         "pacco.toml:1:9: the route \"A_C\" is not the one of the line description"},

        // The rules of operation: [line], [blocking-times], [occupancy].
        {"a misspelt key of the line", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[line]\ndouble-trak = \"all\"\n"}},
         "pacco.toml:2:1: unknown key \"double-trak\" (the keys here: double-track); did you mean double-track?"},
        {"double track as a word", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[line]\ndouble-track = \"yes\"\n"}},
         "pacco.toml:2:16: \"double-track\" takes \"all\" or a list of stretches"},
        {"a stretch of one name", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[line]\ndouble-track = [[\"A\"]]\n"}},
         "pacco.toml:2:17: \"double-track\" takes \"all\" or a list of stretches"},
        {"a stretch of numbers", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[line]\ndouble-track = [[\"A\", 2]]\n"}},
         "pacco.toml:2:17: \"double-track\" takes"},
        {"a stretch from a station to itself", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[line]\ndouble-track = [[\"A\", \"A\"]]\n"}},
         "pacco.toml:2:23: a stretch of double track runs between two stations, not from \"A\" to itself"},
        {"a negative sight", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[blocking-times]\nsight = -1\n"}},
         "pacco.toml:2:9: \"sight\" takes a number from 0 to 600 s"},
        {"an approach in words", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[blocking-times]\napproach = \"far\"\n"}},
         "pacco.toml:2:12: \"approach\" takes a number from 0 to 10000 m"},
        {"an overlap too long", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[blocking-times]\noverlap = 2000.5\n"}},
         "pacco.toml:2:11: \"overlap\" takes a number from 0 to 2000 m"},
        {"a misspelt figure", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[blocking-times]\nsetup = 6\n"}},
         "pacco.toml:2:1: unknown key \"setup\" (the keys here: setup-plain-line, setup-over-points, sight, approach, "
         "approach-without-signals, start-reservation, release-plain-line, release-over-points, overlap, "
         "terminus-dwell)"},
        {"blocking times as a number", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "blocking-times = 6\n"}},
         "pacco.toml:1:18: \"blocking-times\" takes a table"},
        {"a window under a minute", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[occupancy]\nwindow = 30\n"}},
         "pacco.toml:2:10: \"window\" takes a number from 60 to 86400 s"},
        {"a limit over 100 %", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[occupancy]\npeak-limit = 120\nsource = \"x\"\n"}},
         "pacco.toml:2:14: \"peak-limit\" takes a number from 1 to 100 %"},
        {"a limit without its source", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[occupancy]\nbuffer = 60\nday-limit = 60\n"}},
         "pacco.toml:3:1: the limit \"day-limit\" needs a \"source\" in [occupancy]"},
        {"a limit with a blank source", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[occupancy]\npeak-limit = 75\nsource = \" \"\n"}},
         "pacco.toml:2:1: the limit \"peak-limit\" needs a \"source\""},
        {"a source as a number", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "[occupancy]\nsource = 406\n"}},
         "pacco.toml:2:10: \"source\" takes a text"},
        {"arrays nested too deep", {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "x = " + std::string(100000, '[') + "\n"}},
         "pacco.toml:1:69: nests deeper than 64 levels"},
        {"a header nested too deep",
         {{linea, ""}, {"R 1_3-.txt", ""}, {"pacco.toml", "route = \"R 1\"\n[" + std::string(150000, '.') + "]\n"}},
         "pacco.toml:2:1: nests deeper than 64 levels"},
    };
    for (const CasoPacco& c : casi) {
        prova::CartellaTemporanea dir;
        for (const auto& [nome, testo] : c.file) scrivi_tutto(dir / nome, testo);
        try {
            static_cast<void>(leggi_pacco(dir.percorso()));
            ADD_FAILURE() << c.cosa << ": accepted";
        } catch (const ErrorePacco& e) {
            // A trailing $ holds the message's end: nothing is suggested.
            const std::string m = e.what();
            if (c.atteso.ends_with('$')) {
                EXPECT_TRUE(m.ends_with(c.atteso.substr(0, c.atteso.size() - 1))) << c.cosa << ": " << m;
            } else {
                EXPECT_NE(m.find(c.atteso), std::string::npos) << c.cosa << ": " << m;
            }
        }
    }
    prova::CartellaTemporanea dir;
    scrivi_tutto(dir / "file", "");
    EXPECT_THROW(static_cast<void>(leggi_pacco(dir / "file")), ErrorePacco);
}

#ifndef _WIN32  // links and pipes as a POSIX system makes them
// Members that are not regular files, or that lead outside the pack, and
// names or folders that would make the build write where it must not: each
// refused with its name, and no outside file's content quoted.
TEST(Pacco, MembersAndOutputsStayInsideThePack) {
    struct Caso {
        const char* cosa;
        std::function<void(const fs::path& pack, const fs::path& fuori)> prepara;
        std::string atteso;  // in the message, after the pack's folder
    };
    const auto scrivi = [](const fs::path& f, const std::string& t) { scrivi_tutto(f, t); };
    const std::vector<Caso> casi = {
        {"a dangling link as a train", [](auto& d, auto&) { fs::create_symlink("nothing", d / "R 1_4-.txt"); },
         "R 1_4-.txt: a member of the pack must be a regular file, and this is a link to a file that does not exist"},
        {"a folder as a train", [](auto& d, auto&) { fs::create_directory(d / "R 1_4-.txt"); },
         "R 1_4-.txt: a member of the pack must be a regular file, and this is a folder"},
        {"a pipe as a train", [](auto& d, auto&) { ASSERT_EQ(::mkfifo((d / "R 1_4-.txt").c_str(), 0600), 0); },
         "R 1_4-.txt: a member of the pack must be a regular file, and this is not a file"},
        {"a dangling manifest", [](auto& d, auto&) { fs::create_symlink("nothing.toml", d / "pacco.toml"); },
         "pacco.toml: a member of the pack must be a regular file, and this is a link"},
        {"a train linked outside", [&](auto& d, auto& f) {
             scrivi(f / "segreto", "PRIVATE-KEY-LINE-1\n");
             fs::create_symlink(f / "segreto", d / "R 1_4-.txt");
         }, "R 1_4-.txt: a member of the pack that resolves outside it"},
        {"the line linked outside", [&](auto& d, auto& f) {
             fs::remove(d / linea);
             scrivi(f / "segreto", "PRIVATE-KEY-LINE-1\n");
             fs::create_symlink(f / "segreto", d / linea);
         }, "R 1_linea.txt: a member of the pack that resolves outside it"},
        {"a service named after the plan file", [&](auto& d, auto&) { scrivi(d / "R 1_linea-.txt", ""); },
         "R 1_linea-.txt: the service \"linea\" would write R 1_linea.dat, the name of the plan file"},
        {"an output above the pack", [&](auto& d, auto&) { scrivi(d / "pacco.toml", "output = \"../outside/deeper\"\n"); },
         "pacco.toml:1:10: the output folder \"../outside/deeper\" is outside the pack"},
        {"an output that climbs back", [&](auto& d, auto&) { scrivi(d / "pacco.toml", "output = \"out/../../x\"\n"); },
         "is outside the pack"},
        {"an absolute output", [&](auto& d, auto& f) { scrivi(d / "pacco.toml", "output = \"" + (f / "o").generic_string() + "\"\n"); },
         "is outside the pack: a manifest writes only inside its pack; give an output elsewhere on the command line with -o"},
        {"an output through a link", [&](auto& d, auto& f) {
             fs::create_directory_symlink(f, d / "altrove");
             scrivi(d / "pacco.toml", "output = \"altrove/out\"\n");
         }, "the output folder \"altrove/out\" is outside the pack"},
    };
    for (const Caso& c : casi) {
        prova::CartellaTemporanea dir;
        const fs::path pack = dir / "pack", fuori = dir / "fuori";
        fs::create_directories(pack);
        fs::create_directories(fuori);
        scrivi_tutto(pack / linea, "");
        scrivi_tutto(pack / "R 1_3-.txt", "");
        c.prepara(pack, fuori);
        try {
            static_cast<void>(leggi_pacco(pack));
            ADD_FAILURE() << c.cosa << ": accepted";
        } catch (const ErrorePacco& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.atteso), std::string::npos) << c.cosa << ": " << m;
            EXPECT_EQ(m.find("PRIVATE"), std::string::npos) << c.cosa << ": " << m;
        }
    }
}

#endif

// A rolling-stock file the manifest names may lie outside the pack, and is
// among the pack's inputs; an output folder inside the pack is taken.
TEST(Pacco, ARollingStockFileMayLieOutside) {
    prova::CartellaTemporanea dir;
    const fs::path pack = dir / "pack";
    fs::create_directories(pack);
    scrivi_tutto(pack / linea, "");
    scrivi_tutto(pack / "R 1_3-.txt", "");
    scrivi_tutto(pack / "R 1_4-.txt", "");
    scrivi_tutto(dir / "stock.json", R"({"name": "loco", "source": "figures of a test", "cars": 4,
 "braked_mass_percent": 90,
 "traction_unit": {"mass_t": 80, "driving_axle_mass_t": 80, "max_speed_kmh": 140, "length_m": 19,
   "rotating_mass_factor": 1.1, "tractive_effort_kmh_kn": [[0, 250], [60, 250], [140, 107]],
   "resistance_permille": {"driving": 2.5, "air": 6.0}},
 "car": {"mass_t": 45, "load_t": 5, "length_m": 26.4, "formula": "passenger",
   "resistance_permille": {"base": 2.0, "rolling": 0.7, "air": 3.6}}})");
    scrivi_tutto(pack / "pacco.toml", "output = \"./out/../build\"\n[services.\"3\"]\nrolling-stock = \"../stock.json\"\n"
                                      "[services.\"4\"]\nrolling-stock = \"../stock.json\"\n");
    const Pacco p = leggi_pacco(pack);
    EXPECT_EQ(p.servizi[0].materiale, (pack / "../stock.json").string());
    ASSERT_EQ(p.materiali.size(), 1U);  // named twice, one input
    const std::vector<fs::path> ingressi = ingressi_di(p);
    EXPECT_EQ(ingressi.size(), 5U);  // the line, two trains, the manifest, the stock
    EXPECT_EQ(p.uscita, pack / "./out/../build");
}

}  // namespace
}  // namespace compattatore::cli::pacco
