// The run's checks in the shared step: each case of a timetable that cannot
// be kept, or a warning board too close to brake, is warned at its field,
// and the case just short of it is not.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/materiale.hpp"
#include "rotabili/rotabili.hpp"
#include "model/classe.hpp"
#include "verifica/coppia.hpp"

namespace compattatore::verifica {
namespace {

// A flat 20 km line at 100 km/h, and a train of the default rolling stock
// (five coaches) that stops at ALFA (2000 m), BETA (8000 m) and GAMMA
// (15000 m); line 1 "[generale]", 2 the cars, 3 the braked mass, 4 the
// clock, 5 and 6 the profiles, 7 to 9 the stations, then what a case adds.
const std::string linea = "[generale]\r\nlunghezza percorso, 20000\r\n[curve]\r\n[fine]\r\n";

struct Treno {
    int massa_frenata = 100;
    int orologio = 8 * 3600;
    int alfa = 8 * 3600 + 60;
    int beta = 8 * 3600 + 600;
    int gamma = 8 * 3600 + 1200;
    std::string in_piu;
    std::string tra_alfa_e_beta;  // entries between ALFA and BETA (BETA and GAMMA then come later)
};

std::string hms(int s) {
    s = ((s % 86400) + 86400) % 86400;
    return std::to_string(s / 3600) + "," + std::to_string(s / 60 % 60) + "," + std::to_string(s % 60);
}

std::string stazione(int p, int orario, const char* nome) {
    return "stazione, " + std::to_string(p) + ", 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + hms(orario) + ", " + nome +
           "\r\n";
}

std::string testo(const Treno& t) {
    return "[generale]\r\nnumero vetture, 5\r\npercentuale massa frenata, " + std::to_string(t.massa_frenata) + "\r\norologio, " +
           hms(t.orologio) + "\r\naderenza, 0, 100\r\nvelocita, 0, 100\r\n" + stazione(2000, t.alfa, "ALFA") +
           t.tra_alfa_e_beta + stazione(8000, t.beta, "BETA") + stazione(15000, t.gamma, "GAMMA") + t.in_piu + "[fine]\r\n";
}

// The pair of `treno` with the fixture's line, checked with no recovery
// margin: a leg at its minimum is kept in silence (the margin's own cases
// set one).
Coppia coppia(const std::string& treno, double margine = 0) {
    Coppia c;
    c.identita = {"R", "1"};
    c.linea = linea;
    c.treno = treno;
    c.scrivi_linea = 1;
    c.controlli_corsa.margine = margine;
    return c;
}

Verifica verificato(const std::string& treno, double margine = 0) { return verifica(coppia(treno, margine)); }

bool della_corsa(Stato s) {
    return s == classe::avviso_orario || s == classe::avviso_frenatura || s == classe::avviso_margine ||
           s == classe::avviso_tabella;
}

std::vector<Diagnostica> della_corsa(const Verifica& v) {
    std::vector<Diagnostica> r;
    for (const Diagnostica& d : v.avvisi) {
        if (della_corsa(d.stato)) r.push_back(d);
    }
    return r;
}

// The fastest run's legs on the fixture: running time and dwell of each.
std::vector<corsa::Tappa> tappe_minime() {
    const Verifica v = verificato(testo({}));
    const corsa::CorsaScenario cs = corsa::percorso_da_scenario(v.scenario);
    const corsa::Treno t = corsa::componi(*corsa::preset_di(corsa::preset_normale), cs.composizione);
    return corsa::corsa_piu_veloce(t, cs.percorso).tappe;
}

// The 1-based column of the field `pezzo` (after a ", ") on line `riga` of `t`.
int colonna_di(const std::string& t, int riga, const std::string& pezzo) {
    std::size_t i = 0;
    for (int r = 1; r < riga; ++r) i = t.find("\r\n", i) + 2;
    return static_cast<int>(t.find(", " + pezzo, i) - i) + 3;
}

struct Atteso {
    Stato classe;
    int riga;
    std::string campo;                // the text the warning underlines
    std::vector<std::string> cifre;   // figures its message must give
};

struct Caso {
    const char* nome;
    Treno treno;
    std::optional<Atteso> atteso;
    double margine = 0;  // the recovery margin of the check, per cent
};

void prova(const Caso& c) {
    SCOPED_TRACE(c.nome);
    const std::string t = testo(c.treno);
    const Verifica v = verificato(t, c.margine);
    ASSERT_FALSE(v.rifiutata());
    for (const Diagnostica& d : v.avvisi) {
        const bool sotto_il_minimo = d.stato == classe::avviso_massa_frenata && c.treno.massa_frenata < 50;
        if (!della_corsa(d.stato) && !sotto_il_minimo)
            ADD_FAILURE() << "another warning: " << nome(d.stato) << " " << d.riga << ":" << d.colonna << " " << d.messaggio;
    }
    const std::vector<Diagnostica> k = della_corsa(v);
    if (!c.atteso) {
        for (const Diagnostica& d : k) ADD_FAILURE() << nome(d.stato) << " " << d.riga << ":" << d.colonna << " " << d.messaggio;
        return;
    }
    ASSERT_EQ(k.size(), 1u) << (k.empty() ? std::string() : k[1 % k.size()].messaggio.en());
    const Diagnostica& d = k[0];
    const Atteso& a = *c.atteso;
    EXPECT_EQ(d.stato, a.classe);
    EXPECT_EQ(d.sorgente, Sorgente::treno);
    EXPECT_EQ(d.riga, a.riga);
    const int col = colonna_di(t, a.riga, a.campo);
    EXPECT_EQ(d.colonna, col);
    EXPECT_EQ(d.colonna_fine, col + static_cast<int>(a.campo.size()));
    const std::string m = d.messaggio.en();
    for (const std::string& x : a.cifre) EXPECT_NE(m.find(x), std::string::npos) << x << " not in: " << m;
}

TEST(ControlliCorsa, LOrarioDelleTappe) {
    const std::vector<corsa::Tappa> tt = tappe_minime();
    ASSERT_EQ(tt.size(), 2u);
    const int alfa = Treno{}.alfa;
    // BETA's departure: the leg's running time plus BETA's dwell, rounded up to whole seconds.
    const int beta = static_cast<int>(std::ceil(tt[0].marcia_s + tt[0].sosta_s));
    // GAMMA's arrival after BETA's departure: its running time alone.
    const int gamma = static_cast<int>(std::ceil(tt[1].marcia_s));
    const auto con = [](int a, int b, int g, int orologio) {
        Treno t;
        t.alfa = a;
        t.beta = b;
        t.gamma = g;
        t.orologio = orologio;
        return t;
    };
    const int ora = 8 * 3600;
    const std::string marcia = corsa::numero_testo(tt[0].marcia_s, 1);
    const Caso casi[] = {
        {"a leg at its minimum plus the dwell, rounded up", con(alfa, alfa + beta, alfa + beta + gamma + 60, ora), {}},
        {"a leg a second shorter", con(alfa, alfa + beta - 1, alfa + beta + gamma + 60, ora),
         Atteso{classe::avviso_orario, 8, hms(alfa + beta - 1),
                {"station BETA at 8000 m", "from ALFA (6000 m)", "scheduled " + std::to_string(beta - 1) + " s",
                 "(" + marcia + " s running and a 30 s dwell)"}}},
        {"the last leg at its running time, rounded up", con(alfa, alfa + 600, alfa + 600 + gamma, ora), {}},
        {"the last leg a second shorter: an arrival, no dwell", con(alfa, alfa + 600, alfa + 600 + gamma - 1, ora),
         Atteso{classe::avviso_orario, 9, hms(alfa + 600 + gamma - 1),
                {"station GAMMA at 15000 m", "from BETA (7000 m)", "minimum running time of"}}},
        {"a leg no longer than the dwell", con(alfa, alfa + 20, alfa + 1200, ora),
         Atteso{classe::avviso_orario, 8, hms(alfa + 20), {"is scheduled 20 s, no more than the 30 s dwell"}}},
        {"the clock at the first station's time", con(alfa, alfa + 600, alfa + 1200, alfa), {}},
        {"the clock a second after it", con(alfa, alfa + 600, alfa + 1200, alfa + 1),
         Atteso{classe::avviso_orario, 4, hms(alfa + 1),
                {"the starting clock 08:01:01", "ALFA at 2000 m, 08:01:00", "starts 1 s late"}}},
        {"the clock the evening before a start after midnight", con(300, 900, 1500, 86400 - 600), {}},
    };
    for (const Caso& c : casi) prova(c);
}

// BETA's time (08:10:00) written otherwise: a time that goes back is warned
// as such, an hour of 24 or more at its field; neither becomes a leg too
// short or a negative one.
TEST(ControlliCorsa, IlTempoCheTornaIndietroELOraOltreIlGiorno) {
    struct CasoOra {
        const char* nome;
        const char* ora;             // BETA's hour, minute and second as written
        std::vector<std::string> attesi;  // one run warning, with these in it
    };
    const CasoOra casi[] = {
        {"five minutes before ALFA's", "7,56,0",
         {"station BETA at 8000 m: its time 07:56:00 is 300 s before the time of ALFA, 08:01:00: the time goes back"}},
        {"a day later", "32,10,0", {"station BETA at 8000 m: the hour 32 is 24 or more, so the time is read as 08:10:00"}},
    };
    for (const CasoOra& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string t = testo({});
        const std::size_t p = t.find("8,10,0");
        ASSERT_NE(p, std::string::npos);
        t.replace(p, 6, c.ora);
        const std::vector<Diagnostica> k = della_corsa(verificato(t));
        ASSERT_EQ(k.size(), c.attesi.size());
        for (std::size_t i = 0; i < k.size(); ++i) {
            EXPECT_NE(k[i].messaggio.en().find(c.attesi[i]), std::string::npos) << k[i].messaggio.en();
            EXPECT_EQ(k[i].riga, 8);
        }
    }
}

TEST(ControlliCorsa, IlCartelloDiAvvisoDeiRallentamenti) {
    const auto con = [](int massa, const std::string& in_piu) {
        Treno t;
        t.massa_frenata = massa;
        t.in_piu = in_piu;
        return t;
    };
    // From 100 to 30 km/h on the level the train needs 1218 m at 37 % braked mass (the
    // conversion model, after a 5.02 s build-up), less than 1200 m at 38 %.
    const std::string a_11000 = "rallentamento, 11000, 30, 500, 0, 0, 0\r\n";
    const Caso casi[] = {
        {"a board that leaves the braking distance", con(38, a_11000), {}},
        {"a board too close by 18 m", con(37, a_11000),
         Atteso{classe::avviso_frenatura, 10, "30",
                {"slowdown at 11000 m to 30 km/h", "warning board at 9800 m stands 1200 m before it",
                 "needs 1218 m to brake from 100.0 km/h", "37 % braked mass", "loco-coaches"}}},
        {"a board 100 m after a stop: the train is still accelerating", con(30, "rallentamento, 9400, 30, 500, 0, 0, 0\r\n"),
         {}},
        {"a lower limit in force at the board", con(30, "velocita, 9500, 40\r\nvelocita, 11600, 100\r\n" + a_11000), {}},
        {"a lower limit after the board, to brake for anyway",
         con(30, "velocita, 10500, 40\r\nvelocita, 11000, 100\r\n" + a_11000), {}},
        {"a slowdown the train does not run through", con(30, "rallentamento, 17000, 30, 500, 0, 0, 0\r\n"), {}},
        // The run does not check it; the checks on meaning warn that it has no board.
        {"a slowdown with no board", con(30, "rallentamento, 1500, 30, 200, 0, 0, 0\r\n"),
         Atteso{classe::avviso_frenatura, 10, "1500", {"the slowdown at 1500 m has no warning board", "past 1500 m"}}},
    };
    for (const Caso& c : casi) prova(c);
}

// The descents of the issue: a train at the speed the line allows meets a
// slowdown's board on a descent that runs from 8000 m to 20000 m (the board
// at 14800 m, the slowdown at 16000 m). Stations at 1000 m and 28000 m.
struct Discesa {
    const char* nome;
    std::string_view materiale;
    int massa_frenata, limite, rallentamento, pendenza;
    bool frenatura;  // draws `braking`
    std::vector<std::string> cifre;
};

std::string linea_in_discesa(int pendenza) {
    return "[generale]\r\nlunghezza percorso, 30000\r\n[curve]\r\n[pendenze]\r\npendenza, 0, 0\r\npendenza, 8000, " +
           std::to_string(pendenza) + "\r\npendenza, 20000, 0\r\n[fine]\r\n";
}

std::string treno_in_discesa(const Discesa& d) {
    return "[generale]\r\nnumero vetture, 5\r\npercentuale massa frenata, " + std::to_string(d.massa_frenata) +
           "\r\norologio, 8,0,0\r\naderenza, 0, 100\r\nvelocita, 0, " + std::to_string(d.limite) + "\r\n" +
           stazione(1000, 8 * 3600 + 60, "ALFA") + stazione(28000, 10 * 3600, "OMEGA") + "rallentamento, 16000, " +
           std::to_string(d.rallentamento) + ", 500, 0, 0, 0\r\n[fine]\r\n";
}

TEST(ControlliCorsa, IlCartelloInDiscesa) {
    const Discesa casi[] = {
        {"loco-coaches at 100 %, 140 to 30 km/h on -25 per mille", "loco-coaches", 100, 140, 30, -25, true,
         {"slowdown at 16000 m to 30 km/h", "board at 14800 m stands 1200 m before it", "from 140.0 km/h",
          "100 % braked mass", "5.02 s brake build-up", "loco-coaches"}},
        {"the same on the level", "loco-coaches", 100, 140, 30, 0, false, {}},
        {"a freight at 40 %, 80 to 20 km/h on -18 per mille", "freight", 40, 80, 20, -18, true,
         {"from 80.0 km/h", "40 % braked mass", "freight"}},
        {"the same on the level", "freight", 40, 80, 20, 0, false, {}},
        {"a freight at 50 % on the level", "freight", 50, 80, 20, 0, false, {}},
    };
    for (const Discesa& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string treno = treno_in_discesa(c), linea_d = linea_in_discesa(c.pendenza);
        Coppia k = coppia(treno);  // the pair holds views of both texts
        k.linea = linea_d;
        k.materiale = corsa::preset_di(c.materiale);
        const Verifica v = verifica(k);
        ASSERT_FALSE(v.rifiutata());
        int frenature = 0, basse = 0;
        for (const Diagnostica& d : v.avvisi) {
            if (d.stato == classe::avviso_frenatura) {
                ++frenature;
                EXPECT_EQ(d.riga, 9);
                for (const std::string& x : c.cifre)
                    EXPECT_NE(d.messaggio.en().find(x), std::string::npos) << x << " not in: " << d.messaggio.en();
            } else if (d.stato == classe::avviso_massa_frenata) {
                ++basse;  // at the braked mass's value
                EXPECT_EQ(d.riga, 3);
                EXPECT_EQ(d.colonna, 28);
            } else {
                ADD_FAILURE() << "another warning: " << nome(d.stato) << " " << d.messaggio;
            }
        }
        EXPECT_EQ(frenature, c.frenatura ? 1 : 0);
        EXPECT_EQ(basse, c.massa_frenata < 50 ? 1 : 0);
    }
}

// The checks follow the rolling stock they are given, and -W's choice.
TEST(ControlliCorsa, IlMaterialeELaScelta) {
    Treno t;
    t.massa_frenata = 37;
    t.in_piu = "rallentamento, 11000, 30, 500, 0, 0, 0\r\n";
    const std::string treno = testo(t);
    Coppia c = coppia(treno);
    EXPECT_EQ(della_corsa(verifica(c)).size(), 1u);
    corsa::Materiale forte = *corsa::preset_di(corsa::preset_normale);
    forte.decelerazione_ms2 = 0.9;
    c.materiale = &forte;
    EXPECT_TRUE(della_corsa(verifica(c)).empty());
    c.materiale = nullptr;
    c.controlli_corsa.frenatura = false;
    EXPECT_TRUE(della_corsa(verifica(c)).empty());
    // No checks on meaning, no run.
    c.controlli_corsa.frenatura = true;
    c.controlli = false;
    EXPECT_TRUE(della_corsa(verifica(c)).empty());
}

// A run that cannot be made names the rolling stock's figures that lie
// outside the range of stock in service: the likely cause, a wrong unit.
TEST(ControlliCorsa, UnaCorsaImpossibileNominaIlValoreFuoriMisura) {
    const std::string stock = "cars = 5\nbraked_mass_percent = 100\n[traction_unit]\nmass_t = 110000\n"
                              "max_speed_kmh = 140\nlength_m = 19\ntractive_effort_kmh_kn = [[0, 250], [140, 107]]\n"
                              "resistance_permille = { driving = 2.5, air = 6.0 }\n";
    const corsa::Materiale pesante = rotabili::materiale_da_testo("stock.toml", stock, "");
    const std::string treno = testo(Treno{});
    Coppia c = coppia(treno);
    c.materiale = &pesante;
    const std::vector<Diagnostica> k = della_corsa(verifica(c));
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NE(k[0].messaggio.en().find("cannot be computed"), std::string::npos) << k[0].messaggio.en();
    ASSERT_EQ(k[0].note.size(), 1u);
    EXPECT_EQ(k[0].note[0].en(), "stock.toml:4:10: warning: mass_t = 110000 lies outside 10 to 2560, the range of "
                                 "rolling stock in service; it looks like a value in kg");
}

// A refused pair has no run to check.
TEST(ControlliCorsa, UnaCoppiaRifiutataNonSiControlla) {
    Treno t;
    t.beta = t.alfa + 1;
    t.in_piu = "stazione, 8025, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,0,0, X\r\n";
    const Verifica v = verificato(testo(t));
    EXPECT_TRUE(v.rifiutata());
    EXPECT_TRUE(della_corsa(v).empty());
}

// A leg kept only by eating into its recovery margin (what run calls
// "tight") draws a warning of its own class at the later station's time; a
// leg under the minimum draws the timetable's alone.
TEST(ControlliCorsa, IlMargineDiRegolarita) {
    const std::vector<corsa::Tappa> tt = tappe_minime();
    ASSERT_EQ(tt.size(), 2u);
    const int alfa = Treno{}.alfa;
    // BETA's departure after ALFA's with a margin of m per cent on the running time, rounded up.
    const auto con_margine = [&](double m) {
        return static_cast<int>(std::ceil(tt[0].marcia_s * (1 + m / 100) + tt[0].sosta_s));
    };
    const auto con = [&](int b) {
        Treno t;
        t.beta = alfa + b;
        t.gamma = alfa + b + 1200;
        return t;
    };
    const int minimo = con_margine(0);
    const std::string cinque = con_margine(5) > minimo + 1 ? "" : "the fixture's margin is under 2 s";
    ASSERT_EQ(cinque, "");
    const auto stretta = [&](int b, const char* margine) {
        return Atteso{classe::avviso_margine, 8, hms(alfa + b),
                      {"station BETA at 8000 m", "the leg from ALFA (6000 m) is scheduled " + std::to_string(b) + " s",
                       "over its minimum of " + corsa::numero_testo(tt[0].marcia_s + tt[0].sosta_s, 1) + " s",
                       std::string("with a recovery margin of ") + margine + " %: it is tight",
                       "(rolling stock loco-coaches)"}};
    };
    const Caso casi[] = {
        {"just inside the margin", con(con_margine(5)), {}, 5},
        {"a second short of the margin", con(con_margine(5) - 1), stretta(con_margine(5) - 1, "5.0"), 5},
        {"at the minimum, rounded up: tight, not short", con(minimo), stretta(minimo, "5.0"), 5},
        {"a second under the minimum: the timetable's warning alone", con(minimo - 1),
         Atteso{classe::avviso_orario, 8, hms(alfa + minimo - 1), {"shorter than its minimum"}}, 5},
        {"inside 5 % but not 10 %", con(con_margine(5)), stretta(con_margine(5), "10.0"), 10},
        {"no margin asked", con(minimo), {}, 0},
    };
    for (const Caso& c : casi) prova(c);
    // An author turns the class off.
    const std::string t = testo(con(minimo));
    Coppia k = coppia(t, 5);
    k.controlli_corsa.margine_avviso = false;
    EXPECT_TRUE(della_corsa(verifica(k)).empty());
}

// One midnight rule in every check: a step back of 12 h or more is the next
// day's time and draws nothing; a shorter one is a time that goes back (the
// stations' order and the timetable say so), never a long leg; an hour of 24
// or more is read modulo a day. Each warning by its class and line.
TEST(ControlliCorsa, LaMezzanotte) {
    struct CasoNotte {
        const char* nome;
        const char *alfa, *beta, *gamma;  // the times as written
        int orologio;
        std::vector<std::pair<Stato, int>> attesi;
        std::string tra_alfa_e_beta;
    };
    const auto ora = [](int h, int m) { return h * 3600 + m * 60; };
    const CasoNotte casi[] = {
        {"23:40 to 00:15, the next day", "23,40,0", "0,15,0", "0,30,0", ora(23, 40), {}, ""},
        {"a copy-paste slip: ALFA 54 min after BETA", "9,4,0", "8,10,0", "8,20,0", ora(8, 0),
         {{classe::avviso_ordine, 8}, {classe::avviso_orario, 8}}, ""},
        {"50:00 to 01:00: the hour read as 02:00, then a step back", "50,0,0", "1,0,0", "1,10,0", ora(1, 50),
         {{classe::avviso_valori, 7}, {classe::avviso_orario, 7}, {classe::avviso_ordine, 8}, {classe::avviso_orario, 8}}, ""},
        {"twelve hours back: the next day", "20,0,0", "8,0,0", "8,10,0", ora(20, 0), {}, ""},
        {"a second under twelve hours back", "20,0,0", "8,0,1", "8,10,0", ora(20, 0),
         {{classe::avviso_ordine, 8}, {classe::avviso_orario, 8}}, ""},
        {"a station passed at 00:00:00", "23,55,0", "0,5,0", "0,15,0", ora(23, 55), {},
         "stazione, 5000, 25, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 0,0,0, PASSO\r\n"},
    };
    for (const CasoNotte& c : casi) {
        SCOPED_TRACE(c.nome);
        Treno t;
        t.orologio = c.orologio;
        t.tra_alfa_e_beta = c.tra_alfa_e_beta;
        std::string x = testo(t);
        for (const auto& [nome, scritta] : {std::pair{"ALFA", c.alfa}, {"BETA", c.beta}, {"GAMMA", c.gamma}}) {
            const std::string prima = hms(nome[0] == 'A' ? t.alfa : nome[0] == 'B' ? t.beta : t.gamma) + ", " + nome;
            const std::size_t p = x.find(prima);
            ASSERT_NE(p, std::string::npos) << prima;
            x.replace(p, prima.size(), std::string(scritta) + ", " + nome);
        }
        const Verifica v = verificato(x);
        ASSERT_FALSE(v.rifiutata());
        std::vector<std::pair<Stato, int>> trovati;
        for (const Diagnostica& d : v.avvisi) trovati.emplace_back(d.stato, d.riga);
        std::ranges::sort(trovati);
        std::vector<std::pair<Stato, int>> attesi = c.attesi;
        std::ranges::sort(attesi);
        EXPECT_EQ(trovati, attesi);
        for (const Diagnostica& d : v.avvisi) {
            if (d.stato == classe::avviso_orario && d.riga == 8) {
                EXPECT_NE(d.messaggio.en().find("the time goes back"), std::string::npos) << d.messaggio.en();
            }
        }
    }
}

// A station passed (kind 25) at 5000 m, between ALFA and BETA: its time is
// checked as a stop's, against the fastest run from the point before it and
// to the point after it.
TEST(ControlliCorsa, IlTempoDiPassaggio) {
    const int alfa = Treno{}.alfa;
    const auto con = [&](int passo, int beta) {
        Treno t;
        t.beta = beta;
        t.tra_alfa_e_beta = "stazione, 5000, 25, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + hms(passo) + ", PASSO\r\n";
        return t;
    };
    // Passed 30 s after ALFA, 3 km on: the minimum comes with the warning.
    const Verifica v = verificato(testo(con(alfa + 30, Treno{}.beta)));
    const std::vector<Diagnostica> k = della_corsa(v);
    ASSERT_EQ(k.size(), 1u);
    const std::string m = k[0].messaggio.en();
    const std::size_t da = m.find("minimum running time of ");
    ASSERT_NE(da, std::string::npos) << m;
    const double minimo = std::stod(m.substr(da + 24));
    EXPECT_GT(minimo, 3000 / (100 / 3.6) - 200 / (100 / 3.6)) << m;  // no faster than the 100 km/h limit allows
    const int passo = static_cast<int>(std::ceil(minimo));
    const Caso casi[] = {
        {"passed 30 s after ALFA", con(alfa + 30, Treno{}.beta),
         Atteso{classe::avviso_orario, 8, hms(alfa + 30),
                {"passing station PASSO at 5000 m", "the leg from ALFA", "is scheduled 30 s",
                 "(rolling stock loco-coaches)"}}},
        {"passed at the minimum, rounded up", con(alfa + passo, Treno{}.beta), {}},
        {"passed a second sooner", con(alfa + passo - 1, Treno{}.beta),
         Atteso{classe::avviso_orario, 8, hms(alfa + passo - 1), {"passing station PASSO"}}},
        {"passed too late to reach BETA", con(Treno{}.beta - 20, Treno{}.beta),
         Atteso{classe::avviso_orario, 9, hms(Treno{}.beta),
                {"station BETA at 8000 m", "the leg from PASSO", "is scheduled 20 s"}}},
    };
    for (const Caso& c : casi) prova(c);
    // ALFA to BETA too short as well: BETA is warned once, for its own leg.
    const std::vector<Diagnostica> due = della_corsa(verificato(testo(con(alfa + 30, alfa + 60))));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].riga, 8);
    EXPECT_EQ(due[1].riga, 9);
    EXPECT_NE(due[1].messaggio.en().find("the leg from ALFA"), std::string::npos) << due[1].messaggio.en();
}

