// The search for further refusals against its definition: the texts read
// again and again, each time with the lines of every refusal found so far
// emptied. The search gives up refused entries inside one reading instead;
// it must find the same refusals in the same order, and the stop after
// massimo_errori at the same one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/corpora_fuzz.hpp"
#include "model/classe.hpp"
#include "output/compila.hpp"
#include "readers/messaggi.hpp"
#include "verifica/campo.hpp"
#include "verifica/coppia.hpp"

#ifndef COMPATTATORE_SORGENTI
#define COMPATTATORE_SORGENTI "."
#endif

namespace compattatore::verifica {
namespace {

struct Rifiuto {
    Stato stato;
    Sorgente sorgente;
    std::int32_t riga;
    std::int32_t colonna;
    std::string testo;
    bool operator==(const Rifiuto&) const = default;
};

void PrintTo(const Rifiuto& r, std::ostream* os) { *os << r.riga << ":" << r.colonna << " " << r.testo; }

Rifiuto rifiuto(const Diagnostica& d) { return {d.stato, d.sorgente, d.riga, d.colonna, d.messaggio.en()}; }

// A text as lines, each with its line end.
std::vector<std::string> righe(const std::string& t) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t f = t.find_first_of("\r\n", i);
        if (f == std::string::npos) f = t.size();
        else f += t.compare(f, 2, "\r\n") == 0 ? 2 : 1;
        r.push_back(t.substr(i, f - i));
        i = f;
    }
    return r;
}

void svuota(std::vector<std::string>& testo, std::int32_t riga) {
    if (riga < 1 || riga > static_cast<std::int32_t>(testo.size())) return;
    std::string& r = testo[static_cast<std::size_t>(riga - 1)];
    r.erase(0, r.find_first_of("\r\n") == std::string::npos ? r.size() : r.find_first_of("\r\n"));
}

std::string unisci(const std::vector<std::string>& testo) {
    std::string r;
    for (const std::string& x : testo) r += x;
    return r;
}

bool si_toglie(const Diagnostica& d) {
    if (d.riga <= 0 || d.sorgente == Sorgente::rifinitura) return false;
    return d.stato != Stato::lunghezza_fuori_limiti && d.stato != Stato::linea_assente &&
           d.stato != Stato::generale_assente && d.stato != classe::treno_senza_generale;
}

// A refusal that says the stations run backwards: after the first, the
// later stations' are emptied without being reported.
bool all_indietro(const Diagnostica& d) {
    for (const Messaggio& m : d.note) {
        if (m.modello() == &messaggi::lettura_stazioni_all_indietro) return true;
    }
    return false;
}

// The search by its definition: one reading of the texts a round, each
// refusal named as the check names it (a missing value, from its line).
std::vector<Rifiuto> per_riletture(const Coppia& c, bool& omessi) {
    const Righe righe_linea(c.linea), righe_treno(c.treno);
    const auto rifiuto_nominato = [&](Diagnostica d) {
        nomina_mancante(d, d.sorgente == Sorgente::linea ? righe_linea : righe_treno);
        return rifiuto(d);
    };
    Scenario primo;
    primo.nome_percorso = c.identita.nome_percorso;
    primo.numero_treno = c.identita.numero_treno;
    compila(primo, c.scrivi_linea, Descrizioni{c.linea, c.treno});
    std::vector<Rifiuto> noti, trovati, ultimi;
    std::vector<Diagnostica> da_togliere;
    bool indietro = false;
    for (const Diagnostica& d : primo.diagnostiche) {
        noti.push_back(rifiuto_nominato(d));
        if (!d.avviso()) da_togliere.push_back(d);
        indietro = indietro || all_indietro(d);
    }
    auto errori = static_cast<std::int32_t>(da_togliere.size());
    std::vector<std::string> testi[2] = {righe(std::string(c.linea)), righe(std::string(c.treno))};
    omessi = false;
    while (true) {
        for (const Diagnostica& d : da_togliere) {
            if (!si_toglie(d)) return trovati;
            svuota(testi[d.sorgente == Sorgente::linea ? 0 : 1], d.riga);
        }
        da_togliere.clear();
        const std::string linea = unisci(testi[0]), treno = unisci(testi[1]);
        Scenario s;
        s.nome_percorso = c.identita.nome_percorso;
        s.numero_treno = c.identita.numero_treno;
        compila(s, c.scrivi_linea, Descrizioni{linea, treno});
        for (const Diagnostica& d : s.diagnostiche) {
            const Rifiuto r = rifiuto_nominato(d);
            if (d.avviso() || std::find(noti.begin(), noti.end(), r) != noti.end()) continue;
            if (indietro && all_indietro(d)) {
                da_togliere.push_back(d);
                continue;
            }
            if (errori >= c.massimo_errori) {
                omessi = true;
                return trovati;
            }
            trovati.push_back(r);
            noti.push_back(r);
            da_togliere.push_back(d);
            indietro = indietro || all_indietro(d);
            ++errori;
        }
        if (da_togliere.empty()) return trovati;
    }
}

