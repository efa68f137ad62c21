// The tool's one argument parser and its usage errors.
#include "cli/argomenti.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli/comandi.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore {
namespace {

using cli::Opzione;

constexpr Opzione opzioni[] = {
    {"", "-o", "DIR", {"prova_o", "the output folder", "la cartella"}},
    {"--route", "", "NAME", {"prova_route", "the route name", "il percorso"}},
    {"--json", "", "", {"prova_json", "print JSON", "stampa JSON"}},
    {"--lang", "-l", "CODE", {"prova_lang", "the language", "la lingua"}},
};
const Opzione& uscita = opzioni[0];
const Opzione& percorso = opzioni[1];
const Opzione& json = opzioni[2];
const Opzione& lingua = opzioni[3];

cli::Argomenti analizza(const std::vector<std::string>& a) { return cli::analizza_argomenti("prova", opzioni, a, 0); }

// The test table with a --lang that takes it or en only.
constexpr std::string_view lingue[] = {"it", "en"};
constexpr Modello no_lingua{"prova_no_lang", "no {0}", "no {0}"};
constexpr Opzione opzioni_riga[] = {
    opzioni[2],
    Opzione("--lang", "-l", "LANG", {"prova_lang", "l", "l"}).tra(lingue, no_lingua),
};

cli::Argomenti analizza_riga(const std::vector<std::string>& a, cli::Riga& riga) {
    return cli::analizza_argomenti("prova", opzioni_riga, a, 0, &riga);
}

TEST(Argomenti, FormsOfOptionsAndPositionals) {
    const cli::Argomenti r =
        analizza({"a", "-o", "out", "--route=Val_mora", "--json", "-l", "it", "-", "--", "--json", "-o"});
    EXPECT_EQ(r.posizionali, (std::vector<std::string>{"a", "-", "--json", "-o"}));
    EXPECT_EQ(r.testo(uscita), "out");
    EXPECT_EQ(r.testo(percorso), "Val_mora");
    EXPECT_EQ(r.testo(lingua), "it");  // the short form fills the long name
    EXPECT_TRUE(r.ha(json));
    EXPECT_FALSE(r.aiuto);
    // A value may itself start with a dash; the last of a repeated option wins.
    const cli::Argomenti s = analizza({"--route", "-x", "--route", "B", "--route="});
    EXPECT_EQ(s.testo(percorso), "");
    EXPECT_EQ(s.tutti(percorso), (std::vector<std::string>{"-x", "B", ""}));
    EXPECT_TRUE(analizza({"x", "-h"}).aiuto);
    EXPECT_FALSE(analizza({"--", "--help"}).aiuto);
}

TEST(Argomenti, UsageErrors) {
    struct Caso {
        std::vector<std::string> argomenti;
        const char* messaggio;
    };
    const Caso casi[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--fast=1"}, "unknown option --fast"},
        {{"-x"}, "unknown option -x"},
        {{"a", "-o"}, "-o needs a value"},
        {{"--route"}, "--route needs a value"},
        {{"--json=yes"}, "--json takes no value"},
    };
    for (const Caso& c : casi) {
        try {
            analizza(c.argomenti);
            ADD_FAILURE() << c.messaggio;
        } catch (const cli::ErroreUso& e) {
            EXPECT_EQ(std::string(e.what()), c.messaggio);
            EXPECT_EQ(e.comando(), "prova");
        }
    }
}

// Every value is checked by its row's kind, and refused naming the option
// and the value.
TEST(Argomenti, ValuesAreCheckedByTheirRow) {
    constexpr std::string_view modi[] = {"lento", "veloce"};
    static constexpr Modello no{"prova_no", "{1} refuses {0}", "{1} rifiuta {0}"};
    const auto verifica = [](std::string_view v) -> std::optional<Messaggio> {
        if (v == "buona" || v == "no-buona") return std::nullopt;
        return Messaggio::letterale("no class " + std::string(v));
    };
    const auto riferimento = [](std::string_view v) -> std::optional<Messaggio> {
        if (!v.ends_with('#')) return std::nullopt;
        return Messaggio::letterale("no entry in " + std::string(v));
    };
    const Opzione tipizzate[] = {
        Opzione("--n", "", "N", {"prova_n", "n", "n"}).da_a(1, 9, no),
        Opzione("--modo", "", "M", {"prova_m", "m", "m"}).tra(modi, no),
        Opzione("--km", "", "KM", {"prova_km", "km", "km"}).in_chilometri(0, 1100, no),
        Opzione("", "-C", "C", {"prova_c", "c", "c"}).classe(+verifica),
        Opzione("--log", "", "FILE", {"prova_f", "f", "f"}).file(),
        Opzione("--pct", "", "PCT", {"prova_p", "p", "p"}).tra_numeri(0, 100, no),
        Opzione("--ref", "", "REF", {"prova_r", "r", "r"}).file().vagliata(+riferimento),
    };
    struct Caso {
        std::vector<std::string> argomenti;
        const char* errore;  // nullptr: accepted
    };
    const Caso casi[] = {
        {{"--n", "1", "--n=9"}, nullptr},
        {{"--n", "0"}, "--n refuses 0"},
        {{"--n", "10"}, "--n refuses 10"},
        {{"--n", "3x"}, "--n refuses 3x"},
        {{"--n="}, "--n refuses "},
        {{"--n", "99999999999999999999"}, "--n refuses 99999999999999999999"},
        {{"--modo", "veloce"}, nullptr},
        {{"--modo", "Veloce"}, "--modo refuses Veloce"},
        {{"--km", "0", "--km", "1100", "--km", "12.5"}, nullptr},
        {{"--km", "1100.1"}, "--km refuses 1100.1"},
        {{"--km", "-1"}, "--km refuses -1"},
        {{"--km", "nan"}, "--km refuses nan"},
        {{"-Cbuona", "-C", "no-buona"}, nullptr},
        {{"-Cmala"}, "no class mala"},
        {{"--log", "-"}, nullptr},
        {{"--log="}, "--log does not take \"\""},
        {{"--pct", "0", "--pct", "100", "--pct", "2.5"}, nullptr},
        {{"--pct", "100.5"}, "--pct refuses 100.5"},
        {{"--pct", "5%"}, "--pct refuses 5%"},
        {{"--pct", "inf"}, "--pct refuses inf"},
        // A further check runs on what the kind takes, and only on that.
        {{"--ref", "a.json#b"}, nullptr},
        {{"--ref", "a.json#"}, "no entry in a.json#"},
        {{"--ref="}, "--ref does not take \"\""},
        // The first fault is the one told.
        {{"--modo", "x", "--n", "0"}, "--modo refuses x"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti.front() + " " + (c.argomenti.size() > 1 ? c.argomenti[1] : ""));
        try {
            const cli::Argomenti r = cli::analizza_argomenti("prova", tipizzate, c.argomenti, 0);
            EXPECT_EQ(c.errore, nullptr);
        } catch (const cli::ErroreUso& e) {
            ASSERT_NE(c.errore, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()), c.errore);
        }
    }
    const cli::Argomenti r = cli::analizza_argomenti(
        "prova", tipizzate, {"--n", "4", "--modo", "veloce", "--km", "12.5", "--pct", "2.5"}, 0);
    EXPECT_EQ(r.intero(tipizzate[0]), 4);
    EXPECT_EQ(r.scelta(tipizzate[1]), 1u);
    EXPECT_EQ(r.metri(tipizzate[2]), 12500.0);
    EXPECT_EQ(r.numero(tipizzate[5]), 2.5);
    EXPECT_FALSE(r.ha(tipizzate[3]));
}

