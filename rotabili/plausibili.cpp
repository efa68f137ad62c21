#include "rotabili/plausibili.hpp"

#include <array>
#include <span>

#include "corsa/treno.hpp"
#include "rotabili/messaggi.hpp"

namespace compattatore::rotabili {

namespace {

// A unit an author may have written the value in: the factor that turns
// such a value into the key's unit.
struct AltraUnita {
    double fattore = 0;
    const Modello* unita = nullptr;  // "; it looks like a value in UNIT"
};

struct Misura {
    std::string_view tabella, chiave;
    double minimo, massimo;
    bool zero_nessuno;  // 0 gives none, and is not checked
    std::array<AltraUnita, 1> altre;
};

constexpr AltraUnita kg{1e-3, &messaggi::rotabile_sembra_kg};
constexpr AltraUnita t{1e3, &messaggi::rotabile_sembra_t};
constexpr AltraUnita ms{3.6, &messaggi::rotabile_sembra_ms};
constexpr AltraUnita kmh_s{1 / 3.6, &messaggi::rotabile_sembra_kmh_s};
constexpr AltraUnita mm{1e-3, &messaggi::rotabile_sembra_mm};

// The ranges and their sources (docs/run.md lists the same):
// - masses: the highest axle load in service is 40 t (Fortescue, 2008) and the
//   lowest 5 t (the Sierra Leone narrow gauge), both in Wikipedia, "Heaviest
//   trains". A traction unit has at least two axles (10 t) and at most a
//   16-car multiple unit's 64 (N700S Shinkansen, 16 cars: Wikipedia), 2,560 t;
//   a car, loaded, at most six axles, 240 t; a car empty at least 1 t (no rail
//   vehicle weighs less: a reason, not a figure). A whole train (the
//   published layout) weighs at most the heaviest train run, 35,200 t gross
//   (Fortescue, same source).
// - lengths: at most the longest train of the same source, 2,500 m.
// - highest speeds: at most 350 km/h, the highest operating speed in service
//   (China's high-speed fleet, Omio's figures as reported in 2020); at least
//   40 km/h, below which only shunting and works vehicles run, which run no
//   line service (a reason, not a figure).
// - decelerations: at most 2.0 m/s², the conversion model's highest emergency
//   deceleration, 0.0075 x 250 + 0.076 = 1.95 m/s² at 250 % braked mass
//   (Subset-026 §3.13.3); at least 0.2 m/s², just under the published
//   freight case's 0.225 m/s² (the running-time cases' trains.json).
// - braked mass: 30 to 250 %, the range that conversion model is valid for.
constexpr std::array<Misura, 16> misure{{
    {"traction_unit", "mass_t", 10, 2560, false, {kg}},
    {"traction_unit", "driving_axle_mass_t", 10, 2560, false, {kg}},
    {"traction_unit", "max_speed_kmh", 40, 350, false, {ms}},
    {"traction_unit", "length_m", 0, 2500, false, {mm}},
    {"traction_unit", "driving_axle_mass_kg", 10e3, 2560e3, false, {t}},
    {"car", "mass_t", 1, 240, false, {kg}},
    {"car", "load_t", 0, 240, false, {kg}},
    {"car", "max_speed_kmh", 40, 350, true, {ms}},
    {"car", "length_m", 0, 2500, false, {mm}},
    {"cars", "mass_kg", 1e3, 35200e3, true, {t}},
    {"", "mass_kg", 10e3, 35200e3, false, {t}},
    {"", "max_speed_kmh", 40, 350, false, {ms}},
    {"", "length_m", 0, 2500, false, {mm}},
    {"", "deceleration_ms2", 0.2, 2.0, false, {kmh_s}},
    {"", "braking_deceleration_ms2", 0.2, 2.0, false, {kmh_s}},
    {"", "braked_mass_percent", 30, 250, true, {}},
}};

// x with up to 3 decimals, without trailing zeros.
std::string testo(double x) {
    std::string s = corsa::numero_testo(x, 3);
    if (s.find('.') == std::string::npos) return s;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// "; it looks like a value in UNIT" when one of `altre` brings x into range.
Messaggio somiglia(double x, double minimo, double massimo, std::span<const AltraUnita> altre) {
    for (const AltraUnita& a : altre) {
        const double y = x * a.fattore;
        if (a.unita && y >= minimo && y <= massimo) return Messaggio(*a.unita);
    }
    return Messaggio();
}

}  // namespace

std::optional<Messaggio> fuori_misura(std::string_view tabella, std::string_view chiave, double x,
                                      const std::string& dove) {
    for (const Misura& m : misure) {
        if (m.tabella != tabella || m.chiave != chiave) continue;
        if ((m.zero_nessuno && x == 0) || (x >= m.minimo && x <= m.massimo)) return std::nullopt;
        return Messaggio(messaggi::rotabile_fuori_misura, dove, chiave, testo(x), testo(m.minimo), testo(m.massimo),
                         somiglia(x, m.minimo, m.massimo, m.altre));
    }
    return std::nullopt;
}

std::optional<Messaggio> sforzo_fuori_misura(std::string_view chiave, double sforzo_n, double massa_motrice_kg,
                                             bool in_kn, const std::string& dove) {
    // Steel on steel gives from 0.05 (the worst rail) to 0.35-0.5 of the
    // weight on the wheels (Wikipedia, "Rail adhesion", effect of adhesion
    // limits): no unit is built to pull more than half its driving weight,
    // nor less than the worst rail gives.
    constexpr double minimo = 0.05, massimo = 0.5, g = 9.80665;
    if (!(massa_motrice_kg > 0)) return std::nullopt;
    const double quota = sforzo_n / (g * massa_motrice_kg);
    if (quota >= minimo && quota <= massimo) return std::nullopt;
    const AltraUnita altra = in_kn ? AltraUnita{1e-3, &messaggi::rotabile_sembra_n}
                                   : AltraUnita{1e3, &messaggi::rotabile_sembra_kn};
    return Messaggio(messaggi::rotabile_sforzo_fuori_misura, dove, chiave, corsa::numero_testo(quota, 3),
                     testo(minimo), testo(massimo), somiglia(quota, minimo, massimo, std::span(&altra, 1)));
}

}  // namespace compattatore::rotabili
