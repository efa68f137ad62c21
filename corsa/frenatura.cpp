#include "corsa/frenatura.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace compattatore::corsa {

namespace {

constexpr double infinito = std::numeric_limits<double>::infinity();

// The section of p that holds x (the first for a place before it).
std::size_t tratta_di(const Percorso& p, double x) {
    const auto dopo = std::ranges::upper_bound(p.tratte, x, {}, &Tratta::inizio_m);
    return dopo == p.tratte.begin() ? 0 : static_cast<std::size_t>(dopo - p.tratte.begin()) - 1;
}
double fine_di(const Percorso& p, std::size_t k) {
    return k + 1 < p.tratte.size() ? p.tratte[k + 1].inizio_m : std::max(p.fine_m, p.tratte[k].inizio_m);
}

// The build-up from x at v: for `durata` seconds the train runs unbraked,
// the gradient of each section it crosses acting on it. Moves x and v.
void riempimento(const Treno& t, const Percorso& p, double durata, double& x, double& v) {
    for (std::size_t k = tratta_di(p, x); durata > 0 && v > 0; ++k) {
        const double alfa = -decelerazione_pendenza(t, p.tratte[k].pendenza_permille);
        const double resto = k + 1 < p.tratte.size() ? fine_di(p, k) - x : infinito;
        const double tau = alfa < 0 ? std::min(durata, v / -alfa) : durata;  // a climb may stop it first
        const double s = v * tau + 0.5 * alfa * tau * tau;
        if (s <= resto) {
            x += s;
            v = std::max(0.0, v + alfa * tau);
            return;
        }
        const double v_fine = std::sqrt(std::max(0.0, v * v + 2 * alfa * resto));
        durata -= alfa != 0 ? (v_fine - v) / alfa : resto / v;
        x += resto;
        v = v_fine;
    }
}

}  // namespace

double distanza_al_cartello(const Treno& t, const Percorso& p, double x, double v1, double v2) {
    if (!(v2 < v1) || p.tratte.empty()) return 0;
    const FrenoInPendenza piano(t);
    if (!frena_da_massa(t)) return piano.spazio(v1, v2);
    const double inizio = x;
    double v = v1;
    riempimento(t, p, tempo_frenatura(Freno::emergenza, t.posizione_freno, t.lunghezza_m, true), x, v);
    for (std::size_t k = tratta_di(p, x); v > v2; ++k) {
        const FrenoInPendenza f = piano.in_pendenza(p.tratte[k].pendenza_permille);
        const double serve = f.spazio(v, v2);
        const double resto = k + 1 < p.tratte.size() ? fine_di(p, k) - x : infinito;
        if (!std::isfinite(serve) && !std::isfinite(resto)) return infinito;
        if (serve <= resto) return x + serve - inizio;
        v = f.dopo(v, resto);
        if (!std::isfinite(v)) return infinito;
        x += resto;
    }
    return x - inizio;
}

Frenata frenata_di_servizio(const Treno& t, const Percorso& p, double x, double v1, double v2) {
    v2 = std::max(0.0, v2);
    if (!(v2 < v1) || p.tratte.empty()) return {};
    const FrenoInPendenza piano(t, Freno::servizio);
    Frenata out;
    if (frena_da_massa(t)) {
        out.secondi = tempo_frenatura(Freno::servizio, t.posizione_freno, t.lunghezza_m, v2 == 0);
        out.metri = v1 * out.secondi;
    }
    double y = x + out.metri, v = v1;
    for (std::size_t k = tratta_di(p, y); v > v2; ++k) {
        const FrenoInPendenza f = frena_da_massa(t) ? piano.in_pendenza(p.tratte[k].pendenza_permille) : piano;
        const double resto = k + 1 < p.tratte.size() ? fine_di(p, k) - y : infinito;
        const double serve = f.spazio(v, v2);
        if (serve <= resto) return {y + serve - x, out.secondi + f.tempo(v, v2)};
        const double dopo = f.dopo(v, resto);
        if (!std::isfinite(dopo) || !std::isfinite(resto)) return {infinito, infinito};
        out.secondi += f.tempo(v, dopo);
        v = dopo;
        y += resto;
    }
    return {y - x, out.secondi};
}

double velocita_prima(const Treno& t, const Percorso& p, double x, double y, double v_y, Freno f) {
    if (!(y > x) || p.tratte.empty()) return v_y;
    const FrenoInPendenza piano(t, f);
    double v = v_y;
    for (std::size_t k = tratta_di(p, y - 1e-9);; --k) {
        const double da = std::max(x, p.tratte[k].inizio_m);
        v = piano.in_pendenza(p.tratte[k].pendenza_permille).prima(v, y - da);
        y = da;
        if (k == 0 || y <= x) return v;
    }
}

std::string_view grado_frenatura(double discesa_permille) {
    static constexpr std::pair<double, std::string_view> gradi[] = {
        {4, "Ia"}, {6, "I"}, {8, "II"}, {11, "III"}, {13, "IV"}, {16, "V"}, {20, "VI"}, {25, "VII"}, {30, "VIII"},
        {35, "IX"}};
    for (const auto& [fino, nome] : gradi)
        if (discesa_permille <= fino) return nome;
    return {};
}

double discesa_massima(const Percorso& p, double da, double a) {
    double d = 0;
    if (p.tratte.empty()) return d;
    for (std::size_t k = tratta_di(p, da); k < p.tratte.size() && p.tratte[k].inizio_m < a; ++k) {
        if (fine_di(p, k) <= da) continue;
        d = std::max(d, -p.tratte[k].pendenza_permille);
    }
    return d;
}

}  // namespace compattatore::corsa