// The language and --json are learnt from every word, even after a fault,
// so that the fault is told in the language and the form asked for.
TEST(Argomenti, LanguageAndJsonAreReadPastTheFirstFault) {
    cli::Riga riga;
    EXPECT_THROW(analizza_riga({"--bad", "-l", "it", "--json"}, riga), cli::ErroreUso);
    EXPECT_EQ(riga.lingua, "it");
    EXPECT_TRUE(riga.json);
    cli::Riga sbagliata;
    EXPECT_THROW(analizza_riga({"--lang", "it", "--lang", "fr"}, sbagliata), cli::ErroreUso);
    EXPECT_EQ(sbagliata.lingua, "it");  // a refused value leaves the last valid one
}

TEST(Argomenti, HelpOfEveryCommandListsEveryOptionOfItsTable) {
    for (const cli::Comando* c : cli::comandi()) {
        std::ostringstream out, err;
        ASSERT_EQ(cli::esegui({std::string(c->nome), "--help"}, out, err), cli::esito_pulito) << c->nome;
        EXPECT_EQ(out.str(), cli::aiuto_di(*c, Lingua::en));
        EXPECT_EQ(out.str().rfind("Usage: compattatore-cli " + std::string(c->nome), 0), 0u) << out.str();
        // The usage lines name every option, within 80 columns, in both languages.
        for (const Lingua l : {Lingua::en, Lingua::it}) {
            const std::string uso = cli::sinossi(*c, l);
            for (const Opzione* o : cli::opzioni_di(*c)) {
                EXPECT_NE(out.str().find("  " + std::string(o->chiave())), std::string::npos) << c->nome << " " << o->nome;
                const std::string chiave(o->chiave());
                EXPECT_TRUE(uso.find("[" + chiave) != std::string::npos || uso.find(" " + chiave + " ") != std::string::npos)
                    << uso << chiave;
            }
            std::size_t inizio = 0;
            for (std::size_t fine = uso.find('\n'); fine != std::string::npos; fine = uso.find('\n', inizio = fine + 1)) {
                EXPECT_LE(fine - inizio, 80u) << uso;
            }
        }
        std::ostringstream generale, e2;
        cli::esegui({"--help"}, generale, e2);
        EXPECT_NE(generale.str().find("  " + std::string(c->forma) + " "), std::string::npos) << c->nome;
    }
}

