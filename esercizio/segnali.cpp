#include "esercizio/segnali.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <unordered_map>

#include "circolazione/testo.hpp"
#include "esercizio/messaggi.hpp"
#include "model/arrotonda.hpp"
#include "model/classe.hpp"
#include "readers/generi.hpp"

namespace compattatore::esercizio {

namespace {

// Signals stand at the starts of 50 m cells: cell k starts at metre 50 k.
constexpr double metri_cella = 50;
// A run's metre beyond this is no metre of a line (a line's length is a
// whole number of metres that fits 32 bits, signed).
constexpr double metro_massimo = 2e9;

// A stretch of cells, from its key to `fine`, and the service that is the
// reference over it.
struct Tratto {
    std::int64_t fine = 0;
    std::size_t riferimento = 0;
};

// A service's signals as cells, rising and each once, and the cells of its
// run; no run when its metres are not numbers.
struct Celle {
    std::vector<std::int64_t> segnali;
    std::int64_t da = 0, a = -1;
};

Celle celle_di(const SegnaliServizio& s) {
    Celle c;
    if (!std::isfinite(s.da_m) || !std::isfinite(s.a_m) || std::abs(s.da_m) > metro_massimo ||
        std::abs(s.a_m) > metro_massimo)
        return c;
    c.da = static_cast<std::int64_t>(std::ceil(s.da_m / metri_cella));
    c.a = static_cast<std::int64_t>(std::floor(s.a_m / metri_cella));
    for (const double m : s.segnali_m) {
        if (std::isfinite(m) && std::abs(m) <= metro_massimo) c.segnali.push_back(std::llround(m / metri_cella));
    }
    std::sort(c.segnali.begin(), c.segnali.end());
    c.segnali.erase(std::unique(c.segnali.begin(), c.segnali.end()), c.segnali.end());
    return c;
}

// A signal of one of the two services that the other lacks at its cell.
struct Solo {
    std::int64_t cella = 0;
    bool qui = false;  // this service's; else the reference's
};

// The signals of one gap between two signals both have, rising: a signal of
// one next to a signal of the other is one signal moved, unless the signal
// after them is of the first one's side and nearer to the second.
void accoppia(const std::vector<Solo>& g, std::size_t i, std::size_t r, std::vector<DifferenzaSegnali>& out) {
    const auto metri = [](std::int64_t c) { return metri_cella * static_cast<double>(c); };
    std::size_t k = 0;
    while (k < g.size()) {
        const bool coppia = k + 1 < g.size() && g[k].qui != g[k + 1].qui &&
                            !(k + 2 < g.size() && g[k + 2].qui == g[k].qui &&
                              g[k + 2].cella - g[k + 1].cella < g[k + 1].cella - g[k].cella);
        if (coppia) {
            const Solo& mio = g[k].qui ? g[k] : g[k + 1];
            const Solo& suo = g[k].qui ? g[k + 1] : g[k];
            out.push_back({i, r, metri(mio.cella), metri(suo.cella)});
            k += 2;
            continue;
        }
        out.push_back({i, r, g[k].qui ? std::optional(metri(g[k].cella)) : std::nullopt,
                       g[k].qui ? std::nullopt : std::optional(metri(g[k].cella))});
        ++k;
    }
}

// The differences of service i from its reference r over the cells da to a,
// by merging the two lists once.
void confronta(const Celle& qui, const Celle& li, std::size_t i, std::size_t r, std::int64_t da, std::int64_t a,
               std::vector<DifferenzaSegnali>& out) {
    auto p = std::lower_bound(qui.segnali.begin(), qui.segnali.end(), da);
    const auto pe = std::upper_bound(p, qui.segnali.end(), a);
    auto q = std::lower_bound(li.segnali.begin(), li.segnali.end(), da);
    const auto qe = std::upper_bound(q, li.segnali.end(), a);
    std::vector<Solo> gap;
    while (p != pe || q != qe) {
        if (p != pe && q != qe && *p == *q) {
            accoppia(gap, i, r, out);
            gap.clear();
            ++p;
            ++q;
            continue;
        }
        const bool da_qui = q == qe || (p != pe && *p < *q);
        gap.push_back({da_qui ? *p++ : *q++, da_qui});
    }
    accoppia(gap, i, r, out);
}

// The services of direction v in order: each stretch of its run that no
// earlier service covers makes it the reference there; over the others it
// is compared to their reference.
void confronta_verso(const std::vector<SegnaliServizio>& s, const std::vector<Celle>& celle, circolazione::Verso v,
                     std::vector<DifferenzaSegnali>& out) {
    std::map<std::int64_t, Tratto> tratti;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].verso != v || celle[i].da > celle[i].a) continue;
        const std::int64_t a = celle[i].a;
        std::int64_t c = celle[i].da;
        auto it = tratti.upper_bound(c);
        if (it != tratti.begin() && std::prev(it)->second.fine >= c) --it;
        while (c <= a) {
            if (it != tratti.end() && it->first <= c) {
                const std::int64_t fine = std::min(a, it->second.fine);
                confronta(celle[i], celle[it->second.riferimento], i, it->second.riferimento, c, fine, out);
                c = fine + 1;
                ++it;
            } else {
                const std::int64_t fine = it == tratti.end() ? a : std::min(a, it->first - 1);
                it = std::next(tratti.emplace_hint(it, c, Tratto{fine, i}));
                c = fine + 1;
            }
        }
    }
}

