// A command that succeeds says what it did in one line on a terminal, and
// nothing with -q or when its output is not a terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

using prova::CartellaTemporanea;
using prova::Esecuzione;

const std::string linea =
    "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";
const std::string treno =
    "[generale]\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
    "stazione, 5000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,0, PRIMA\r\n[fine]\r\n";
// A train with a misspelt keyword: a warning, exit 0.
const std::string treno_avvisato =
    "[generale]\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\nvelocitx, 0, 100\r\n"
    "stazione, 5000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,0, PRIMA\r\n[fine]\r\n";

bool c_e_script() { return std::system("script -V >/dev/null 2>&1") == 0; }

// The tool run with its standard output (and error) on a terminal.
Esecuzione su_terminale(const std::vector<std::string>& argomenti, const std::string& cartella) {
    std::string comando = "cd " + prova::tra_apici(cartella) + " && " + prova::tra_apici(COMPATTATORE_CLI_EXE);
    for (const std::string& a : argomenti) comando += " " + prova::tra_apici(a);
    Esecuzione e = prova::esegui("script", {"-qec", comando, "/dev/null"}, cartella);
    std::string senza_cr;
    for (const char c : e.out) {
        if (c != '\r') senza_cr += c;
    }
    e.out = senza_cr;
    return e;
}

TEST(Esito, UnaRigaSuUnTerminaleNienteConMenoQONellaPipe) {
    if (!c_e_script()) GTEST_SKIP() << "no script(1) to give the tool a terminal";
    struct Caso {
        const char* nome;
        std::vector<std::string> argomenti;
        std::string treno;
        std::string riga;
    };
    const Caso casi[] = {
        {"check", {"check", "Prova_linea.txt", "Prova_42-.txt"}, treno, "no problem found\n"},
        {"check with a warning", {"check", "Prova_linea.txt", "Prova_42-.txt", "--color", "never"}, treno_avvisato,
         "no error found; warnings: 1\n"},
        {"compile", {"compile", "Prova_linea.txt", "Prova_42-.txt", "-o", "out"}, treno,
         "wrote Prova_linea.dat, Prova_42.sim, Prova_42.dat in out\n"},
        {"compile in Italian", {"compile", "Prova_linea.txt", "Prova_42-.txt", "-o", "out", "--lang", "it"}, treno,
         "scritti in out: Prova_linea.dat, Prova_42.sim, Prova_42.dat\n"},
        {"fmt --in-place", {"fmt", "--in-place", "Prova_linea.txt", "Prova_42-.txt"}, treno,
         "rewritten: 2 of 2 files\n"},
        {"fmt --check", {"fmt", "--check", "Prova_linea.txt", "Prova_42-.txt"}, treno,
         "files already in their layout: 2\n"},
        {"export", {"export", "scen"}, treno,
         "wrote Valmora PR_Valmora PF_linea.txt, Valmora PR_Valmora PF_5286-.txt, Valmora PR_Valmora PF_5286_note.txt, "
         "Valmora PR_Valmora PF_5286_rallentamenti.txt, Valmora PR_Valmora PF_5286_scheda_treno.txt in scen\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea dir;
        prova::scrivi_tutto(dir / "Prova_linea.txt", linea);
        prova::scrivi_tutto(dir / "Prova_42-.txt", c.treno);
        // fmt --check succeeds on texts already in their layout.
        if (c.argomenti[1] == "--check") {
            ASSERT_EQ(prova::esegui_cli({"fmt", "--in-place", "Prova_linea.txt", "Prova_42-.txt"}, dir.percorso()).stato, 0);
        }
        const Esecuzione t = su_terminale(c.argomenti, dir.percorso().string());
        EXPECT_EQ(t.stato, 0) << t.out;
        const std::vector<std::string> righe = [&] {
            std::vector<std::string> r;
            std::size_t i = 0;
            while (i < t.out.size()) {
                const std::size_t f = t.out.find('\n', i);
                r.push_back(t.out.substr(i, f - i + 1));
                i = f + 1;
            }
            return r;
        }();
        ASSERT_FALSE(righe.empty()) << "one line on a terminal";
        if (!c.riga.empty()) {
            EXPECT_EQ(righe.back(), c.riga) << t.out;
        }

        std::vector<std::string> zitto = c.argomenti;
        zitto.push_back("-q");
        if (zitto[0] == "export") zitto.push_back("--force");
        const Esecuzione q = su_terminale(zitto, dir.percorso().string());
        EXPECT_EQ(q.stato, 0) << q.out;
        if (c.treno == treno) {
            EXPECT_EQ(q.out, "") << "-q: nothing";
        }

        std::vector<std::string> in_pipe = c.argomenti;
        if (in_pipe[0] == "export") in_pipe.push_back("--force");
        const Esecuzione p = prova::esegui_cli(in_pipe, dir.percorso());
        EXPECT_EQ(p.stato, 0) << p.err;
        EXPECT_EQ(p.out, "") << "nothing into a pipe";
    }
}

}  // namespace
}  // namespace compattatore
