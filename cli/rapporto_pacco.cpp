#include "cli/rapporto_pacco.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/esiti.hpp"
#include "cli/messaggi.hpp"
#include "cli/occupazione_pacco.hpp"
#include "cli/stampa_rapporto.hpp"
#include "cli/testo.hpp"
#include "formato/percorso_utf8.hpp"
#include "platform/ambiente_file.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using costruzione::EsitoCostruzione;
using costruzione::EsitoServizio;
using costruzione::StatoServizio;

std::string_view chiave_esito(StatoServizio s, bool scrive) {
    switch (s) {
        case StatoServizio::compilato: return scrive ? "built" : "checked";
        case StatoServizio::invariato: return "unchanged";
        case StatoServizio::rifiutato: return "refused";
        case StatoServizio::guasto: break;
    }
    return "not-written";
}

// The report of a compile as a JSON value, as compile --json prints it.
Json documento_di(const Rapporto& r, std::string_view comando, int esito) {
    std::ostringstream s;
    stampa_json(r, std::string(comando), esito, s);
    return Json::parse(s.str());
}

// The line's report of one direction, or null when nothing needed it.
Json linea_di(const EsitoCostruzione& e, std::string_view comando) {
    return e.linea ? documento_di(*e.linea, comando, e.linea_rifiutata ? esito_rifiutato : esito_pulito)
                   : Json(nullptr);
}

// The reports of a pack, in order: each direction's line, then each of its
// services that was compiled; then the conflicts among the services.
std::vector<const Rapporto*> rapporti_di(const std::vector<Costruito>& v, const EsercizioPacco& x) {
    std::vector<const Rapporto*> r;
    for (const Costruito& c : v) {
        const EsitoCostruzione& e = c.e;
        if (e.linea) r.push_back(&*e.linea);
        if (e.linea_rifiutata) continue;
        for (const EsitoServizio& s : e.servizi) {
            if (s.stato != StatoServizio::invariato) r.push_back(&s.rapporto);
        }
    }
    for (const Rapporto& c : x.rapporti) r.push_back(&c);
    return r;
}

}  // namespace

std::vector<costruzione::Pacco> da_costruire_di(const pacchi::Pacco& p) {
    std::vector<costruzione::Pacco> v;
    for (const bool ritorno : {false, true}) {
        if (ritorno && !p.ritorno) break;
        const pacchi::Direzione d = ritorno ? *p.ritorno : pacchi::Direzione{p.percorso, p.linea};
        costruzione::Pacco c{d.percorso, d.linea, {}, {}};
        for (const pacchi::Servizio& s : p.servizi) {
            if (s.ritorno == ritorno) c.servizi.push_back({s.numero, s.descrizione});
        }
        for (const fs::path& f : pacchi::ingressi_di(p)) {
            const bool proprio = f == d.linea || std::any_of(c.servizi.begin(), c.servizi.end(),
                                                              [&](const costruzione::Servizio& s) { return s.descrizione == f; });
            if (!proprio) c.altri_ingressi.push_back(f);
        }
        v.push_back(std::move(c));
    }
    return v;
}

bool linea_rifiutata(const std::vector<Costruito>& v) {
    return std::any_of(v.begin(), v.end(), [](const Costruito& c) { return c.e.linea_rifiutata; });
}

bool guasto(const std::vector<Costruito>& v) {
    return std::any_of(v.begin(), v.end(), [](const Costruito& c) { return c.e.guasto(); });
}

bool rifiutato(const std::vector<Costruito>& v) {
    return std::any_of(v.begin(), v.end(), [](const Costruito& c) { return c.e.rifiutato(); });
}

int versi_rifiutati(std::string_view comando, const Messaggio& m, const OpzioniRapporto& o, std::ostream& out,
                    std::ostream& err) {
    const std::string testo = m.in(o.lingua);
    if (o.json) {
        stampa_json_errore(std::string(comando), esito_rifiutato, "file", testo, out);
    } else {
        err << visibile(testo) << '\n';
        out << (comando == "build" ? messaggi::build_versi_diversi : messaggi::check_versi_diversi).in(o.lingua) << '\n';
    }
    return esito_rifiutato;
}

std::string orario(const std::optional<std::int32_t>& s) {
    if (!s) return "-";
    const std::int64_t t = *s < 0 ? -static_cast<std::int64_t>(*s) : *s;
    char b[32];
    const std::int64_t ore = t / 3600, minuti = t / 60 % 60, secondi = t % 60;
    if (secondi == 0) static_cast<void>(std::snprintf(b, sizeof b, "%s%02lld:%02lld", *s < 0 ? "-" : "", static_cast<long long>(ore), static_cast<long long>(minuti)));
    else static_cast<void>(std::snprintf(b, sizeof b, "%s%02lld:%02lld:%02lld", *s < 0 ? "-" : "", static_cast<long long>(ore), static_cast<long long>(minuti), static_cast<long long>(secondi)));
    return b;
}