// The report group means the same in every command that prints a compile's
// report: the same values taken, the same refusals, each before any input is
// read (the inputs here do not exist).
TEST(Argomenti, ReportOptionsMeanTheSameInEveryCommandThatPrintsAReport) {
    struct Caso {
        std::vector<std::string> opzioni;
        const char* errore;  // the usage error; nullptr: taken, so the missing input is told
    };
    const Caso casi[] = {
        {{"--color", "never", "-w", "--max-errors", "3", "--input-encoding", "utf-8", "-Werror", "--sarif", "s.sarif"},
         nullptr},
        {{"--color=spesso"}, "--color takes auto, always or never, not \"spesso\""},
        {{"--max-errors", "0"}, "--max-errors takes a whole number from 1, not \"0\""},
        {{"--input-encoding", "latin1"}, "unknown input encoding \"latin1\" (utf-8 or windows-1252)"},
        {{"-Wno-nope"}, "unknown warning class \"nope\""},
        {{"-W", "all", "-Wno-all"}, nullptr},
        {{"--lang", "fr"}, "--lang takes it or en, not 'fr'"},
    };
    std::size_t con_rapporto = 0;
    for (const cli::Comando* c : cli::comandi()) {
        if (c->gruppo.data() != cli::opzioni_rapporto) continue;
        ++con_rapporto;
        bool uscita = false;
        for (const Opzione& o : c->opzioni) uscita = uscita || o.breve == "-o";
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(c->nome) + " " + k.opzioni.front());
            // A pack is one folder; the other commands take a pair of descriptions.
            const bool pacco = c->posizionali == cli::Posizionali::cartella;
            const std::string manca = pacco ? "manca_pacco" : "manca_linea.txt";
            std::vector<std::string> a{std::string(c->nome), manca};
            if (!pacco) a.emplace_back("manca_1-.txt");
            if (uscita) a.insert(a.end(), {"-o", "fuori.svg"});
            a.insert(a.end(), k.opzioni.begin(), k.opzioni.end());
            std::ostringstream out, err;
            EXPECT_EQ(cli::esegui(a, out, err), cli::esito_uso);
            if (k.errore != nullptr) {
                EXPECT_EQ(err.str(), "compattatore-cli: " + std::string(k.errore) + "\nTry 'compattatore-cli " +
                                         std::string(c->nome) + " --help'.\n");
            } else {
                EXPECT_NE(err.str().find(manca), std::string::npos) << err.str();
                EXPECT_EQ(err.str().find("Try '"), std::string::npos) << err.str();
            }
        }
    }
    EXPECT_EQ(con_rapporto, 5u);  // compile, check, build, plot, view
}

