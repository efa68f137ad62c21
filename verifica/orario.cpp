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
// A station of this kind or more is passed without a stop.
constexpr std::int32_t tipo_transito = 25;

// One entry of the train as the reader took it: its keyword field and the
// values that follow it in the record.
struct VoceLetta {
    const CampoLetto* chiave = nullptr;
    std::span<const CampoLetto> valori;
};

std::vector<VoceLetta> voci_di(const Registro& r, Sorgente sorgente, Genere g) {
    std::vector<VoceLetta> out;
    const std::vector<CampoLetto>& c = r.campi;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].sorgente != sorgente || c[i].ruolo != Ruolo::chiave || c[i].genere != g) continue;
        std::size_t j = i + 1;
        while (j < c.size() && c[j].ruolo == Ruolo::valore) ++j;
        out.push_back({&c[i], std::span<const CampoLetto>(c).subspan(i + 1, j - i - 1)});
        i = j - 1;
    }
    return out;
}

std::vector<VoceLetta> voci_del_treno(const Registro& r, Genere g) { return voci_di(r, Sorgente::treno, g); }

// A speed board of the line: where it stands, the highest of its speeds
// (both sides, every rank), and its entry.
struct Tabella {
    double posizione_m = 0;
    double massima_kmh = 0;
    const VoceLetta* voce = nullptr;
};

// A speed limit of the train, in force from its metre.
struct Limite {
    double posizione_m = 0;
    const VoceLetta* voce = nullptr;
};

