// run: the train's fastest run and the run with a recovery margin, over the
// stations of a scenario (its timetable's legs compared with them) or over an
// explicit path.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/opzioni_carica.hpp"
#include "cli/cli.hpp"
#include "cli/comandi.hpp"
#include "cli/esiti.hpp"
#include "cli/lingua.hpp"
#include "cli/opzioni.hpp"
#include "cli/messaggi.hpp"
#include "rotabili/rotabili.hpp"
#include "servizio/servizio.hpp"
#include "cli/rotabili/scelta_corsa.hpp"
#include "cli/testo.hpp"
#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/frenatura.hpp"
#include "corsa/materiale.hpp"
#include "model/windows_1252.hpp"
#include "servizio/messaggi.hpp"

namespace compattatore::cli {

namespace {

// The refusal of a --path that is not FILE or FILE#ID.
std::optional<Messaggio> verifica_path(std::string_view v) {
    if (rotabili::riferimento_completo(v)) return std::nullopt;
    return Messaggio(messaggi::uso_path, v);
}

constexpr Opzione opzione_path =
    Opzione("--path", "", "FILE#ID", messaggi::aiuto_opz_path).file().vagliata(verifica_path);
constexpr Opzione opzione_json_run = opzione_json.detta(messaggi::aiuto_opz_json_run);

constexpr Opzione opzioni_run[] = {
    opzione_path, opzione_rotabile, opzione_margine, opzione_sosta, opzione_json_run,
    opzione_percorso, opzione_treno, opzione_codifica,
};

// What the options of run ask for, checked.
struct OpzioniRun {
    std::vector<std::string> descrizioni;  // LINE and TRAIN
    std::optional<std::string> percorso;   // --path
    SceltaCorsa scelta;
    bool json = false;
    OpzioniIdentita identita;
    OpzioniRapporto rapporto;  // how the compile of LINE and TRAIN is read and told
    Lingua lingua = Lingua::en;
};

OpzioniRun leggi_run(const Argomenti& a, Lingua l) {
    OpzioniRun o;
    o.descrizioni = a.posizionali;
    o.percorso = a.testo(opzione_path);
    o.scelta = scelta_corsa(a);
    o.json = a.ha(opzione_json_run);
    o.identita = identita_scelta(a);
    o.rapporto = rapporto_scelto(a, l);
    o.rapporto.json = false;  // --json is the run's document; the compile's report stays text
    // The compile's checks run the same train with the same dwell.
    o.rapporto.rotabile = o.scelta.rotabile;
    o.rapporto.sosta = o.scelta.sosta;
    o.rapporto.margine = o.scelta.margine;
    o.lingua = l;
    if (o.percorso && !o.descrizioni.empty()) throw ErroreUso("run", Messaggio(messaggi::uso_run_path_e_file));
    if (!o.percorso && o.descrizioni.size() != 2) throw ErroreUso("run", Messaggio(messaggi::uso_run));
    return o;
}

nlohmann::json json_treno(const corsa::Treno& t) {
    const bool massa = corsa::frena_da_massa(t);
    return {{"name", t.nome},
            {"mass_t", t.massa_kg / 1000},
            {"length_m", t.lunghezza_m},
            {"max_speed_kmh", t.velocita_massima_kmh},
            {"braked_mass_percent", massa ? nlohmann::json(t.massa_frenata_percento) : nlohmann::json()},
            {"braking_deceleration_ms2", massa ? nlohmann::json() : nlohmann::json(t.decelerazione_ms2)}};
}

// The rolling stock's figures outside the range of stock in service.
const corsa::Materiale& avvisato(const corsa::Materiale& m, Lingua l, std::ostream& err) {
    for (const Messaggio& a : m.avvisi) err << visibile(a.in(l)) << '\n';
    return m;
}

int esegui_percorso(const OpzioniRun& o, std::ostream& out, std::ostream& err) {
    const servizio::MaterialeScelto scelto = servizio::scegli_materiale(o.scelta.rotabile, {});
    const corsa::Treno t = corsa::componi(avvisato(scelto.materiale, o.lingua, err), {});
    const corsa::Percorso p = rotabili::leggi_percorso(*o.percorso);
    const corsa::Corsa veloce = corsa::corsa_piu_veloce(t, p);
    const corsa::Corsa margine = corsa::con_margine(veloce, o.scelta.margine);
    if (o.json) {
        const nlohmann::json j{{"rolling_stock", json_treno(t)},
                               {"path", *o.percorso},
                               {"distance_m", p.fine_m - p.tratte.front().inizio_m},
                               {"running_time_s", veloce.totale_s},
                               {"margin_percent", o.scelta.margine},
                               {"running_time_with_margin_s", margine.totale_s}};
        out << j.dump() << '\n';
        return esito_pulito;
    }
    out << visibile(riga_materiale(t, o.lingua)) << '\n'
        << Messaggio(messaggi::run_tempi, cifre(veloce.totale_s, 1), cifre(margine.totale_s, 1),
                     cifre(o.scelta.margine, 1))
               .in(o.lingua)
        << '\n';
    return esito_pulito;
}

nlohmann::json json_righe(const std::vector<RigaOrario>& righe) {
    nlohmann::json tappe = nlohmann::json::array();
    for (std::size_t k = 0; k + 1 < righe.size(); ++k) {
        const RigaOrario& r = righe[k];
        tappe.push_back({{"from", r.da},
                         {"to", r.a},
                         {"distance_m", r.distanza},
                         {"scheduled_s", r.orario},
                         {"minimum_s", r.minimo},
                         {"minimum_with_margin_s", r.con_margine},
                         {"margin_s", r.margine()},
                         {"margin_percent", r.margine_percento()},
                         {"verdict", r.esito().en},
                         {"steepest_descent_permille", r.discesa},
                         {"braking_grade", r.grado(Lingua::en)}});
    }
    return tappe;
}

void testo_righe(const std::vector<RigaOrario>& righe, Lingua l, std::ostream& out) {
    out << Messaggio(messaggi::run_intestazione).in(l) << '\n';
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const RigaOrario& r = righe[k];
        if (k + 1 == righe.size()) out << Messaggio(messaggi::run_intera).in(l) << ": ";
        out << visibile(r.da) << " | " << visibile(r.a) << " | " << cifre(r.distanza, 0) << " | " << cifre(r.orario, 0) << " | "
            << cifre(r.minimo, 1) << " | " << cifre(r.margine(), 1) << " | "
            << cifre(r.margine_percento(), 1) << " | " << Messaggio(r.esito()).in(l) << " | " << r.grado(l)
            << '\n';
    }
}

int esegui_scenario(const OpzioniRun& o, std::ostream& out, std::ostream& err) {
    Compilazione c = carica_descrizioni("run", o.descrizioni[0], o.descrizioni[1], o.identita, o.rapporto, 1);
    stampa_testo(c.rapporto, err);
    if (!c.tabelle_complete()) {
        err << "compattatore-cli: " << Messaggio(messaggi::run_niente_da_percorrere).in(o.lingua) << '\n';
        return esito_rifiutato;
    }
    SceltaCorsa scelta = o.scelta;
    servizio::soste_dal_manifesto(scelta, o.descrizioni[1]);
    const servizio::MaterialeScelto scelto = servizio::scegli_materiale(o.scelta.rotabile, o.descrizioni[1]);
    const CorsaOrario co = corri_scenario(c.scenario, avvisato(scelto.materiale, o.lingua, err), scelta);
    const corsa::Treno& t = co.treno;
    const std::vector<RigaOrario>& righe = co.righe;
    bool corto = false;
    // A leg too short, or one whose time goes back, is a fault of the timetable.
    for (const RigaOrario& r : righe) corto = corto || r.indietro || &r.esito() == &messaggi::run_corto;
    if (o.json) {
        const RigaOrario& intera = righe.back();
        const nlohmann::json j{{"rolling_stock", json_treno(t)},   {"margin_percent", o.scelta.margine},
                               {"dwell_s", scelta.sosta},         {"legs", json_righe(righe)},
                               {"scheduled_s", intera.orario},     {"running_time_s", co.veloce.totale_s},
                               {"running_time_with_margin_s", co.margine.totale_s}};
        out << j.dump() << '\n';
    } else {
        out << visibile(riga_materiale(t, o.lingua)) << '\n'
            << visibile(Messaggio(messaggi::run_tempi_soste, righe.front().da, righe.back().a, cifre(scelta.sosta, 0))
                            .in(o.lingua))
            << '\n';
        testo_righe(righe, o.lingua, out);
        out << riga_tempi(co, o.scelta, o.lingua) << '\n';
    }
    if (c.rapporto.rifiutato) return esito_rifiutato;
    return corto ? esito_rifiutato : esito_pulito;
}

int esegui_run(const OpzioniRun& o, std::ostream& out, std::ostream& err) {
    if (o.percorso) return esegui_percorso(o, out, err);
    return esegui_scenario(o, out, err);
}

}  // namespace

extern const Comando comando_run{
    "run",
    "run LINE TRAIN",
    messaggi::aiuto_run_sintesi,
    opzioni_run,
    opzioni_lingua,
    messaggi::aiuto_run_testa,
    messaggi::aiuto_run_coda,
    prepara<OpzioniRun, leggi_run, esegui_run>,
    Posizionali::descrizioni,
    "run LINE TRAIN\nrun --path FILE#ID",
};

}  // namespace compattatore::cli
