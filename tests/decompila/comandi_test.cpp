// The decompile and fmt commands as processes: the main program's files back
// to texts that compile to the same bytes; damaged and edited files refused
// with the words; fmt --check and --in-place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

#include "tests/support/processo.hpp"

namespace compattatore::prova {
namespace {

namespace fs = std::filesystem;

const std::string linea_dat = "Valmora PR_Valmora PF_linea.dat";
const std::string voci_sim = "Valmora PR_Valmora PF_5286.sim";
const std::string percorso_dat = "Valmora PR_Valmora PF_5286.dat";

using prova::leggi_tutto;
using prova::scrivi_tutto;

class Comandi : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(COMPATTATORE_EXE, dir / "compattatore");
        ASSERT_EQ(esegui((dir / "compattatore").string(), {}, dir.percorso()).stato, 0);
    }
    Esecuzione cli(const std::vector<std::string>& a) { return prova::esegui_cli(a, dir.percorso()); }
    CartellaTemporanea dir;
};

TEST_F(Comandi, DecompileCompileDannoGliStessiByte) {
    for (bool con_plan : {true, false}) {
        std::vector<std::string> a{"decompile", voci_sim, percorso_dat, "-o", "testi/nuova"};
        if (con_plan) a.insert(a.begin() + 1, linea_dat);
        const Esecuzione d = cli(a);
        ASSERT_EQ(d.stato, 0) << d.err;
        fs::create_directories(dir / "out");
        const Esecuzione c = cli({"compile", "testi/nuova/Valmora PR_Valmora PF_linea.txt",
                                  "testi/nuova/Valmora PR_Valmora PF_5286-.txt", "-o", "out"});
        ASSERT_EQ(c.stato, 0) << c.err;
        EXPECT_EQ(leggi_tutto(dir / "out" / voci_sim), leggi_tutto(dir / voci_sim));
        EXPECT_EQ(leggi_tutto(dir / "out" / percorso_dat), leggi_tutto(dir / percorso_dat));
        if (con_plan) {
            EXPECT_EQ(leggi_tutto(dir / "out" / linea_dat), leggi_tutto(dir / linea_dat));
        } else {
            EXPECT_NE(leggi_tutto(dir / "testi/nuova/Valmora PR_Valmora PF_linea.txt").find("- senza il file"),
                      std::string::npos);
        }
        // What decompile writes is already in the canonical layout.
        EXPECT_EQ(cli({"fmt", "--check", "testi/nuova/Valmora PR_Valmora PF_linea.txt",
                       "testi/nuova/Valmora PR_Valmora PF_5286-.txt"}).stato, 0);
    }
}

// Edited or damaged files: exit 1, the words, nothing written.
TEST_F(Comandi, FileCheNessunaDescrizioneDà) {
    const std::string originale = leggi_tutto(dir / percorso_dat);
    struct Caso {
        const char* nome;
        std::size_t offset;
        char byte;
        const char* parole;
    };
    const Caso casi[] = {
        // preavviso of cell 900: an approach mark that no signal or station gives
        {"mark", 15 * 900 + 10, 99, "at 45000 m (cell 900), track file: preavviso holds 99"},
        // a code point of value 0
        {"code", 15 * 700, 12, "at 35000 m (cell 700), track file: tipo holds 12"},
        // the file mark
        {"mark 5121", 15 + 1, 0, "5121"},
    };
    for (const Caso& c : casi) {
        std::string b = originale;
        b[c.offset] = c.byte;
        scrivi_tutto(dir / percorso_dat, b);
        const Esecuzione e = cli({"decompile", voci_sim, percorso_dat, "-o", std::string("t_") + c.nome});
        EXPECT_EQ(e.stato, 1) << c.nome;
        EXPECT_NE(e.err.find(c.parole), std::string::npos) << c.nome << ": " << e.err;
        EXPECT_NE(e.err.find("no file written"), std::string::npos) << c.nome;
        EXPECT_FALSE(fs::exists(dir / (std::string("t_") + c.nome) / "Valmora PR_Valmora PF_linea.txt")) << c.nome;
    }
    scrivi_tutto(dir / percorso_dat, originale.substr(0, 100));
    const Esecuzione corto = cli({"decompile", voci_sim, percorso_dat});
    EXPECT_EQ(corto.stato, 1);
    EXPECT_NE(corto.err.find(percorso_dat), std::string::npos) << corto.err;
}

