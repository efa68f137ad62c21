// view: a scenario as one self-contained, interactive HTML page, from its
// descriptions (compiled in memory as compile does) or its compiled files.
#include "cli/cli.hpp"
#include "cli/carica.hpp"
#include "cli/comandi.hpp"
#include "cli/lingua.hpp"
#include "cli/messaggi.hpp"
#include "cli/testo.hpp"
#include "cli/disegno/vista_dati.hpp"
#include "cli/disegno/vista_json.hpp"
#include "cli/disegno/vista_pagina.hpp"
#include "cli/rotabili/scelta_corsa.hpp"
#include "platform/ambiente_file.hpp"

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

int esegui_view(const OpzioniVista& o, std::ostream& out, std::ostream& err) {
    int esito = esito_pulito;
    const std::optional<Disegnabile> d = carica_disegnabile("view", o, out, err, esito);
    if (!d) return esito;
    const std::string titolo = utf8_da_1252(d->voci[indice_voce::linea].nome) + ", train " +
                               utf8_da_1252(d->voci[indice_voce::treno].nome);
    const std::string pagina = pagina_vista(titolo, dati_vista(*d));
    sostituisci_file(*o.uscita, [&](Uscita& u) { u.scrivi(pagina.data(), pagina.size()); });
    return d->esito;
}

}  // namespace

const Comando comando_view{
    "view",
    "view LINE TRAIN",
    messaggi::aiuto_view_sintesi,
    opzioni_view,
    opzioni_rapporto,
    messaggi::aiuto_view_testa,
    messaggi::aiuto_view_coda,
    prepara<OpzioniVista, leggi_view, esegui_view>,
    Posizionali::descrizioni,
    "view LINE TRAIN -o FILE.html\nview --from-files PLAN ENTRY TRACK -o FILE.html",
};

}  // namespace compattatore::cli
