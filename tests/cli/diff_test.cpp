// diff: each kind of change in the author's words, equal sides and a change
// of layout alone give none, what cannot be read is an error; and git shows
// a compiled file's change through --textconv.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "describe/dati_linea.hpp"
#include "describe/dati_treno.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

namespace fs = std::filesystem;
using prova::CartellaTemporanea;
using prova::contiene;
using prova::scrivi_tutto;

const std::string linea = "Valmora PR_Valmora PF_linea.txt";
const std::string treno = "Valmora PR_Valmora PF_5286-.txt";

struct Esito {
    int stato = -1;
    std::string out, err;
};

Esito diff(const std::vector<std::string>& a) {
    std::ostringstream out, err;
    std::vector<std::string> argomenti{"diff"};
    argomenti.insert(argomenti.end(), a.begin(), a.end());
    const int s = cli::esegui(argomenti, out, err);
    return {s, out.str(), err.str()};
}

std::string sostituito(std::string t, const std::string& da, const std::string& a) {
    const std::size_t i = t.find(da);
    if (i == std::string::npos) throw std::runtime_error("not in the text: " + da);
    return t.replace(i, da.size(), a);
}

// Two packs of the embedded scenario, the new one edited.
class Diff : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir / "a");
        fs::create_directory(dir / "b");
        for (const char* lato : {"a", "b"}) {
            scrivi_tutto(dir / lato / linea, testo_linea());
            scrivi_tutto(dir / lato / treno, testo_treno());
        }
    }
    void modifica(const std::string& file, const std::string& da, const std::string& a) {
        scrivi_tutto(dir / "b" / file, sostituito(prova::leggi_tutto(dir / "b" / file), da, a));
    }
    Esito confronta() { return diff({(dir / "a").string(), (dir / "b").string()}); }
    CartellaTemporanea dir;
};

struct Caso {
    const char* nome;
    bool del_treno;
    const char* da;
    const char* a;
    const char* atteso;
};

const Caso casi[] = {
    {"StationMoved", true, "stazione,   87950", "stazione,   88000",
     "service 5286: station VALMORA P.F. moved from 87,950 m to 88,000 m"},
    {"StationTime", true, "13,46, 0, VALMORA P.F.", "13,47, 0, VALMORA P.F.",
     "service 5286: time at VALMORA P.F. changed from 13:46 to 13:47"},
    {"StationRenamed", true, "VALMORA P.F.", "VALMORA CENTRALE",
     "service 5286: station at 87,950 m renamed from VALMORA P.F. to VALMORA CENTRALE"},
    {"StationRemoved", true, "stazione,   87950,  4,  400,  1, 0, 1,  1,1,0,  2,1,1,    0,  13,46, 0, VALMORA P.F.\r\n", "",
     "service 5286: station VALMORA P.F. removed (it was at 87,950 m, 13:46)"},
    {"StationAdded", true, "[rallentamenti]", "stazione, 90000, 4, 400, 1, 0, 1, 1,1,0, 2,1,1, 0, 13,50, 0, NUOVA\r\n[rallentamenti]",
     "service 5286: station NUOVA added at 90,000 m (13:50)"},
    {"SlowdownAdded", true, "[rallentamenti]", "[rallentamenti]\r\nrallentamento, 12300, 60, 400, 0, 1, 0",
     "service 5286: slowdown added at 12,300 m (60 km/h, 400 m, f_tt 0, f_ta 1, d_v 0)"},
    {"SignalChanged", true, "0,0,0, 238", "0,0,0, 240", "service 5286: signal at 86,600 m changed: tempo from 238 to 240"},
    {"SpeedChanged", true, "velocita,   86300,    80", "velocita,   86300,    70",
     "service 5286: speed limit at 86,300 m changed from 80 km/h to 70 km/h"},
    {"TrainParameter", true, "numero vetture,    2", "numero vetture,    3",
     "service 5286: number of cars changed: vetture from 2 to 3"},
    {"GradientChanged", false, "pendenza,  2100,   11", "pendenza,  2100,   -4",
     "line: gradient at 2,100 m changed from +11 \u2030 to -4 \u2030"},
    {"BoardChanged", false, "cartello_indicatore,  22050,", "cartello_indicatore,  22100,",
     "line: indication board at 22,050 m removed ((Cippo Km.)( 22+000  ))"},
};

class DiffCasi : public Diff, public ::testing::WithParamInterface<Caso> {};

TEST_P(DiffCasi, SaysWhatChangedInTheAuthorsTerms) {
    const Caso& c = GetParam();
    modifica(c.del_treno ? treno : linea, c.da, c.a);
    const Esito e = confronta();
    EXPECT_EQ(e.stato, 1) << e.err;
    EXPECT_TRUE(contiene(e.out, c.atteso)) << e.out;
}