std::string stazione(const std::string& posizione, const std::string& nome = "S") {
    return "stazione, " + posizione + ", 4, 400, 0, 0, 0, 1,1,0, 2,1,1, 0, 7,33,0, " + nome + "\r\n";
}

const std::string linea_pulita = "[generale]\r\nlunghezza percorso, 20000\r\n[fine]\r\n";

TEST(RipresaRifiuti, GliStessiRifiutiDelleRiletture) {
    struct Caso {
        const char* nome;
        std::string linea;
        std::string corpo;  // of the train text, after its general section
    };
    const std::string lungo(40000, 'N');  // more than an entry can hold
    const Caso casi[] = {
        {"malformed positions", linea_pulita, stazione("x1") + stazione("2000") + stazione("x2") + stazione("x3")},
        {"not multiples of 50", linea_pulita, stazione("1010") + stazione("3000") + stazione("5010") + stazione("7010")},
        {"too close, each to the one kept", linea_pulita,
         stazione("x0") + stazione("2000") + stazione("2100") + stazione("2200") + stazione("6000") + stazione("6050")},
        {"a slowdown refused after writing its cells, then the same slowdown without the cells it lacked",
         linea_pulita,
         stazione("x0") + "segnale, 3750, 1, 1, 2, 0, 0, 0, 0,0,0, 0\r\nrallentamento, 5000, 60, 500, 1, 1, 0\r\n"
         "rallentamento, 5000, 60, 500, 1, 0, 0\r\n" + stazione("x1") + stazione("x2")},
        {"refusals that do not end the reading (a long name, a name from the next line)", linea_pulita,
         stazione("x1") + stazione("2000", lungo) + "stazione, 3000, 4, 400, 0, 0, 0, 1,1,0, 2,1,1, 0, 7,33,0\r\nS\r\n" +
             stazione("x2") + stazione("6000") + stazione("x3")},
        {"an entry over two lines", linea_pulita,
         stazione("x1") + "stazione, 2000, 4, 400, 0, 0, 0,\r\n1,1,x,2,1,1, 0, 7,33,0, S\r\n" + stazione("x2")},
        {"two entries on one line", linea_pulita,
         stazione("x0") + "stazione, x1, 4, 400, 0, 0, 0, 1,1,0, 2,1,1, 0, 7,33,0, S, " + stazione("x2") +
             stazione("x3") + stazione("x4")},
        {"the second entry of a line refused", linea_pulita,
         stazione("x0") + "stazione, 2000, 4, 400, 0, 0, 0, 1,1,0, 2,1,1, 0, 7,33,0, S, " + stazione("x2") +
             stazione("x3") + stazione("x4")},
        {"beyond the track", linea_pulita, stazione("50000") + stazione("x1") + stazione("60000") + stazione("x2")},
        {"beyond the track, a signal and a slowdown too", linea_pulita,
         stazione("50000") + "segnale, 90000, 1, 1, 2, 0, 0, 0, 0,0,0, 0\r\n" + stazione("2000") +
             "rallentamento, 19000, 60, 5000, 1, 1, 0\r\n" + stazione("60000") + stazione("x2")},
        {"beyond the track before a completion that refuses", linea_pulita,
         stazione("x0") + "velocita, 1000, 5000\r\n" + stazione("50000") + stazione("60000") + "velocita, 3000, 90\r\n" +
             stazione("x1")},
        {"comments in front", linea_pulita, "- nota, " + stazione("x1") + "-, -, " + stazione("x2") + stazione("x3")},
        {"a profile that does not fit its byte", linea_pulita,
         "velocita, 1000, 2000\r\nvelocita, 2000, 90\r\n" + stazione("x1") + "velocita, 3000, 5000\r\n" + stazione("x2")},
        {"refusals in both texts",
         "[generale]\r\nlunghezza percorso, 10000\r\n[fine]\r\ncartello_indicatore, 500, (A)\r\n"
         "cartello_indicatore, 510, (B)\r\ncartello_indicatore, 2000, (C)\r\ncartello_indicatore, 2010, (D)\r\n[fine]\r\n",
         stazione("x1") + stazione("x2")},
    };
    for (const Caso& x : casi) {
        for (const std::int32_t massimo : {1000, 3}) {
            SCOPED_TRACE(std::string(x.nome) + ", at most " + std::to_string(massimo));
            Coppia c;
            c.identita = {"R", "5"};
            c.linea = x.linea;
            const std::string treno = "[generale]\r\nvelocita, 0, 100\r\n[stazioni]\r\n" + x.corpo + "[fine]\r\n";
            c.treno = treno;
            c.massimo_errori = massimo;
            bool omessi = false;
            const std::vector<Rifiuto> attesi = per_riletture(c, omessi);
            EXPECT_GE(attesi.size(), 2u) << "the case finds too little to compare";
            const Verifica v = verifica(c);
            std::vector<Rifiuto> ottenuti;
            for (const Diagnostica& d : v.altri_rifiuti) ottenuti.push_back(rifiuto(d));
            EXPECT_EQ(ottenuti, attesi);
            EXPECT_EQ(v.altri_omessi, omessi);
        }
    }
}

