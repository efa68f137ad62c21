#include "corsa/calcolo.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

#include "corsa/freno.hpp"
#include "corsa/messaggi.hpp"

namespace compattatore::corsa {

namespace {

void finito(double x, const char* campo, double inizio) {
    if (!std::isfinite(x)) throw Errore(Messaggio(messaggi::corsa_valore_percorso, campo, numero_testo(inizio, 1)));
}

// The path cut where anything the run depends on changes: a section's start,
// the end of a limit's hold (a section's end plus the train's length), a stop.
struct Pezzo {
    double da = 0, a = 0;
    double limite = 0;           // m/s, with the rear's rule and the train's maximum
    std::uint32_t tratta = 0;    // the section the piece lies in
    double sosta = -1;           // the dwell of a stop at its end, -1 for none
    double v_fine = 0;           // the braking curve's speed at its end
    bool verso_fermata = false;  // whether that curve brakes to a stop (else to a lower limit)
};

}  // namespace

std::vector<std::pair<double, double>> limiti_in_vigore(const Treno& t, const Percorso& p) {
    const std::size_t n = p.tratte.size();
    const auto fine = [&](std::size_t k) { return (k + 1 < n ? p.tratte[k + 1].inizio_m : p.fine_m) + t.lunghezza_m; };
    const auto limite = [&](std::size_t k) { return std::min(t.velocita_massima_kmh, p.tratte[k].limite_kmh) / 3.6; };
    std::vector<double> punti;
    punti.reserve(2 * n);
    for (std::size_t k = 0, j = 0; k < n || j < n;) {  // the starts and the holds' ends, merged
        if (j >= n || (k < n && p.tratte[k].inizio_m <= fine(j))) punti.push_back(p.tratte[k++].inizio_m);
        else punti.push_back(fine(j++));
    }
    std::vector<std::pair<double, double>> out;
    out.reserve(punti.size());
    std::deque<std::size_t> minimi;  // sections that hold, their limits rising
    std::size_t prossima = 0, prima = 0;
    for (const double x : punti) {
        if (x >= p.fine_m) break;
        if (!out.empty() && out.back().first == x) continue;
        while (prossima < n && p.tratte[prossima].inizio_m <= x) {
            while (!minimi.empty() && limite(minimi.back()) >= limite(prossima)) minimi.pop_back();
            minimi.push_back(prossima++);
        }
        while (prima < prossima && fine(prima) <= x) ++prima;
        while (!minimi.empty() && minimi.front() < prima) minimi.pop_front();
        const double v = minimi.empty() ? limite(prossima > 0 ? prossima - 1 : 0) : limite(minimi.front());
        if (out.empty() || out.back().second != v) out.push_back({x, v});
    }
    return out;
}

namespace {

std::vector<Pezzo> pezzi_di(const Treno& t, const Percorso& p) {
    const std::vector<std::pair<double, double>> limiti = limiti_in_vigore(t, p);
    std::vector<Pezzo> out;
    out.reserve(p.tratte.size() + limiti.size() + p.fermate.size());
    std::size_t k = 0, l = 0, f = 0;
    double x = p.tratte.front().inizio_m;
    while (x < p.fine_m) {
        while (k + 1 < p.tratte.size() && p.tratte[k + 1].inizio_m <= x) ++k;
        while (l + 1 < limiti.size() && limiti[l + 1].first <= x) ++l;
        while (f < p.fermate.size() && p.fermate[f].posizione_m <= x) ++f;
        double a = p.fine_m;
        if (k + 1 < p.tratte.size()) a = std::min(a, p.tratte[k + 1].inizio_m);
        if (l + 1 < limiti.size()) a = std::min(a, limiti[l + 1].first);
        Pezzo z{x, a, limiti[l].second, static_cast<std::uint32_t>(k)};
        if (f < p.fermate.size() && p.fermate[f].posizione_m <= a) {
            z.a = p.fermate[f].posizione_m;
            z.sosta = p.fermate[f].sosta_s;
        }
        out.push_back(z);
        x = z.a;
    }
    out.back().sosta = 0;
    return out;
}

// The braking of the train in a piece, on its section's gradient. Throws
// Errore where the brakes cannot hold the train at the piece's limit.
FrenoInPendenza freno_di(const FrenoInPendenza& piano, const Percorso& p, const Pezzo& z) {
    const double pendenza = p.tratte[z.tratta].pendenza_permille;
    FrenoInPendenza f = piano.in_pendenza(pendenza);
    if (!f.frena_fino_a(z.limite))
        throw Errore(Messaggio(messaggi::corsa_freno_insufficiente, numero_testo(z.da, 0), numero_testo(pendenza, 1),
                               numero_testo(z.limite * 3.6, 1)));
    return f;
}

// The braking curves: each piece's end speed from which the train still
// meets every later limit and stop, braking on each piece's gradient.
void frenatura(std::vector<Pezzo>& pezzi, const FrenoInPendenza& piano, const Percorso& p) {
    double v = 0;
    bool fermata = true;
    for (std::size_t j = pezzi.size(); j-- > 0;) {
        Pezzo& z = pezzi[j];
        z.v_fine = z.sosta >= 0 ? 0.0 : std::min({v, z.limite, pezzi[j + 1].limite});
        z.verso_fermata = z.sosta >= 0 || (z.v_fine == v && fermata);
        fermata = z.verso_fermata;
        v = freno_di(piano, p, z).prima(z.v_fine, z.a - z.da);
    }
}

// The highest speed the train may have at y, at or after piece j's start:
// the limit there and the braking curve (0 at the next stop and beyond it).
double tetto_a(const std::vector<Pezzo>& pezzi, std::size_t j, const FrenoInPendenza& piano, const Percorso& p,
               double y) {
    for (; pezzi[j].a <= y; ++j)
        if (pezzi[j].sosta >= 0 || j + 1 >= pezzi.size()) return 0.0;
    const Pezzo& z = pezzi[j];
    const double curva = piano.in_pendenza(p.tratte[z.tratta].pendenza_permille).prima(z.v_fine, z.a - std::max(y, z.da));
    return std::min(z.limite, curva);
}

double salita_massima(const Percorso& p) {
    double m = 0;
    for (const Tratta& s : p.tratte) m = std::max(m, s.pendenza_permille);
    return m;
}

// What the run through a piece needs of the whole path: the pieces, for the
// speed allowed ahead of the train, and the brake's build-up in progress.
struct Avanti {
    const std::vector<Pezzo>& pezzi;
    const FrenoInPendenza& piano;
    const Percorso& p;
    const Treno& t;
    double tenuta_fino = -std::numeric_limits<double>::infinity();  // where the build-up under way ends
    // The highest deceleration of any braking on the path: the allowed speed
    // falls by at most this much over a distance, a bound that spares the
    // look ahead far from any braking.
    double a_massima = piano.massima() + std::max(0.0, decelerazione_pendenza(t, salita_massima(p)));

