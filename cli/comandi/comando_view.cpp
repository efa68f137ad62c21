// view: a scenario as one self-contained, interactive HTML page, from its
// descriptions (compiled in memory as compile does) or its compiled files;
// or a route pack: its line with every service on one timetable graph.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "cli/cli.hpp"
#include "cli/opzioni_carica.hpp"
#include "cli/comandi.hpp"
#include "cli/lingua.hpp"
#include "cli/messaggi.hpp"
#include "cli/testo.hpp"
#include "cli/ingressi.hpp"
#include "cli/disegni.hpp"
#include "cli/esercizio_pacco.hpp"
#include "cli/versi_pacco.hpp"
#include "cli/esiti.hpp"
#include "cli/rapporto_pacco.hpp"
#include "disegno/vista_json.hpp"
#include "disegno/vista_pacco.hpp"
#include "disegno/vista_pagina.hpp"
#include "pacchi/pacco.hpp"
#include "cli/rotabili/scelta_corsa.hpp"
#include "platform/ambiente_file.hpp"
#include "formato/percorso_utf8.hpp"

namespace compattatore::cli {

namespace {

constexpr Opzione opzione_html = Opzione("", "-o", "FILE", messaggi::aiuto_opz_html).file(".html");
constexpr Opzione opzione_da_file("--from-files", "", "", messaggi::aiuto_opz_da_file_view);
constexpr Opzione opzioni_view[] = {
    opzione_html,
    opzione_percorso.detta(messaggi::aiuto_opz_percorso_da_linea),
    opzione_treno.detta(messaggi::aiuto_opz_treno_da_nome),
    opzione_da_file,
    opzione_da.detta(messaggi::aiuto_opz_da_view),
    opzione_a.detta(messaggi::aiuto_opz_a_view),
    opzione_rotabile,
    opzione_margine,
    opzione_sosta,
};

OpzioniVista leggi_view(const Argomenti& a, Lingua l) { return leggi_vista(a, l, opzione_html, opzione_da_file); }

// The one SARIF log of a pack's view, when asked: each service's report,
// then the conflicts'.
void scrivi_sarif_pacco(const OpzioniRapporto& o, const std::vector<Rapporto>& servizi,
                        const std::vector<Rapporto>& conflitti) {
    if (!o.sarif) return;
    std::vector<const Rapporto*> tutti;
    for (const auto* elenco : {&servizi, &conflitti}) {
        for (const Rapporto& r : *elenco) tutti.push_back(&r);
    }
    const std::string byte = sarif_unito(tutti);
    sostituisci_file(percorso_utf8(*o.sarif), [&](Uscita& u) { u.scrivi(byte.data(), byte.size()); });
}

// A route pack: each service compiled against its direction's line and run with its
// rolling stock (--rolling-stock, else the manifest's, else the default), each
// one's report printed as for one service; the line is drawn from the first
// forward service whose tables are whole (a return service's when there is
// none), and a return service's run is given with the forward line's length.
int esegui_pacco(const OpzioniVista& o, std::ostream& out, std::ostream& err) {
    const pacchi::Pacco p = pacchi::leggi_pacco(percorso_utf8(o.ingressi[0]));
    // Neither the page nor the log replaces a file of the pack.
    std::vector<std::filesystem::path> uscite;
    if (o.uscita && *o.uscita != "-") uscite.emplace_back(percorso_utf8(*o.uscita));
    if (o.rapporto.sarif) uscite.emplace_back(percorso_utf8(*o.rapporto.sarif));
    std::vector<std::filesystem::path> ingressi = pacchi::ingressi_di(p);
    if (o.corsa.rotabile) {
        if (const auto m = file_del_rotabile(*o.corsa.rotabile)) ingressi.push_back(*m);
    }
    verifica_non_ingressi(uscite, ingressi);
    if (uscite.size() == 2) verifica_uscite_distinte(uscite);
    if (o.rapporto.sarif) verifica_uscita(percorso_utf8(*o.rapporto.sarif), {});
    // Two lines that are not one track: said, and each direction drawn all the same.
    int esito = esito_pulito;
    if (const std::optional<Messaggio> d = versi_diversi(p, o.rapporto.utf8)) {
        err << visibile(d->in(o.rapporto.lingua)) << '\n';
        esito = esito_rifiutato;
    }
    std::optional<Disegnabile> linea, linea_ritorno;
    std::vector<disegno::ServizioDisegnato> servizi;
    // Each service's report, for the one log of the pack (its own is not written).
    std::vector<Rapporto> rapporti(p.servizi.size());
    for (std::size_t i = 0; i < p.servizi.size(); ++i) {
        const pacchi::Servizio& s = p.servizi[i];
        OpzioniVista v = o;
        // Each service against its own direction's line.
        v.ingressi = {pacchi::direzione_di(p, s).linea.string(), s.descrizione.string()};
        v.rapporto.sarif.reset();
        int e = esito_pulito;
        std::optional<Disegnabile> d = carica_disegnabile("view", v, out, err, e, o.rapporto.sarif ? &rapporti[i] : nullptr);
        disegno::ServizioDisegnato sd{s.numero, {}};
        sd.ritorno = s.ritorno;
        if (d) {
            e = d->esito;
            sd.marcia = d->marcia;
            std::optional<Disegnabile>& di = s.ritorno ? linea_ritorno : linea;
            if (!di) di = std::move(d);
        }
        esito = std::max(esito, e);
        servizi.push_back(std::move(sd));
    }
    // The forward line is drawn, and every run placed on its axis.
    const bool disegna_ritorno = !linea;  // no forward service has whole tables: the return line is drawn
    if (!linea) linea = std::move(linea_ritorno);
    if (!linea) {
        scrivi_sarif_pacco(o.rapporto, rapporti, {});
        return esito;
    }
    for (disegno::ServizioDisegnato& sd : servizi) sd.lunghezza_m = linea->voci[indice_voce::parametri_treno].fine;
    // The conflicts among the services, in the report's words: reported
    // after the services' reports, as build reports them, and ringed.
    OpzioniRapporto r = o.rapporto;
    r.rotabile = o.corsa.rotabile;
    r.margine = o.corsa.margine;
    r.sosta = o.corsa.sosta;
    const EsercizioPacco x = esercizio_di(p, r);
    scrivi_sarif_pacco(o.rapporto, rapporti, x.rapporti);
    for (const Rapporto& c : x.rapporti) stampa_rapporto(c, o.rapporto, "view", c.rifiutato ? esito_rifiutato : esito_pulito, out, err);
    if (x.rifiutato) esito = std::max(esito, esito_rifiutato);
    std::vector<disegno::ConflittoDisegnato> conflitti;
    for (const esercizio::ConflittoPacco& c : x.esito.conflitti)
        conflitti.push_back({c.primo, c.secondo, (c.da_m + c.a_m) / 2, c.da_s, c.avviso.messaggio.in(r.lingua)});
    // Each service's blocking-time stairs, where the conflicts were looked for.
    for (std::size_t i = 0; i < servizi.size() && i < x.esito.sezioni.size(); ++i) {
        for (const circolazione::Sezione& z : x.esito.sezioni[i]) servizi[i].blocchi.push_back({z.da_m, z.a_m, z.inizio_s, z.fine_s});
    }
    std::string titolo = utf8_da_1252(linea->voci[indice_voce::linea].nome) +
                         (servizi.size() == 1 ? ", service " : ", services ");
    for (std::size_t i = 0; i < servizi.size(); ++i) titolo += (i > 0 ? ", " : "") + servizi[i].numero;
    const std::string dati = disegno::dati_pacco(servizi, conflitti, disegna_ritorno);
    const std::string pagina = disegno::pagina_vista(titolo, disegno::dati_vista(*linea, dati), true);
    sostituisci_file(percorso_utf8(*o.uscita), [&](Uscita& u) { u.scrivi(pagina.data(), pagina.size()); });
    return esito;
}

int esegui_view(const OpzioniVista& o, std::ostream& out, std::ostream& err) {
    if (o.ingressi.size() == 1 && !o.da_file && std::filesystem::is_directory(percorso_utf8(o.ingressi[0]))) {
        return esegui_pacco(o, out, err);
    }
    int esito = esito_pulito;
    const std::optional<Disegnabile> d = carica_disegnabile("view", o, out, err, esito);
    if (!d) return esito;
    const std::string titolo = utf8_da_1252(d->voci[indice_voce::linea].nome) + ", train " +
                               utf8_da_1252(d->voci[indice_voce::treno].nome);
    const std::string pagina = disegno::pagina_vista(titolo, disegno::dati_vista(*d));
    sostituisci_file(percorso_utf8(*o.uscita), [&](Uscita& u) { u.scrivi(pagina.data(), pagina.size()); });
    return d->esito;
}

}  // namespace

extern const Comando comando_view{
    "view",
    "view LINE TRAIN",
    messaggi::aiuto_view_sintesi,
    opzioni_view,
    opzioni_rapporto,
    messaggi::aiuto_view_testa,
    messaggi::aiuto_view_coda,
    prepara<OpzioniVista, leggi_view, esegui_view>,
    Posizionali::descrizioni,
    "view LINE TRAIN -o FILE.html\nview PACK -o FILE.html\nview --from-files PLAN ENTRY TRACK -o FILE.html",
};

}  // namespace compattatore::cli
