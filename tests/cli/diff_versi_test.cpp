// diff of packs holding both directions of a line (tests/cli/pacco_due_versi:
// Rivalta_Lago forward, Lago_Rivalta return): each direction compared on its
// own, every service against its own direction's line, a change of the
// return line filed under it, a direction on one side only reported added
// or removed with its services, and a compiled folder of both routes read
// route by route.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

namespace fs = std::filesystem;
using prova::contiene;

struct Esito {
    int stato = -1;
    std::string out, err;
};

Esito esegui(const std::vector<std::string>& a) {
    std::ostringstream out, err;
    const int s = cli::esegui(a, out, err);
    return {s, out.str(), err.str()};
}

std::size_t righe(const std::string& t) { return static_cast<std::size_t>(std::ranges::count(t, '\n')); }

class DiffVersi : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* lato : {"a", "b"}) {
            fs::copy(fs::path(COMPATTATORE_SORGENTI) / "tests" / "cli" / "pacco_due_versi", dir / lato);
        }
    }
    // Replaces the text da by a in the file f of the pack b.
    void cambia(const std::string& f, const std::string& da, const std::string& a) {
        std::string t = prova::leggi_tutto(dir / "b" / f);
        const std::size_t i = t.find(da);
        ASSERT_NE(i, std::string::npos) << da;
        t.replace(i, da.size(), a);
        prova::scrivi_tutto(dir / "b" / f, t);
    }
    void costruisci(const char* lato, const char* uscita) {
        const Esito e = esegui({"build", (dir / lato).string(), "-o", (dir / uscita).string()});
        ASSERT_EQ(e.stato, 0) << e.err << e.out;
    }
    Esito diff(const char* a, const char* b) { return esegui({"diff", (dir / a).string(), (dir / b).string()}); }
    fs::path in(const char* lato, const char* f) { return dir / lato / f; }
    prova::CartellaTemporanea dir;
};

// One change in one direction: reported once, under its own file and in its
// own direction; nothing of the other direction.
TEST_F(DiffVersi, AChangeIsFiledUnderItsOwnDirection) {
    struct Caso {
        const char* cosa;
        const char* file;
        const char* da;
        const char* a;
        std::string atteso;  // the whole report, after the folder
    };
    const Caso casi[] = {
        {"a gradient of the return line", "Lago_Rivalta_linea.txt", "pendenza,   5000,   6", "pendenza,   5000,   7",
         "Lago_Rivalta_linea.txt:12: line Lago_Rivalta: gradient at 5,000 m changed from +6 \u2030 to +7 \u2030\n"},
        {"a gradient of the forward line", "Rivalta_Lago_linea.txt", "pendenza, 6000, 8", "pendenza, 6000, 9",
         "Rivalta_Lago_linea.txt:8: line Rivalta_Lago: gradient at 6,000 m changed from +8 \u2030 to +9 \u2030\n"},
        {"a time of a return service", "Lago_Rivalta_2004-.txt", "8,12,0, Ponte", "8,13,0, Ponte",
         "Lago_Rivalta_2004-.txt:7: service 2004: time at Ponte changed from 8:12 to 8:13\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        fs::remove_all(dir / "b");
        fs::copy(dir / "a", dir / "b");
        cambia(c.file, c.da, c.a);
        const Esito e = diff("a", "b");
        EXPECT_EQ(e.stato, 1) << e.err;
        EXPECT_EQ(e.out, in("b", "").string() + c.atteso);
    }
}

// The pack against its own build, and a build against a build: each route's
// services read with its own plan file. Against its build a pack shows no
// change: its lines define no kilometric progressive, and the three at 0 m
// that such a line compiles to are no change either.
TEST_F(DiffVersi, BuildOutputHoldsBothRoutes) {
    cambia("Rivalta_Lago_linea.txt", "pendenza, 6000, 8", "pendenza, 6000, 9");
    cambia("Lago_Rivalta_linea.txt", "pendenza,  14000,  -8", "pendenza,  14000,  -9");
    costruisci("a", "ca");
    costruisci("b", "cb");
    const Esito propria = diff("a", "ca");
    EXPECT_EQ(propria.stato, 0) << propria.err;
    EXPECT_EQ(propria.out, "");
    const Esito e = diff("ca", "cb");
    EXPECT_EQ(e.stato, 1) << e.err;
    // Compiled routes come in the order of their files' names.
    EXPECT_EQ(e.out, (dir / "cb" / "Lago_Rivalta_linea.dat").string() +
                         ": line Lago_Rivalta: gradient at 14,000 m changed from -8 \u2030 to -9 \u2030\n" +
                         (dir / "cb" / "Rivalta_Lago_linea.dat").string() +
                         ": line Rivalta_Lago: gradient at 6,000 m changed from +8 \u2030 to +9 \u2030\n");
    EXPECT_EQ(diff("cb", "cb").stato, 0);
}

// A direction on one side only: its route, then each of its services.
TEST_F(DiffVersi, ADirectionOnOneSideOnlyIsAddedOrRemoved) {
    for (const char* f : {"Lago_Rivalta_linea.txt", "Lago_Rivalta_2002-.txt", "Lago_Rivalta_2004-.txt",
                          "Lago_Rivalta_2006-.txt"}) {
        fs::remove(dir / "b" / f);
    }
    const Esito tolto = diff("a", "b");
    EXPECT_EQ(tolto.stato, 1) << tolto.err;
    EXPECT_EQ(tolto.out, in("a", "Lago_Rivalta_linea.txt").string() +
                             ": route Lago_Rivalta removed (its line of 12 entries, 3 services)\n" +
                             in("a", "Lago_Rivalta_2002-.txt").string() + ": service 2002 removed (8 entries)\n" +
                             in("a", "Lago_Rivalta_2004-.txt").string() + ": service 2004 removed (8 entries)\n" +
                             in("a", "Lago_Rivalta_2006-.txt").string() + ": service 2006 removed (8 entries)\n");
    const Esito aggiunto = diff("b", "a");
    EXPECT_EQ(aggiunto.stato, 1) << aggiunto.err;
    EXPECT_TRUE(contiene(aggiunto.out, ": route Lago_Rivalta added (its line of 12 entries, 3 services)\n"))
        << aggiunto.out;
    EXPECT_TRUE(contiene(aggiunto.out, ": service 2006 added (8 entries)\n")) << aggiunto.out;
    EXPECT_EQ(righe(aggiunto.out), 4u) << aggiunto.out;
    const Esito json = esegui({"diff", "--json", (dir / "a").string(), (dir / "b").string()});
    EXPECT_TRUE(contiene(json.out, "\"change\":\"route-removed\"")) << json.out;
}

}  // namespace
}  // namespace compattatore