    // The service brake's build-up times, to a stop and to a lower limit (none
    // at a constant deceleration), and the one for a braking from piece j.
    double a_fermata = frena_da_massa(t) ? tempo_frenatura(Freno::servizio, t.posizione_freno, t.lunghezza_m, true) : 0;
    double a_limite = frena_da_massa(t) ? tempo_frenatura(Freno::servizio, t.posizione_freno, t.lunghezza_m, false) : 0;
    double riempimento(std::size_t j) const { return pezzi[j].verso_fermata ? a_fermata : a_limite; }
};

// The forces on the train in one section: what depends on the section alone
// (its gradient and curve, its adhesion) is worked out once.
struct Forze {
    const Treno& t;
    const Percorso& p;
    const Tratta& s;
    const Resistenza& moto;  // the train's running resistance
    double linea = (s.pendenza_permille + resistenza_curva_permille(s.raggio_m)) / 1000.0 * t.massa_kg * gravita;
    double per_massa = 1.0 / (t.massa_kg * t.fattore_masse_rotanti);

    double sforzo(double v) const {
        const double f = sforzo_trazione(t, v);
        if (!t.limita_aderenza) return f;
        return std::min(f, aderenza_utile(v, s.aderenza, p.sabbia) * t.massa_motrice_kg * gravita);
    }
    double resistenze(double v) const { return moto(v) + linea; }
    double accelerazione(double v) const { return (sforzo(v) - resistenze(v)) * per_massa; }
};

// The effort and the running resistance at a limit on a rail, kept from one
// piece to the next: most pieces share the limit and the rail of the one
// before, and ask whether the train holds the limit there.
struct AlLimite {
    double limite = -1;
    double aderenza = -1;
    double sforzo = 0;
    double resistenza = 0;

