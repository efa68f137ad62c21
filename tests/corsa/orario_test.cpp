// The run against the clock and the braking curves: where each curve starts
// (on the limit before it, at a rise it stands above, at the path's start),
// the waits at stations against the timetable, the margin's stretch, and
// the timetable across midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "corsa/orario.hpp"

namespace compattatore::corsa {
namespace {

// Constant effort, no resistance, braking at 0.5 m/s².
Treno treno_ideale(double lunghezza = 0) {
    Treno t;
    t.nome = "ideal";
    t.massa_kg = 100000;
    t.lunghezza_m = lunghezza;
    t.velocita_massima_kmh = 300;
    t.decelerazione_ms2 = 0.5;
    t.sforzo = {{0, 100000}};
    return t;
}

TEST(CurveFrenatura, OgniCurvaPartaDoveDeve) {
    struct Caso {
        const char* nome;
        double lunghezza;
        std::vector<Tratta> tratte;
        std::vector<Fermata> fermate;
        double fine;
        std::vector<CurvaFrenatura> attese;
    };
    const double v17 = std::sqrt(300.0) * 3.6, v22 = std::sqrt(500.0) * 3.6;
    const Caso casi[] = {
        {"from the limit before, and to the end", 0, {{0, 108}, {3000, 36}}, {}, 5000,
         {{2200, 108, 3000, 36}, {4900, 36, 5000, 0}}},
        {"a short path: from its start, below the limit", 0, {{0, 108}}, {}, 500, {{0, v22, 500, 0}}},
        {"from a rise it already stands above", 0, {{0, 36}, {1000, 108}, {1200, 36}}, {}, 3000,
         {{1000, v17, 1200, 36}, {2900, 36, 3000, 0}}},
        {"to a stop", 0, {{0, 108}}, {{2000, 30}}, 4000, {{1100, 108, 2000, 0}, {3100, 108, 4000, 0}}},
        {"a lower limit the rear still holds makes no fall", 300, {{0, 36}, {1000, 108}, {1100, 36}}, {}, 3000,
         {{2900, 36, 3000, 0}}},
    };
    for (const Caso& c : casi) {
        Percorso p;
        p.tratte = c.tratte;
        p.fermate = c.fermate;
        p.fine_m = c.fine;
        const std::vector<CurvaFrenatura> r = curve_frenatura(treno_ideale(c.lunghezza), p);
        ASSERT_EQ(r.size(), c.attese.size()) << c.nome;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].da_m, c.attese[i].da_m, 1e-6) << c.nome << " #" << i;
            EXPECT_NEAR(r[i].da_kmh, c.attese[i].da_kmh, 1e-6) << c.nome << " #" << i;
            EXPECT_NEAR(r[i].a_m, c.attese[i].a_m, 1e-6) << c.nome << " #" << i;
            EXPECT_NEAR(r[i].a_kmh, c.attese[i].a_kmh, 1e-6) << c.nome << " #" << i;
        }
    }
}

// Three stations at 0, 2000 and 4000 m on a level track limited to 108 km/h.
CorsaScenario tre_stazioni(std::int32_t t0, std::int32_t t1, std::int32_t t2) {
    CorsaScenario cs;
    cs.stazioni = {{"A", 1, 0, t0}, {"B", 2, 2000, t1}, {"C", 3, 4000, t2}};
    cs.percorso.tratte = {{0, 108}};
    cs.percorso.fermate = {{2000, 30}};
    cs.percorso.fine_m = 4000;
    return cs;
}

TEST(MarciaOraria, PartenzeSecondoOrarioEMargine) {
    struct Caso {
        const char* nome;
        std::int32_t t1;  // B's scheduled departure, after A's at 0
        double fattore;
    };
    const Caso casi[] = {
        {"early at B: waits for its time", 1000, 1.0},
        {"late at B: leaves when its dwell is over", 10, 1.0},
        {"the run with a margin, early at B", 1000, 1.1},
        {"the run with a margin, late at B", 10, 1.1},
    };
    for (const Caso& c : casi) {
        const CorsaScenario cs = tre_stazioni(0, c.t1, 5000);
        OpzioniCorsa o;
        o.profilo = true;
        const Corsa v = corsa_piu_veloce(treno_ideale(), cs.percorso, o);
        const std::vector<PuntoOrario> p = marcia_oraria(cs, v, c.fattore);
        ASSERT_GE(p.size(), 4u) << c.nome;
        EXPECT_EQ(p.front().posizione_m, 0) << c.nome;
        EXPECT_EQ(p.front().ora_s, 0) << c.nome;
        const double arrivo = v.tappe[0].marcia_s * c.fattore;
        const double partenza = std::max(arrivo + 30, static_cast<double>(c.t1));
        std::vector<double> a_b;
        for (const PuntoOrario& q : p) {
            if (q.posizione_m == 2000) a_b.push_back(q.ora_s);
        }
        ASSERT_EQ(a_b.size(), 2u) << c.nome;
        EXPECT_NEAR(a_b[0], arrivo, 1e-9) << c.nome;
        EXPECT_NEAR(a_b[1], partenza, 1e-9) << c.nome;
        EXPECT_NEAR(p.back().ora_s, partenza + v.tappe[1].marcia_s * c.fattore, 1e-9) << c.nome;
        double massima = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            massima = std::max(massima, p[i].velocita_kmh);
            if (i == 0) continue;
            EXPECT_GE(p[i].posizione_m, p[i - 1].posizione_m) << c.nome;
            EXPECT_GE(p[i].ora_s, p[i - 1].ora_s) << c.nome;
        }
        EXPECT_NEAR(massima, 108 / c.fattore, 1e-9) << c.nome;
    }
}

TEST(MarciaOraria, OrarioOltreLaMezzanotte) {
    CorsaScenario cs = tre_stazioni(86280, 180, 780);  // 23:58, 00:03, 00:13
    const std::vector<double> previsti = orari_previsti(cs);
    EXPECT_EQ(previsti, (std::vector<double>{86280, 86580, 87180}));
    EXPECT_DOUBLE_EQ(ora_prevista(cs, previsti, -50), 86280);
    EXPECT_DOUBLE_EQ(ora_prevista(cs, previsti, 1000), 86430);
    EXPECT_DOUBLE_EQ(ora_prevista(cs, previsti, 3000), 86880);
    EXPECT_DOUBLE_EQ(ora_prevista(cs, previsti, 9000), 87180);
}

}  // namespace
}  // namespace compattatore::corsa
