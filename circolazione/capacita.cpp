#include "circolazione/capacita.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace compattatore::circolazione {
namespace {

bool per_risorsa(const Occupazione& a, const Occupazione& b) { return a.risorsa < b.risorsa; }

// intervallo_minimo on lists sorted by resource. The line of a stretch of
// single track is shared only by services of opposite directions: one
// direction's follow each other block by block.
Intervallo intervallo_ordinato(const std::vector<Occupazione>& a, double ref_a, const std::vector<Occupazione>& b,
                               double ref_b) {
    Intervallo out;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (i->risorsa < j->risorsa) {
            ++i;
        } else if (j->risorsa < i->risorsa) {
            ++j;
        } else {
            const bool opposti = i->verso != j->verso;
            if ((i->risorsa.genere == GenereRisorsa::linea) == opposti) {
                const double h = (i->fine_s - ref_a) - (j->inizio_s - ref_b);
                if (h > out.h_s) out = {h, i->risorsa, j->fine_s - j->inizio_s};
            }
            ++i;
            ++j;
        }
    }
    return out;
}

// One service on one stretch: its occupations there, sorted by resource.
struct TrenoInTratta {
    std::int32_t servizio = 0;
    Verso verso = Verso::andata;
    double entrata_s = 0;  // raw clock
    std::vector<Occupazione> occupazioni;
    double piu_lunga_s = 0;  // its longest blocking time there
};

double ora_del_giorno(double t, double giorno) { return t - std::floor(t / giorno) * giorno; }

void giudica(Compressione& c, double limite) {
    if (std::isnan(limite)) return;
    c.giudicato = true;
    c.limite_percento = limite;
    c.entro = c.consumo_percento <= limite;
    const double n = static_cast<double>(c.ordine.size());
    const double h_medio = n > 0 ? c.occupazione_s / n : 0;
    const double libero =
        limite / 100 * c.finestra_s - c.occupazione_s - c.buffer_s - c.binario_unico_s - c.manutenzione_s;
    c.tracce_libere = h_medio > 0 && libero > 0 ? static_cast<std::int64_t>(std::floor(libero / h_medio)) : 0;
}

// The compressions of one stretch's group of services, sorted by their entry
// as times of day: over the day, and in the window of the peak hour that
// holds the largest occupancy (windows may run over midnight).
void comprimi(std::int32_t tratta, Compressione::Gruppo gruppo, std::vector<const TrenoInTratta*>& treni,
              const ParametriCapacita& pc, double giorno, Capacita& out) {
    const std::size_t m = treni.size();
    if (m == 0) return;
    std::sort(treni.begin(), treni.end(), [&](const TrenoInTratta* a, const TrenoInTratta* b) {
        const double ea = ora_del_giorno(a->entrata_s, giorno), eb = ora_del_giorno(b->entrata_s, giorno);
        return ea != eb ? ea < eb : a->servizio < b->servizio;
    });
    // Over two turns of the clock, so that a window may cross midnight: step
    // k is train k mod m, h[k] its headway behind step k − 1, chiusura[k] its
    // blocking time on that critical resource.
    std::vector<PassoCompressione> passi(2 * m);
    std::vector<double> chiusura(2 * m), somma(2 * m + 1, 0);
    for (std::size_t k = 0; k < 2 * m; ++k) {
        const TrenoInTratta& t = *treni[k % m];
        PassoCompressione& p = passi[k];
        p.servizio = t.servizio;
        p.entrata_s = ora_del_giorno(t.entrata_s, giorno) + (k >= m ? giorno : 0);
        chiusura[k] = t.piu_lunga_s;
        if (k > 0) {
            const TrenoInTratta& prima = *treni[(k - 1) % m];
            const Intervallo i = intervallo_ordinato(prima.occupazioni, prima.entrata_s, t.occupazioni, t.entrata_s);
            if (std::isfinite(i.h_s)) {
                p.h_s = std::max(0.0, i.h_s);
                p.critica = true;
                p.risorsa = i.risorsa;
                chiusura[k] = i.tempo_blocco_s;
            }
        }
        somma[k + 1] = somma[k] + (k > 0 ? p.h_s : 0);
    }
    const auto compressione = [&](std::size_t da, std::size_t a, double inizio, double finestra, double limite) {
        Compressione c;
        c.tratta = tratta;
        c.gruppo = gruppo;
        c.finestra_da_s = inizio;
        c.finestra_s = finestra;
        c.ordine.assign(passi.begin() + static_cast<std::ptrdiff_t>(da),
                        passi.begin() + static_cast<std::ptrdiff_t>(a));
        c.ordine.front().h_s = 0;
        c.ordine.front().critica = false;
        c.ordine.front().risorsa = {};
        const double ultima = a - 1 > da ? chiusura[a - 1] : treni[da % m]->piu_lunga_s;
        c.occupazione_s = somma[a] - somma[da + 1] + ultima;
        c.buffer_s = pc.buffer_s;
        // The single-track supplement is single track's alone.
        c.binario_unico_s = gruppo == Compressione::Gruppo::tutti ? pc.binario_unico_s : 0;
        c.manutenzione_s = pc.manutenzione_s;
        c.consumo_percento = (c.occupazione_s + c.buffer_s + c.binario_unico_s + c.manutenzione_s) / finestra * 100;
        giudica(c, limite);
        return c;
    };
    out.giorno.push_back(compressione(0, m, 0, giorno, pc.limite_giorno_percento));
    std::size_t migliore = 0, fine_migliore = 1, r = 0;
    double a_migliore = -1;
    for (std::size_t j = 0; j < m; ++j) {
        r = std::max(r, j + 1);
        while (r < j + m && passi[r].entrata_s < passi[j].entrata_s + pc.ora_s) ++r;
        const double a = somma[r] - somma[j + 1] + (r - 1 > j ? chiusura[r - 1] : treni[j]->piu_lunga_s);
        if (a > a_migliore) {
            a_migliore = a;
            migliore = j;
            fine_migliore = r;
        }
    }
    out.ora_di_punta.push_back(
        compressione(migliore, fine_migliore, passi[migliore].entrata_s, pc.ora_s, pc.limite_ora_percento));
}

}  // namespace