// The line's speed boards against the train's limits (100 km/h from 0 m, on
// line 6 of the train), from ALFA's stop to GAMMA's: a warning at the train's
// limit where its fastest run goes above a board's highest speed.
TEST(ControlliCorsa, LaTabellaDiVelocita) {
    struct CasoTabella {
        const char* nome;
        std::string tabelle;  // the line's [cartelli]; its first board on line 5
        std::string in_piu;   // the train's, from line 10
        std::vector<std::pair<int, std::vector<std::string>>> attesi;  // line of the train, figures
    };
    const auto tabella = [](int p, const char* s, const char* d) {
        return "indicatori_vmax, " + std::to_string(p) + ", " + s + ", 0, " + d + ", 0\r\n";
    };
    const CasoTabella casi[] = {
        {"a board under the train's limit", tabella(1000, "60, 70, 75", "60, 70, 75"), "",
         {{6, {"speed limit at 0 m, 100 km/h", "reaches 100.0 km/h", "above 75 km/h",
               "speed board at 1000 m (line 5 of the line description)", "(rolling stock loco-coaches)"}}}},
        {"a board at the train's limit", tabella(1000, "80, 90, 100", "80, 90, 100"), "", {}},
        {"the highest of both sides and every rank", tabella(1000, "60, 70, 75", "60, 70, 100"), "", {}},
        {"a board past the last stop", tabella(16000, "60, 70, 75", "60, 70, 75"), "", {}},
        {"two limits of the train under one board", tabella(1000, "60, 70, 75", "60, 70, 75"),
         "velocita, 11000, 90\r\n", {{6, {"100 km/h"}}, {10, {"speed limit at 11000 m, 90 km/h", "reaches 90.0 km/h"}}}},
        {"a low board that the train leaving ALFA cannot reach",
         tabella(1000, "40, 50, 60", "40, 50, 60") + tabella(2300, "100, 100, 100", "100, 100, 100"), "", {}},
        {"the same board over a longer stretch",
         tabella(1000, "40, 50, 60", "40, 50, 60") + tabella(3300, "100, 100, 100", "100, 100, 100"), "",
         {{6, {"above 60 km/h", "speed board at 1000 m (line 5"}}}},
    };
    for (const CasoTabella& c : casi) {
        SCOPED_TRACE(c.nome);
        Treno t;
        t.in_piu = c.in_piu;
        const std::string treno = testo(t);
        const std::string linea_t = "[generale]\r\nlunghezza percorso, 20000\r\n[curve]\r\n[cartelli]\r\n" + c.tabelle + "[fine]\r\n";
        Coppia k = coppia(treno);
        k.linea = linea_t;
        const Verifica v = verifica(k);
        ASSERT_FALSE(v.rifiutata());
        std::vector<Diagnostica> trovati;
        for (const Diagnostica& d : v.avvisi) {
            // A side-d speed of 98 km/h or more is also warned as a value the
            // board cannot keep apart; that is not this check's.
            if (d.stato == classe::avviso_tabella) trovati.push_back(d);
            else if (d.stato != classe::avviso_valori) ADD_FAILURE() << "another warning: " << nome(d.stato) << " " << d.riga << " " << d.messaggio;
        }
        ASSERT_EQ(trovati.size(), c.attesi.size());
        for (std::size_t i = 0; i < trovati.size(); ++i) {
            const Diagnostica& d = trovati[i];
            EXPECT_EQ(d.riga, c.attesi[i].first);
            const int col = colonna_di(treno, d.riga, d.riga == 6 ? "100" : "90");
            EXPECT_EQ(d.colonna, col);
            for (const std::string& x : c.attesi[i].second)
                EXPECT_NE(d.messaggio.en().find(x), std::string::npos) << x << " not in: " << d.messaggio.en();
        }
    }
    // An author turns the class off. The pair views the texts: they must outlive it.
    const std::string treno_t = testo({});
    Coppia k = coppia(treno_t);
    const std::string linea_t =
        "[generale]\r\nlunghezza percorso, 20000\r\n[curve]\r\n[cartelli]\r\n" + tabella(1000, "60, 70, 75", "60, 70, 75") + "[fine]\r\n";
    k.linea = linea_t;
    k.controlli_corsa.tabelle = false;
    EXPECT_TRUE(della_corsa(verifica(k)).empty());
}

}  // namespace
}  // namespace compattatore::verifica
