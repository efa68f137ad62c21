// build: every service of a route pack compiled against its line, the plan
// file written once, the report of each and a summary; only what changed since
// the last build is compiled again (costruzione/).
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "formato/percorso_utf8.hpp"
#include "cli/opzioni_carica.hpp"
#include "cli/comandi.hpp"
#include "cli/esiti.hpp"
#include "cli/esercizio_pacco.hpp"
#include "cli/ingressi.hpp"
#include "cli/messaggi.hpp"
#include "cli/occupazione_pacco.hpp"
#include "pacchi/pacco.hpp"
#include "cli/testo.hpp"
#include "cli/versi_pacco.hpp"
#include "costruzione/costruzione.hpp"
#include "formato/nomi_file.hpp"
#include "platform/ambiente_file.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using costruzione::EsitoCostruzione;
using costruzione::EsitoServizio;
using costruzione::StatoServizio;

// The build of one direction of the pack: its route, line and outcome.
struct Costruito {
    std::string percorso;
    fs::path linea;
    EsitoCostruzione e;
};

constexpr Opzione opzione_uscita_build = Opzione("", "-o", "DIR", messaggi::aiuto_opz_cartella_pacco).cartella();
constexpr Opzione opzione_lavori = Opzione("", "-j", "N", messaggi::aiuto_opz_lavori).da_a(1, 256, messaggi::uso_lavori);
constexpr Opzione opzione_forza_build("--force", "", "", messaggi::aiuto_opz_forza_build);
constexpr Opzione opzioni_build[] = {opzione_uscita_build, opzione_lavori, opzione_forza_build, opzione_margine,
                                     opzione_sosta};

struct OpzioniBuild {
    std::vector<std::string> pacchi;  // PACK, counted by the command
    std::optional<std::string> cartella;
    unsigned lavori = 0;
    bool forza = false;
    OpzioniRapporto rapporto;
};

OpzioniBuild leggi_build(const Argomenti& a, Lingua l) {
    return OpzioniBuild{a.posizionali, a.testo(opzione_uscita_build),
                        static_cast<unsigned>(a.intero(opzione_lavori).value_or(0)), a.ha(opzione_forza_build),
                        rapporto_scelto(a, l)};
}

// A time of day as a timetable shows it: 13:41, or 13:41:30 with seconds.
std::string orario(const std::optional<std::int32_t>& s) {
    if (!s) return "-";
    const std::int64_t t = *s < 0 ? -static_cast<std::int64_t>(*s) : *s;
    char b[32];
    const std::int64_t ore = t / 3600, minuti = t / 60 % 60, secondi = t % 60;
    if (secondi == 0) static_cast<void>(std::snprintf(b, sizeof b, "%s%02lld:%02lld", *s < 0 ? "-" : "", static_cast<long long>(ore), static_cast<long long>(minuti)));
    else static_cast<void>(std::snprintf(b, sizeof b, "%s%02lld:%02lld:%02lld", *s < 0 ? "-" : "", static_cast<long long>(ore), static_cast<long long>(minuti), static_cast<long long>(secondi)));
    return b;
}

const Modello& parola_esito(StatoServizio s) {
    switch (s) {
        case StatoServizio::compilato: return messaggi::build_compilato;
        case StatoServizio::invariato: return messaggi::build_invariato;
        case StatoServizio::rifiutato: return messaggi::build_rifiutato;
        case StatoServizio::guasto: break;
    }
    return messaggi::build_guasto;
}

std::string_view chiave_esito(StatoServizio s) {
    switch (s) {
        case StatoServizio::compilato: return "built";
        case StatoServizio::invariato: return "unchanged";
        case StatoServizio::rifiutato: return "refused";
        case StatoServizio::guasto: break;
    }
    return "not-written";
}

