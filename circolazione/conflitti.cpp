#include "circolazione/conflitti.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "circolazione/messaggi.hpp"
#include "circolazione/testo.hpp"

namespace compattatore::circolazione {
namespace {

// The stations a section holds, in running order.
std::int32_t stazione_n(const Sezione& z, Verso v, std::int32_t n) {
    return v == Verso::andata ? z.stazione + n : z.stazione - n;
}

// Joins [inizio, fine) into the occupation o.
void unisci(Occupazione& o, double inizio, double fine) {
    o.inizio_s = std::min(o.inizio_s, inizio);
    o.fine_s = std::max(o.fine_s, fine);
}

// The occupation on the line's axis of a stretch between two stations.
Risorsa risorsa_linea(const Linea& l, std::int32_t tratta) {
    const auto i = static_cast<std::size_t>(tratta);
    return {GenereRisorsa::linea, tratta, Verso::andata, l.stazioni[i].fine_m, l.stazioni[i + 1].inizio_m};
}

// An occupation cut where the day ends: its times of day, and the part past
// midnight as a second occupation.
void nel_giorno(std::vector<Occupazione>& occ, double giorno) {
    const std::size_t n = occ.size();
    for (std::size_t i = 0; i < n; ++i) {
        Occupazione& o = occ[i];
        const double durata = std::min(o.fine_s - o.inizio_s, giorno);
        o.inizio_s -= std::floor(o.inizio_s / giorno) * giorno;
        o.fine_s = o.inizio_s + durata;
        if (o.fine_s > giorno) {
            Occupazione dopo = o;
            dopo.inizio_s = 0;
            dopo.fine_s = o.fine_s - giorno;
            o.fine_s = giorno;
            occ.push_back(dopo);
        }
    }
}

// The open line between two stations that a service runs over, in running
// order: the stretch, the first and the last of its sections that reach into
// it, and whether one of them is a line block.
struct Aperto {
    std::int32_t tratta = -1;
    std::size_t primo = 0, ultimo = 0;
    bool blocco = false;
};

// The open part of stretch t, from the zone of station t to that of t + 1,
// in the running metres of direction v.
std::pair<double, double> parte_aperta(const Linea& l, Verso v, std::int32_t t) {
    const auto i = static_cast<std::size_t>(t);
    const double a = sull_asse(l, v, l.stazioni[i].fine_m), b = sull_asse(l, v, l.stazioni[i + 1].inizio_m);
    return {std::min(a, b), std::max(a, b)};
}

// The stretches whose open part z reaches into, in running order: a line
// block's own; for a section that holds stations, those between them and
// those it reaches into before the first and after the last.
const std::vector<std::int32_t>& tratte_toccate(const Linea& l, Verso v, const Sezione& z,
                                                std::vector<std::int32_t>& out) {
    out.clear();
    if (z.stazioni == 0) {
        if (z.tratta >= 0) out.push_back(z.tratta);
        return out;
    }
    const auto n = static_cast<std::int32_t>(l.stazioni.size());
    const std::int32_t passo = v == Verso::andata ? 1 : -1, primo = z.stazione,
                       ultimo = stazione_n(z, v, z.stazioni - 1);
    if (const std::int32_t prima = primo - passo; prima >= 0 && prima < n) {
        const std::int32_t t = std::min(prima, primo);
        if (z.da_m < parte_aperta(l, v, t).second) out.push_back(t);
    }
    for (std::int32_t k = 0; k + 1 < z.stazioni; ++k)
        out.push_back(std::min(stazione_n(z, v, k), stazione_n(z, v, k + 1)));
    if (const std::int32_t dopo = ultimo + passo; dopo >= 0 && dopo < n) {
        const std::int32_t t = std::min(ultimo, dopo);
        if (z.a_m > parte_aperta(l, v, t).first) out.push_back(t);
    }
    return out;
}

// When the head of run m first reaches x (m's first point at or before
// its start; its arrival past its end).
double testa(const std::vector<PuntoMarcia>& m, double x) {
    if (x <= m.front().posizione_m) return m.front().ora_s;
    const auto dopo =
        std::lower_bound(m.begin(), m.end(), x, [](const PuntoMarcia& p, double q) { return p.posizione_m < q; });
    if (dopo == m.end()) return m.back().ora_s;
    const PuntoMarcia &b = *dopo, &a = *(dopo - 1);
    if (b.posizione_m == x || b.posizione_m == a.posizione_m) return b.ora_s;
    return a.ora_s + (b.ora_s - a.ora_s) * (x - a.posizione_m) / (b.posizione_m - a.posizione_m);
}

// The departure from the last place from da to x where run m stands (its
// start included); NaN where it does not stop there.
double partenza_tra(const std::vector<PuntoMarcia>& m, double da, double x) {
    constexpr double stesso_posto_m = 0.01;  // as the blocking times read a stop
    auto j = static_cast<std::size_t>(
        std::upper_bound(m.begin(), m.end(), x, [](double q, const PuntoMarcia& p) { return q < p.posizione_m; }) -
        m.begin());
    for (; j-- > 0 && m[j].posizione_m >= da;) {
        if (j == 0) return m[0].ora_s;
        if (m[j].posizione_m - m[j - 1].posizione_m < stesso_posto_m && m[j].ora_s > m[j - 1].ora_s) return m[j].ora_s;
    }
    return std::nan("");
}

// A stretch the service runs over with no line block of its own (every
// section over its open part also holds a station's zone): the service
// still holds the open part, as a block of its direction and, on single
// track, as the stretch's line. It needs it from the start of the first
// section that reaches into it, or, where it stands at the station behind,
// from its departure less the reservation and the setup of that section;
// until its rear has entered the next station's zone and the route is
// released, or the end of the last section that reaches into it.
void linea_senza_blocchi(const Linea& l, std::int32_t servizio, const Servizio& s, const std::vector<Sezione>& sezioni,
                         const Aperto& a, const Parametri& p, std::vector<Occupazione>& out) {
    if (a.tratta < 0 || a.blocco) return;
    const auto [r0, r1] = parte_aperta(l, s.verso, a.tratta);
    const std::vector<PuntoMarcia>& m = s.marcia;
    if (!(m.back().posizione_m > r0 && m.front().posizione_m < r1)) return;  // it only reaches into it
    const Sezione &primo = sezioni[a.primo], &ultimo = sezioni[a.ultimo];
    double inizio = primo.inizio_s, fine = ultimo.fine_s;
    std::int32_t lasciata = -1;
    if (primo.da_m < r0) {  // it holds the station behind
        lasciata = s.verso == Verso::andata ? a.tratta : a.tratta + 1;
        const double partenza = partenza_tra(m, primo.da_m, r0);
        if (!std::isnan(partenza)) inizio = std::max(inizio, partenza - p.riserva_partenza_s - primo.preparazione_s);
    }
    const double coda = r1 + s.lunghezza_m;
    if (ultimo.a_m > r1 && coda <= m.back().posizione_m) fine = std::min(fine, testa(m, coda) + p.rilascio_linea_s);
    fine = std::max(fine, inizio);
    const double da = sull_asse(l, s.verso, r0), a_m = sull_asse(l, s.verso, r1);
    out.push_back({servizio,
                   s.verso,
                   {GenereRisorsa::blocco, a.tratta, s.verso, std::min(da, a_m), std::max(da, a_m)},
                   inizio,
                   fine,
                   lasciata});
    if (!l.doppio(static_cast<std::size_t>(a.tratta)))
        out.push_back({servizio, s.verso, risorsa_linea(l, a.tratta), inizio, fine, lasciata});
}

struct Tenuta {
    double fine_s = 0;
    std::size_t occupazione = 0;
    bool operator>(const Tenuta& o) const { return fine_s > o.fine_s; }
};

// One resource's occupations [i, j), sorted by time: each against those
// before it. A station keeps the `posti` latest ends seen (a min-heap): the
// newcomer conflicts when the earliest of them is still ahead of its start.
// A stretch of single track keeps each direction's latest end, and checks
// each occupation against the other direction's.
void spazza(const Linea& l, const std::vector<Occupazione>& occ, std::size_t i, std::size_t j,
            std::vector<Conflitto>& out) {
    const Risorsa& r = occ[i].risorsa;
    const auto conflitto = [&](const Tenuta& t, std::size_t k) {
        const Occupazione &prima = occ[t.occupazione], &dopo = occ[k];
        if (prima.servizio == dopo.servizio || !(t.fine_s > dopo.inizio_s)) return;
        const double a = std::min(t.fine_s, dopo.fine_s);
        out.push_back({prima.servizio, dopo.servizio, r, dopo.inizio_s, a, a - dopo.inizio_s, t.fine_s - dopo.inizio_s,
                       dopo.stazione});
    };
    if (r.genere == GenereRisorsa::linea) {
        Tenuta verso[2];
        bool visto[2] = {false, false};
        for (std::size_t k = i; k < j; ++k) {
            const int v = occ[k].verso == Verso::andata ? 0 : 1;
            if (visto[1 - v]) conflitto(verso[1 - v], k);
            if (!visto[v] || occ[k].fine_s > verso[v].fine_s) verso[v] = {occ[k].fine_s, k};
            visto[v] = true;
        }
        return;
    }
    std::size_t posti = 1;
    if (r.genere == GenereRisorsa::stazione)
        posti =
            static_cast<std::size_t>(std::max<std::int32_t>(1, l.stazioni[static_cast<std::size_t>(r.indice)].binari));
    std::vector<Tenuta> tenute;  // a min-heap of at most `posti`
    tenute.reserve(posti + 1);
    for (std::size_t k = i; k < j; ++k) {
        if (tenute.size() == posti) conflitto(tenute.front(), k);
        tenute.push_back({occ[k].fine_s, k});
        std::push_heap(tenute.begin(), tenute.end(), std::greater<>{});
        if (tenute.size() > posti) {
            std::pop_heap(tenute.begin(), tenute.end(), std::greater<>{});
            tenute.pop_back();
        }
    }
}

}  // namespace

void verifica(const Linea& l) {
    for (std::size_t i = 0; i < l.stazioni.size(); ++i) {
        const StazioneLinea& s = l.stazioni[i];
        if (s.binari < 1) throw Errore(Messaggio(messaggi::circolazione_binari, Messaggio::citato(s.nome), s.binari));
        const bool ordinata = s.fine_m >= s.inizio_m && (i == 0 || s.inizio_m > l.stazioni[i - 1].fine_m);
        if (!ordinata) {
            const StazioneLinea& p = i == 0 ? s : l.stazioni[i - 1];
            throw Errore(Messaggio(messaggi::circolazione_stazioni_disordinate, Messaggio::citato(s.nome),
                                   metri_testo(s.inizio_m), metri_testo(s.fine_m), Messaggio::citato(p.nome),
                                   metri_testo(p.fine_m)));
        }
    }
}

void aggiungi_occupazioni(const Linea& l, std::int32_t servizio, const Servizio& s, const std::vector<Sezione>& sezioni,
                          std::vector<Occupazione>& out, const Parametri& p) {
    const Verso verso = s.verso;
    std::int32_t lasciata = -1;  // the last station it held
    // The previous section's stations and their occupations: a station held
    // by consecutive sections is one occupation.
    std::vector<std::pair<std::int32_t, std::size_t>> aperte, nuove;
    std::int32_t linea_aperta = -1;  // the stretch of the last line occupation
    std::size_t linea_indice = 0;
    Aperto aperto;  // the open line the service is on, in running order
    std::vector<std::int32_t> toccate;
    for (std::size_t k = 0; k < sezioni.size(); ++k) {
        const Sezione& z = sezioni[k];
        for (const std::int32_t t : tratte_toccate(l, verso, z, toccate)) {
            if (t != aperto.tratta) {
                linea_senza_blocchi(l, servizio, s, sezioni, aperto, p, out);
                aperto = {t, k, k, false};
            }
            aperto.ultimo = k;
            aperto.blocco = aperto.blocco || z.stazioni == 0;
        }
        nuove.clear();
        for (std::int32_t n = 0; n < z.stazioni; ++n) {
            const std::int32_t st = stazione_n(z, verso, n);
            const auto aperta =
                std::find_if(aperte.begin(), aperte.end(), [&](const auto& q) { return q.first == st; });
            if (aperta != aperte.end()) {
                unisci(out[aperta->second], z.inizio_s, z.fine_s);
                nuove.push_back(*aperta);
            } else {
                const StazioneLinea& zona = l.stazioni[static_cast<std::size_t>(st)];
                nuove.emplace_back(st, out.size());
                out.push_back({servizio,
                               verso,
                               {GenereRisorsa::stazione, st, Verso::andata, zona.inizio_m, zona.fine_m},
                               z.inizio_s,
                               z.fine_s,
                               st});
            }
            lasciata = st;
        }
        std::swap(aperte, nuove);
        if (z.stazioni > 0) continue;
        const double da = sull_asse(l, verso, z.da_m), a = sull_asse(l, verso, z.a_m);
        out.push_back({servizio,
                       verso,
                       {GenereRisorsa::blocco, z.tratta, verso, std::min(da, a), std::max(da, a)},
                       z.inizio_s,
                       z.fine_s,
                       lasciata});
        if (z.tratta < 0 || l.doppio(static_cast<std::size_t>(z.tratta))) continue;
        if (linea_aperta == z.tratta) {
            unisci(out[linea_indice], z.inizio_s, z.fine_s);
            continue;
        }
        linea_aperta = z.tratta;
        linea_indice = out.size();
        out.push_back({servizio, verso, risorsa_linea(l, z.tratta), z.inizio_s, z.fine_s, lasciata});
    }
    linea_senza_blocchi(l, servizio, s, sezioni, aperto, p, out);
}

std::vector<Conflitto> trova_conflitti(const Linea& l, std::vector<Occupazione>& occ, const Parametri& p) {
    nel_giorno(occ, p.giorno_s);
    std::sort(occ.begin(), occ.end(), [](const Occupazione& a, const Occupazione& b) {
        if (a.risorsa != b.risorsa) return a.risorsa < b.risorsa;
        if (a.inizio_s != b.inizio_s) return a.inizio_s < b.inizio_s;
        return a.servizio < b.servizio;
    });
    std::vector<Conflitto> out;
    for (std::size_t i = 0; i < occ.size();) {
        std::size_t j = i + 1;
        while (j < occ.size() && occ[j].risorsa == occ[i].risorsa) ++j;
        spazza(l, occ, i, j, out);
        i = j;
    }
    return out;
}

Circolazione analizza(const Linea& l, const std::vector<Servizio>& servizi, const Parametri& p) {
    verifica(l);
    Circolazione c;
    c.sezioni.reserve(servizi.size());
    for (std::size_t i = 0; i < servizi.size(); ++i) {
        c.sezioni.push_back(tempi_blocco(l, servizi[i], p));
        aggiungi_occupazioni(l, static_cast<std::int32_t>(i), servizi[i], c.sezioni.back(), c.occupazioni, p);
    }
    c.conflitti = trova_conflitti(l, c.occupazioni, p);
    return c;
}

Messaggio descrivi(const Conflitto& c, const Linea& l, const std::vector<Servizio>& servizi) {
    const auto nome_servizio = [&](std::int32_t i) {
        return Messaggio::citato(servizi[static_cast<std::size_t>(i)].nome);
    };
    const auto nome_stazione = [&](std::int32_t i) {
        return Messaggio::citato(l.stazioni[static_cast<std::size_t>(i)].nome);
    };
    const Risorsa& r = c.risorsa;
    const std::string s = secondi_testo(c.sovrapposizione_s), da = ora_testo(c.da_s), a = ora_testo(c.a_s),
                      ritardo = secondi_testo(c.ritardo_s);
    if (r.genere == GenereRisorsa::stazione) {
        const StazioneLinea& st = l.stazioni[static_cast<std::size_t>(r.indice)];
        if (st.binari == 1)
            return Messaggio(messaggi::circolazione_conflitto_stazione_uno, nome_servizio(c.secondo),
                             nome_stazione(r.indice), metri_testo(st.inizio_m), metri_testo(st.fine_m),
                             nome_servizio(c.primo), s, da, a, ritardo);
        return Messaggio(messaggi::circolazione_conflitto_stazione, nome_servizio(c.secondo), st.binari,
                         nome_stazione(r.indice), metri_testo(st.inizio_m), metri_testo(st.fine_m),
                         nome_servizio(c.primo), s, da, a, ritardo);
    }
    Messaggio risorsa;
    if (r.genere == GenereRisorsa::linea)
        risorsa = Messaggio(messaggi::circolazione_risorsa_linea, nome_stazione(r.indice), nome_stazione(r.indice + 1),
                            metri_testo(r.da_m), metri_testo(r.a_m));
    else if (r.indice >= 0)
        risorsa = Messaggio(messaggi::circolazione_risorsa_blocco, metri_testo(r.da_m), metri_testo(r.a_m),
                            nome_stazione(r.indice), nome_stazione(r.indice + 1));
    else
        risorsa = Messaggio(messaggi::circolazione_risorsa_blocco_fuori, metri_testo(r.da_m), metri_testo(r.a_m));
    return Messaggio(messaggi::circolazione_conflitto, nome_servizio(c.secondo), nome_servizio(c.primo), risorsa, s, da,
                     a, ritardo);
}

}  // namespace compattatore::circolazione