Intervallo intervallo_minimo(const std::vector<Occupazione>& a, double ref_a, const std::vector<Occupazione>& b,
                             double ref_b) {
    std::vector<Occupazione> sa = a, sb = b;
    std::sort(sa.begin(), sa.end(), per_risorsa);
    std::sort(sb.begin(), sb.end(), per_risorsa);
    return intervallo_ordinato(sa, ref_a, sb, ref_b);
}

Capacita capacita(const Linea& l, const std::vector<Servizio>& servizi,
                  const std::vector<std::vector<Sezione>>& sezioni, const ParametriCapacita& pc, const Parametri& p) {
    // Each service's occupations, split by the stretch they lie in.
    std::map<std::int32_t, std::vector<TrenoInTratta>> tratte;
    std::vector<Occupazione> sue;
    for (std::size_t i = 0; i < sezioni.size() && i < servizi.size(); ++i) {
        sue.clear();
        const Verso v = servizi[i].verso;
        aggiungi_occupazioni(l, static_cast<std::int32_t>(i), servizi[i], sezioni[i], sue, p);
        for (const Occupazione& o : sue) {
            if (o.risorsa.genere == GenereRisorsa::stazione || o.risorsa.indice < 0) continue;
            std::vector<TrenoInTratta>& treni = tratte[o.risorsa.indice];
            if (treni.empty() || treni.back().servizio != o.servizio) {
                treni.push_back({o.servizio, v, o.inizio_s, {}, 0});
            }
            TrenoInTratta& t = treni.back();
            t.entrata_s = std::min(t.entrata_s, o.inizio_s);
            if (o.risorsa.genere == GenereRisorsa::blocco)
                t.piu_lunga_s = std::max(t.piu_lunga_s, o.fine_s - o.inizio_s);
            t.occupazioni.push_back(o);
        }
    }
    Capacita out;
    std::vector<const TrenoInTratta*> gruppo;
    for (auto& [tratta, treni] : tratte) {
        for (TrenoInTratta& t : treni) std::sort(t.occupazioni.begin(), t.occupazioni.end(), per_risorsa);
        const bool doppio = l.doppio(static_cast<std::size_t>(tratta));
        for (const auto g :
             {Compressione::Gruppo::tutti, Compressione::Gruppo::andata, Compressione::Gruppo::ritorno}) {
            if ((g == Compressione::Gruppo::tutti) == doppio) continue;
            gruppo.clear();
            for (const TrenoInTratta& t : treni)
                if (g == Compressione::Gruppo::tutti ||
                    (g == Compressione::Gruppo::andata) == (t.verso == Verso::andata))
                    gruppo.push_back(&t);
            comprimi(tratta, g, gruppo, pc, p.giorno_s, out);
        }
    }
    return out;
}

}  // namespace compattatore::circolazione