INSTANTIATE_TEST_SUITE_P(Cambi, DiffCasi, ::testing::ValuesIn(casi),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST_F(Diff, SlowdownRemovedAndChanged) {
    modifica(treno, "[rallentamenti]", "[rallentamenti]\r\nrallentamento, 12300, 60, 400, 0, 1, 0\r\nrallentamento, 20000, 30, 200, 0, 0, 0");
    scrivi_tutto(dir / "a" / treno, prova::leggi_tutto(dir / "b" / treno));
    modifica(treno, "rallentamento, 12300, 60, 400, 0, 1, 0\r\n", "");
    modifica(treno, "20000, 30, 200", "20000, 40, 200");
    const Esito e = confronta();
    EXPECT_EQ(e.stato, 1);
    EXPECT_TRUE(contiene(e.out, "slowdown at 12,300 m removed (60 km/h, 400 m, f_tt 0, f_ta 1, d_v 0)")) << e.out;
    EXPECT_TRUE(contiene(e.out, "slowdown at 20,000 m changed: velocita from 30 km/h to 40 km/h")) << e.out;
}

// Equal packs, and the same texts in another layout, are no change; the
// pair form (a train description with its line beside it) reads the same.
TEST_F(Diff, EqualAndLayoutOnlyGiveNone) {
    EXPECT_EQ(confronta().stato, 0);
    const std::string grezzo = prova::leggi_tutto(dir / "b" / treno);
    std::string largo;
    for (const char c : grezzo) (largo += c) += c == ',' ? "   " : "";
    scrivi_tutto(dir / "b" / treno, "- a comment line\r\n" + largo);
    const Esito e = confronta();
    EXPECT_EQ(e.stato, 0) << e.out;
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(diff({(dir / "a" / treno).string(), (dir / "b" / treno).string(), "--json"}).stato, 0);
}

TEST_F(Diff, ServicesOfAPackAddedAndRemoved) {
    scrivi_tutto(dir / "b" / "Valmora PR_Valmora PF_5287-.txt", testo_treno());
    const Esito e = confronta();
    EXPECT_EQ(e.stato, 1);
    EXPECT_TRUE(contiene(e.out, "service 5287 added (")) << e.out;
    const Esito r = diff({(dir / "b").string(), (dir / "a").string()});
    EXPECT_TRUE(contiene(r.out, "service 5287 removed (")) << r.out;
}

TEST_F(Diff, JsonNamesTheChangeAndItsValues) {
    modifica(treno, "stazione,   87950", "stazione,   88000");
    const Esito e = diff({(dir / "a").string(), (dir / "b").string(), "--json"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_TRUE(contiene(e.out, "\"change\":\"changed\",\"service\":\"5286\",\"kind\":\"stazione\"")) << e.out;
    EXPECT_TRUE(contiene(e.out, "\"posizione\":88000")) << e.out;
    EXPECT_TRUE(contiene(e.out, "\"nome\":\"VALMORA P.F.\"")) << e.out;
}

TEST_F(Diff, ItalianWords) {
    modifica(treno, "stazione,   87950", "stazione,   88000");
    const Esito e = diff({"--lang", "it", (dir / "a").string(), (dir / "b").string()});
    EXPECT_TRUE(contiene(e.out, "servizio 5286: stazione VALMORA P.F. spostata da 87.950 m a 88.000 m")) << e.out;
}

// What cannot be compared is an error, never a difference: a refused
// description (what its readers skip would read as removed), a missing
// side, a train without its line, a wrong number of arguments.
TEST_F(Diff, ErrorsGiveTwo) {
    modifica(treno, "stazione,   87950", "stazione,   87975");
    const Esito rifiutata = confronta();
    EXPECT_EQ(rifiutata.stato, 2);
    EXPECT_TRUE(contiene(rifiutata.err, "cannot compare")) << rifiutata.err;
    EXPECT_EQ(rifiutata.out, "");
    EXPECT_EQ(diff({(dir / "a").string(), (dir / "manca").string()}).stato, 2);
    fs::remove(dir / "a" / linea);
    EXPECT_EQ(diff({(dir / "a" / treno).string(), (dir / "b" / treno).string()}).stato, 2);
    EXPECT_EQ(diff({(dir / "b").string()}).stato, 2);
    EXPECT_EQ(diff({"--textconv", (dir / "b").string(), (dir / "a").string()}).stato, 2);
}

// A pack side is read as build reads it: what the pack reader refuses is an
// error in its words, never a difference.
TEST_F(Diff, PackFaultsGiveTheReadersMessage) {
    struct Difetto {
        const char* file;
        const char* testo;
        const char* atteso;
    };
    const Difetto casi[] = {
        {"Altra_linea.txt", "", "a second line description in the pack"},
        {"Altra_5286-.txt", "", "the train description's route \"Altra\" differs from the line's"},
        {"pacco.toml", "rute = \"x\"\n", "pacco.toml:1:1: unknown key \"rute\""},
    };
    for (const Difetto& c : casi) {
        SCOPED_TRACE(c.file);
        scrivi_tutto(dir / "b" / c.file, c.testo);
        const Esito e = confronta();
        EXPECT_EQ(e.stato, 2);
        EXPECT_TRUE(contiene(e.err, c.atteso)) << e.err;
        EXPECT_EQ(e.out, "");
        fs::remove(dir / "b" / c.file);
    }
    EXPECT_EQ(confronta().stato, 0);
}

// The compiled files of each side, decompiled, give the same words.
TEST_F(Diff, CompiledSides) {
    modifica(treno, "13,46, 0, VALMORA P.F.", "13,47, 0, VALMORA P.F.");
    for (const char* lato : {"a", "b"}) {
        std::ostringstream o, e;
        ASSERT_EQ(cli::esegui({"compile", (dir / lato / linea).string(), (dir / lato / treno).string(), "-o",
                               (dir / (std::string("c") + lato)).string()},
                              o, e),
                  0)
            << e.str();
    }
    const Esito e = diff({(dir / "ca").string(), (dir / "cb" / "Valmora PR_Valmora PF_5286.sim").string()});
    EXPECT_EQ(e.stato, 1) << e.err;
    EXPECT_TRUE(contiene(e.out, "time at VALMORA P.F. changed from 13:46 to 13:47")) << e.out;
    EXPECT_EQ(diff({(dir / "ca").string(), (dir / "ca").string()}).stato, 0);
}

// Descriptions against their own build: what the author did not write
// (general values at 0, here "sfondo due" and "sfondo tre" taken out) and
// curves the plan joins into one are no change; a change of the line is
// filed under the line description, at its line.
TEST_F(Diff, DescriptionsAgainstTheirOwnBuildShowNothingNotWritten) {
    for (const char* lato : {"a", "b"}) {
        std::string t = prova::leggi_tutto(dir / lato / linea);
        t = sostituito(t, "sfondo due,    0\r\n", "");
        t = sostituito(t, "sfondo tre,    0\r\n", "");
        // A board whose side d the format cannot hold apart is not this test's.
        t = sostituito(t, "indicatori_vmax,  21900,  95,  105,  105,  0,  95,  105,  105,  0\r\n", "");
        scrivi_tutto(dir / lato / linea, t);
    }
    modifica(linea, "pendenza,  2100,   11", "pendenza,  2100,   -4");
    for (const char* lato : {"a", "b"}) {
        std::ostringstream o, e;
        ASSERT_EQ(cli::esegui({"compile", (dir / lato / linea).string(), (dir / lato / treno).string(), "-o",
                               (dir / (std::string("c") + lato)).string()},
                              o, e),
                  0)
            << e.str();
    }
    const Esito uguale = diff({(dir / "a").string(), (dir / "ca").string()});
    EXPECT_EQ(uguale.stato, 0) << uguale.out;
    EXPECT_EQ(uguale.out, "");
    const Esito e = diff({(dir / "a").string(), (dir / "cb").string()});
    EXPECT_EQ(e.stato, 1) << e.err;
    EXPECT_TRUE(e.out.starts_with((dir / "a" / linea).string() + ":")) << e.out;
    EXPECT_TRUE(contiene(e.out, ": line: gradient at 2,100 m changed from +11 \u2030 to -4 \u2030\n")) << e.out;
}

// A curve cut into two of its class and side, end to start, is the same
// curve; cut into two of other classes, it changed.
TEST_F(Diff, CurvesAreComparedAsGeometry) {
    const struct {
        const char* nome;
        const char* in_due;
        bool cambiata;
    } casi[] = {
        {"same class and side", "curvas3,  9000,  200\r\ncurvas3,  9200,  300", false},
        {"another class", "curvas3,  9000,  200\r\ncurvas4,  9200,  300", true},
        {"a gap between", "curvas3,  9000,  200\r\ncurvas3,  9250,  250", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        scrivi_tutto(dir / "b" / linea, sostituito(testo_linea(), "curvas3,  9000,  500", c.in_due));
        const Esito e = confronta();
        EXPECT_EQ(e.stato, c.cambiata ? 1 : 0) << e.out;
        EXPECT_EQ(contiene(e.out, "curve"), c.cambiata) << e.out;
    }
}

// Services go by their number, not as text.
TEST_F(Diff, ServicesInTheOrderOfTheirNumbers) {
    for (const char* n : {"56231", "6401"}) {
        scrivi_tutto(dir / "b" / ("Valmora PR_Valmora PF_" + std::string(n) + "-.txt"), testo_treno());
    }
    const Esito e = diff({(dir / "a").string(), (dir / "b").string()});
    EXPECT_EQ(e.stato, 1) << e.err;
    const std::size_t a = e.out.find("service 6401 added"), b = e.out.find("service 56231 added");
    ASSERT_NE(a, std::string::npos) << e.out;
    ASSERT_NE(b, std::string::npos) << e.out;
    EXPECT_LT(a, b) << e.out;
}

// Each compiled file alone gives the sections it holds, so that git, which
// hands over one file at a time, shows every change; a description gives
// the layout of fmt, as UTF-8 with LF.
TEST_F(Diff, TextconvOfEachFile) {
    std::ostringstream o, e;
    ASSERT_EQ(cli::esegui({"compile", (dir / "a" / linea).string(), (dir / "a" / treno).string(), "-o",
                           (dir / "c").string()},
                          o, e),
              0);
    struct Atteso {
        fs::path file;
        std::vector<std::string> dentro, fuori;
    };
    const Atteso casi[] = {
        {dir / "c" / "Valmora PR_Valmora PF_5286.sim", {"[stazioni]\nstazione,  85950,", "lunghezza percorso,            93000\n",
          "[indicazioni]\n(Cippo Km.)("}, {"[segnali]", "\r"}},
        {dir / "c" / "Valmora PR_Valmora PF_5286.dat",
         {"[pendenze]\npendenza,      0,    0\n", "segnale,  86600,",
          "[indicazioni]\ncartello_indicatore,  19950,\ncartello_indicatore,  22050,\n"},
         {"[stazioni]", "(Cippo Km.)", " \n"}},
        {dir / "c" / "Valmora PR_Valmora PF_linea.dat", {"[curve]\ncurvas3,    500,   300\n"}, {"[pendenze]"}},
        {dir / "a" / treno, {"numero vetture,               2\n"}, {"\r"}},
    };
    for (const Atteso& c : casi) {
        SCOPED_TRACE(c.file.string());
        const Esito t = diff({"--textconv", c.file.string()});
        EXPECT_EQ(t.stato, 0) << t.err;
        for (const std::string& x : c.dentro) EXPECT_TRUE(contiene(t.out, x)) << t.out;
        for (const std::string& x : c.fuori) EXPECT_FALSE(contiene(t.out, x)) << t.out;
    }
}

// git diff of committed compiled files, through the textconv the docs show:
// a moved station in the entry file, a moved indication board in the track
// file.
TEST_F(Diff, GitShowsTheChangedStation) {
    if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
    const fs::path repo = dir / "repo";
    fs::create_directory(repo);
    const auto compila = [&](const char* lato) {
        std::ostringstream o, e;
        ASSERT_EQ(cli::esegui({"compile", (dir / lato / linea).string(), (dir / lato / treno).string(), "-o",
                               repo.string()},
                              o, e),
                  0)
            << e.str();
    };
    compila("a");
    const std::string cli_exe = COMPATTATORE_CLI_EXE;
    const auto git = [&](const std::vector<std::string>& a) { return prova::esegui("git", a, repo); };
    ASSERT_EQ(git({"init", "-q"}).stato, 0);
    git({"config", "user.name", "Prova"});
    git({"config", "user.email", "prova@example.invalid"});
    git({"config", "diff.compattatore.textconv", prova::tra_apici(cli_exe) + " diff --textconv"});
    scrivi_tutto(repo / ".gitattributes", "*.sim diff=compattatore\n*.dat diff=compattatore\n");
    ASSERT_EQ(git({"add", "."}).stato, 0);
    ASSERT_EQ(git({"commit", "-q", "-m", "scenario"}).stato, 0);
    modifica(treno, "stazione,   87950", "stazione,   88000");
    modifica(linea, "cartello_indicatore,  22050,", "cartello_indicatore,  22100,");
    compila("b");
    const prova::Esecuzione d = git({"diff", "--", "Valmora PR_Valmora PF_5286.sim"});
    ASSERT_EQ(d.stato, 0) << d.err;
    EXPECT_TRUE(contiene(d.out, "-stazione,  87950,")) << d.out;
    EXPECT_TRUE(contiene(d.out, "+stazione,  88000,")) << d.out;
    EXPECT_TRUE(contiene(d.out, "VALMORA P.F.")) << d.out;
    const prova::Esecuzione p = git({"diff", "--", "Valmora PR_Valmora PF_5286.dat"});
    ASSERT_EQ(p.stato, 0) << p.err;
    EXPECT_TRUE(contiene(p.out, "-cartello_indicatore,  22050,\n+cartello_indicatore,  22100,\n")) << p.out;
}

}  // namespace
}  // namespace compattatore