void stampa_riepilogo(const std::vector<Costruito>& v, Lingua l, std::ostream& out) {
    out << messaggi::build_intestazione.in(l) << '\n';
    std::size_t conta[4] = {};
    std::size_t servizi = 0;
    std::string non_scritti;
    const EsitoServizio* primo = nullptr;
    for (const Costruito& c : v) {
        for (const EsitoServizio& s : c.e.servizi) {
            const costruzione::Riepilogo& q = s.riepilogo;
            ++conta[static_cast<int>(s.stato)];
            ++servizi;
            if (primo == nullptr) primo = &s;
            out << s.numero << " | " << q.stazioni << " | " << orario(q.primo) << " | " << orario(q.ultimo) << " | "
                << q.avvisi << " | " << q.errori << " | " << parola_esito(s.stato).in(l) << '\n';
            if (s.stato == StatoServizio::rifiutato || s.stato == StatoServizio::guasto) {
                (non_scritti += non_scritti.empty() ? "" : ", ") += s.numero;
            }
        }
    }
    for (const Costruito& c : v) {
        const std::string piano = nome_file(File::planimetria, c.percorso, "");
        if (c.e.linea_rifiutata) out << Messaggio(messaggi::build_linea_rifiutata, c.linea.string()).in(l) << '\n';
        else out << Messaggio(c.e.planimetria_scritta ? messaggi::build_piano_scritto : messaggi::build_piano_invariato, piano).in(l) << '\n';
    }
    if (servizi == 1) {
        out << Messaggio(messaggi::build_totale_uno, Messaggio(parola_esito(primo->stato))).in(l);
    } else {
        out << Messaggio(messaggi::build_totale, servizi, conta[0], conta[1], conta[2] + conta[3]).in(l);
    }
    out << '\n';
    if (!non_scritti.empty()) out << Messaggio(messaggi::build_non_scritti, non_scritti).in(l) << '\n';
}

// The report of a compile as a JSON value, as compile --json prints it.
Json documento_di(const Rapporto& r, int esito) {
    std::ostringstream s;
    stampa_json(r, "build", esito, s);
    return Json::parse(s.str());
}

// The line's report of one direction, or null when nothing needed it.
Json linea_di(const EsitoCostruzione& e) {
    return e.linea ? documento_di(*e.linea, e.linea_rifiutata ? esito_rifiutato : esito_pulito) : Json(nullptr);
}

void stampa_json_build(const std::vector<Costruito>& v, const pacchi::Pacco& p, const EsercizioPacco& x, int esito,
                       Lingua l, std::ostream& out) {
    Json j;
    j["format"] = formato_json;
    j["command"] = "build";
    j["exit_status"] = esito;
    j["line"] = linea_di(v.front().e);
    j["plan_written"] = v.front().e.planimetria_scritta;
    if (v.size() > 1) {
        j["return_line"] = linea_di(v.back().e);
        j["return_plan_written"] = v.back().e.planimetria_scritta;
    }
    Json servizi = Json::array();
    Json file = Json::array();
    for (const Costruito& c : v) {
        const EsitoCostruzione& e = c.e;
        for (const EsitoServizio& s : e.servizi) {
            const costruzione::Riepilogo& q = s.riepilogo;
            const bool rapporto = s.stato != StatoServizio::invariato && !e.linea_rifiutata;
            servizi.push_back({{"service", utf8_da_nome(s.numero)}, {"result", chiave_esito(s.stato)},
                               {"stations", q.stazioni}, {"first", q.primo ? Json(orario(q.primo)) : Json(nullptr)},
                               {"last", q.ultimo ? Json(orario(q.ultimo)) : Json(nullptr)}, {"warnings", q.avvisi},
                               {"errors", q.errori},
                               {"report", rapporto ? documento_di(s.rapporto, s.stato == StatoServizio::rifiutato ? esito_rifiutato : esito_pulito) : Json(nullptr)},
                               {"error", s.guasto ? Json(utf8_da_nome(s.guasto->in(l))) : Json(nullptr)}});
        }
        for (const std::string& f : e.file_scritti) file.push_back(utf8_da_nome(f));
    }
    j["services"] = servizi;
    Json conflitti = Json::array();
    for (const Rapporto& r : x.rapporti) conflitti.push_back(documento_di(r, r.rifiutato ? esito_rifiutato : esito_pulito));
    j["conflicts"] = conflitti;
    j["occupancy"] = json_occupazione(x, p);
    j["files"] = file;
    j["error"] = nullptr;
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace
}  // namespace compattatore::cli