// Where a train description writes its signals (by cell) and its first
// station: the position field of each entry and the metre written there.
struct Posto {
    std::int32_t metro = 0, riga = 0, colonna = 0, colonna_fine = 0;
};
struct Posti {
    std::unordered_map<std::int64_t, Posto> segnali;
    std::optional<Posto> prima_stazione;
};

Posti posti_di(const Registro* r) {
    Posti out;
    if (!r) return out;
    const std::vector<CampoLetto>& c = r->campi;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        const CampoLetto& k = c[i];
        const CampoLetto& v = c[i + 1];
        if (k.sorgente != Sorgente::treno || k.ruolo != Ruolo::chiave || v.ruolo != Ruolo::valore || !v.numero) continue;
        const Posto posto{v.valore, v.riga, v.colonna, v.colonna_fine()};
        // The cell a signal's position is placed in, as the reader places it.
        if (k.genere == Genere::segnale) out.segnali[arrotonda(std::int64_t{v.valore} + 50, 50) - 1] = posto;
        else if (k.genere == Genere::stazione && !out.prima_stazione) out.prima_stazione = posto;
    }
    return out;
}

}  // namespace

std::vector<DifferenzaSegnali> differenze_segnali(const std::vector<SegnaliServizio>& s) {
    std::vector<Celle> celle;
    celle.reserve(s.size());
    for (const SegnaliServizio& x : s) celle.push_back(celle_di(x));
    std::vector<DifferenzaSegnali> out;
    for (const circolazione::Verso v : {circolazione::Verso::andata, circolazione::Verso::ritorno})
        confronta_verso(s, celle, v, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const DifferenzaSegnali& a, const DifferenzaSegnali& b) { return a.servizio < b.servizio; });
    return out;
}

std::vector<AvvisoSegnali> avvisi_segnali(const std::vector<SegnaliServizio>& s) {
    const std::vector<DifferenzaSegnali> d = differenze_segnali(s);
    // Only the services of a difference have their fields looked up.
    std::vector<std::optional<Posti>> posti(s.size());
    const auto posti_del = [&](std::size_t i) -> const Posti& {
        if (!posti[i]) posti[i] = posti_di(s[i].registro);
        return *posti[i];
    };
    // The metre written at a cell's signal entry, else the cell's start.
    const auto metro = [&](std::size_t i, double m) {
        const Posti& p = posti_del(i);
        const auto e = p.segnali.find(std::llround(m / metri_cella));
        return e == p.segnali.end() ? static_cast<std::int32_t>(m) : e->second.metro;
    };
    const auto scritto = [&](std::size_t i, double m) {
        return circolazione::metri_testo(static_cast<double>(metro(i, m)));
    };
    std::vector<AvvisoSegnali> out;
    out.reserve(d.size());
    for (const DifferenzaSegnali& x : d) {
        const SegnaliServizio& qui = s[x.servizio];
        const SegnaliServizio& li = s[x.riferimento];
        Diagnostica a;
        a.stato = classe::avviso_segnali;
        a.sorgente = Sorgente::treno;
        const Messaggio nome = Messaggio::citato(qui.nome), altro = Messaggio::citato(li.nome);
        if (x.qui_m && x.li_m)
            a.messaggio = Messaggio(messaggi::esercizio_segnale_spostato, nome, scritto(x.servizio, *x.qui_m), altro,
                                    scritto(x.riferimento, *x.li_m));
        else if (x.qui_m)
            a.messaggio = Messaggio(messaggi::esercizio_segnale_in_piu, nome, scritto(x.servizio, *x.qui_m), altro);
        else if (x.li_m)
            a.messaggio = Messaggio(messaggi::esercizio_segnale_mancante, nome, altro, scritto(x.riferimento, *x.li_m));
        // Metres first: this service's signal, or the reference's it lacks.
        const Posti& p = posti_del(x.servizio);
        std::optional<Posto> dove = p.prima_stazione;
        if (x.qui_m) {
            const std::int64_t k = std::llround(*x.qui_m / metri_cella);
            a.posizione = metro(x.servizio, *x.qui_m);
            const auto e = p.segnali.find(k);
            dove = e == p.segnali.end() ? std::nullopt : std::optional(e->second);
        } else if (x.li_m) {
            a.posizione = metro(x.riferimento, *x.li_m);
        }
        if (dove) {
            a.riga = dove->riga;
            a.colonna = dove->colonna;
            a.colonna_fine = dove->colonna_fine;
        }
        out.push_back({qui.indice, li.indice, std::move(a)});
    }
    return out;
}

}  // namespace compattatore::esercizio
