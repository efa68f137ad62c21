#include "verifica/orario.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "controlli/verifiche.hpp"
#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/frenatura.hpp"
#include "corsa/ora.hpp"
#include "model/arrotonda.hpp"
#include "model/classe.hpp"
#include "readers/memo_rallentamento.hpp"
#include "servizio/servizio.hpp"
#include "verifica/messaggi.hpp"

namespace compattatore::verifica {

namespace {

// A clock later than the first station's time by more than half a day
// (corsa::mezza_giornata_s) is taken as the evening before a station after
// midnight.
using corsa::mezza_giornata_s;
// The values of a "stazione" entry: its position first, its time at 13 to 15.
constexpr std::size_t valori_stazione = 17;
constexpr std::size_t ore_stazione = 13;

// One entry of the train as the reader took it: its keyword field and the
// values that follow it in the record.
struct VoceLetta {
    const CampoLetto* chiave = nullptr;
    std::span<const CampoLetto> valori;
};

std::vector<VoceLetta> voci_del_treno(const Registro& r, Genere g) {
    std::vector<VoceLetta> out;
    const std::vector<CampoLetto>& c = r.campi;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].sorgente != Sorgente::treno || c[i].ruolo != Ruolo::chiave || c[i].genere != g) continue;
        std::size_t j = i + 1;
        while (j < c.size() && c[j].ruolo == Ruolo::valore) ++j;
        out.push_back({&c[i], std::span<const CampoLetto>(c).subspan(i + 1, j - i - 1)});
        i = j - 1;
    }
    return out;
}

// A warning over the fields from `primo` to `ultimo` when they share a line,
// else over `primo` alone.
Diagnostica avviso_ai_campi(Stato classe, const CampoLetto& primo, const CampoLetto& ultimo, Messaggio m) {
    Diagnostica d = avviso_al_campo(classe, primo, std::move(m));
    if (ultimo.riga == primo.riga && ultimo.colonna_fine() > d.colonna_fine) d.colonna_fine = ultimo.colonna_fine();
    return d;
}

std::string cifre(double x, int decimali) { return corsa::numero_testo(x, decimali); }

class Corsa_ {
public:
    Corsa_(const Registro& r, const Scenario& s, const corsa::Materiale& m, const ControlliCorsa& q,
           std::vector<Diagnostica>& fuori)
        : r_(r), s_(s), m_(m), q_(q), fuori_(fuori), stazioni_(voci_del_treno(r, Genere::stazione)) {}

    // False when the scenario has no run (fewer than two stopping stations).
    bool prepara() {
        try {
            cs_ = corsa::percorso_da_scenario(s_, q_.sosta);
            servizio::applica_soste(cs_, q_.soste_stazioni);
        } catch (const Errore&) {
            return false;
        }
        return true;
    }

    void orologio();
    void ore_oltre_il_giorno();
    bool treno();
    void tappe();
    void frenature();

private:
    const VoceLetta* stazione(const corsa::Stazione& st) const;
    // The position written on a station's entry (its stop lies further on).
    std::int32_t scritta(const corsa::Stazione& st) const { return s_.voce(st.indice).posizione; }
    void impossibile(const Errore& e);
    // The rolling stock as the messages name it.
    Messaggio materiale() const { return q_.nome_materiale ? *q_.nome_materiale : Messaggio::letterale(m_.nome); }
    void tappa(std::size_t k, const servizio::RigaOrario& riga, const corsa::Tappa& t);
    void indietro(const corsa::Stazione& da, const corsa::Stazione& a, const VoceLetta& v, double passo);
    std::optional<double> velocita_senza_rallentamenti(double x);
    double velocita_al_cartello(double cartello, double inizio) const;
    Messaggio frenatura_corta(std::int64_t x, std::int64_t v_kmh, double cartello, double spazio, double serve,
                              double vc) const;
    void rallentamento(const VoceLetta& v);

    const Registro& r_;
    const Scenario& s_;
    const corsa::Materiale& m_;
    const ControlliCorsa& q_;
    std::vector<Diagnostica>& fuori_;
    std::vector<VoceLetta> stazioni_;
    corsa::CorsaScenario cs_;
    corsa::Treno t_;
    // The run over the line's own limits, made the first time a slowdown needs it.
    std::optional<corsa::Corsa> libera_;
    bool libera_fatta_ = false;
};

