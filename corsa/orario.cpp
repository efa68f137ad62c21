#include "corsa/orario.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "corsa/freno.hpp"
#include "corsa/ora.hpp"

namespace compattatore::corsa {

namespace {

// The braking curve to (x, v m/s), walked back through the limits in force
// from limit j, the one in force just before x, and through the sections,
// each braked on its own gradient: it starts where it reaches a limit, at a
// limit's rise it already stands above, or at the path's start.
CurvaFrenatura curva_verso(const Percorso& p, const FrenoInPendenza& piano,
                           const std::vector<std::pair<double, double>>& limiti, std::size_t j, double x, double v) {
    CurvaFrenatura c{x, v * 3.6, x, v * 3.6};
    const auto dopo = std::ranges::lower_bound(p.tratte, x, {}, &Tratta::inizio_m);
    std::size_t s = dopo == p.tratte.begin() ? 0 : static_cast<std::size_t>(dopo - p.tratte.begin()) - 1;
    double y = x, vy = v;  // the curve's point, walking back
    for (std::size_t k = j;; --k) {
        const double inizio = limiti[k].first;
        const double vk = limiti[k].second;
        if (k != j && vy >= vk) {
            c.da_m = y;
            c.da_kmh = vy * 3.6;
            return c;
        }
        for (;;) {
            const double da = std::max(inizio, p.tratte[s].inizio_m);
            const FrenoInPendenza f = piano.in_pendenza(p.tratte[s].pendenza_permille);
            const double v_da = f.prima(vy, y - da);
            if (v_da >= vk) {  // meets the limit in this section
                c.da_m = y - f.spazio(vk, vy);
                c.da_kmh = vk * 3.6;
                return c;
            }
            y = da;
            vy = v_da;
            if (da <= inizio || s == 0) break;
            --s;
        }
        if (k == 0) {
            c.da_m = y;
            c.da_kmh = vy * 3.6;
            return c;
        }
        if (s > 0 && p.tratte[s].inizio_m >= y) --s;
    }
}

}  // namespace

std::vector<CurvaFrenatura> curve_frenatura(const Treno& t, const Percorso& p) {
    verifica(t);
    verifica(p);
    const std::vector<std::pair<double, double>> limiti = limiti_in_vigore(t, p);
    // Where the train must be slower: each fall of the limit, each stop, the end.
    std::vector<std::pair<double, double>> mete;
    std::size_t f = 0;
    for (std::size_t i = 1; i < limiti.size(); ++i) {
        for (; f < p.fermate.size() && p.fermate[f].posizione_m <= limiti[i].first; ++f)
            mete.emplace_back(p.fermate[f].posizione_m, 0.0);
        if (limiti[i].second < limiti[i - 1].second) mete.push_back(limiti[i]);
    }
    for (; f < p.fermate.size(); ++f) mete.emplace_back(p.fermate[f].posizione_m, 0.0);
    mete.emplace_back(p.fine_m, 0.0);
    const FrenoInPendenza piano(t, Freno::servizio);
    std::vector<CurvaFrenatura> out;
    out.reserve(mete.size());
    std::size_t j = 0;
    for (const auto& [x, v] : mete) {
        while (j + 1 < limiti.size() && limiti[j + 1].first < x) ++j;
        const CurvaFrenatura c = curva_verso(p, piano, limiti, j, x, v);
        if (c.da_m < c.a_m) out.push_back(c);
    }
    return out;
}

std::vector<double> orari_previsti(const CorsaScenario& cs) {
    std::vector<double> r;
    r.reserve(cs.stazioni.size());
    double t = 0;
    for (std::size_t i = 0; i < cs.stazioni.size(); ++i) {
        if (i == 0) {
            t = cs.stazioni[0].orario_s;
        } else {
            t += passo_orario(cs.stazioni[i - 1].orario_s, cs.stazioni[i].orario_s).s;
        }
        r.push_back(t);
    }
    return r;
}

std::vector<PuntoOrario> marcia_oraria(const CorsaScenario& cs, const Corsa& veloce, double fattore) {
    std::vector<PuntoOrario> out;
    const std::vector<double> previsti = orari_previsti(cs);
    if (veloce.profilo.empty() || veloce.tappe.empty() || previsti.empty()) return out;
    out.reserve(veloce.profilo.size() + veloce.tappe.size());
    std::size_t k = 0;
    double inizio = 0;             // leg k's start, in the run's own time
    double partenza = previsti[0];  // leg k's departure, on the clock
    for (const PuntoCorsa& p : veloce.profilo) {
        while (k + 1 < veloce.tappe.size() && p.posizione_m > veloce.tappe[k].a_m) {
            const Tappa& tp = veloce.tappe[k];
            const double arrivo = partenza + tp.marcia_s * fattore;
            double parte = arrivo + tp.sosta_s;
            if (k + 1 < previsti.size()) parte = std::max(parte, previsti[k + 1]);
            if (parte > arrivo) out.push_back({tp.a_m, 0, parte});
            inizio += tp.marcia_s + tp.sosta_s;
            partenza = parte;
            ++k;
        }
        out.push_back({p.posizione_m, p.velocita_ms * 3.6 / fattore, partenza + (p.tempo_s - inizio) * fattore});
    }
    return out;
}

double ora_prevista(const CorsaScenario& cs, const std::vector<double>& previsti, double x) {
    const std::size_t n = std::min(cs.stazioni.size(), previsti.size());
    if (n == 0) return 0;
    if (x <= cs.stazioni[0].posizione_m) return previsti[0];
    if (x >= cs.stazioni[n - 1].posizione_m) return previsti[n - 1];
    const auto dopo = std::upper_bound(cs.stazioni.begin(), cs.stazioni.begin() + static_cast<std::ptrdiff_t>(n), x,
                                       [](double m, const Stazione& s) { return m < s.posizione_m; });
    const auto i = static_cast<std::size_t>(dopo - cs.stazioni.begin());
    const double xa = cs.stazioni[i - 1].posizione_m, xb = cs.stazioni[i].posizione_m;
    if (!(xb > xa)) return previsti[i];
    return previsti[i - 1] + (previsti[i] - previsti[i - 1]) * (x - xa) / (xb - xa);
}

}  // namespace compattatore::corsa
