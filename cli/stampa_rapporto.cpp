#include "cli/stampa_rapporto.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/argomenti.hpp"
#include "cli/messaggi.hpp"
#include "cli/citazione.hpp"
#include "verifica/campo.hpp"
#include "cli/testo.hpp"
#include "model/campata.hpp"
#include "platform/terminale.hpp"

#ifndef COMPATTATORE_VERSIONE
#define COMPATTATORE_VERSIONE "0"
#endif

namespace compattatore::cli {

namespace {

using Json = nlohmann::ordered_json;

const std::string& file_di(const Rapporto& r, const Diagnostica& d) {
    return d.sorgente == Sorgente::linea ? r.percorso_linea : r.percorso_treno;
}

std::string luogo(const Rapporto& r, const Diagnostica& d) {
    std::string s = file_di(r, d);
    if (d.riga > 0) {
        s += ':';
        s += std::to_string(d.riga);
        s += ':';
        s += std::to_string(d.colonna);
    }
    return s;
}

// A related note's place as a diagnostic's, to print and quote it alike.
Diagnostica come_diagnostica(const Correlato& c) {
    Diagnostica d;
    d.sorgente = c.dove.sorgente;
    d.riga = c.dove.luogo.riga;
    d.colonna = c.dove.luogo.colonna;
    d.colonna_fine = c.colonna_fine;
    return d;
}

// The place of a related note: "PATH:LINE:COLUMN".
std::string luogo(const Rapporto& r, const Correlato& c) { return luogo(r, come_diagnostica(c)); }

// The severity and what names the diagnostic, before the message: "error 6",
// "warning overlap"; in Italian a class is no word of the sentence, and
// stands after it as an option (see coda_classe).
std::string identificativo(const Diagnostica& d, Lingua l) {
    std::string gravita =
        Messaggio(d.avviso() ? messaggi::rapporto_avviso : messaggi::rapporto_errore).in(l);
    if (d.numero() != 0) return gravita + " " + std::to_string(d.numero());
    if (l == Lingua::it) return gravita;
    return gravita + " " + std::string(nome(d.stato));
}

// " [-Woverlap]" after an Italian line of a class without a number (a
// warning class is switched by -W; the tool's own refusals are not).
std::string coda_classe(const Diagnostica& d, Lingua l) {
    if (d.numero() != 0 || l != Lingua::it) return {};
    return std::string(" [") + (d.avviso() ? "-W" : "") + std::string(nome(d.stato)) + "]";
}

// The end column of a diagnostic's field: its own, or the column after the
// first byte when unknown.
std::int32_t fine_di(const Diagnostica& d) { return d.colonna_fine > d.colonna ? d.colonna_fine : d.colonna + 1; }

struct Tinte {
    bool attive;
    std::string operator()(std::string_view codice, const std::string& s) const {
        return attive ? "\x1b[" + std::string(codice) + "m" + s + "\x1b[0m" : s;
    }
};

// The lines the text report quotes: each text's line starts found once.
struct Citazioni {
    verifica::Righe linea;
    verifica::Righe treno;

    explicit Citazioni(const Rapporto& r) : linea(r.testo_linea), treno(r.testo_treno) {}

