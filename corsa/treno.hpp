// The train as the run model sees it: one mass on the line, with the forces
// that act on it at a speed. A rolling-stock description (corsa/materiale.hpp)
// is turned into one of these with the scenario's cars and braked mass; the
// published cases give one directly.
//
// The forces the run evaluates at every step are defined here, inline.
//
// Units: kilograms, newtons, metres, seconds; speeds in m/s unless a name
// says km/h; resistance coefficients in per mille of the weight.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "model/messaggio.hpp"  // Errore, thrown for a train the model cannot run

namespace compattatore::corsa {

inline constexpr double gravita = 9.80665;  // m/s²
inline constexpr double v0_kmh = 100.0;     // reference speed of the resistance formulas
inline constexpr double vento_kmh = 15.0;   // head-wind allowance of the air terms

struct PuntoSforzo {
    double kmh = 0;
    double newton = 0;
};

// The formula of the cars' running resistance.
enum class FormulaCarrozze { passeggeri, merci };

// The brake position of the conversion model (corsa/freno.hpp): a passenger
// train in P, a freight train in P, a freight train in G.
enum class PosizioneFreno { passeggeri_p, merci_p, merci_g };

struct Treno {
    std::string nome;
    double massa_kg = 0;               // the loaded train
    double fattore_masse_rotanti = 1;  // the whole train's
    double lunghezza_m = 0;
    double velocita_massima_kmh = 0;
    double decelerazione_ms2 = 0;      // a constant braking deceleration, when the braked mass is 0
    // The braked-mass percentage λ: above 0, the train brakes by the
    // conversion model from it, on the gradient (corsa/frenatura.hpp).
    double massa_frenata_percento = 0;
    PosizioneFreno posizione_freno = PosizioneFreno::passeggeri_p;  // its build-up times
    std::vector<PuntoSforzo> sforzo;   // tractive effort, rising in speed

    // The traction unit's resistance: its driving and carrying axles.
    double massa_motrice_kg = 0;
    double massa_portante_kg = 0;
    double f_motrice_permille = 0;
    double f_portante_permille = 0;
    double f_aria_unita_permille = 0;

    // The cars' resistance (mass 0 when there are none).
    FormulaCarrozze formula = FormulaCarrozze::passeggeri;
    double massa_carrozze_kg = 0;
    double f_base_permille = 0;
    double f_rotolamento_permille = 0;
    double f_aria_carrozze_permille = 0;

    // Adhesion bounds the tractive effort when it is on: at most
    // μ(v) · massa_motrice_kg · g times the rail's adhesion factor.
    bool limita_aderenza = false;
};

// Checks that the model can run t; throws Errore naming the first bad value.
void verifica(const Treno& t);

// The tractive effort at v m/s: the table interpolated linearly, its first
// value below its first speed and its last value above its last.
inline double sforzo_trazione(const Treno& t, double v) {
    const double kmh = v * 3.6;
    const auto& s = t.sforzo;
    if (kmh <= s.front().kmh) return s.front().newton;
    if (kmh >= s.back().kmh) return s.back().newton;
    const auto dopo = std::upper_bound(s.begin(), s.end(), kmh,
                                       [](double x, const PuntoSforzo& p) { return x < p.kmh; });
    const auto prima = dopo - 1;
    const double f = (kmh - prima->kmh) / (dopo->kmh - prima->kmh);
    return prima->newton + f * (dopo->newton - prima->newton);
}

// The running resistance of the whole train at v m/s, in newtons.
inline double resistenza_moto(const Treno& t, double v) {
    const double kmh = v * 3.6;
    const double aria_vento = ((kmh + vento_kmh) / v0_kmh) * ((kmh + vento_kmh) / v0_kmh);
    const double unita = t.f_motrice_permille * t.massa_motrice_kg + t.f_portante_permille * t.massa_portante_kg +
                         t.f_aria_unita_permille * (t.massa_motrice_kg + t.massa_portante_kg) * aria_vento;
    double carrozze = 0;
    if (t.formula == FormulaCarrozze::passeggeri) {
        carrozze = t.f_base_permille + t.f_rotolamento_permille * kmh / v0_kmh + t.f_aria_carrozze_permille * aria_vento;
    } else {
        carrozze = t.f_base_permille + t.f_aria_carrozze_permille * (kmh / v0_kmh) * (kmh / v0_kmh);
    }
    return gravita * (unita + t.massa_carrozze_kg * carrozze) / 1000.0;
}

// resistenza_moto as a polynomial in v, its coefficients worked out once for
// a train: R(v) = c0 + v · (c1 + v · c2). The run evaluates it at every step,
// with no division; it equals resistenza_moto within rounding.
struct Resistenza {
    double c0 = 0, c1 = 0, c2 = 0;
    double operator()(double v) const { return c0 + v * (c1 + v * c2); }
};
Resistenza resistenza_di(const Treno& t);

// The dry-rail adhesion coefficient at v m/s (Curtius and Kniffler):
// μ = 0.161 + 7.5 / (V + 44), V in km/h.
inline double aderenza_asciutta(double v) { return 0.161 + 7.5 / (v * 3.6 + 44.0); }

// The adhesion coefficient the driving axles can use on a rail whose factor
// is `fattore` (1 for dry rail), with or without sand: sand adds 0.05 to a
// reduced coefficient, never above the dry one.
inline double aderenza_utile(double v, double fattore, bool sabbia) {
    const double asciutta = aderenza_asciutta(v);
    const double ridotta = asciutta * std::max(0.0, fattore);
    if (!sabbia || ridotta >= asciutta) return ridotta;
    return std::min(asciutta, ridotta + 0.05);
}

// The curve resistance in per mille for a radius in metres (Röckl's formula
// for standard gauge): 650 / (r − 55) from 300 m, 500 / (r − 30) below;
// 0 for a straight line (radius 0 or infinite). Radii of 30 m and less count
// as 31 m.
double resistenza_curva_permille(double raggio_m);

// x with the given number of decimals, '.' as the decimal mark, for the
// messages and reports ("nan" and "inf" as such).
std::string numero_testo(double x, int decimali);

}  // namespace compattatore::corsa