    // What Forze::accelerazione(v) gives at v = limite, computed the same way.
    double accelerazione(const Forze& f, double v) {
        if (v != limite || f.s.aderenza != aderenza) *this = {v, f.s.aderenza, f.sforzo(v), f.moto(v)};
        return (sforzo - (resistenza + f.linea)) * f.per_massa;
    }
};

[[noreturn]] void fermo(const Forze& f, double x, double v) {
    throw Errore(Messaggio(messaggi::corsa_treno_fermo, numero_testo(x, 0), numero_testo(f.resistenze(v) / 1000, 1),
                           numero_testo(f.sforzo(v) / 1000, 1), numero_testo(v * 3.6, 1)));
}

}  // namespace

void verifica(const Percorso& p) {
    if (p.tratte.empty()) throw Errore(Messaggio(messaggi::corsa_percorso_vuoto));
    for (std::size_t i = 0; i < p.tratte.size(); ++i) {
        const Tratta& s = p.tratte[i];
        if (!std::isfinite(s.inizio_m + s.pendenza_permille + s.raggio_m + s.aderenza)) {  // which one, when one is not
            finito(s.inizio_m, "start", s.inizio_m);
            finito(s.pendenza_permille, "gradient", s.inizio_m);
            finito(s.raggio_m, "radius", s.inizio_m);
            finito(s.aderenza, "adhesion", s.inizio_m);
        }
        if (!(s.limite_kmh > 0) || !std::isfinite(s.limite_kmh))
            throw Errore(Messaggio(messaggi::corsa_percorso_limite, numero_testo(s.inizio_m, 1),
                                   numero_testo(s.limite_kmh, 1)));
        if (i > 0 && !(s.inizio_m > p.tratte[i - 1].inizio_m))
            throw Errore(Messaggio(messaggi::corsa_percorso_non_crescente, numero_testo(s.inizio_m, 1),
                                   numero_testo(p.tratte[i - 1].inizio_m, 1)));
    }
    const double inizio = p.tratte.front().inizio_m;
    if (!(p.fine_m > inizio) || !std::isfinite(p.fine_m))
        throw Errore(Messaggio(messaggi::corsa_percorso_fine, numero_testo(p.fine_m, 1), numero_testo(inizio, 1)));
    if (p.fine_m - inizio > lunghezza_massima_m)
        throw Errore(Messaggio(messaggi::corsa_percorso_troppo_lungo, numero_testo(p.fine_m - inizio, 0),
                               numero_testo(lunghezza_massima_m, 0)));
    double prima = inizio;
    for (const Fermata& f : p.fermate) {
        if (!(f.posizione_m > prima) || !(f.posizione_m < p.fine_m) || !(f.sosta_s >= 0) || !std::isfinite(f.sosta_s))
            throw Errore(Messaggio(messaggi::corsa_fermata_fuori, numero_testo(f.posizione_m, 1),
                                   numero_testo(prima, 1), numero_testo(p.fine_m, 1)));
        prima = f.posizione_m;
    }
}

namespace {

// The run through one piece, from its start at speed v: accelerating in steps
// of at most `passo`, holding the limit, braking on the curve to its end.
struct Marcia {
    const Forze forze;
    const Pezzo& z;
    std::size_t j;  // z's index
    const FrenoInPendenza freno;
    double passo;
    Corsa& c;
    bool profilo;
    AlLimite& al_limite;
    Avanti& avanti;