// The entry of a stopping station: the k-th station entry is entry k of the
// table. None when it cannot be told (its position differs).
const VoceLetta* Corsa_::stazione(const corsa::Stazione& st) const {
    const auto k = static_cast<std::size_t>(st.indice);
    if (k < 1 || k > stazioni_.size()) return nullptr;
    const VoceLetta& v = stazioni_[k - 1];
    if (v.valori.size() < valori_stazione || v.valori[0].valore != s_.voce(st.indice).posizione) return nullptr;
    return &v;
}

void Corsa_::orologio() {
    const std::vector<VoceLetta> orologi = voci_del_treno(r_, Genere::orologio);
    if (orologi.empty() || orologi.back().valori.size() < 3) return;  // no clock written: nothing to compare
    const corsa::Stazione& prima = cs_.stazioni.front();
    const std::int32_t ritardo = cs_.orologio_s - prima.orario_s;
    if (ritardo <= 0 || ritardo > mezza_giornata_s) return;
    const std::span<const CampoLetto> o = orologi.back().valori;
    fuori_.push_back(avviso_ai_campi(classe::avviso_orario, o[0], o[2],
                                     Messaggio(messaggi::verifica_orologio_tardi, corsa::ora_del_giorno(cs_.orologio_s),
                                               Messaggio::citato(prima.nome), scritta(prima), corsa::ora_del_giorno(prima.orario_s),
                                               ritardo)));
}

// An hour of 24 or more, at its field: the time is read modulo a day.
void Corsa_::ore_oltre_il_giorno() {
    for (const corsa::Stazione& st : cs_.stazioni) {
        const VoceLetta* v = stazione(st);
        if (!v || v->valori[ore_stazione].valore < 24) continue;
        fuori_.push_back(avviso_al_campo(classe::avviso_orario, v->valori[ore_stazione],
                                         Messaggio(messaggi::verifica_ora_oltre, Messaggio::citato(st.nome), scritta(st),
                                                   v->valori[ore_stazione].valore, corsa::ora_del_giorno(st.orario_s))));
        fuori_.back().posizione = scritta(st);
    }
}

void Corsa_::impossibile(const Errore& e) {
    const corsa::Stazione& prima = cs_.stazioni.front();
    const VoceLetta* v = stazione(prima);
    if (!v) return;
    fuori_.push_back(avviso_ai_campi(
        classe::avviso_orario, v->valori[ore_stazione], v->valori[ore_stazione + 2],
        Messaggio(messaggi::verifica_corsa_impossibile, Messaggio::citato(prima.nome), scritta(prima), materiale(),
                  e.messaggio())));
    // A figure of the rolling stock outside the range of stock in service is
    // the likely cause: a value in the wrong unit.
    for (const Messaggio& a : m_.avvisi) fuori_.back().note.push_back(a);
}

// The train of the rolling stock with the scenario's cars and braked mass;
// false (and said at the first station) when the model cannot run it.
bool Corsa_::treno() {
    try {
        t_ = corsa::componi(m_, cs_.composizione);
    } catch (const Errore& e) {
        impossibile(e);
        return false;
    }
    return true;
}

void Corsa_::tappe() {
    corsa::Corsa c;
    try {
        c = corsa::corsa_piu_veloce(t_, cs_.percorso);
    } catch (const Errore& e) {
        impossibile(e);
        return;
    }
    // The legs as every command reads them (servizio/); their margin is not checked here.
    const std::vector<servizio::RigaOrario> righe = servizio::tappe_di(cs_, c, c);
    for (std::size_t k = 0; k < righe.size(); ++k) tappa(k, righe[k], c.tappe[k]);
}

// A time that goes back: warned as such, never read as a leg too short.
void Corsa_::indietro(const corsa::Stazione& da, const corsa::Stazione& a, const VoceLetta& v, double passo) {
    fuori_.push_back(avviso_ai_campi(
        classe::avviso_orario, v.valori[ore_stazione], v.valori[ore_stazione + 2],
        Messaggio(messaggi::verifica_tempo_indietro, Messaggio::citato(a.nome), scritta(a), corsa::ora_del_giorno(a.orario_s),
                  static_cast<std::int32_t>(-passo), Messaggio::citato(da.nome), corsa::ora_del_giorno(da.orario_s))));
    fuori_.back().posizione = scritta(a);
}

