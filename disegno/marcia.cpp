#include "disegno/marcia.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "corsa/ora.hpp"
#include "disegno/messaggi.hpp"
#include "servizio/messaggi.hpp"
#include "model/windows_1252.hpp"

namespace compattatore::disegno {

using servizio::corri_scenario;
using servizio::CorsaOrario;
using servizio::riga_materiale;
using servizio::riga_tempi;

namespace {

// How far p[i] stands from the chord of p[a] and p[b], read at its position,
// in tolerances (above 1: it must stay).
double scarto(const std::vector<corsa::PuntoOrario>& p, std::size_t a, std::size_t b, std::size_t i, double tv,
              double tt) {
    const double dx = p[b].posizione_m - p[a].posizione_m;
    const double f = dx > 0 ? (p[i].posizione_m - p[a].posizione_m) / dx : 0.0;
    const double v = p[a].velocita_kmh + f * (p[b].velocita_kmh - p[a].velocita_kmh);
    const double t = p[a].ora_s + f * (p[b].ora_s - p[a].ora_s);
    return std::max(std::abs(p[i].velocita_kmh - v) / tv, std::abs(p[i].ora_s - t) / tt);
}

void semplifica_tratto(const std::vector<corsa::PuntoOrario>& p, std::size_t da, std::size_t a, double tv, double tt,
                       std::vector<bool>& tieni) {
    std::vector<std::pair<std::size_t, std::size_t>> pila{{da, a}};
    while (!pila.empty()) {
        const auto [i0, i1] = pila.back();
        pila.pop_back();
        double peggiore = 1;
        std::size_t dove = i0;
        for (std::size_t i = i0 + 1; i < i1; ++i) {
            const double e = scarto(p, i0, i1, i, tv, tt);
            if (e > peggiore) {
                peggiore = e;
                dove = i;
            }
        }
        if (dove == i0) continue;
        tieni[dove] = true;
        pila.emplace_back(i0, dove);
        pila.emplace_back(dove, i1);
    }
}

}  // namespace

std::vector<corsa::PuntoOrario> dirada(const std::vector<corsa::PuntoOrario>& p, double tol_kmh, double tol_s) {
    if (p.size() <= 2) return p;
    std::vector<bool> tieni(p.size(), false);
    tieni.front() = tieni.back() = true;
    constexpr std::size_t blocco = 256;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (p[i].posizione_m <= p[i - 1].posizione_m) tieni[i] = tieni[i - 1] = true;
        if (i % blocco == 0) tieni[i] = true;
    }
    std::size_t a = 0;
    for (std::size_t b = 1; b < p.size(); ++b) {
        if (!tieni[b]) continue;
        semplifica_tratto(p, a, b, tol_kmh, tol_s, tieni);
        a = b;
    }
    std::vector<corsa::PuntoOrario> r;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (tieni[i]) r.push_back(p[i]);
    }
    return r;
}

std::string MarciaDisegnata::nota() const {
    if (fatta()) return {};
    return errore.vuoto() ? std::string(messaggi::disegno_nessuna_corsa.en) : errore.en();
}

std::string ora_del_giorno(double s) {
    return corsa::ora_del_giorno(static_cast<std::int64_t>(std::floor(s + 0.5)));
}

MarciaDisegnata marcia_disegnata(const Scenario& s, const corsa::Materiale& m, const SceltaCorsa& o) {
    MarciaDisegnata d;
    d.margine = o.margine;
    try {
        const CorsaOrario c = corri_scenario(s, m, o, true);
        d.nome_materiale = c.treno.nome;
        d.materiale = riga_materiale(c.treno, Lingua::en);
        d.soste = Messaggio(messaggi::run_tempi_soste, c.righe.front().da, c.righe.back().a, cifre(o.sosta, 0)).en();
        d.tempi = riga_tempi(c, o, Lingua::en);
        d.minimo_s = c.veloce.totale_s;
        d.marcia_s = c.veloce.marcia_s;
        d.veloce = dirada(corsa::marcia_oraria(c.scenario, c.veloce, 1.0));
        d.con_margine = dirada(corsa::marcia_oraria(c.scenario, c.veloce, 1 + o.margine / 100));
        d.frenature = corsa::curve_frenatura(c.treno, c.scenario.percorso);
        const std::vector<double> previsti = corsa::orari_previsti(c.scenario);
        for (std::size_t i = 0; i < c.scenario.stazioni.size() && i < previsti.size(); ++i) {
            const corsa::Stazione& st = c.scenario.stazioni[i];
            d.orario.push_back({utf8_da_1252(st.nome), st.posizione_m, previsti[i]});
        }
        d.righe = c.righe;
    } catch (const Errore& e) {
        d.errore = e.messaggio();
    }
    return d;
}

}  // namespace compattatore::disegno
