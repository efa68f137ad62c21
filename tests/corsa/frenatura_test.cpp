// Braking from the braked-mass percentage: the conversion model's published
// stopping distances, the gradient integrated section by section, the
// closed forms agreeing band by band, the run's braking curves on a descent,
// the constant braking of the published layout, and the braking grades.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corsa/calcolo.hpp"
#include "corsa/frenatura.hpp"
#include "corsa/freno.hpp"
#include "corsa/treno.hpp"

namespace compattatore::corsa {
namespace {

// A train that brakes from λ per cent; 150 m long (the build-up counts 400 m).
Treno treno_lambda(double lambda, double fattore = 1.0) {
    Treno t;
    t.nome = "lambda";
    t.massa_kg = 400000;
    t.fattore_masse_rotanti = fattore;
    t.lunghezza_m = 150;
    t.velocita_massima_kmh = 200;
    t.massa_frenata_percento = lambda;
    t.sforzo = {{0, 250000}};
    return t;
}

// A path of sections {start, gradient} at 200 km/h, to `fine`.
Percorso percorso(std::vector<std::pair<double, double>> tratte, double fine) {
    Percorso p;
    for (const auto& [da, pendenza] : tratte) p.tratte.push_back({da, 200, pendenza});
    p.fine_m = fine;
    return p;
}

double kmh(double v) { return v / 3.6; }

TEST(Frenatura, DistanzeDelModelloDiConversione) {
    struct Caso {
        const char* nome;
        double lambda, da_kmh, a_kmh, pendenza, atteso_m, tolleranza_m;
    };
    const Caso casi[] = {
        // The model's own sample stopping distances on the level, build-up included.
        {"80 % from 120 km/h (German calibration point: 1,000 m)", 80, 120, 0, 0, 994, 1},
        {"100 % from 160 km/h", 100, 160, 0, 0, 1601, 1},
        {"150 % from 60 km/h", 150, 60, 0, 0, 199, 1},
        // The figures: a slowing to a lower speed, and a descent.
        {"100 %, 160 to 60 km/h on the level", 100, 160, 60, 0, 1433, 1},
        {"100 %, 140 to 30 km/h on -25 per mille", 100, 140, 30, -25, 1690, 17},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Treno t = treno_lambda(c.lambda, 1.0674);  // the loco-coaches' rotating masses
        const Percorso p = percorso({{0, c.pendenza}}, 10000);
        EXPECT_NEAR(distanza_al_cartello(t, p, 0, kmh(c.da_kmh), kmh(c.a_kmh)), c.atteso_m, c.tolleranza_m);
    }
}

TEST(Frenatura, LaPendenzaSiIntegraTrattaPerTratta) {
    const Treno t = treno_lambda(100);
    const double v1 = kmh(140), v2 = kmh(30);
    const double piana = distanza_al_cartello(t, percorso({{0, 0}}, 10000), 0, v1, v2);
    const double discesa = distanza_al_cartello(t, percorso({{0, -25}}, 10000), 0, v1, v2);
    const double salita = distanza_al_cartello(t, percorso({{0, 10}}, 10000), 0, v1, v2);
    EXPECT_GT(discesa, piana + 300);
    EXPECT_LT(salita, piana);
    // A descent that begins 300 m into the braking lengthens it: the start's
    // level gradient alone would not.
    const double poi_discesa = distanza_al_cartello(t, percorso({{0, 0}, {300, -25}}, 10000), 0, v1, v2);
    EXPECT_GT(poi_discesa, piana + 200);
    EXPECT_LT(poi_discesa, discesa);
    // One that begins after the braking's end changes nothing, from a board anywhere in the section.
    EXPECT_DOUBLE_EQ(distanza_al_cartello(t, percorso({{0, 0}, {piana + 1, -25}}, 10000), 0, v1, v2), piana);
    EXPECT_DOUBLE_EQ(distanza_al_cartello(t, percorso({{-500, 0}, {5000, -25}}, 10000), 100, v1, v2), piana);
    // A descent steeper than the brakes hold: no distance will do.
    EXPECT_TRUE(std::isinf(distanza_al_cartello(treno_lambda(30), percorso({{0, -60}}, 10000), 0, v1, v2)));
    // No braking to a higher speed.
    EXPECT_EQ(distanza_al_cartello(t, percorso({{0, -25}}, 10000), 0, v2, v1), 0);
}

TEST(Frenatura, LeFormeChiuseConcordanoDaBandaABanda) {
    for (const double lambda : {30.0, 65.0, 100.0, 150.0, 250.0}) {
        for (const double pendenza : {-20.0, 0.0, 15.0}) {
            SCOPED_TRACE(std::to_string(lambda) + " % on " + std::to_string(pendenza));
            const FrenoInPendenza f(treno_lambda(lambda, 1.05), pendenza);
            for (const auto& [da, a] : {std::pair{200.0, 0.0}, {185.0, 95.0}, {119.0, 101.0}, {60.0, 59.0}}) {
                const double s = f.spazio(kmh(da), kmh(a));
                EXPECT_NEAR(f.prima(kmh(a), s), kmh(da), 1e-9);
                EXPECT_NEAR(f.dopo(kmh(da), s), kmh(a), 1e-6);
                // Time is distance over the mean speed within each band: it lies between the two bounds.
                const double t = f.tempo(kmh(da), kmh(a));
                EXPECT_GE(t, s / kmh(da) - 1e-9);
                EXPECT_LE(t, a > 0 ? s / kmh(a) + 1e-9 : 1e9);
            }
        }
    }
    // The emergency deceleration of the model at its band's speeds (λ = 100 %: V_lim 121 km/h).
    EXPECT_NEAR(decelerazione_conversione(100, 60), 0.826, 1e-12);
    EXPECT_NEAR(decelerazione_conversione(100, 130), 0.0479 + 0.581 - 0.0676 + 0.0558, 1e-12);
    EXPECT_EQ(decelerazione_conversione(10, 50), decelerazione_conversione(30, 50));  // below the range: at 30 %
    EXPECT_NEAR(tempo_frenatura_emergenza(150), 2.30 + 0.17 * 16, 1e-12);
    EXPECT_NEAR(tempo_frenatura_emergenza(700), 2.30 + 0.17 * 49, 1e-12);
}

// The run brakes to a stop along the braking curve of the gradient it
// crosses; a train given a constant deceleration brakes as before.
TEST(Frenatura, LeCurveDellaCorsaInDiscesa) {
    const Treno t = treno_lambda(100);
    const Percorso p = percorso({{0, 0}, {6000, -20}}, 8000);
    const Corsa c = corsa_piu_veloce(t, p, {.profilo = true});
    const FrenoInPendenza f(t, -20);
    int confrontati = 0;
    for (const PuntoCorsa& q : c.profilo) {
        if (q.posizione_m < 7000 || q.posizione_m >= 8000) continue;
        const double curva = f.prima(0, 8000 - q.posizione_m);
        if (q.velocita_ms < curva - 1e-6) continue;  // not yet braking
        EXPECT_NEAR(q.velocita_ms, curva, 1e-6) << q.posizione_m;
        ++confrontati;
    }
    EXPECT_GT(confrontati, 5);

    Treno costante = t;
    costante.massa_frenata_percento = 0;
    costante.decelerazione_ms2 = 0.5;
    const Corsa k = corsa_piu_veloce(costante, p, {.profilo = true});
    for (const PuntoCorsa& q : k.profilo) {
        if (q.posizione_m < 7500) continue;
        EXPECT_LE(q.velocita_ms, std::sqrt(2 * 0.5 * (8000 - q.posizione_m)) + 1e-6) << q.posizione_m;
    }
    // A descent the brakes cannot hold the train on stops the run with a reason.
    EXPECT_THROW(corsa_piu_veloce(treno_lambda(30), percorso({{0, 0}, {3000, -60}}, 8000)), Errore);
}

TEST(Frenatura, GradoDiFrenaturaDallaDiscesaMassima) {
    struct Caso {
        double discesa;
        const char* grado;
    };
    const Caso casi[] = {{0, "Ia"},  {4, "Ia"},   {4.5, "I"},  {8, "II"},     {10, "III"}, {12, "IV"},
                         {16, "V"},  {18, "VI"},  {25, "VII"}, {30, "VIII"}, {35, "IX"},  {35.5, ""}};
    for (const Caso& c : casi) EXPECT_EQ(grado_frenatura(c.discesa), c.grado) << c.discesa;
    const Percorso p = percorso({{0, 5}, {1000, -7}, {2000, -12}, {3000, 0}}, 4000);
    EXPECT_EQ(discesa_massima(p, 0, 1000), 0);    // a climb only
    EXPECT_EQ(discesa_massima(p, 500, 1500), 7);  // from inside a section
    EXPECT_EQ(discesa_massima(p, 0, 4000), 12);
    EXPECT_EQ(discesa_massima(p, 3000, 4000), 0);
}

// The build-up times of the conversion model by brake, brake position and
// length, to a stop and to a lower speed (kto).
TEST(Frenatura, TempiDiRiempimentoPerPosizione) {
    using P = PosizioneFreno;
    struct Caso {
        Freno freno;
        P posizione;
        double lunghezza_m;
        bool verso_fermata;
        double atteso_s;
    };
    const Caso casi[] = {
        {Freno::emergenza, P::passeggeri_p, 200, true, 2.30 + 0.17 * 16},   // L counts 400 m
        {Freno::emergenza, P::merci_p, 800, true, 2.30 + 0.17 * 64},
        {Freno::emergenza, P::merci_p, 1000, true, -0.40 + 1.60 * 10 + 0.03 * 100},
        {Freno::emergenza, P::merci_g, 200, true, 12.00 + 0.05 * 4},         // L as it is
        {Freno::emergenza, P::merci_g, 1200, true, -0.40 + 1.60 * 12 + 0.03 * 144},
        {Freno::servizio, P::passeggeri_p, 200, true, 3.00 + 1.50 * 2 + 0.10 * 4},
        {Freno::servizio, P::passeggeri_p, 200, false, 1.20 * (3.00 + 1.50 * 2 + 0.10 * 4)},
        {Freno::servizio, P::merci_p, 200, true, 3.00 + 2.77 * 2},
        {Freno::servizio, P::merci_p, 1000, true, 10.50 + 0.32 * 10 + 0.18 * 100},
        {Freno::servizio, P::merci_g, 200, true, 3.00 + 2.77 * 4},           // L counts 400 m
        {Freno::servizio, P::merci_g, 200, false, 1.16 * (3.00 + 2.77 * 4)},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(tempo_frenatura(c.freno, c.posizione, c.lunghezza_m, c.verso_fermata), c.atteso_s, 1e-12)
            << static_cast<int>(c.freno) << " " << static_cast<int>(c.posizione) << " " << c.lunghezza_m;
}

// The driver's service braking: the build-up at the speed held, then the
// service deceleration (λ up to 135 %) on each section's gradient. Worked by
// hand for a 200 m train from 100 km/h (27.78 m/s); at λ = 100 % the
// deceleration is 0.0075 · 100 + 0.076 = 0.826 m/s² below V_lim = 121 km/h.
TEST(Frenatura, FrenataDiServizioCalcolataAMano) {
    using P = PosizioneFreno;
    struct Caso {
        const char* nome;
        double lambda;
        P posizione;
        double a_kmh, pendenza;
        double atteso_m, atteso_s;
    };
    const double v = kmh(100), v40 = kmh(40);
    const double a = 0.826, g10 = 0.826 - 9.80665 * 10 / 1000;  // on -10 per mille, rotating factor 1
    const double t_p = 3.00 + 1.50 * 2 + 0.10 * 4;             // 6.4 s: passenger P, 200 m
    const double t_merci_p = 3.00 + 2.77 * 2, t_merci_g = 3.00 + 2.77 * 4;
    const double a135 = 0.0075 * 135 + 0.076;  // the service brake's λ at 200 %
    const Caso casi[] = {
        {"stop on the level", 100, P::passeggeri_p, 0, 0, v * t_p + v * v / (2 * a), t_p + v / a},
        {"to 40 km/h on the level (T times 1.20)", 100, P::passeggeri_p, 40, 0,
         v * 1.2 * t_p + (v * v - v40 * v40) / (2 * a), 1.2 * t_p + (v - v40) / a},
        {"stop on -10 per mille", 100, P::passeggeri_p, 0, -10, v * t_p + v * v / (2 * g10), t_p + v / g10},
        {"freight in P, same lambda", 100, P::merci_p, 0, 0, v * t_merci_p + v * v / (2 * a), t_merci_p + v / a},
        {"freight in G, same lambda", 100, P::merci_g, 0, 0, v * t_merci_g + v * v / (2 * a), t_merci_g + v / a},
        {"200 %: the service brake takes 135 %", 200, P::passeggeri_p, 0, 0, v * t_p + v * v / (2 * a135),
         t_p + v / a135},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Treno t = treno_lambda(c.lambda);
        t.lunghezza_m = 200;
        t.posizione_freno = c.posizione;
        const Frenata f = frenata_di_servizio(t, percorso({{0, c.pendenza}}, 10000), 0, v, kmh(c.a_kmh));
        EXPECT_NEAR(f.metri, c.atteso_m, 1e-6);
        EXPECT_NEAR(f.secondi, c.atteso_s, 1e-9);
    }
    // The figures themselves, rounded: 644.9 m and 40.0 s for the passenger
    // train's stop, 704.3 m for the freight train in P, 858.2 m in G.
    Treno t = treno_lambda(100);
    t.lunghezza_m = 200;
    EXPECT_NEAR(frenata_di_servizio(t, percorso({{0, 0}}, 10000), 0, v, 0).metri, 644.85, 0.01);
    t.posizione_freno = P::merci_g;
    EXPECT_NEAR(frenata_di_servizio(t, percorso({{0, 0}}, 10000), 0, v, 0).metri, 858.18, 0.01);
    // Across a change of gradient: level for the build-up, then -10 per mille.
    t.posizione_freno = P::passeggeri_p;
    const double vg = std::sqrt(v * v - 2 * a * 100);  // after 100 m braked on the level
    const Frenata due = frenata_di_servizio(t, percorso({{0, 0}, {v * t_p + 100, -10}}, 10000), 0, v, 0);
    EXPECT_NEAR(due.metri, v * t_p + 100 + vg * vg / (2 * g10), 1e-6);
    EXPECT_NEAR(due.secondi, t_p + (v - vg) / a + vg / g10, 1e-9);
}

// The emergency build-up of the braking check by brake position: a freight
// train in G needs more room at a board than a passenger train of the same λ.
TEST(Frenatura, AlCartelloLaPosizioneDelFreno) {
    Treno t = treno_lambda(100);
    t.lunghezza_m = 200;
    const Percorso p = percorso({{0, 0}}, 10000);
    const double v = kmh(100), v40 = kmh(40), frenata = (v * v - v40 * v40) / (2 * 0.826);
    EXPECT_NEAR(distanza_al_cartello(t, p, 0, v, v40), v * (2.30 + 0.17 * 16) + frenata, 1e-6);
    t.posizione_freno = PosizioneFreno::merci_g;
    EXPECT_NEAR(distanza_al_cartello(t, p, 0, v, v40), v * (12.00 + 0.05 * 4) + frenata, 1e-6);
}

// The run commands the service brake ahead of a stop it reaches while still
// accelerating: it keeps the speed it had for the build-up time, then brakes
// on the service curve to the stop.
TEST(Frenatura, LaCorsaTieneLaVelocitaDuranteIlRiempimento) {
    Treno t = treno_lambda(100);
    t.lunghezza_m = 200;
    const Percorso p = percorso({{0, 0}}, 1500);  // too short to reach 200 km/h
    const Corsa c = corsa_piu_veloce(t, p, {.profilo = true});
    const PuntoCorsa* massimo = &c.profilo.front();
    for (const PuntoCorsa& q : c.profilo)
        if (q.velocita_ms > massimo->velocita_ms) massimo = &q;
    const double v = massimo->velocita_ms, t_p = 3.00 + 1.50 * 2 + 0.10 * 4;
    // Where the build-up ends, the service braking to the stop just fits.
    EXPECT_NEAR(1500 - (massimo->posizione_m + v * t_p), v * v / (2 * 0.826), 1.0);
    for (const PuntoCorsa& q : c.profilo) {
        if (q.posizione_m <= massimo->posizione_m || q.posizione_m > massimo->posizione_m + v * t_p) continue;
        EXPECT_NEAR(q.velocita_ms, v, 1e-9) << q.posizione_m;
    }
    // The leg takes the build-up's time more than braking from where it began would.
    const double frenata = t_p + v / 0.826;
    EXPECT_NEAR(c.totale_s - massimo->tempo_s, frenata, 0.05);
}

}  // namespace
}  // namespace compattatore::corsa