void Corsa_::tappa(std::size_t k, const servizio::RigaOrario& riga, const corsa::Tappa& t) {
    const corsa::Stazione& da = cs_.stazioni[k];
    const corsa::Stazione& a = cs_.stazioni[k + 1];
    const auto orario = static_cast<std::int32_t>(riga.orario);
    const double minimo = riga.minimo;
    if (orario >= minimo) return;
    const VoceLetta* v = stazione(a);
    if (!v) return;
    if (orario < 0) {
        indietro(da, a, *v, riga.orario);
        return;
    }
    const double distanza = riga.distanza;
    const double al_piu_kmh = distanza / t.marcia_s * 3.6;
    Messaggio m;
    if (orario <= t.sosta_s && t.sosta_s > 0) {
        m = Messaggio(messaggi::verifica_tappa_senza_marcia, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(t.sosta_s, 0),
                      cifre(t.marcia_s, 1), materiale());
    } else if (t.sosta_s > 0) {
        m = Messaggio(messaggi::verifica_tappa_corta, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(minimo, 1), cifre(t.marcia_s, 1),
                      cifre(t.sosta_s, 0), cifre(distanza / (orario - t.sosta_s) * 3.6, 1), cifre(al_piu_kmh, 1),
                      materiale());
    } else {
        // The last station: its time is the arrival, with no dwell.
        const std::string serve = orario > 0 ? cifre(distanza / orario * 3.6, 1) : std::string("inf");
        m = Messaggio(messaggi::verifica_tappa_corta_arrivo, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(minimo, 1), serve,
                      cifre(al_piu_kmh, 1), materiale());
    }
    fuori_.push_back(avviso_ai_campi(classe::avviso_orario, v->valori[ore_stazione], v->valori[ore_stazione + 2],
                                     std::move(m)));
    fuori_.back().posizione = scritta(a);
}

// The speed in m/s of the run over the line's own limits (no slowdown) at x:
// what the train reaches from its last stop and can hold there. None when
// that run cannot be made.
std::optional<double> Corsa_::velocita_senza_rallentamenti(double x) {
    if (!libera_fatta_) {
        libera_fatta_ = true;
        try {
            corsa::CorsaScenario senza = corsa::percorso_da_scenario(s_, q_.sosta, false);
            servizio::applica_soste(senza, q_.soste_stazioni);
            libera_ = corsa::corsa_piu_veloce(t_, senza.percorso, {.profilo = true});
        } catch (const Errore&) {
            return std::nullopt;
        }
    }
    if (!libera_ || libera_->profilo.empty()) return std::nullopt;
    const std::vector<corsa::PuntoCorsa>& p = libera_->profilo;
    const auto dopo = std::ranges::lower_bound(p, x, {}, &corsa::PuntoCorsa::posizione_m);
    if (dopo == p.end()) return p.back().velocita_ms;
    if (dopo == p.begin() || dopo->posizione_m == x) return dopo->velocita_ms;
    // v² grows linearly over a step at constant acceleration.
    const corsa::PuntoCorsa& a = *(dopo - 1);
    const corsa::PuntoCorsa& b = *dopo;
    const double f = (x - a.posizione_m) / (b.posizione_m - a.posizione_m);
    return std::sqrt(std::max(0.0, a.velocita_ms * a.velocita_ms +
                                       f * (b.velocita_ms * b.velocita_ms - a.velocita_ms * a.velocita_ms)));
}

// The highest speed in m/s the train may have at the board, from the limits
// alone: the limit in force there (the train's maximum included), and the
// braking curve, over each section's gradient, to every lower limit and stop
// between the board and the slowdown's start.
double Corsa_::velocita_al_cartello(double cartello, double inizio) const {
    const corsa::Percorso& p = cs_.percorso;
    const auto limite = [&](const corsa::Tratta& s) { return std::min(s.limite_kmh, t_.velocita_massima_kmh) / 3.6; };
    auto k = std::ranges::upper_bound(p.tratte, cartello, {}, &corsa::Tratta::inizio_m);
    double v = limite(*(k == p.tratte.begin() ? k : k - 1));
    for (; k != p.tratte.end() && k->inizio_m < inizio; ++k) {
        const double l = limite(*k);
        if (l < v) v = std::min(v, corsa::velocita_prima(t_, p, cartello, k->inizio_m, l));
    }
    for (const corsa::Fermata& f : p.fermate) {
        if (f.posizione_m > cartello && f.posizione_m <= inizio)
            v = std::min(v, corsa::velocita_prima(t_, p, cartello, f.posizione_m, 0));
    }
    return v;
}