    double curva(double x) const { return freno.prima(z.v_fine, z.a - x); }
    void punto(double x, double v, double t) const {
        if (profilo) c.profilo.push_back({x, v, t});
    }
    // Analytic stretches, sampled every step for the profile. The samples
    // step by a positive, finite distance (checked where passo is set), so
    // each loop ends; a drift in the last bits only moves a drawn point.
    void crociera(double x, double xb, double t) const {
        if (profilo)
            for (double y = x + passo; y < xb; y += passo) punto(y, z.limite, t + (y - x) / z.limite);  // NOLINT(cert-flp30-c)
    }
    void frena(double x, double v, double t) const {
        if (profilo)
            for (double y = x + passo; y < z.a; y += passo) punto(y, curva(y), t + freno.tempo(v, curva(y)));  // NOLINT(cert-flp30-c)
    }

    // The build-up under way: the train keeps its speed up to where it ends
    // (or this piece's end), unless the braking curve falls below it first.
    bool tieni(double& x, double& v, double& tempo) const {
        const double y = std::min(avanti.tenuta_fino, z.a);
        if (!(v > 0) || v > z.limite || curva(y) < v * (1 - 1e-9)) {
            avanti.tenuta_fino = x;
            v = std::min(v, std::min(z.limite, curva(x)));
            return false;
        }
        if (profilo)
            for (double u = x + passo; u < y; u += passo) punto(u, v, tempo + (u - x) / v);  // NOLINT(cert-flp30-c)
        tempo += (y - x) / v;
        x = y;
        if (x >= avanti.tenuta_fino) v = std::min(v, std::min(z.limite, curva(x)));
        punto(x, v, tempo);
        return true;
    }

    // Whether the driver must start braking during the step from (x0, v0) to
    // (x, vn): braking has no effect for the build-up time T, so the train
    // must not be above the speed allowed where it will be T seconds later.
    // If it would be at the step's end, the step ends where the build-up
    // starts (found by bisection, v² linear over the step), and it starts.
    void comando(double x0, double v0, double& x, double& vn, double tetto) const {
        const double durata = avanti.riempimento(j);
        if (!(durata > 0) || !(vn > 0)) return;
        // tetto, the speed allowed at x, falls by at most a_massima ahead.
        if (vn * vn <= tetto * tetto - 2 * avanti.a_massima * vn * durata) return;
        const auto oltre = [&](double s, double u) {
            const double y = s + u * durata;  // within this piece, its own braking
            if (y < z.a) return u > std::min(z.limite, curva(y));
            if (z.sosta >= 0 || j + 1 >= avanti.pezzi.size()) return u > 0;  // past a stop
            return u > tetto_a(avanti.pezzi, j + 1, avanti.piano, avanti.p, y);
        };
        if (!oltre(x, vn)) return;
        double giu = 0, su = 0;
        if (oltre(x0, v0)) {  // already at the step's start: the speed that lands on it
            su = v0;
            for (int i = 0; i < 50; ++i) {
                const double m = (giu + su) / 2;
                (oltre(x0, m) ? su : giu) = m;
            }
            x = x0;
            vn = giu;
        } else {
            const auto v_a = [&](double s) {
                return std::sqrt(std::max(0.0, v0 * v0 + (vn * vn - v0 * v0) * (s - x0) / (x - x0)));
            };
            giu = x0;
            su = x;
            for (int i = 0; i < 50; ++i) {
                const double m = (giu + su) / 2;
                (oltre(m, v_a(m)) ? su : giu) = m;
            }
            vn = v_a(giu);
            x = giu;
        }
        avanti.tenuta_fino = x + vn * durata;
    }

    void percorri(double& v, double& tempo) const {
        double x = z.da;
        while (x < z.a) {
            if (x < avanti.tenuta_fino && tieni(x, v, tempo)) continue;
            const double sulla_curva = curva(x);
            const double tetto = std::min(z.limite, sulla_curva);
            if (v >= tetto * (1 - 1e-12)) {
                // Where the braking curve meets the limit: from there, down to the piece's end.
                const double xb = z.a - freno.spazio(z.limite, z.v_fine);
                if (xb <= x || sulla_curva <= z.limite) {
                    frena(x, v, tempo);
                    tempo += freno.tempo(v, z.v_fine);
                    v = z.v_fine;
                    punto(z.a, v, tempo);
                    return;
                }
                if (al_limite.accelerazione(forze, z.limite) >= 0) {  // holds the limit up to the braking curve
                    crociera(x, xb, tempo);
                    c.velocita_massima_kmh = std::max(c.velocita_massima_kmh, z.limite * 3.6);
                    tempo += (xb - x) / z.limite;
                    x = xb;
                    v = z.limite;
                    punto(x, v, tempo);
                    continue;
                }
            }
            passo_integrato(x, v, tempo);
        }
    }