    std::string_view riga(const Diagnostica& d) const {
        return d.sorgente == Sorgente::linea ? linea.riga(d.riga) : treno.riga(d.riga);
    }
};

// The quoted source line and the underline under the field; a long line as
// a window around the field, so that a quote never outgrows its field.
void stampa_citazione(const Diagnostica& d, std::string_view riga, std::ostream& err, const Tinte& tinta) {
    if (d.riga <= 0 || d.colonna <= 0) return;
    const auto inizio = static_cast<std::size_t>(d.colonna - 1);
    if (inizio > riga.size()) return;
    const FinestraCitazione f = finestra_di(riga, inizio, static_cast<std::size_t>(fine_di(d) - d.colonna));
    const std::string numero = std::to_string(d.riga);
    const std::string margine(numero.size(), ' ');
    const char* puntini = "\u2026";
    err << ' ' << tinta("1;34", numero + " |") << ' ' << (f.tagliata_prima ? puntini : "")
        << visibile(utf8_da_1252(f.testo)) << (f.tagliata_dopo ? puntini : "") << '\n';
    // The underline keeps step with what is shown: a control byte takes the
    // room of its escape (0x80 to 0x9F are characters in Windows-1252).
    const auto larghezza = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 && di_controllo(b) ? larghezza_escape : std::size_t{1};
    };
    std::string sotto(f.tagliata_prima ? 1 : 0, ' ');
    for (std::size_t i = 0; i < f.inizio; ++i) {
        if (f.testo[i] == '\t') sotto += '\t';
        else sotto.append(larghezza(f.testo[i]), ' ');
    }
    std::size_t campo = 0;
    for (std::size_t i = f.inizio; i < std::min(f.testo.size(), f.inizio + f.lunghezza); ++i) campo += larghezza(f.testo[i]);
    const std::string segno = std::string(1, '^').append(std::max(campo, f.lunghezza) - 1, '~');
    err << ' ' << tinta("1;34", margine + " |") << ' ' << sotto << tinta("1;32", segno) << '\n';
}

// The severity as the JSON and SARIF documents name it, in English.
std::string gravita_testo(const Diagnostica& d) { return d.avviso() ? "warning" : "error"; }

std::string nota_successiva(Lingua l) { return Messaggio(messaggi::rapporto_dopo_il_primo).in(l); }

std::string nota(Lingua l) { return Messaggio(messaggi::rapporto_nota).in(l); }

// A rule's short description: the title of its explanation, in the language.
std::string descrizione_regola(Stato s, Lingua l) {
    const VoceCatalogo* v = cerca(s);
    return v ? std::string(v->titolo.in(l)) : std::string(nome(s));
}

// "error_code" and friends: null when the run recorded none.
Json o_null(std::int32_t n) { return n == 0 ? Json(nullptr) : Json(n); }

Json json_correlato(const Rapporto& r, const Correlato& c) {
    const Diagnostica x = come_diagnostica(c);
    return {{"file", utf8_da_nome(file_di(r, x))},
            {"line", x.riga},
            {"column", x.colonna},
            {"end_column", fine_di(x)},
            {"message", c.messaggio.in(r.lingua)}};
}

Json json_diagnostica(const Rapporto& r, const Diagnostica& d, bool dopo) {
    Json note = Json::array();
    for (const Messaggio& n : d.note) note.push_back(n.in(r.lingua));
    if (dopo) note.push_back(nota_successiva(r.lingua));
    Json j;
    j["file"] = utf8_da_nome(file_di(r, d));
    j["line"] = d.riga > 0 ? Json(d.riga) : Json(nullptr);
    j["column"] = d.riga > 0 && d.colonna > 0 ? Json(d.colonna) : Json(nullptr);
    j["end_column"] = d.riga > 0 && d.colonna > 0 ? Json(fine_di(d)) : Json(nullptr);
    j["severity"] = gravita_testo(d);
    j["number"] = o_null(d.numero());
    j["class"] = std::string(nome(d.stato));
    j["message"] = d.messaggio.in(r.lingua);
    j["notes"] = note;
    j["position"] = d.posizione ? Json(*d.posizione) : Json(nullptr);
    j["cell"] = d.cella ? Json(*d.cella) : Json(nullptr);
    j["after_first"] = dopo;
    Json correlati = Json::array();
    for (const Correlato& c : d.correlati) correlati.push_back(json_correlato(r, c));
    j["related_locations"] = correlati;
    return j;
}

Json documento(const std::string& comando, int esito) {
    Json j;
    j["format"] = formato_json;
    j["command"] = comando;
    j["exit_status"] = esito;
    return j;
}

void scrivi(const Json& j, std::ostream& out) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// A path as a relative or absolute URI reference: "/" separators, every byte
// outside the unreserved set percent-encoded.
std::string uri_di(std::string_view p) {
    static constexpr char esadecimali[] = "0123456789ABCDEF";
    std::string u;
    for (const char c : p) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
            b == '_' || b == '~' || b == '/') {
            u += c;
        } else if (b == '\\') {
            u += '/';
        } else {
            u += '%';
            u += esadecimali[b >> 4];
            u += esadecimali[b & 15];
        }
    }
    return u;
}

// A SARIF physicalLocation: the file, and the line and columns when known.
Json luogo_fisico(const Rapporto& r, const Diagnostica& d) {
    Json fisico;
    fisico["artifactLocation"] = {{"uri", uri_di(file_di(r, d))}};
    if (d.riga > 0) {
        Json regione{{"startLine", d.riga}};
        if (d.colonna > 0) {
            regione["startColumn"] = d.colonna;
            regione["endColumn"] = fine_di(d);
        }
        fisico["region"] = regione;
    }
    return fisico;
}

}  // namespace