// The warning of a board too close: its figures, and how the train brakes.
Messaggio Corsa_::frenatura_corta(std::int64_t x, std::int64_t v_kmh, double cartello, double spazio, double serve,
                                  double vc) const {
    if (!corsa::frena_da_massa(t_))
        return Messaggio(messaggi::verifica_frenatura_corta, x, v_kmh, cifre(cartello, 0), cifre(spazio, 0),
                         cifre(serve, 0), cifre(vc * 3.6, 1), cifre(t_.decelerazione_ms2, 3), materiale());
    const std::string lambda = cifre(t_.massa_frenata_percento, 0);
    if (!std::isfinite(serve))
        return Messaggio(messaggi::verifica_frenatura_impossibile, x, v_kmh, cifre(cartello, 0), cifre(vc * 3.6, 1),
                         lambda, materiale());
    return Messaggio(messaggi::verifica_frenatura_corta_massa, x, v_kmh, cifre(cartello, 0), cifre(spazio, 0),
                     cifre(serve, 0), cifre(vc * 3.6, 1), lambda,
                     cifre(corsa::tempo_frenatura_emergenza(t_.lunghezza_m), 2), materiale());
}

void Corsa_::rallentamento(const VoceLetta& v) {
    if (v.valori.size() < 3) return;
    const std::int64_t x = v.valori[0].valore;
    const double vr_kmh = v.valori[1].valore;
    if (x <= rallentamento_senza_avviso || !(vr_kmh >= 0)) return;
    // The marks' cells as the recorder places them, at their metres.
    const double cartello = static_cast<double>((arrotonda(x - 1200 + 50, 50) - 1) * metri_cella);
    const double inizio = static_cast<double>((arrotonda(x + 50, 50) - 1) * metri_cella);
    const corsa::Percorso& p = cs_.percorso;
    // Only a board the train runs past, at a slowdown it reaches.
    if (cartello < p.tratte.front().inizio_m || inizio > p.fine_m) return;
    const double spazio = inizio - cartello;
    double vc = velocita_al_cartello(cartello, inizio);
    if (!(corsa::distanza_al_cartello(t_, p, cartello, vc, vr_kmh / 3.6) > spazio)) return;
    const std::optional<double> raggiunta = velocita_senza_rallentamenti(cartello);
    if (!raggiunta) return;
    vc = std::min(vc, *raggiunta);
    const double serve = corsa::distanza_al_cartello(t_, p, cartello, vc, vr_kmh / 3.6);
    if (!(serve > spazio)) return;
    fuori_.push_back(avviso_al_campo(classe::avviso_frenatura, v.valori[1],
                                     frenatura_corta(x, v.valori[1].valore, cartello, spazio, serve, vc)));
    fuori_.back().posizione = static_cast<std::int32_t>(x);
}

void Corsa_::frenature() {
    if (cs_.percorso.tratte.empty()) return;
    for (const VoceLetta& v : voci_del_treno(r_, Genere::rallentamento)) rallentamento(v);
}

}  // namespace

std::vector<Diagnostica> controlla_corsa(const Registro& r, const Scenario& s, const corsa::Materiale& m,
                                         ControlliCorsa quali) {
    std::vector<Diagnostica> fuori;
    if (!quali.orario && !quali.frenatura) return fuori;
    Corsa_ c(r, s, m, quali, fuori);
    if (!c.prepara()) return fuori;
    if (quali.orario) {
        c.orologio();
        c.ore_oltre_il_giorno();
    }
    if (!c.treno()) return fuori;
    if (quali.orario) c.tappe();
    if (quali.frenatura) c.frenature();
    return fuori;
}

}  // namespace compattatore::verifica