// The line's speed boards in order of position, each in force from its
// metre to the next one's.
std::vector<Tabella> tabelle_della_linea(const std::vector<VoceLetta>& voci) {
    std::vector<Tabella> out;
    for (const VoceLetta& v : voci) {
        // Position, three speeds and the stripes of each side.
        if (v.valori.size() < 8) continue;
        std::int32_t massima = 0;
        for (const std::size_t i : {1, 2, 3, 5, 6, 7}) massima = std::max(massima, v.valori[i].valore);
        out.push_back({static_cast<double>(v.valori[0].valore), static_cast<double>(massima), &v});
    }
    std::ranges::stable_sort(out, {}, &Tabella::posizione_m);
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

// The time of the run with profile p at x, between its points.
double tempo_al_punto(const std::vector<corsa::PuntoCorsa>& p, double x) {
    if (p.empty()) return 0;
    const auto dopo = std::ranges::lower_bound(p, x, {}, &corsa::PuntoCorsa::posizione_m);
    if (dopo == p.end()) return p.back().tempo_s;
    if (dopo == p.begin() || !(dopo->posizione_m > x)) return dopo->tempo_s;
    const corsa::PuntoCorsa& a = *(dopo - 1);
    return a.tempo_s + (dopo->tempo_s - a.tempo_s) * (x - a.posizione_m) / (dopo->posizione_m - a.posizione_m);
}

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
    void tabelle();

private:
    const VoceLetta* stazione(const corsa::Stazione& st) const;
    // The position written on a station's entry (its stop lies further on).
    std::int32_t scritta(const corsa::Stazione& st) const { return s_.voce(st.indice).posizione; }
    void impossibile(const Errore& e);
    // The rolling stock as the messages name it.
    Messaggio materiale() const { return q_.nome_materiale ? *q_.nome_materiale : Messaggio::letterale(m_.nome); }
    // The stations the train passes without stopping (kind 25 or more), between its first stop and its last.
    std::vector<corsa::Stazione> transiti() const;
    bool tappa(std::size_t k, const servizio::RigaOrario& riga, const corsa::Tappa& t);
    void margine(const corsa::Stazione& da, const corsa::Stazione& a, const servizio::RigaOrario& riga);
    void passaggi(const std::vector<corsa::Stazione>& transiti, const corsa::Corsa& c, const std::vector<bool>& avvisate);
    bool corta(const corsa::Stazione& da, const corsa::Stazione& a, corsa::PassoOrario passo, double marcia, double sosta,
               bool transito);
    void indietro(const corsa::Stazione& da, const corsa::Stazione& a, const VoceLetta& v, double passo);
    std::optional<double> velocita_senza_rallentamenti(double x);
    double velocita_al_cartello(double cartello, double inizio) const;
    Messaggio frenatura_corta(std::int64_t x, std::int64_t v_kmh, double cartello, double spazio, double serve,
                              double vc) const;
    void rallentamento(const VoceLetta& v);
    // The fastest run with its profile, made the first time it is needed.
    const corsa::Corsa* veloce();
    double limite_massimo(double da, double a) const;
    void sopra_la_tabella(const Tabella& t, double da, double a, const std::vector<Limite>& limiti);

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
    std::optional<corsa::Corsa> veloce_;
    bool veloce_fatta_ = false;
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

std::vector<corsa::Stazione> Corsa_::transiti() const {
    std::vector<corsa::Stazione> out;
    const double da = cs_.stazioni.front().posizione_m, a = cs_.stazioni.back().posizione_m;
    for (std::size_t k = 1; k <= stazioni_.size() && k < static_cast<std::size_t>(indice_voce::primo_cartello); ++k) {
        const auto i = static_cast<std::int32_t>(k);
        const Voce& v = s_.voce(i);
        if (v.tipo < tipo_transito || stazione({v.nome, i, 0, 0}) == nullptr) continue;
        const auto x = static_cast<double>(v.posizione);
        // 00:00:00 is a time like any other: midnight.
        if (x > da && x < a) out.push_back({v.nome, i, x, corsa::secondi_del_giorno(0, 0, v.orario)});
    }
    return out;
}

void Corsa_::tappe() {
    const std::vector<corsa::Stazione> passate = transiti();
    corsa::Corsa c;
    try {
        c = corsa::corsa_piu_veloce(t_, cs_.percorso, {.profilo = !passate.empty()});
    } catch (const Errore& e) {
        impossibile(e);
        return;
    }
    // The legs as every command reads them (servizio/), with the run's margin.
    const std::vector<servizio::RigaOrario> righe = servizio::tappe_di(cs_, c, corsa::con_margine(c, q_.margine));
    std::vector<bool> avvisate(cs_.stazioni.size(), false);
    for (std::size_t k = 0; k < righe.size(); ++k) avvisate[k + 1] = tappa(k, righe[k], c.tappe[k]);
    if (passate.empty()) return;
    passaggi(passate, c, avvisate);
    veloce_ = std::move(c);  // made with its profile: the boards' check reads it too
    veloce_fatta_ = true;
}

// A time that goes back: warned as such, never read as a leg too short.
void Corsa_::indietro(const corsa::Stazione& da, const corsa::Stazione& a, const VoceLetta& v, double passo) {
    fuori_.push_back(avviso_ai_campi(
        classe::avviso_orario, v.valori[ore_stazione], v.valori[ore_stazione + 2],
        Messaggio(messaggi::verifica_tempo_indietro, Messaggio::citato(a.nome), scritta(a), corsa::ora_del_giorno(a.orario_s),
                  static_cast<std::int32_t>(-passo), Messaggio::citato(da.nome), corsa::ora_del_giorno(da.orario_s))));
    fuori_.back().posizione = scritta(a);
}

// A leg the train keeps only by eating into its recovery margin: what run calls "tight".
void Corsa_::margine(const corsa::Stazione& da, const corsa::Stazione& a, const servizio::RigaOrario& riga) {
    const VoceLetta* v = stazione(a);
    if (!v || !q_.margine_avviso || riga.indietro || !(riga.orario < riga.con_margine)) return;
    fuori_.push_back(avviso_ai_campi(
        classe::avviso_margine, v->valori[ore_stazione], v->valori[ore_stazione + 2],
        Messaggio(messaggi::verifica_tappa_stretta, Messaggio::citato(a.nome), scritta(a), Messaggio::citato(da.nome),
                  cifre(riga.distanza, 0), static_cast<std::int32_t>(riga.orario), cifre(riga.minimo, 1),
                  cifre(riga.con_margine, 1), cifre(q_.margine, 1), cifre(riga.margine_percento(), 1), materiale())));
    fuori_.back().posizione = scritta(a);
}

// True when the leg drew a timetable warning at its later station.
bool Corsa_::tappa(std::size_t k, const servizio::RigaOrario& riga, const corsa::Tappa& t) {
    const corsa::Stazione& da = cs_.stazioni[k];
    const corsa::Stazione& a = cs_.stazioni[k + 1];
    if (!riga.indietro && riga.orario >= riga.minimo) {
        margine(da, a, riga);
        return false;
    }
    return corta(da, a, corsa::passo_orario(da.orario_s, a.orario_s), t.marcia_s, t.sosta_s, false);
}

// The warning of a leg from `da` to `a` scheduled `passo` when the train
// needs `marcia` s to run it and then dwells `sosta` s at `a` (0 at the last
// station and at a station passed); none, and false, when it is kept.
bool Corsa_::corta(const corsa::Stazione& da, const corsa::Stazione& a, corsa::PassoOrario passo, double marcia,
                   double sosta, bool transito) {
    const VoceLetta* v = stazione(a);
    if (!v) return false;
    if (passo.indietro) {
        indietro(da, a, *v, passo.s);
        return true;
    }
    const std::int32_t orario = passo.s;
    const double minimo = marcia + sosta;
    if (orario >= minimo) return false;
    const double distanza = a.posizione_m - da.posizione_m;
    const double al_piu_kmh = distanza / marcia * 3.6;
    const std::string serve = orario > 0 ? cifre(distanza / orario * 3.6, 1) : std::string("inf");
    Messaggio m;
    if (transito) {
        m = Messaggio(messaggi::verifica_passaggio_corto, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(minimo, 1), serve,
                      cifre(al_piu_kmh, 1), materiale());
    } else if (orario <= sosta && sosta > 0) {
        m = Messaggio(messaggi::verifica_tappa_senza_marcia, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(sosta, 0), cifre(marcia, 1),
                      materiale());
    } else if (sosta > 0) {
        m = Messaggio(messaggi::verifica_tappa_corta, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(minimo, 1), cifre(marcia, 1),
                      cifre(sosta, 0), cifre(distanza / (orario - sosta) * 3.6, 1), cifre(al_piu_kmh, 1),
                      materiale());
    } else {
        // The last station: its time is the arrival, with no dwell.
        m = Messaggio(messaggi::verifica_tappa_corta_arrivo, Messaggio::citato(a.nome), scritta(a),
                      Messaggio::citato(da.nome), cifre(distanza, 0), orario, cifre(minimo, 1), serve,
                      cifre(al_piu_kmh, 1), materiale());
    }
    fuori_.push_back(avviso_ai_campi(classe::avviso_orario, v->valori[ore_stazione], v->valori[ore_stazione + 2],
                                     std::move(m)));
    fuori_.back().posizione = scritta(a);
    return true;
}

// The passing stations' times against the fastest run c (made with its
// profile): the timetable's points (the stops and the stations passed, in
// order) two by two, each leg with a station passed at one end checked as a
// stop's; a stop whose own leg already drew its warning draws no second.
void Corsa_::passaggi(const std::vector<corsa::Stazione>& transiti, const corsa::Corsa& c,
                      const std::vector<bool>& avvisate) {
    struct Punto {
        const corsa::Stazione* stazione = nullptr;
        double tempo = 0;  // the run's time at it: a stop's departure, or the time of passing
        double sosta = 0;  // a stop's dwell
        std::size_t fermata = 0;
        bool transito = false;
    };
    std::vector<Punto> punti;
    punti.reserve(transiti.size() + cs_.stazioni.size());
    double partenza = 0;
    std::size_t i = 0;
    for (std::size_t k = 0; k < cs_.stazioni.size(); ++k) {
        const corsa::Stazione& st = cs_.stazioni[k];
        for (; i < transiti.size() && transiti[i].indice < st.indice; ++i)
            punti.push_back({&transiti[i], tempo_al_punto(c.profilo, transiti[i].posizione_m), 0, 0, true});
        double sosta = 0;
        if (k > 0 && k - 1 < c.tappe.size()) {
            sosta = c.tappe[k - 1].sosta_s;
            partenza += c.tappe[k - 1].marcia_s + sosta;
        }
        punti.push_back({&st, partenza, sosta, k, false});
    }
    for (std::size_t n = 1; n < punti.size(); ++n) {
        const Punto& p = punti[n - 1];
        const Punto& q = punti[n];
        if (!p.transito && !q.transito) continue;
        if (!q.transito && q.fermata < avvisate.size() && avvisate[q.fermata]) continue;
        corta(*p.stazione, *q.stazione, corsa::passo_orario(p.stazione->orario_s, q.stazione->orario_s),
              q.tempo - p.tempo - q.sosta, q.sosta, q.transito);
    }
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
        if (l < v) v = std::min(v, corsa::velocita_prima(t_, p, cartello, k->inizio_m, l, corsa::Freno::servizio));
    }
    for (const corsa::Fermata& f : p.fermate) {
        if (f.posizione_m > cartello && f.posizione_m <= inizio)
            v = std::min(v, corsa::velocita_prima(t_, p, cartello, f.posizione_m, 0, corsa::Freno::servizio));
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
                     cifre(corsa::tempo_frenatura(corsa::Freno::emergenza, t_.posizione_freno, t_.lunghezza_m, true), 2), materiale());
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

const corsa::Corsa* Corsa_::veloce() {
    if (!veloce_fatta_) {
        veloce_fatta_ = true;
        try {
            veloce_ = corsa::corsa_piu_veloce(t_, cs_.percorso, {.profilo = true});
        } catch (const Errore&) {
            veloce_.reset();
        }
    }
    return veloce_ ? &*veloce_ : nullptr;
}

// The highest limit in force over [da, a), the train's maximum included.
double Corsa_::limite_massimo(double da, double a) const {
    const std::vector<corsa::Tratta>& s = cs_.percorso.tratte;
    auto k = std::ranges::upper_bound(s, da, {}, &corsa::Tratta::inizio_m);
    if (k != s.begin()) --k;
    double v = 0;
    for (; k != s.end() && k->inizio_m < a; ++k) v = std::max(v, std::min(k->limite_kmh, t_.velocita_massima_kmh));
    return v;
}

// Where the fastest run goes above the highest speed of the board t over
// [da, a): a warning at each train's limit in force there, with the
// highest speed the run reaches under it.
void Corsa_::sopra_la_tabella(const Tabella& t, double da, double a, const std::vector<Limite>& limiti) {
    if (!(limite_massimo(da, a) > t.massima_kmh)) return;  // the limits alone keep the train under it
    const corsa::Corsa* c = veloce();
    if (!c) return;
    const std::vector<corsa::PuntoCorsa>& p = c->profilo;
    // For each limit in force where the run is above the board, the run's highest point under it.
    const VoceLetta* limite = nullptr;
    const corsa::PuntoCorsa* sopra = nullptr;
    const auto avvisa = [&] {
        if (!limite || !sopra) return;
        const std::int32_t x = limite->valori[0].valore;
        fuori_.push_back(avviso_al_campo(
            classe::avviso_tabella, limite->valori[1],
            Messaggio(messaggi::verifica_sopra_la_tabella, x, limite->valori[1].valore, cifre(sopra->velocita_ms * 3.6, 1),
                      cifre(sopra->posizione_m, 0), cifre(t.massima_kmh, 0), t.voce->valori[0].valore,
                      t.voce->chiave->riga, materiale())));
        fuori_.back().posizione = x;
        sopra = nullptr;
    };
    for (auto i = std::ranges::lower_bound(p, da, {}, &corsa::PuntoCorsa::posizione_m);
         i != p.end() && i->posizione_m < a; ++i) {
        if (!(i->velocita_ms * 3.6 > t.massima_kmh + 0.05)) continue;
        // The train's limit in force at the point: the last entry at or before it.
        const auto dopo = std::ranges::upper_bound(limiti, i->posizione_m, {}, &Limite::posizione_m);
        if (dopo == limiti.begin()) continue;
        if ((dopo - 1)->voce != limite) {
            avvisa();
            limite = (dopo - 1)->voce;
        }
        if (!sopra || i->velocita_ms > sopra->velocita_ms) sopra = &*i;
    }
    avvisa();
}

// The train's limits against the line's speed boards, over the stretch from
// the first stop to the last.
void Corsa_::tabelle() {
    const std::vector<VoceLetta> voci = voci_di(r_, Sorgente::linea, Genere::indicatori);
    const std::vector<Tabella> t = tabelle_della_linea(voci);
    if (t.empty() || cs_.percorso.tratte.empty()) return;
    const std::vector<VoceLetta> voci_limiti = voci_del_treno(r_, Genere::velocita);
    std::vector<Limite> limiti;
    limiti.reserve(voci_limiti.size());
    for (const VoceLetta& v : voci_limiti) {
        if (v.valori.size() >= 2) limiti.push_back({static_cast<double>(v.valori[0].valore), &v});
    }
    std::ranges::stable_sort(limiti, {}, &Limite::posizione_m);
    const double inizio = cs_.stazioni.front().posizione_m, fine = cs_.percorso.fine_m;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const double da = std::max(t[k].posizione_m, inizio);
        const double a = std::min(k + 1 < t.size() ? t[k + 1].posizione_m : fine, fine);
        if (da < a) sopra_la_tabella(t[k], da, a, limiti);
    }
}

void Corsa_::frenature() {
    if (cs_.percorso.tratte.empty()) return;
    for (const VoceLetta& v : voci_del_treno(r_, Genere::rallentamento)) rallentamento(v);
}

}  // namespace

std::vector<Diagnostica> controlla_corsa(const Registro& r, const Scenario& s, const corsa::Materiale& m,
                                         const ControlliCorsa& quali) {
    std::vector<Diagnostica> fuori;
    if (!quali.orario && !quali.frenatura && !quali.tabelle && !quali.margine_avviso) return fuori;
    Corsa_ c(r, s, m, quali, fuori);
    if (!c.prepara()) return fuori;
    if (quali.orario) {
        c.orologio();
        c.ore_oltre_il_giorno();
    }
    if (!c.treno()) return fuori;
    // The legs give the margin's warnings too (the caller keeps the classes it wants).
    if (quali.orario || quali.margine_avviso) c.tappe();
    if (quali.frenatura) c.frenature();
    if (quali.tabelle) c.tabelle();
    return fuori;
}

}  // namespace compattatore::verifica