    void passo_integrato(double& x, double& v, double& tempo) const {
        // Short steps from rest, where the effort changes fastest, longer
        // ones with speed (two seconds of running), at most passo.
        const double h = std::min({passo, std::max(passo / 4, 2 * v), z.a - x});
        const double k1 = 2 * forze.accelerazione(v);
        const double previsto = v * v + h * k1;
        const double k2 = 2 * forze.accelerazione(std::sqrt(std::max(previsto, 0.0)));
        const double w = v * v + h * (k1 + k2) / 2;
        const double tetto = std::min(z.limite, curva(x + h));
        if (w <= 0 && tetto > 0) fermo(forze, x, v);
        const double libera = std::sqrt(std::max(w, 0.0));
        double vn = std::min(libera, tetto);
        double xn = h == z.a - x ? z.a : x + h;
        if (libera < tetto) comando(x, v, xn, vn, tetto);  // not yet on the limit or the braking curve
        if (v + vn > 0) tempo += 2 * (xn - x) / (v + vn);
        x = xn;
        v = vn;
        c.velocita_massima_kmh = std::max(c.velocita_massima_kmh, v * 3.6);
        punto(x, v, tempo);
    }
};

}  // namespace

Corsa corsa_piu_veloce(const Treno& t, const Percorso& p, const OpzioniCorsa& o) {
    verifica(t);
    verifica(p);
    const double passo = o.passo_m > 0 && std::isfinite(o.passo_m) ? o.passo_m : passo_normale_m;
    std::vector<Pezzo> pezzi = pezzi_di(t, p);
    const FrenoInPendenza piano(t, Freno::servizio);
    frenatura(pezzi, piano, p);
    Corsa c;
    AlLimite al_limite;
    Avanti avanti{pezzi, piano, p, t};
    const Resistenza moto = resistenza_di(t);
    double v = 0, tempo = 0, inizio_tappa = 0, da = p.tratte.front().inizio_m;
    if (o.profilo) c.profilo.push_back({da, 0, 0});
    for (std::size_t j = 0; j < pezzi.size(); ++j) {
        const Pezzo& z = pezzi[j];
        const Marcia m{Forze{t, p, p.tratte[z.tratta], moto}, z, j, freno_di(piano, p, z), passo, c, o.profilo,
                       al_limite, avanti};
        m.percorri(v, tempo);
        if (z.sosta < 0) continue;
        c.tappe.push_back({da, z.a, tempo - inizio_tappa, z.sosta});
        c.marcia_s += tempo - inizio_tappa;
        tempo += z.sosta;
        inizio_tappa = tempo;
        da = z.a;
    }
    c.totale_s = tempo;
    // Every time of the run is at most the last: past it, no time printed is
    // a count of seconds.
    if (!(tempo <= tempo_massimo_s))
        throw Errore(Messaggio(messaggi::corsa_tempo_incalcolabile, t.nome, numero_testo(tempo, 0)));
    return c;
}

Corsa con_margine(const Corsa& veloce, double percento) {
    if (!(percento >= 0 && percento <= 100))
        throw Errore(Messaggio(messaggi::corsa_margine, numero_testo(percento, 1)));
    const double f = 1 + percento / 100;
    Corsa c;
    c.velocita_massima_kmh = veloce.velocita_massima_kmh;
    for (Tappa tp : veloce.tappe) {
        tp.marcia_s *= f;
        c.marcia_s += tp.marcia_s;
        c.totale_s += tp.marcia_s + tp.sosta_s;
        c.tappe.push_back(tp);
    }
    return c;
}

}  // namespace compattatore::corsa