bool colora(Colore c) {
    if (c != Colore::auto_) return c == Colore::sempre;
    const char* no_color = std::getenv("NO_COLOR");
    if (no_color != nullptr && *no_color != '\0') return false;
    return errore_su_terminale();
}

std::string riga_diagnostica(const Rapporto& r, const Diagnostica& d) { return riga_diagnostica(r, d, r.lingua); }

std::string riga_diagnostica(const Rapporto& r, const Diagnostica& d, Lingua l) {
    std::string s = luogo(r, d) + ": " + identificativo(d, l) + ": " + d.messaggio.in(l);
    // Metres first, as written; the cell by the metres it covers.
    const std::string cella = d.cella ? campata_cella(*d.cella).in(l) : std::string();
    if (d.cella && d.posizione) {
        s += " (" + std::to_string(*d.posizione) + " m; " + cella + ")";
    } else if (d.cella) {
        s += " (" + cella + ")";
    } else if (d.posizione) {
        s += " (" + std::to_string(*d.posizione) + " m)";
    }
    return s + coda_classe(d, l);
}

void stampa_testo(const Rapporto& r, std::ostream& err, bool colori) {
    const Tinte tinta{colori};
    const Citazioni citazioni(r);
    for (const Messaggio& a : r.avvisi_materiale) err << visibile(a.in(r.lingua)) << '\n';
    for (std::size_t i = 0; i < r.diagnostiche.size(); ++i) {
        const Diagnostica& d = r.diagnostiche[i];
        const std::string testa = visibile(luogo(r, d)) + ":";
        const std::string tipo = identificativo(d, r.lingua) + ":";
        const std::string intera = visibile(riga_diagnostica(r, d));
        const std::string resto = intera.substr(std::min(intera.size(), testa.size() + 1 + tipo.size()));
        err << tinta("1", testa) << ' ' << tinta(d.avviso() ? "1;35" : "1;31", tipo) << tinta("1", resto) << '\n';
        stampa_citazione(d, citazioni.riga(d), err, tinta);
        for (const Messaggio& n : d.note) err << tinta("1;36", nota(r.lingua)) << ' ' << visibile(n.in(r.lingua)) << '\n';
        for (const Correlato& c : d.correlati) {
            err << tinta("1", visibile(luogo(r, c)) + ":") << ' ' << tinta("1;36", nota(r.lingua)) << ' '
                << visibile(c.messaggio.in(r.lingua)) << '\n';
            stampa_citazione(come_diagnostica(c), citazioni.riga(come_diagnostica(c)), err, tinta);
        }
        if (r.successiva(i)) err << tinta("1;36", nota(r.lingua)) << ' ' << nota_successiva(r.lingua) << '\n';
    }
    if (r.altri_omessi) err << "compattatore-cli: " << Messaggio(messaggi::rapporto_altri_omessi).in(r.lingua) << '\n';
    if (r.arresto != Stato::nessuno) {
        const Modello& perche = r.arresto == Stato::marchio_occupato ? messaggi::rapporto_marchio_occupato
                                                                     : messaggi::rapporto_codice_occupato;
        err << r.percorso_treno << ": " << Messaggio(messaggi::rapporto_errore).in(r.lingua) << ' ' << numero(r.arresto)
            << ": " << Messaggio(perche).in(r.lingua) << '\n';
        if (r.occupante) {
            const Correlato& c = *r.occupante;
            err << tinta("1", visibile(luogo(r, c)) + ":") << ' ' << tinta("1;36", nota(r.lingua)) << ' '
                << visibile(c.messaggio.in(r.lingua)) << '\n';
            stampa_citazione(come_diagnostica(c), citazioni.riga(come_diagnostica(c)), err, tinta);
        }
    }
}