// One SARIF log of every report: the runs' rules merged by id, each result's index renumbered.
std::string sarif_unito(const std::vector<const Rapporto*>& rapporti) {
    Json log;
    Json regole = Json::array();
    Json risultati = Json::array();
    std::map<std::string, std::size_t> indici;
    for (const Rapporto* r : rapporti) {
        std::ostringstream s;
        stampa_sarif(*r, s);
        Json uno = Json::parse(s.str());
        Json& corsa = uno["runs"][0];
        for (const Json& regola : corsa["tool"]["driver"]["rules"]) {
            if (indici.emplace(regola["id"].get<std::string>(), regole.size()).second) regole.push_back(regola);
        }
        for (Json risultato : corsa["results"]) {
            if (risultato.contains("ruleIndex")) risultato["ruleIndex"] = indici.at(risultato["ruleId"].get<std::string>());
            risultati.push_back(std::move(risultato));
        }
        if (log.is_null()) log = std::move(uno);
    }
    if (log.is_null()) {
        std::ostringstream s;
        stampa_sarif(Rapporto{}, s);
        log = Json::parse(s.str());
    }
    log["runs"][0]["tool"]["driver"]["rules"] = regole;
    log["runs"][0]["results"] = risultati;
    return log.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::string sarif_pacco(const std::vector<Costruito>& v, const EsercizioPacco& x) {
    return sarif_unito(rapporti_di(v, x));
}

void stampa_testi_pacco(const std::vector<Costruito>& v, const EsercizioPacco& x, const OpzioniRapporto& o,
                        std::ostream& err) {
    const bool colori = colora(o.colore);
    for (const Rapporto* r : rapporti_di(v, x)) stampa_testo(*r, err, colori);
    for (const Costruito& c : v) {
        for (const EsitoServizio& s : c.e.servizi) {
            if (s.guasto) err << "compattatore-cli: " << visibile(s.guasto->in(o.lingua)) << '\n';
        }
    }
}

void stampa_json_pacco(std::string_view comando, bool scrive, const std::vector<Costruito>& v,
                       const pacchi::Pacco& p, const EsercizioPacco& x, int esito, Lingua l, std::ostream& out) {
    Json j;
    j["format"] = formato_json;
    j["command"] = comando;
    j["exit_status"] = esito;
    for (std::size_t d = 0; d < v.size() && d < 2; ++d) {
        const EsitoCostruzione& e = v[d].e;
        j[d == 0 ? "line" : "return_line"] = linea_di(e, comando);
        if (scrive) j[d == 0 ? "plan_written" : "return_plan_written"] = e.planimetria_scritta;
    }
    Json servizi = Json::array();
    Json file = Json::array();
    for (const Costruito& c : v) {
        const EsitoCostruzione& e = c.e;
        for (const EsitoServizio& s : e.servizi) {
            const costruzione::Riepilogo& q = s.riepilogo;
            const bool rapporto = s.stato != StatoServizio::invariato && !e.linea_rifiutata;
            const int suo = s.stato == StatoServizio::rifiutato ? esito_rifiutato : esito_pulito;
            servizi.push_back({{"service", utf8_da_nome(s.numero)}, {"result", chiave_esito(s.stato, scrive)},
                               {"stations", q.stazioni}, {"first", q.primo ? Json(orario(q.primo)) : Json(nullptr)},
                               {"last", q.ultimo ? Json(orario(q.ultimo)) : Json(nullptr)}, {"warnings", q.avvisi},
                               {"errors", q.errori},
                               {"report", rapporto ? documento_di(s.rapporto, comando, suo) : Json(nullptr)},
                               {"error", s.guasto ? Json(utf8_da_nome(s.guasto->in(l))) : Json(nullptr)}});
        }
        for (const std::string& f : e.file_scritti) file.push_back(utf8_da_nome(f));
    }
    j["services"] = servizi;
    Json conflitti = Json::array();
    for (const Rapporto& r : x.rapporti) {
        conflitti.push_back(documento_di(r, comando, r.rifiutato ? esito_rifiutato : esito_pulito));
    }
    j["conflicts"] = conflitti;
    j["occupancy"] = json_occupazione(x, p);
    j["files"] = file;
    j["error"] = nullptr;
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

int riporta_pacco(std::string_view comando, bool scrive, const std::vector<Costruito>& v, const pacchi::Pacco& p,
                  const OpzioniRapporto& o, const std::function<void(const EsercizioPacco&)>& riepilogo,
                  std::ostream& out, std::ostream& err) {
    // The conflicts, warnings of the later service, refusing as the others do under -Werror.
    const EsercizioPacco x = linea_rifiutata(v) ? EsercizioPacco{} : esercizio_di(p, o);
    const int esito = guasto(v) ? esito_uso : rifiutato(v) || x.rifiutato ? esito_rifiutato : esito_pulito;
    if (o.sarif) {
        const std::string byte = sarif_pacco(v, x);
        sostituisci_file(percorso_utf8(*o.sarif), [&](Uscita& u) { u.scrivi(byte.data(), byte.size()); });
    }
    if (o.json) {
        stampa_json_pacco(comando, scrive, v, p, x, esito, o.lingua, out);
    } else {
        stampa_testi_pacco(v, x, o, err);
        riepilogo(x);
        stampa_occupazione(x, p, o.lingua, out);
    }
    return esito;
}

}  // namespace compattatore::cli
