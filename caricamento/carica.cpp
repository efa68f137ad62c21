#include "caricamento/carica.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "caricamento/messaggi.hpp"
#include "controlli/codifica.hpp"
#include "formato/messaggi.hpp"
#include "model/cella.hpp"
#include "model/classe.hpp"
#include "platform/ingresso.hpp"
#include "verifica/campo.hpp"
#include "verifica/coppia.hpp"
#include "verifica/limite.hpp"
#include "formato/percorso_utf8.hpp"

namespace compattatore::caricamento {

namespace fs = std::filesystem;

Identita identita_di(const NomiDati& o, const fs::path& linea, const fs::path& treno) {
    Identita id;
    if (const std::optional<std::string>& p = o.percorso) {
        id.nome_percorso = *p;
    } else if (auto q = percorso_da_linea(linea.filename().string())) {
        id.nome_percorso = *q;
    } else {
        throw IdentitaNonValida(Messaggio(messaggi::uso_percorso_ignoto, linea.string()));
    }
    if (auto perche = nome_non_valido(id.nome_percorso)) {
        throw IdentitaNonValida(Messaggio(messaggi::uso_nome_percorso_non_valido, id.nome_percorso, *perche));
    }
    if (const std::optional<std::string>& t = o.treno) {
        id.numero_treno = *t;
    } else if (auto u = treno_da_descrizione(treno.filename().string(), id.nome_percorso)) {
        id.numero_treno = *u;
    } else if (const std::optional<Identita> altra = identita_da_treno(treno.filename().string())) {
        throw IdentitaNonValida(
            Messaggio(messaggi::nomi_percorso_diverso, treno.string(), altra->nome_percorso, id.nome_percorso));
    } else {
        throw IdentitaNonValida(Messaggio(messaggi::uso_treno_ignoto, treno.string(), id.nome_percorso));
    }
    if (auto perche = nome_non_valido(id.numero_treno)) {
        throw IdentitaNonValida(Messaggio(messaggi::uso_nome_treno_non_valido, id.numero_treno, *perche));
    }
    return id;
}

namespace {

// The texts as the format reads them: --input-encoding utf-8 converts them.
// False when a character has no Windows-1252 byte (each is reported, at most
// massimo of them, as for any refusal).
bool converti(bool utf8, std::string& linea, std::string& treno, Rapporto& r, std::int32_t massimo) {
    if (!utf8) return true;
    bool riuscita = true;
    for (auto [testo, sorgente] : {std::pair{&linea, Sorgente::linea}, std::pair{&treno, Sorgente::treno}}) {
        Conversione c = da_utf8_a_1252(*testo, sorgente);
        riuscita = riuscita && c.errori.empty();
        const auto posto =
            static_cast<std::size_t>(massimo) - std::min(r.diagnostiche.size(), static_cast<std::size_t>(massimo));
        if (c.errori.size() > posto) {
            c.errori.resize(posto);
            r.altri_omessi = true;
        }
        r.diagnostiche.insert(r.diagnostiche.end(), c.errori.begin(), c.errori.end());
        *testo = std::move(c.testo);
    }
    return riuscita;
}

// At most massimo refusals in the report, whatever gave them (a reading that
// goes on after a refusal gives one for each text too long); true when some
// were left out.
bool limita_errori(Rapporto& r, std::int32_t massimo) {
    std::int32_t errori = 0;
    std::size_t tenute = 0;
    for (Diagnostica& d : r.diagnostiche) {
        if (!d.avviso() && ++errori > massimo) continue;
        if (&r.diagnostiche[tenute] != &d) r.diagnostiche[tenute] = std::move(d);
        ++tenute;
    }
    r.diagnostiche.resize(tenute);
    r.altri_omessi = r.altri_omessi || errori > massimo;
    return errori > massimo;
}

// The shared step on the pair, with the run's checks that -W and -w leave on,
// on the rolling stock the parameters give for the train description at
// nome_treno.
verifica::Verifica verifica_coppia(const Identita& id, const std::string& linea, const std::string& treno,
                                   const std::string& nome_treno, int scrivi_linea, bool controlli, const Parametri& o,
                                   std::vector<Messaggio>& avvisi_materiale) {
    const servizio::MaterialeScelto scelto =
        o.materiale ? o.materiale(nome_treno) : servizio::scegli_materiale(std::nullopt, {});
    const corsa::Materiale& materiale = scelto.materiale;
    if (controlli) avvisi_materiale = materiale.avvisi;
    servizio::SceltaCorsa soste;
    soste.sosta = o.sosta;
    servizio::soste_dal_manifesto(soste, nome_treno);
    const SceltaAvvisi& s = o.avvisi;
    return verifica::verifica(
        {.identita = id,
         .linea = linea,
         .treno = treno,
         .scrivi_linea = scrivi_linea,
         .controlli = controlli,
         .massimo_errori = o.massimo_errori,
         .controlli_corsa = {.orario = s.vuole(classe::avviso_orario),
                             .frenatura = s.vuole(classe::avviso_frenatura),
                             .tabelle = s.vuole(classe::avviso_tabella),
                             .margine_avviso = s.vuole(classe::avviso_margine),
                             .margine = o.margine,
                             .sosta = soste.sosta,
                             .soste_stazioni = std::move(soste.soste_stazioni),
                             .nome_materiale = scelto.nome()},
         .materiale = &materiale});
}

void aggiungi_avvisi(const SceltaAvvisi& scelta, std::vector<Diagnostica> avvisi, Rapporto& r) {
    for (Diagnostica& d : avvisi) {
        if (!scelta.vuole(d.stato)) continue;
        if (scelta.come_errori) r.rifiutato = true;
        r.diagnostiche.push_back(std::move(d));
    }
}

}  // namespace

Compilazione carica_descrizioni(const std::string& nome_linea, const std::string& nome_treno, const NomiDati& nomi,
                                const Parametri& parametri, int scrivi_linea,
                                const std::function<void(const Identita&)>& prima_di_leggere) {
    const fs::path percorso_linea = percorso_utf8(nome_linea);
    const fs::path percorso_treno = percorso_utf8(nome_treno);
    // A missing or unreadable input is told as such before any question of naming.
    verifica_ingresso(percorso_linea);
    verifica_ingresso(percorso_treno);
    const Identita id = identita_di(nomi, percorso_linea, percorso_treno);
    if (prima_di_leggere) prima_di_leggere(id);
    std::string linea = leggi_ingresso(percorso_linea, verifica::massimo_testo);
    std::string treno = leggi_ingresso(percorso_treno, verifica::massimo_testo);
    return compila_testi(id, nome_linea, nome_treno, std::move(linea), std::move(treno), parametri, scrivi_linea);
}

Compilazione compila_testi(const Identita& id, const std::string& nome_linea, const std::string& nome_treno,
                           std::string linea, std::string treno, const Parametri& opzioni, int scrivi_linea) {
    const SceltaAvvisi& scelta = opzioni.avvisi;
    Compilazione c;
    Rapporto& r = c.rapporto;
    r.lingua = opzioni.lingua;
    r.percorso_linea = nome_linea;
    r.percorso_treno = nome_treno;
    const bool utf8 = opzioni.utf8;
    const std::int32_t massimo = opzioni.massimo_errori;
    if (!converti(utf8, linea, treno, r, massimo)) {
        r.rifiutato = true;
        c.esito.percorso_assente = true;  // nothing compiled, nothing written
        return c;
    }
    // Nothing is scanned or recorded when no warning is wanted.
    const bool controlli = !scelta.nessuno || !scelta.accesi.empty();
    if (!utf8 && controlli) {
        aggiungi_avvisi(scelta, controlla_codifica(linea, Sorgente::linea), r);
        aggiungi_avvisi(scelta, controlla_codifica(treno, Sorgente::treno), r);
    }

    verifica::Verifica v =
        verifica_coppia(id, linea, treno, nome_treno, scrivi_linea, controlli, opzioni, r.avvisi_materiale);
    const bool rifiutata = v.rifiutata();
    c.scenario = std::move(v.scenario);
    c.esito = v.esito;
    c.registro = std::move(v.registro);

    // What was found before the compile is placed as the compile's findings are.
    std::vector<Diagnostica> prima = std::move(r.diagnostiche);
    r.diagnostiche.clear();
    const verifica::Righe righe_linea(linea);
    const verifica::Righe righe_treno(treno);
    for (Diagnostica& d : prima) verifica::colloca(d, d.sorgente == Sorgente::linea ? righe_linea : righe_treno);
    // The reader's own warning classes answer to -W, -w and -Werror like the checks'.
    std::vector<Diagnostica> del_lettore;
    for (const Diagnostica& d : c.scenario.diagnostiche) {
        if (d.avviso() && d.numero() == 0) del_lettore.push_back(d);
        else r.diagnostiche.push_back(d);
    }
    aggiungi_avvisi(scelta, std::move(del_lettore), r);
    r.codice_errore = c.scenario.codice_errore;
    r.posizione_errore = c.scenario.posizione_errore;
    r.arresto = c.esito.arresto;
    r.occupante = c.esito.occupante;
    r.rifiutato = r.rifiutato || rifiutata;
    // Further refusals, found by reading again without the refused entries,
    // come after everything the first reading gave.
    r.diagnostiche.insert(r.diagnostiche.end(), prima.begin(), prima.end());
    aggiungi_avvisi(scelta, std::move(v.avvisi), r);
    const bool pieno = limita_errori(r, massimo);
    r.dopo_il_primo = r.diagnostiche.size();
    if (!pieno) r.diagnostiche.insert(r.diagnostiche.end(), v.altri_rifiuti.begin(), v.altri_rifiuti.end());
    r.altri_omessi = r.altri_omessi || v.altri_omessi || (pieno && !v.altri_rifiuti.empty());
    for (Diagnostica& d : r.diagnostiche) {
        // A finishing rule names a cell: its metre is the one inspect shows for what the cell holds.
        if (d.sorgente == Sorgente::rifinitura && d.cella && c.scenario.cella_esiste(*d.cella)) {
            d.posizione = metro_di(c.scenario.cella(*d.cella).tipo, *d.cella);
        }
    }
    r.testo_linea = linea;
    r.testo_treno = treno;
    c.registro.testi = {};  // they named the local texts
    return c;
}

}  // namespace compattatore::caricamento