void stampa_json(const Rapporto& r, const std::string& comando, int esito, std::ostream& out) {
    Json j = documento(comando, esito);
    j["refused"] = r.rifiutato;
    j["error_code"] = o_null(numero(r.codice_errore));
    j["error_position"] = r.codice_errore == Stato::nessuno ? Json(nullptr) : Json(r.posizione_errore);
    j["stop"] = o_null(numero(r.arresto));
    // With a stop, the entry that took the slot (null when not known).
    if (r.arresto != Stato::nessuno) j["stop_related"] = r.occupante ? json_correlato(r, *r.occupante) : Json(nullptr);
    Json diagnostiche = Json::array();
    for (std::size_t i = 0; i < r.diagnostiche.size(); ++i) {
        diagnostiche.push_back(json_diagnostica(r, r.diagnostiche[i], r.successiva(i)));
    }
    j["diagnostics"] = diagnostiche;
    // Only when there are some, so that reports without them keep their shape.
    if (!r.avvisi_materiale.empty()) {
        Json materiale = Json::array();
        for (const Messaggio& a : r.avvisi_materiale) materiale.push_back(a.in(r.lingua));
        j["rolling_stock_warnings"] = materiale;
    }
    j["more_errors_omitted"] = r.altri_omessi;
    Json scritti = Json::array();
    for (const std::string& f : r.file_scritti) scritti.push_back(utf8_da_nome(f));
    j["files"] = scritti;
    j["error"] = nullptr;
    scrivi(j, out);
}

void stampa_json_errore(const std::string& comando, int esito, const std::string& tipo, const std::string& messaggio,
                        std::ostream& out) {
    Json j = documento(comando, esito);
    j["refused"] = false;
    j["error_code"] = nullptr;
    j["error_position"] = nullptr;
    j["stop"] = nullptr;
    j["diagnostics"] = Json::array();
    j["more_errors_omitted"] = false;
    j["files"] = Json::array();
    j["error"] = {{"kind", tipo}, {"message", utf8_da_nome(messaggio)}};
    scrivi(j, out);
}

void stampa_sarif(const Rapporto& r, std::ostream& out) {
    Json regole = Json::array();
    std::vector<Stato> viste;
    Json risultati = Json::array();
    for (std::size_t i = 0; i < r.diagnostiche.size(); ++i) {
        const Diagnostica& d = r.diagnostiche[i];
        std::size_t indice = 0;
        while (indice < viste.size() && viste[indice] != d.stato) ++indice;
        if (indice == viste.size()) {
            viste.push_back(d.stato);
            Json regola;
            regola["id"] = std::string(nome(d.stato));
            regola["shortDescription"] = {{"text", descrizione_regola(d.stato, r.lingua)}};
            regola["defaultConfiguration"] = {{"level", d.avviso() ? "warning" : "error"}};
            if (d.numero() != 0) regola["properties"] = {{"number", d.numero()}};
            regole.push_back(regola);
        }
        const Json fisico = luogo_fisico(r, d);
        std::string testo = d.messaggio.in(r.lingua);
        for (const Messaggio& n : d.note) ((testo += '\n') += nota(r.lingua) + " ") += n.in(r.lingua);
        if (r.successiva(i)) ((testo += '\n') += nota(r.lingua) + " ") += nota_successiva(r.lingua);
        Json risultato;
        risultato["ruleId"] = std::string(nome(d.stato));
        risultato["ruleIndex"] = indice;
        risultato["level"] = d.avviso() ? "warning" : "error";
        risultato["message"] = {{"text", testo}};
        risultato["locations"] = Json::array({Json{{"physicalLocation", fisico}}});
        if (!d.correlati.empty()) {
            Json correlati = Json::array();
            for (const Correlato& c : d.correlati) {
                correlati.push_back({{"id", correlati.size()},
                                     {"physicalLocation", luogo_fisico(r, come_diagnostica(c))},
                                     {"message", {{"text", c.messaggio.in(r.lingua)}}}});
            }
            risultato["relatedLocations"] = correlati;
        }
        risultati.push_back(risultato);
    }
    Json driver;
    driver["name"] = "compattatore-cli";
    driver["version"] = COMPATTATORE_VERSIONE;
    driver["rules"] = regole;
    Json corsa;
    corsa["tool"] = {{"driver", driver}};
    corsa["columnKind"] = "unicodeCodePoints";
    corsa["results"] = risultati;
    Json log;
    log["version"] = "2.1.0";
    log["$schema"] = "https://json.schemastore.org/sarif-2.1.0.json";
    log["runs"] = Json::array({corsa});
    scrivi(log, out);
}

}  // namespace compattatore::cli
