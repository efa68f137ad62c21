#include "cli/opzioni.hpp"

#include <filesystem>
#include <sstream>

#include "rotabili/rotabili.hpp"
#include "cli/testo.hpp"

#include "platform/ambiente_file.hpp"
#include "formato/percorso_utf8.hpp"

namespace compattatore::cli {

namespace {

// Whether a -W value switches its class off: "no-" in front of a class name.
// A class whose own name starts with "no-" (no-station) is switched on by
// that name and off by "no-" in front of it.
bool spegne(std::string_view v) { return v.starts_with("no-") && !classe_di(v); }

}  // namespace

std::optional<Messaggio> verifica_avviso(std::string_view v) {
    if (v == "error" || v == "no-error" || v == "all" || v == "no-all") return std::nullopt;
    const std::string_view nome = spegne(v) ? v.substr(3) : v;
    if (classe_di(nome)) return std::nullopt;
    return Messaggio(messaggi::uso_classe_avviso, nome);
}

std::optional<Messaggio> verifica_rotabile(std::string_view v) {
    if (rotabili::riferimento_completo(v)) return std::nullopt;
    return Messaggio(messaggi::uso_rotabile, v);
}

OpzioniIdentita identita_scelta(const Argomenti& a) {
    return OpzioniIdentita{a.testo(opzione_percorso), a.testo(opzione_treno)};
}

namespace {

// -w and the -W values in order: a later one undoes an earlier one.
SceltaAvvisi avvisi_scelti(const Argomenti& a) {
    SceltaAvvisi s;
    s.nessuno = a.ha(opzione_senza_avvisi);
    for (const std::string& v : a.tutti(opzione_avvisi)) {
        if (v == "error" || v == "no-error") {
            s.come_errori = v == "error";
            continue;
        }
        const bool spento = spegne(v);
        const std::string_view nome = spento ? std::string_view(v).substr(3) : std::string_view(v);
        // "all" names every class at once.
        std::vector<Stato> classi;
        if (nome == "all") {
            classi.assign(classi_avviso().begin(), classi_avviso().end());
        } else if (const std::optional<Stato> classe = classe_di(nome)) {
            classi.push_back(*classe);
        }  // else refused by the parser
        for (const Stato classe : classi) {
            if (spento) {
                s.spenti.insert(classe);
                s.accesi.erase(classe);
            } else {
                s.accesi.insert(classe);
                s.spenti.erase(classe);
            }
        }
    }
    return s;
}

}  // namespace

OpzioniRapporto rapporto_scelto(const Argomenti& a, Lingua l) {
    OpzioniRapporto r;
    r.json = a.ha(opzione_json);
    r.sarif = a.testo(opzione_sarif);
    r.massimo_errori = static_cast<std::int32_t>(a.intero(opzione_max_errori).value_or(massimo_errori_normale));
    r.colore = static_cast<Colore>(a.scelta(opzione_colore).value_or(0));
    r.avvisi = avvisi_scelti(a);
    r.utf8 = a.testo(opzione_codifica) == "utf-8";
    r.silenzio = a.ha(opzione_silenzio);
    r.lingua = l;
    r.rotabile = a.testo(opzione_rotabile);
    r.sosta = a.numero(opzione_sosta).value_or(r.sosta);
    r.margine = a.numero(opzione_margine).value_or(r.margine);
    return r;
}

void stampa_esito(std::ostream& out, const Messaggio& m, Lingua l, bool silenzio, bool terminale) {
    if (silenzio || !terminale) return;
    out << m.in(l) << '\n';
}

Messaggio nomi_scritti(const std::vector<std::string>& percorsi) {
    std::string nomi;
    for (const std::string& p : percorsi) {
        if (!nomi.empty()) nomi += ", ";
        nomi += utf8_da_nome(std::filesystem::path(p).filename().string());
    }
    return Messaggio::letterale(nomi);
}

bool stampa_rapporto(const Rapporto& r, const OpzioniRapporto& o, std::string_view comando, int esito,
                     std::ostream& out, std::ostream& err) {
    if (o.sarif) {
        std::ostringstream log;
        stampa_sarif(r, log);
        const std::string byte = log.str();
        sostituisci_file(percorso_utf8(*o.sarif), [&](Uscita& u) { u.scrivi(byte.data(), byte.size()); });
    }
    if (o.json) {
        stampa_json(r, std::string(comando), esito, out);
        return false;
    }
    stampa_testo(r, err, colora(o.colore));
    return true;
}

}  // namespace compattatore::cli