TEST(Argomenti, ReportAsJsonAndDrawingOnStandardOutputAreRefused) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::esegui({"plot", "a_linea.txt", "a_1-.txt", "-o", "-", "--json"}, out, err), cli::esito_uso);
    EXPECT_NE(out.str().find("\"kind\":\"usage\""), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("--json and -o - would both write to standard output"), std::string::npos) << err.str();
}

TEST(Argomenti, UsageErrorPointsToTheCommandsHelp) {
    struct Caso {
        std::vector<std::string> argomenti;
        const char* err;
    };
    const Caso casi[] = {
        {{"plot", "--bad"}, "compattatore-cli: unknown option --bad\nTry 'compattatore-cli plot --help'.\n"},
        {{"inspect"}, "compattatore-cli: inspect needs at least one FILE\nTry 'compattatore-cli inspect --help'.\n"},
        {{"check", "-o", "x", "a", "b"}, "compattatore-cli: unknown option -o\nTry 'compattatore-cli check --help'.\n"},
        {{"compila"}, "compattatore-cli: unknown command compila\nTry 'compattatore-cli --help'.\n"},
    };
    for (const Caso& c : casi) {
        std::ostringstream out, err;
        EXPECT_EQ(cli::esegui(c.argomenti, out, err), cli::esito_uso);
        EXPECT_EQ(err.str(), c.err);
        EXPECT_EQ(out.str(), "");
    }
}

// -W all names every warning class at once: after -w it switches them all
// back on, -Wno-all switches them all off, a class after it on again.
TEST(Argomenti, WAllNamesEveryWarningClass) {
    prova::CartellaTemporanea dir;
    const std::string linea = (dir / "R_linea.txt").string(), treno = (dir / "R_5-.txt").string();
    prova::scrivi_tutto(linea, "[generale]\r\nlunghezza percorso, 10000\r\n[fine]\r\n");
    // No station (no-station), and a slowdown with no warning board (braking).
    prova::scrivi_tutto(treno, "[generale]\r\nvelocita, 0, 100\r\n[rallentamenti]\r\nrallentamento, 1450, 30, 200, 0, 0, 0\r\n"
                               "[fine]\r\n");
    const struct {
        std::vector<std::string> opzioni;
        std::vector<std::string> classi;
    } casi[] = {
        {{}, {"warning no-station:", "warning braking:"}},
        {{"-Wno-all"}, {}},
        {{"-w", "-W", "all"}, {"warning no-station:", "warning braking:"}},
        {{"-Wno-all", "-Wbraking"}, {"warning braking:"}},
    };
    for (const auto& c : casi) {
        std::vector<std::string> a{"check", linea, treno};
        a.insert(a.end(), c.opzioni.begin(), c.opzioni.end());
        SCOPED_TRACE(a.size() > 3 ? a[3] : "none");
        std::ostringstream out, err;
        EXPECT_EQ(cli::esegui(a, out, err), cli::esito_pulito) << err.str();
        std::vector<std::string> trovate;
        for (const char* k : {"warning no-station:", "warning braking:"}) {
            if (err.str().find(k) != std::string::npos) trovate.emplace_back(k);
        }
        EXPECT_EQ(trovate, c.classi) << err.str();
    }
}

}  // namespace
}  // namespace compattatore
