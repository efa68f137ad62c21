#include "servizio/servizio.hpp"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

#include "corsa/frenatura.hpp"
#include "corsa/ora.hpp"
#include "model/windows_1252.hpp"
#include "pacchi/pacco.hpp"
#include "rotabili/rotabili.hpp"
#include "servizio/messaggi.hpp"

namespace compattatore::servizio {

namespace fs = std::filesystem;

Messaggio MaterialeScelto::nome() const {
    if (origine == Origine::normale) return Messaggio(messaggi::servizio_materiale_normale, materiale.nome);
    return Messaggio::letterale(materiale.nome);
}

namespace {

// The service of the pack's manifest beside the train description `treno`;
// none when no manifest lies beside the file or the file is not a service.
std::optional<pacchi::Servizio> del_manifesto(const fs::path& treno) {
    if (treno.empty()) return std::nullopt;
    const fs::path cartella = treno.parent_path().empty() ? fs::path(".") : treno.parent_path();
    std::error_code ec;
    if (!fs::is_regular_file(cartella / pacchi::nome_manifesto, ec)) return std::nullopt;
    pacchi::Pacco p = pacchi::leggi_pacco(cartella);
    for (pacchi::Servizio& s : p.servizi) {
        // s is an element of p, not a local: moving it out is what saves the copy.
        // cppcheck-suppress returnStdMoveLocal
        if (fs::equivalent(s.descrizione, treno, ec)) return std::move(s);
    }
    return std::nullopt;
}

// The manifest's rolling stock for the train description `treno`, and
// whether it is the service's own or the pack's; none when no manifest lies
// beside the file or it names none for this service.
std::optional<std::pair<std::string, Origine>> dal_manifesto(const fs::path& treno) {
    const std::optional<pacchi::Servizio> s = del_manifesto(treno);
    if (!s || !s->materiale) return std::nullopt;
    return std::pair{*s->materiale, s->materiale_proprio ? Origine::servizio : Origine::pacco};
}

}  // namespace

MaterialeScelto scegli_materiale(const std::optional<std::string>& rotabile, const fs::path& treno) {
    MaterialeScelto m;
    if (rotabile) {
        m.riferimento = *rotabile;
        m.origine = Origine::opzione;
    } else if (auto r = dal_manifesto(treno)) {
        m.riferimento = std::move(r->first);
        m.origine = r->second;
    } else {
        m.riferimento = std::string(corsa::preset_normale);
    }
    m.materiale = rotabili::leggi_materiale(m.riferimento);
    return m;
}

std::string RigaOrario::grado(Lingua l) const {
    const std::string_view g = corsa::grado_frenatura(discesa);
    return g.empty() ? Messaggio(messaggi::run_grado_oltre).in(l) : std::string(g);
}

void soste_dal_manifesto(SceltaCorsa& o, const fs::path& treno) {
    const std::optional<pacchi::Servizio> s = del_manifesto(treno);
    if (!s) return;
    if (s->sosta) o.sosta = *s->sosta;
    for (const auto& [nome, sosta] : s->soste_stazioni) o.soste_stazioni[nome] = sosta;
}

void applica_soste(corsa::CorsaScenario& cs, const std::map<std::string, double>& per_stazione) {
    if (per_stazione.empty()) return;
    // The stops are the stations between the first and the last, in order.
    for (std::size_t k = 1; k + 1 < cs.stazioni.size() && k - 1 < cs.percorso.fermate.size(); ++k) {
        const auto it = per_stazione.find(utf8_da_1252(cs.stazioni[k].nome));
        if (it != per_stazione.end()) cs.percorso.fermate[k - 1].sosta_s = it->second;
    }
}

const Modello& RigaOrario::esito() const {
    if (indietro) return messaggi::run_indietro;
    if (orario < minimo) return messaggi::run_corto;
    return orario < con_margine ? messaggi::run_stretto : messaggi::run_ok;
}

std::vector<RigaOrario> tappe_di(const corsa::CorsaScenario& cs, const corsa::Corsa& v, const corsa::Corsa& m) {
    std::vector<RigaOrario> righe;
    for (std::size_t k = 0; k < v.tappe.size() && k < m.tappe.size() && k + 1 < cs.stazioni.size(); ++k) {
        const corsa::Stazione& da = cs.stazioni[k];
        const corsa::Stazione& a = cs.stazioni[k + 1];
        const corsa::PassoOrario passo = corsa::passo_orario(da.orario_s, a.orario_s);
        RigaOrario r{utf8_da_1252(da.nome), utf8_da_1252(a.nome), a.posizione_m - da.posizione_m,
                     static_cast<double>(passo.s)};
        r.indietro = passo.indietro;
        r.minimo = v.tappe[k].marcia_s + v.tappe[k].sosta_s;
        r.con_margine = m.tappe[k].marcia_s + m.tappe[k].sosta_s;
        r.discesa = corsa::discesa_massima(cs.percorso, da.posizione_m, a.posizione_m);
        righe.push_back(std::move(r));
    }
    return righe;
}

CorsaOrario corri_scenario(const Scenario& s, const corsa::Materiale& m, const SceltaCorsa& o, bool profilo) {
    CorsaOrario c;
    c.scenario = corsa::percorso_da_scenario(s, o.sosta);
    applica_soste(c.scenario, o.soste_stazioni);
    c.treno = corsa::componi(m, c.scenario.composizione);
    corsa::OpzioniCorsa oc;
    oc.profilo = profilo;
    c.veloce = corsa::corsa_piu_veloce(c.treno, c.scenario.percorso, oc);
    c.margine = corsa::con_margine(c.veloce, o.margine);
    c.righe = tappe_di(c.scenario, c.veloce, c.margine);
    RigaOrario intera{utf8_da_1252(c.scenario.stazioni.front().nome), utf8_da_1252(c.scenario.stazioni.back().nome)};
    for (const RigaOrario& r : c.righe) {
        intera.distanza += r.distanza;
        intera.orario += r.orario;
        intera.discesa = std::max(intera.discesa, r.discesa);
        intera.indietro = intera.indietro || r.indietro;
    }
    intera.minimo = c.veloce.totale_s;
    intera.con_margine = c.margine.totale_s;
    c.righe.push_back(std::move(intera));
    return c;
}

std::string cifre(double x, int d) { return corsa::numero_testo(x, d); }

std::string riga_materiale(const corsa::Treno& t, Lingua l) {
    if (corsa::frena_da_massa(t))
        return Messaggio(messaggi::run_materiale_massa, t.nome, cifre(t.massa_kg / 1000, 1), cifre(t.lunghezza_m, 1),
                         cifre(t.velocita_massima_kmh, 0), cifre(t.massa_frenata_percento, 0))
            .in(l);
    return Messaggio(messaggi::run_materiale, t.nome, cifre(t.massa_kg / 1000, 1), cifre(t.lunghezza_m, 1),
                     cifre(t.velocita_massima_kmh, 0), cifre(t.decelerazione_ms2, 3))
        .in(l);
}

std::string riga_tempi(const CorsaOrario& c, const SceltaCorsa& o, Lingua l) {
    return Messaggio(messaggi::run_tempi, cifre(c.veloce.totale_s, 1), cifre(c.margine.totale_s, 1), cifre(o.margine, 1))
        .in(l);
}

}  // namespace compattatore::servizio