// A return service written over the forward line: one refusal, status 22,
// whose note says the stations run backwards and names `reverse`; the
// stations after it are not refused again, other refusals still are.
TEST(RipresaRifiuti, StazioniAllIndietroUnSoloRifiuto) {
    struct Caso {
        const char* nome;
        std::string corpo;
        std::size_t altri;   // further refusals reported
        bool nota;           // the first refusal says the stations run backwards
    };
    const Caso casi[] = {
        {"four stations backwards", stazione("15000") + stazione("12000") + stazione("9000") + stazione("6000"), 0,
         true},
        {"backwards, then a station off the grid",
         stazione("15000") + stazione("12000") + stazione("9000") + stazione("6010"), 1, true},
        {"forward but too close", stazione("3000") + stazione("3100") + stazione("9000"), 0, false},
    };
    for (const Caso& x : casi) {
        SCOPED_TRACE(x.nome);
        Coppia c;
        c.identita = {"R", "5"};
        c.linea = linea_pulita;
        const std::string treno = "[generale]\r\nvelocita, 0, 100\r\n[stazioni]\r\n" + x.corpo + "[fine]\r\n";
        c.treno = treno;
        c.massimo_errori = 20;
        const Verifica v = verifica(c);
        EXPECT_EQ(v.scenario.codice_errore, Stato::stazioni_troppo_vicine);
        ASSERT_FALSE(v.scenario.diagnostiche.empty());
        const Diagnostica& primo = v.scenario.diagnostiche.front();
        EXPECT_EQ(primo.stato, Stato::stazioni_troppo_vicine);
        EXPECT_EQ(all_indietro(primo), x.nota);
        if (x.nota) {
            EXPECT_NE(primo.note.front().en().find("compattatore-cli reverse"), std::string::npos);
        }
        EXPECT_EQ(v.altri_rifiuti.size(), x.altri);
        for (const Diagnostica& d : v.altri_rifiuti) EXPECT_NE(d.stato, Stato::stazioni_troppo_vicine);
    }
}

// The same on every input of the fuzz corpora (line text, 0x00, train text,
// 0x00, options), with no bound and with the tool's default one.
TEST(RipresaRifiuti, GliStessiRifiutiSuiCorporaDiFuzz) {
    int provati = 0, con_altri = 0;
    prova::per_ogni_ingresso_fuzz([&](const prova::IngressoFuzz& x) {
        for (const std::int32_t massimo : {1000000, 20}) {
            Coppia c;
            c.identita = {"R", "5"};
            c.linea = x.linea;
            c.treno = x.treno;
            c.massimo_errori = massimo;
            bool omessi = false;
            const std::vector<Rifiuto> attesi = per_riletture(c, omessi);
            const Verifica v = verifica(c);
            std::vector<Rifiuto> ottenuti;
            for (const Diagnostica& d : v.altri_rifiuti) ottenuti.push_back(rifiuto(d));
            EXPECT_EQ(ottenuti, attesi) << x.file;
            EXPECT_EQ(v.altri_omessi, omessi) << x.file;
            ++provati;
            if (!attesi.empty()) ++con_altri;
        }
    });
    std::printf("fuzz corpora: %d searches compared, %d with further refusals\n", provati, con_altri);
}

// Each refused station is found in the same reading, whether it stops the
// reading or lies beyond the track: the search reads the texts a fixed
// number of times, not once a refusal.
TEST(RipresaRifiuti, UnaLetturaPerTuttiIRifiutiDelTreno) {
    for (const int n : {2, 50, 400})
    for (const bool oltre : {false, true}) {
        SCOPED_TRACE(std::to_string(n) + (oltre ? " beyond the track" : " malformed"));
        std::string corpo;
        for (int i = 0; i < n; ++i) corpo += stazione(oltre ? std::to_string(30000 + 1000 * i) : "x" + std::to_string(i));
        Coppia c;
        c.identita = {"R", "5"};
        c.linea = linea_pulita;
        const std::string treno = "[generale]\r\nvelocita, 0, 100\r\n[stazioni]\r\n" + corpo + "[fine]\r\n";
        c.treno = treno;
        c.massimo_errori = 1000000;
        const Verifica v = verifica(c);
        EXPECT_EQ(v.altri_rifiuti.size(), static_cast<std::size_t>(n - 1));
        EXPECT_FALSE(v.altri_omessi);
        EXPECT_LE(v.riletture, 2);
    }
}

}  // namespace
}  // namespace compattatore::verifica