// A plan whose points no line gives: a point moved by 1 mm, and values that
// are no number. decompile refuses each with its words and writes nothing;
// plot refuses what is not a number and draws the moved point.
TEST_F(Comandi, PlanimetriaConPuntiEstranei) {
    const std::string originale = leggi_tutto(dir / linea_dat);
    const std::size_t colonna_1 = originale.size() / 2;
    // Point m >= 2 of a column: a 2-byte tag and 8 bytes of value, after the two Integers.
    const auto valore = [](std::size_t colonna, std::int64_t m) { return colonna + 8 + 10 * static_cast<std::size_t>(m - 2) + 2; };
    const auto poni = [](std::string& b, std::size_t offset, double v) {
        std::uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        for (int i = 0; i < 8; ++i) b[offset + static_cast<std::size_t>(i)] = static_cast<char>(u >> (8 * i));
    };
    const auto leggi_doppio = [](const std::string& b, std::size_t offset) {
        std::uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= std::uint64_t{static_cast<unsigned char>(b[offset + static_cast<std::size_t>(i)])} << (8 * i);
        double v = 0;
        std::memcpy(&v, &u, sizeof v);
        return v;
    };
    struct Caso {
        const char* nome;
        std::size_t offset;
        double v;
        int plot;  // plot's exit status
        const char* parole;
    };
    const Caso casi[] = {
        {"moved", valore(0, 1200), leggi_doppio(originale, valore(0, 1200)) + 0.001, 0,
         "at 1200 m, plan file: the point follows neither a straight run nor a curve"},
        {"nan", valore(colonna_1, 700), std::numeric_limits<double>::quiet_NaN(), 2,
         "point 700 of column 1 at byte"},
        {"inf", valore(0, 3), std::numeric_limits<double>::infinity(), 2, "point 3 of column 0 at byte 18 holds the Double +inf"},
    };
    for (const Caso& c : casi) {
        std::string b = originale;
        poni(b, c.offset, c.v);
        scrivi_tutto(dir / linea_dat, b);
        const std::string uscita = std::string("t_") + c.nome;
        const Esecuzione e = cli({"decompile", linea_dat, voci_sim, percorso_dat, "-o", uscita});
        EXPECT_EQ(e.stato, 1) << c.nome << ": " << e.err;
        EXPECT_NE(e.err.find(c.parole), std::string::npos) << c.nome << ": " << e.err;
        EXPECT_NE(e.err.find("no file written"), std::string::npos) << c.nome << ": " << e.err;
        EXPECT_FALSE(fs::exists(dir / uscita)) << c.nome;
        const Esecuzione p = cli({"plot", "--from-files", linea_dat, voci_sim, percorso_dat, "-o", uscita + ".svg"});
        EXPECT_EQ(p.stato, c.plot) << c.nome << ": " << p.err;
        if (c.plot != 0) {
            EXPECT_NE(p.err.find(c.parole), std::string::npos) << c.nome << ": " << p.err;
        }
    }
}

TEST_F(Comandi, FmtCheckEInPlace) {
    scrivi_tutto(dir / "a_linea.txt", "[generale]\r\nlunghezza percorso,1000\r\n[pendenze]\r\npendenza,0,0\r\n"
                                "pendenza,  500,   3\r\n[fine]\r\n");
    const Esecuzione c = cli({"fmt", "--check", "a_linea.txt"});
    EXPECT_EQ(c.stato, 1);
    EXPECT_NE(c.err.find("a_linea.txt: not formatted"), std::string::npos) << c.err;
    const Esecuzione out = cli({"fmt", "a_linea.txt"});
    EXPECT_EQ(out.stato, 0);
    EXPECT_EQ(out.out, "[generale]\r\nlunghezza percorso,  1000\r\n[pendenze]\r\npendenza,    0,  0\r\n"
                       "pendenza,  500,  3\r\n[fine]\r\n");
    EXPECT_EQ(cli({"fmt", "--in-place", "a_linea.txt"}).stato, 0);
    EXPECT_EQ(leggi_tutto(dir / "a_linea.txt"), out.out);
    EXPECT_EQ(cli({"fmt", "--check", "a_linea.txt"}).stato, 0);
}


// reverse as a process: the default route, the line reversed twice compiles
// to the same plan file, and the input is never written over.
TEST_F(Comandi, ReverseDueVolte) {
    ASSERT_EQ(cli({"export", "scen"}).stato, 0);
    const std::string avanti = "scen/Valmora PR_Valmora PF_linea.txt";
    const std::string treno = "scen/Valmora PR_Valmora PF_5286-.txt";
    const Esecuzione una = cli({"reverse", avanti, "-o", "ind"});
    ASSERT_EQ(una.stato, 0) << una.err;
    EXPECT_NE(una.err.find("note: "), std::string::npos);
    const Esecuzione due = cli({"reverse", "ind/Valmora PF_Valmora PR_linea.txt", "-o", "av"});
    ASSERT_EQ(due.stato, 0) << due.err;
    const std::pair<std::string, std::string> compilati[] = {{avanti, "out1"},
                                                             {"av/Valmora PR_Valmora PF_linea.txt", "out2"}};
    for (const auto& [l, o] : compilati) {
        const Esecuzione c = cli({"compile", l, treno, "-o", o, "-w"});
        ASSERT_EQ(c.stato, 0) << c.err;
    }
    EXPECT_EQ(leggi_tutto(dir / "out1" / linea_dat), leggi_tutto(dir / "out2" / linea_dat));

    struct Caso {
        const char* nome;
        std::vector<std::string> argomenti;
        int stato;
        const char* parole;
    };
    const Caso casi[] = {
        {"the output is the input", {"reverse", "ind/Valmora PF_Valmora PR_linea.txt", "--route",
                                     "Valmora PF_Valmora PR", "-o", "ind"}, 2, "ind/Valmora PF_Valmora PR_linea.txt"},
        {"no route from the name", {"reverse", "scen/../scen/Valmora PR_Valmora PF_5286-.txt"}, 2, "--route NAME"},
        {"a route that names a path", {"reverse", avanti, "--route", "../x"}, 2, "../x"},
    };
    const std::string prima = leggi_tutto(dir / "ind/Valmora PF_Valmora PR_linea.txt");
    for (const Caso& x : casi) {
        SCOPED_TRACE(x.nome);
        const Esecuzione e = cli(x.argomenti);
        EXPECT_EQ(e.stato, x.stato);
        EXPECT_NE(e.err.find(x.parole), std::string::npos) << e.err;
    }
    EXPECT_EQ(leggi_tutto(dir / "ind/Valmora PF_Valmora PR_linea.txt"), prima);
}

}  // namespace
}  // namespace compattatore::prova
