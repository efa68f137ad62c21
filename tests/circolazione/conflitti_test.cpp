// Conflicts between services from their blocking times: the model's worked
// example, a follower one minute behind, an overtaking between stations and
// at a station, opposing services between two stations, a crossing at a
// station, a clean timetable, midnight, the same with one signal between two
// stations; and the sweep itself on a station's tracks and on a stretch of
// single track.
#include "circolazione/conflitti.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/circolazione/servizi_prova.hpp"

namespace compattatore::circolazione {
namespace {

using prova::Passaggio;

constexpr double ore_8 = 8 * 3600;

std::vector<Conflitto> conflitti_di(const Linea& l, const std::vector<Servizio>& s) {
    return analizza(l, s).conflitti;
}

// The worked example's train (blocchi_test.cpp), its head past M1 at `ritardo_s`.
Servizio esempio(double ritardo_s, std::string nome) {
    const double v = 100 / 3.6;
    Servizio s;
    s.nome = std::move(nome);
    s.lunghezza_m = 150;
    s.marcia = {{0, ritardo_s - 2000 / v, 100}, {12000, ritardo_s + 10000 / v, 100}};
    s.segnali_m = {2000, 3500, 5000, 6500};
    return s;
}

TEST(Conflitti, EsempioDelModello) {
    Linea l;
    l.lunghezza_m = 12000;
    const std::vector<Servizio> s = {esempio(0, "R101"), esempio(120, "R103")};
    std::vector<Conflitto> sezioni;
    for (const Conflitto& c : conflitti_di(l, s))
        if (c.risorsa.da_m >= 2000 && c.risorsa.a_m <= 6500) sezioni.push_back(c);
    ASSERT_EQ(sezioni.size(), 3u);
    for (const Conflitto& c : sezioni) {
        EXPECT_EQ(c.primo, 0);
        EXPECT_EQ(c.secondo, 1);
        EXPECT_EQ(c.risorsa.genere, GenereRisorsa::blocco);
        EXPECT_NEAR(c.sovrapposizione_s, 10.8, 1e-9);
        EXPECT_NEAR(c.ritardo_s, 10.8, 1e-9);
    }
    EXPECT_EQ(descrivi(sezioni[0], l, s).en(),
              "service R103 conflicts with service R101 on the block section 2000–3500 m: their blocking times "
              "overlap by 10.8 s (00:00:58.8–00:01:09.6); delaying R103 by at least 10.8 s removes it");
    EXPECT_EQ(descrivi(sezioni[0], l, s).in(Lingua::it),
              "il servizio R103 è in conflitto con il servizio R101 sulla sezione di blocco 2000–3500 m: i loro tempi "
              "di blocco si sovrappongono per 10.8 s (00:00:58.8–00:01:09.6); ritardare R103 di almeno 10.8 s lo "
              "elimina");
    // At the minimum headway the blocking times touch.
    for (const Conflitto& c : conflitti_di(l, {esempio(0, "R101"), esempio(130.8 + 1e-9, "R103")}))
        EXPECT_FALSE(c.risorsa.da_m >= 2000 && c.risorsa.a_m <= 6500) << c.risorsa.da_m;
}

// The scenarios, on the line A–B–C–D (5 km apart; 90 km/h unless said).
std::vector<Servizio> seguito(const Linea& l) {
    return {prova::servizio(l, "101", Verso::andata, ore_8, prova::ogni_stazione(0, 3)),
            prova::servizio(l, "103", Verso::andata, ore_8 + 60, prova::ogni_stazione(0, 3))};
}

// A stopping train at 60 km/h and an express at 120 km/h four minutes later,
// which catches it between B and C.
std::vector<Servizio> sorpasso_in_linea(const Linea& l) {
    return {prova::servizio(l, "2001", Verso::andata, ore_8, prova::ogni_stazione(0, 3), 60),
            prova::servizio(l, "9001", Verso::andata, ore_8 + 240, {{0, 0}, {3, 0}}, 120)};
}

// The stopping train waits 8 minutes at B while the express passes.
std::vector<Servizio> sorpasso_in_stazione(const Linea& l) {
    return {prova::servizio(l, "2001", Verso::andata, ore_8, {{0, 0}, {1, 480}, {2, 60}, {3, 60}}, 60),
            prova::servizio(l, "9001", Verso::andata, ore_8 + 420, {{0, 0}, {3, 0}}, 120)};
}

std::vector<Servizio> opposti(const Linea& l) {
    return {prova::servizio(l, "1", Verso::andata, ore_8, {{0, 0}, {1, 0}}),
            prova::servizio(l, "2", Verso::ritorno, ore_8 + 120, {{1, 0}, {0, 0}})};
}

// A to C and C to A, both standing two minutes at B, where they cross.
std::vector<Servizio> incrocio(const Linea& l) {
    return {prova::servizio(l, "1", Verso::andata, ore_8, prova::ogni_stazione(0, 2, 120)),
            prova::servizio(l, "2", Verso::ritorno, ore_8 + 20, prova::ogni_stazione(2, 0, 120))};
}

// Two identical services leaving A at the same minute.
std::vector<Servizio> stesso_minuto(const Linea& l) {
    return {prova::servizio(l, "101", Verso::andata, ore_8, prova::ogni_stazione(0, 3)),
            prova::servizio(l, "103", Verso::andata, ore_8, prova::ogni_stazione(0, 3))};
}

std::vector<Servizio> distanziati(const Linea& l) {
    return {prova::servizio(l, "101", Verso::andata, ore_8, prova::ogni_stazione(0, 3)),
            prova::servizio(l, "103", Verso::andata, ore_8 + 600, prova::ogni_stazione(0, 3))};
}

// Two services that end at B, one from A and one from C, standing there at
// once: neither runs over the line beyond B.
std::vector<Servizio> fine_in_b(const Linea& l) {
    return {prova::servizio(l, "1", Verso::andata, ore_8, {{0, 0}, {1, 0}}),
            prova::servizio(l, "2", Verso::ritorno, ore_8 + 20, {{2, 0}, {1, 0}})};
}

// Each service's signals: one in the middle of the line between each two
// stations, so that every block section holds a station's zone.
void un_segnale_per_tratta(const Linea& l, std::vector<Servizio>& servizi) {
    for (Servizio& s : servizi) {
        s.segnali_m.clear();
        for (std::size_t i = 0; i + 1 < l.stazioni.size(); ++i)
            s.segnali_m.push_back(sull_asse(l, s.verso, (l.stazioni[i].fine_m + l.stazioni[i + 1].inizio_m) / 2));
        std::sort(s.segnali_m.begin(), s.segnali_m.end());
    }
}

// A follower one minute behind with one signal between stations, after a
// service without signals: the open line is the same block for both.
std::vector<Servizio> seguito_misto(const Linea& l) {
    std::vector<Servizio> s = seguito(l), secondo = {s[1]};
    un_segnale_per_tratta(l, secondo);
    s[1] = secondo[0];
    return s;
}

// A conflict a scenario must draw: its resource (kind, stretch or station),
// the earlier and the later service.
struct Atteso {
    GenereRisorsa genere;
    std::int32_t indice;
    std::int32_t primo, secondo;
};

struct Scenario {
    const char* nome;
    std::vector<Servizio> (*servizi)(const Linea&);
    std::vector<Atteso> attesi;  // empty: none at all
    std::int32_t binari_b = 2;
    bool doppio = false;
    bool un_segnale = false;  // un_segnale_per_tratta
};

TEST(Conflitti, Scenari) {
    using enum GenereRisorsa;
    const Scenario scenari[] = {
        {"a follower one minute behind", seguito, {{blocco, 0, 0, 1}, {blocco, 1, 0, 1}, {blocco, 2, 0, 1}}},
        {"an overtaking between B and C", sorpasso_in_linea, {{blocco, 1, 0, 1}}},
        {"an overtaking at B, two tracks", sorpasso_in_stazione, {}},
        {"an overtaking at B, one track", sorpasso_in_stazione, {{stazione, 1, 0, 1}}, 1},
        {"opposing services between A and B", opposti, {{linea, 0, 0, 1}}},
        {"opposing services on double track", opposti, {}, 2, true},
        {"a crossing at B, two tracks", incrocio, {}},
        {"a crossing at B, one track", incrocio, {{stazione, 1, 0, 1}}, 1},
        // With one signal between two stations no section lies on the open
        // line alone: the service still holds it.
        {"one signal: followers at the same minute",
         stesso_minuto,
         {{blocco, 0, 0, 1}, {blocco, 1, 0, 1}, {blocco, 2, 0, 1}},
         2,
         false,
         true},
        {"one signal: a follower one minute behind",
         seguito,
         {{blocco, 0, 0, 1}, {blocco, 1, 0, 1}, {blocco, 2, 0, 1}},
         2,
         false,
         true},
        {"one signal after none: a follower one minute behind",
         seguito_misto,
         {{blocco, 0, 0, 1}, {blocco, 1, 0, 1}, {blocco, 2, 0, 1}}},
        {"one signal: followers ten minutes apart", distanziati, {}, 2, false, true},
        // The express passes B: it needs the line beyond B from its signal
        // before B, ahead of the stopping train's departure from B.
        {"one signal: an overtaking between B and C", sorpasso_in_linea, {{blocco, 1, 1, 0}}, 2, false, true},
        {"one signal: opposing services between A and B", opposti, {{linea, 0, 0, 1}}, 2, false, true},
        {"one signal: opposing services on double track", opposti, {}, 2, true, true},
        {"one signal: a crossing at B, two tracks", incrocio, {}, 2, false, true},
        {"one signal: a crossing at B, one track", incrocio, {{stazione, 1, 0, 1}}, 1, false, true},
        {"one signal: two services ending at B from either side", fine_in_b, {}, 2, false, true},
    };
    for (const Scenario& sc : scenari) {
        SCOPED_TRACE(sc.nome);
        Linea l = prova::linea(4);
        l.stazioni[1].binari = sc.binari_b;
        if (sc.doppio) l.doppio_binario = {1, 1, 1};
        std::vector<Servizio> servizi = sc.servizi(l);
        if (sc.un_segnale) un_segnale_per_tratta(l, servizi);
        const std::vector<Conflitto> trovati = conflitti_di(l, servizi);
        if (sc.attesi.empty())
            for (const Conflitto& c : trovati) ADD_FAILURE() << descrivi(c, l, servizi).en();
        for (const Atteso& a : sc.attesi) {
            const bool trovato = std::any_of(trovati.begin(), trovati.end(), [&](const Conflitto& c) {
                return c.risorsa.genere == a.genere && c.risorsa.indice == a.indice && c.primo == a.primo &&
                       c.secondo == a.secondo && c.sovrapposizione_s > 0;
            });
            EXPECT_TRUE(trovato) << "kind " << static_cast<int>(a.genere) << ", index " << a.indice;
        }
    }
}

// With one signal between two stations, the open line between their zones
// is named as any line block: its metres and its stations.
TEST(Conflitti, UnSegnaleLeParole) {
    const Linea l = prova::linea(4);
    std::vector<Servizio> servizi = stesso_minuto(l);
    un_segnale_per_tratta(l, servizi);
    const std::vector<Conflitto> c = conflitti_di(l, servizi);
    ASSERT_FALSE(c.empty());
    // From the departure at 08:00 less the 20 s reservation and the 18 s
    // setup, until the rear (100 m) has entered B's zone at 5000 m, 4900 m at
    // 25 m/s from the stop at 200 m, plus the 3 s release.
    EXPECT_EQ(descrivi(c.front(), l, servizi).en(),
              "service 103 conflicts with service 101 on the block section 400–5000 m between A and B: their "
              "blocking times overlap by 237.0 s (07:59:22–08:03:19); delaying 103 by at least 237.0 s removes it");
    servizi = opposti(l);
    un_segnale_per_tratta(l, servizi);
    const std::vector<Conflitto> o = conflitti_di(l, servizi);
    ASSERT_FALSE(o.empty());
    EXPECT_EQ(descrivi(o.front(), l, servizi).en(),
              "service 2 conflicts with service 1 on the single-track line between A and B (400–5000 m): their "
              "blocking times overlap by 117.0 s (08:01:22–08:03:19); delaying 2 by at least 117.0 s removes it");
}

// A regional timetable on the single track A–E: every hour from 06:00 to
// 21:00 a service leaves each end, stops a minute at every station, and the
// two cross at C, which has two tracks. No conflict, with or without one
// signal between each two stations.
TEST(Conflitti, OrarioPulito) {
    const Linea l = prova::linea(5);
    std::vector<Servizio> servizi;
    for (int ora = 6; ora <= 21; ++ora) {
        const double partenza = ora * 3600.0;
        servizi.push_back(
            prova::servizio(l, std::to_string(2 * ora), Verso::andata, partenza, prova::ogni_stazione(0, 4)));
        servizi.push_back(
            prova::servizio(l, std::to_string(2 * ora + 1), Verso::ritorno, partenza, prova::ogni_stazione(4, 0)));
    }
    for (const bool segnale : {false, true}) {
        SCOPED_TRACE(segnale ? "one signal between stations" : "no signals");
        if (segnale) un_segnale_per_tratta(l, servizi);
        const Circolazione c = analizza(l, servizi);
        for (const Conflitto& k : c.conflitti) ADD_FAILURE() << descrivi(k, l, servizi).en();
        EXPECT_FALSE(c.occupazioni.empty());
    }
}

// A follower one minute behind across midnight draws the same conflicts
// whether its times are written past the day or from the new midnight.
TEST(Conflitti, Mezzanotte) {
    const Linea l = prova::linea(3);
    const auto conflitti_con = [&](double seconda) {
        return conflitti_di(l, {prova::servizio(l, "1", Verso::andata, 86340, prova::ogni_stazione(0, 2)),
                                prova::servizio(l, "2", Verso::andata, seconda, prova::ogni_stazione(0, 2))});
    };
    const std::vector<Conflitto> oltre = conflitti_con(86400), dopo = conflitti_con(0);
    ASSERT_FALSE(oltre.empty());
    ASSERT_EQ(oltre.size(), dopo.size());
    for (std::size_t i = 0; i < oltre.size(); ++i) {
        EXPECT_EQ(oltre[i].risorsa, dopo[i].risorsa);
        EXPECT_EQ(oltre[i].primo, 0);
        EXPECT_EQ(oltre[i].secondo, 1);
        EXPECT_NEAR(oltre[i].sovrapposizione_s, dopo[i].sovrapposizione_s, 1e-6);
        EXPECT_NEAR(oltre[i].da_s, dopo[i].da_s, 1e-6);
        EXPECT_GE(oltre[i].da_s, 0);
        EXPECT_LT(oltre[i].da_s, 86400);
    }
    // A day apart they meet nowhere.
    EXPECT_TRUE(conflitti_con(86340 + 86400 / 2).empty());
}

// The sweep on its own: a station of two tracks is full only with two
// trains in it, and the newcomer is named against the first to leave; the
// line of a single-track stretch is shared by one direction's services, not
// by opposite ones.
TEST(Conflitti, Spazzata) {
    Linea l = prova::linea(2);
    const Risorsa stazione{GenereRisorsa::stazione, 0, Verso::andata, 0, 400};
    const Risorsa linea{GenereRisorsa::linea, 0, Verso::andata, 400, 5000};
    std::vector<Occupazione> occ = {
        {0, Verso::andata, stazione, 0, 1000, 0},  {1, Verso::ritorno, stazione, 10, 500, 0},
        {2, Verso::andata, stazione, 100, 200, 0}, {3, Verso::andata, stazione, 600, 700, 0},
        {4, Verso::andata, linea, 2000, 2100, 0},  {5, Verso::andata, linea, 2050, 2200, 0},
        {6, Verso::ritorno, linea, 2150, 2300, 1}, {7, Verso::ritorno, linea, 2400, 2500, 1},
    };
    const std::vector<Conflitto> c = trova_conflitti(l, occ);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].risorsa, stazione);
    EXPECT_EQ(c[0].primo, 1);
    EXPECT_EQ(c[0].secondo, 2);
    EXPECT_EQ(c[0].sovrapposizione_s, 100);
    EXPECT_EQ(c[0].ritardo_s, 400);
    EXPECT_EQ(c[1].risorsa, linea);
    EXPECT_EQ(c[1].primo, 5);
    EXPECT_EQ(c[1].secondo, 6);
    EXPECT_EQ(c[1].sovrapposizione_s, 50);
    EXPECT_EQ(c[1].stazione, 1);
    std::vector<Servizio> servizi(8);
    for (std::size_t i = 0; i < servizi.size(); ++i) servizi[i].nome = "R" + std::to_string(i);
    EXPECT_EQ(descrivi(c[1], l, servizi).en(),
              "service R6 conflicts with service R5 on the single-track line between A and B (400–5000 m): their "
              "blocking times overlap by 50.0 s (00:35:50–00:36:40); delaying R6 by at least 50.0 s removes it");
    EXPECT_EQ(descrivi(c[0], l, servizi).en(),
              "service R2 finds the 2 tracks of station A (0–400 m) taken for 100.0 s (00:01:40–00:03:20): the "
              "first to leave is service R1; delaying R2 by at least 400.0 s removes it");
    l.stazioni[0].binari = 3;
    occ.resize(4);
    EXPECT_TRUE(trova_conflitti(l, occ).empty());
}

TEST(Conflitti, LineeCheNonSiLeggono) {
    Linea l = prova::linea(3);
    l.stazioni[1].inizio_m = 300;
    try {
        verifica(l);
        ADD_FAILURE() << "no error";
    } catch (const Errore& e) {
        EXPECT_EQ(e.messaggio().en(),
                  "line: the zone of station B (300–5400 m) does not start after the zone of station A ends (400 m)");
    }
    l = prova::linea(3);
    l.stazioni[2].binari = 0;
    EXPECT_THROW(verifica(l), Errore);
}

}  // namespace
}  // namespace compattatore::circolazione