namespace compattatore::cli {

namespace {

// The reports of a build, in order: the line's, then each service's that was
// compiled, then the conflicts among the services.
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

// One SARIF log of every report: the runs' rules merged by id, each result's index renumbered.
std::string sarif_di(const std::vector<Costruito>& e, const EsercizioPacco& x) {
    Json log;
    Json regole = Json::array();
    Json risultati = Json::array();
    std::map<std::string, std::size_t> indici;
    for (const Rapporto* r : rapporti_di(e, x)) {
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

void stampa_testi(const std::vector<Costruito>& v, const EsercizioPacco& x, const OpzioniRapporto& o, std::ostream& err) {
    const bool colori = colora(o.colore);
    for (const Rapporto* r : rapporti_di(v, x)) stampa_testo(*r, err, colori);
    for (const Costruito& c : v) {
        for (const EsitoServizio& s : c.e.servizi) {
            if (s.guasto) err << "compattatore-cli: " << visibile(s.guasto->in(o.lingua)) << '\n';
        }
    }
}

// What the build compiles of each direction of p: its services, and every
// other file of the pack protected as an input.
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

// The two directions differ: reported, and nothing built.
int versi_rifiutati(const Messaggio& m, const OpzioniRapporto& o, std::ostream& out, std::ostream& err) {
    const std::string testo = m.in(o.lingua);
    if (o.json) {
        stampa_json_errore("build", esito_rifiutato, "file", testo, out);
    } else {
        err << visibile(testo) << '\n';
        out << messaggi::build_versi_diversi.in(o.lingua) << '\n';
    }
    return esito_rifiutato;
}

int esegui_build(const OpzioniBuild& o, std::ostream& out, std::ostream& err) {
    if (o.pacchi.size() != 1) throw ErroreUso("build", Messaggio(messaggi::uso_build_un_pacco));
    const pacchi::Pacco p = pacchi::leggi_pacco(percorso_utf8(o.pacchi[0]));
    const costruzione::ParametriCostruzione oc{
        o.cartella ? percorso_utf8(*o.cartella) : p.uscita.value_or(fs::path(".")), o.lavori, o.forza,
        parametri_di(o.rapporto)};
    if (const std::optional<Messaggio> d = versi_diversi(p, o.rapporto.utf8)) return versi_rifiutati(*d, o.rapporto, out, err);
    const std::vector<costruzione::Pacco> da_costruire = da_costruire_di(p);
    if (o.rapporto.sarif) {
        // The log replaces no file the build reads: the pack's, and the records.
        std::vector<fs::path> ingressi = pacchi::ingressi_di(p);
        for (const costruzione::Pacco& c : da_costruire) ingressi.push_back(oc.uscita / costruzione::nome_storico(c));
        verifica_uscita(percorso_utf8(*o.rapporto.sarif), {});
        verifica_non_ingressi({percorso_utf8(*o.rapporto.sarif)}, ingressi);
    }
    std::vector<Costruito> v;
    bool linea_rifiutata = false;
    for (const costruzione::Pacco& c : da_costruire) {
        v.push_back({c.percorso, c.linea, costruzione::costruisci(c, oc)});
        linea_rifiutata = linea_rifiutata || v.back().e.linea_rifiutata;
    }
    // The conflicts among the services, once the lines are good: warnings of
    // the later service, refusing as the others do under -Werror.
    const EsercizioPacco x = linea_rifiutata ? EsercizioPacco{} : esercizio_di(p, o.rapporto);
    bool guasto = false, rifiutato = x.rifiutato;
    for (const Costruito& c : v) {
        guasto = guasto || c.e.guasto();
        rifiutato = rifiutato || c.e.rifiutato();
    }
    const int esito = guasto ? esito_uso : rifiutato ? esito_rifiutato : esito_pulito;
    if (o.rapporto.sarif) {
        const std::string byte = sarif_di(v, x);
        sostituisci_file(percorso_utf8(*o.rapporto.sarif), [&](Uscita& u) { u.scrivi(byte.data(), byte.size()); });
    }
    if (o.rapporto.json) {
        stampa_json_build(v, p, x, esito, o.rapporto.lingua, out);
    } else {
        stampa_testi(v, x, o.rapporto, err);
        stampa_riepilogo(v, o.rapporto.lingua, out);
        stampa_occupazione(x, p, o.rapporto.lingua, out);
    }
    return esito;
}

}  // namespace

extern const Comando comando_build{
    "build",
    "build PACK",
    messaggi::aiuto_build_sintesi,
    opzioni_build,
    opzioni_rapporto,
    messaggi::aiuto_build_testa,
    messaggi::aiuto_build_coda,
    prepara<OpzioniBuild, leggi_build, esegui_build>,
    Posizionali::cartella,
};

}  // namespace compattatore::cli
