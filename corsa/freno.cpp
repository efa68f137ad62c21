#include "corsa/freno.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compattatore::corsa {

namespace {

constexpr double infinito = std::numeric_limits<double>::infinity();

// The conversion model's bands from V_lim up: each band's upper speed in
// km/h and its coefficients a0 … a3 of A = a0 + a1·λ + a2·λ² + a3·λ³.
struct Banda {
    double da_kmh, fino_kmh;
    double a0, a1, a2, a3;
};
constexpr Banda bande[] = {
    {0, 100, 0.0663, 4.72e-3, 6.1e-5, -6.3e-7},    {100, 120, 0.13, 5.14e-3, -4.54e-6, 2.73e-7},
    {120, 150, 0.0479, 5.81e-3, -6.76e-6, 5.58e-8}, {150, 180, 0.048, 5.52e-3, -3.85e-6, 3.0e-8},
    {180, infinito, 0.0559, 5.06e-3, 1.66e-6, 3.23e-9},
};

double lambda_valido(double lambda) { return std::clamp(lambda, lambda_minimo, lambda_massimo); }
double v_lim_kmh(double lambda) { return 16.85 * std::pow(lambda, 0.428); }

}  // namespace

double decelerazione_conversione(double lambda, double kmh) {
    const double l = lambda_valido(lambda);
    if (kmh < v_lim_kmh(l)) return 0.0075 * l + 0.076;
    for (const Banda& b : bande)
        if (kmh < b.fino_kmh) return b.a0 + l * (b.a1 + l * (b.a2 + l * b.a3));
    return 0;  // not reached: the last band is open
}

double tempo_frenatura(Freno f, PosizioneFreno pos, double lunghezza_m, bool verso_fermata) {
    // a, b, c of T = a + b·l + c·l², l = L/100, and whether L counts at least
    // 400 m: A.3.8.1 to A.3.8.3 (emergency), A.3.9.1 to A.3.9.3 (service).
    struct Costanti {
        double a, b, c;
        bool almeno_400;
    };
    const bool lungo = lunghezza_m > 900;
    const bool merci = pos != PosizioneFreno::passeggeri_p;
    Costanti k{};
    if (f == Freno::emergenza) {
        if (merci && lungo) k = {-0.40, 1.60, 0.03, pos == PosizioneFreno::merci_p};
        else if (pos == PosizioneFreno::merci_g) k = {12.00, 0.00, 0.05, false};
        else k = {2.30, 0.00, 0.17, true};
    } else {
        if (!merci) k = {3.00, 1.50, 0.10, false};
        else if (lungo) k = {10.50, 0.32, 0.18, pos == PosizioneFreno::merci_g};
        else k = {3.00, 2.77, 0.00, pos == PosizioneFreno::merci_g};
    }
    const double l = (k.almeno_400 ? std::max(lunghezza_m, 400.0) : std::max(lunghezza_m, 0.0)) / 100.0;
    const double base = k.a + l * (k.b + l * k.c);
    if (verso_fermata) return base;
    return base * (pos == PosizioneFreno::merci_g ? 1.16 : 1.20);  // kto = 1 + Ct (A.3.8.5)
}

double decelerazione_pendenza(const Treno& t, double pendenza_permille) {
    return gravita * pendenza_permille / (1000.0 * std::max(1.0, t.fattore_masse_rotanti));
}

FrenoInPendenza::FrenoInPendenza(const Treno& t, Freno freno) {
    if (!frena_da_massa(t)) {
        fino_[0] = infinito;
        a_[0] = t.decelerazione_ms2;
        n_ = 1;
        return;
    }
    double l = lambda_valido(t.massa_frenata_percento);
    if (freno == Freno::servizio) l = std::min(l, lambda_servizio_massimo);
    per_permille_ = decelerazione_pendenza(t, 1.0);
    const double v_lim = v_lim_kmh(l);
    fino_[0] = v_lim / 3.6;
    a_[0] = 0.0075 * l + 0.076;
    n_ = 1;
    for (const Banda& b : bande) {
        if (b.fino_kmh <= v_lim) continue;  // a band below V_lim is not used; one across it starts there
        fino_[n_] = b.fino_kmh / 3.6;
        a_[n_] = b.a0 + l * (b.a1 + l * (b.a2 + l * b.a3));
        ++n_;
    }
}

FrenoInPendenza FrenoInPendenza::in_pendenza(double pendenza_permille) const {
    FrenoInPendenza f = *this;
    const double g = per_permille_ * pendenza_permille;
    for (std::size_t k = 0; k < n_; ++k) f.a_[k] += g;
    return f;
}

std::size_t FrenoInPendenza::banda(double v) const {
    std::size_t k = 0;
    while (k + 1 < n_ && v >= fino_[k]) ++k;
    return k;
}

bool FrenoInPendenza::frena_fino_a(double v) const {
    for (std::size_t k = 0; k < n_; ++k) {
        if (inizio(k) > v) break;
        if (!(a_[k] > 0)) return false;
    }
    return true;
}

double FrenoInPendenza::prima(double v_fine, double s) const {
    double v = std::max(0.0, v_fine);
    for (std::size_t k = banda(v); s > 0; ++k) {
        if (!(a_[k] > 0)) return v;  // no braking here: no higher speed can be brought down
        const double fino = fino_[k];
        const double serve = (fino * fino - v * v) / (2 * a_[k]);
        if (k + 1 >= n_ || serve >= s) return std::sqrt(v * v + 2 * a_[k] * s);
        s -= serve;
        v = fino;
    }
    return v;
}

double FrenoInPendenza::dopo(double v, double s) const {
    for (std::size_t k = banda(v); s > 0 && v > 0;) {
        if (!(a_[k] > 0)) return infinito;
        const double da = inizio(k);
        const double serve = (v * v - da * da) / (2 * a_[k]);
        if (k == 0 || serve >= s) return std::sqrt(std::max(0.0, v * v - 2 * a_[k] * s));
        s -= serve;
        v = da;
        --k;
    }
    return v;
}

double FrenoInPendenza::spazio(double v1, double v2) const {
    v2 = std::max(0.0, v2);
    double s = 0;
    for (std::size_t k = 0; k < n_ && v2 < v1; ++k) {
        const double su = std::min(v1, fino_[k]), giu = std::max(v2, inizio(k));
        if (su <= giu) continue;
        if (!(a_[k] > 0)) return infinito;
        s += (su * su - giu * giu) / (2 * a_[k]);
    }
    return s;
}

double FrenoInPendenza::tempo(double v1, double v2) const {
    v2 = std::max(0.0, v2);
    double t = 0;
    for (std::size_t k = 0; k < n_ && v2 < v1; ++k) {
        const double su = std::min(v1, fino_[k]), giu = std::max(v2, inizio(k));
        if (su <= giu) continue;
        if (!(a_[k] > 0)) return infinito;
        t += (su - giu) / a_[k];
    }
    return t;
}

}  // namespace compattatore::corsa
