// The braking of a train: from the braked-mass percentage λ, on the
// gradient, or at a constant deceleration (corsa/frenatura.hpp applies it
// over a path).
//
// A train with a braked-mass percentage brakes by the conversion model of
// the European train-control system requirements (ERA, Subset-026, chapter 3,
// §3.13.2.2.3.2 and §3.13.3, with its Appendix A.3.7 to A.3.9, as read in the
// edition that cites EN 16834:2019):
// - a deceleration that is constant within bands of speed, from λ (A.3.7);
//   the emergency brake takes λ as it is, the full service brake
//   min(λ, 135) (A.3.7.1), so the two differ above 135 % only;
// - an equivalent build-up time, T = a + b·(L/100) + c·(L/100)², L the
//   train's length in metres: the brake gives nothing for T seconds, then its
//   whole deceleration (§3.13.2.2.3.2: the step model). a, b, c depend on the
//   brake, the brake position (passenger train in P, freight train in P or
//   in G) and whether the train is over 900 m (A.3.8 for the emergency brake,
//   A.3.9 for the full service brake); braking to a lower speed rather than
//   to a stop multiplies T by 1.20 (1.16 in G) (A.3.8.5, A.3.9.4).
// The gradient adds g · i / (1000 + 10 · M_rot) (§3.13.4), M_rot the rotating
// mass in per cent of the train's, so 1000 + 10 · M_rot = 1000 · the
// rotating-mass factor. The model holds for λ from 30 to 250 %, speeds up to
// 200 km/h and trains up to 900 m in P (1,500 m for a freight train)
// (§3.13.3.2.1); λ outside is taken at the nearer end, a speed above
// 200 km/h keeps the top band, a longer train the last build-up formula.
//
// A train with a deceleration given (the published cases' layout, or a
// rolling stock that gives one) brakes at that constant deceleration, with
// no gradient term and no build-up, as in the published model.
//
// Units: m/s, m/s², metres, seconds; per mille for gradients, rising in the
// direction of travel.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "corsa/treno.hpp"

namespace compattatore::corsa {

// The conversion model's range of braked-mass percentages.
inline constexpr double lambda_minimo = 30.0;
inline constexpr double lambda_massimo = 250.0;

// The brake that acts: the emergency brake (what the braked-mass percentage
// is defined by, and the `braking` check), or the full service brake (the
// driver's braking in the run).
enum class Freno { emergenza, servizio };

// The highest λ the full service brake takes (A.3.7.1).
inline constexpr double lambda_servizio_massimo = 135.0;

// The conversion model's emergency deceleration in m/s² on level track for
// λ per cent at V km/h.
double decelerazione_conversione(double lambda, double kmh);

// The conversion model's equivalent build-up time in seconds of brake f in
// brake position pos, for a train of lunghezza_m metres, braking to a stop
// (verso_fermata) or to a lower speed.
double tempo_frenatura(Freno f, PosizioneFreno pos, double lunghezza_m, bool verso_fermata);

// The emergency build-up time to a stop of a passenger train in P:
// 2.30 + 0.17 · (L / 100)², L taken at least 400 m.
inline double tempo_frenatura_emergenza(double lunghezza_m) {
    return tempo_frenatura(Freno::emergenza, PosizioneFreno::passeggeri_p, lunghezza_m, true);
}

// The deceleration the gradient adds (negative downhill), in m/s².
double decelerazione_pendenza(const Treno& t, double pendenza_permille);

// Whether t brakes by the conversion model (it has a braked-mass percentage).
inline bool frena_da_massa(const Treno& t) { return t.massa_frenata_percento > 0; }

// The braking of a train on one gradient: a deceleration constant within
// bands of speed (one band for a constant deceleration). Every answer is
// in closed form, band by band.
class FrenoInPendenza {
public:
    // On level track, and on a gradient; the emergency brake unless f says.
    explicit FrenoInPendenza(const Treno& t, Freno f = Freno::emergenza);
    FrenoInPendenza(const Treno& t, double pendenza_permille, Freno f = Freno::emergenza)
        : FrenoInPendenza(FrenoInPendenza(t, f).in_pendenza(pendenza_permille)) {}
    // This braking on a gradient (the same for a constant deceleration).
    FrenoInPendenza in_pendenza(double pendenza_permille) const;

    // False when some band up to v m/s has no deceleration left (a descent
    // steeper than the brakes hold).
    bool frena_fino_a(double v) const;
    // The highest speed from which braking over s metres ends at v_fine or
    // below (the braking curve s metres before its end).
    double prima(double v_fine, double s) const;
    // The speed after braking s metres from v; 0 once stopped.
    double dopo(double v, double s) const;
    // The metres and the seconds to brake from v1 down to v2 (0 when v2 is
    // not below v1; infinite where a band has no deceleration).
    double spazio(double v1, double v2) const;
    double tempo(double v1, double v2) const;
    // The highest deceleration of any band.
    double massima() const { return *std::max_element(a_.begin(), a_.begin() + static_cast<std::ptrdiff_t>(n_)); }

private:
    static constexpr std::size_t bande_massime = 6;
    std::array<double, bande_massime> fino_{};  // each band's upper speed, m/s; the last is infinite
    std::array<double, bande_massime> a_{};     // its deceleration
    std::size_t n_ = 0;
    double per_permille_ = 0;  // the deceleration a per mille of gradient adds; 0 for a constant deceleration

    std::size_t banda(double v) const;
    double inizio(std::size_t k) const { return k == 0 ? 0.0 : fino_[k - 1]; }
};

}  // namespace compattatore::corsa
