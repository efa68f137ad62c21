#include "cli/esercizio_pacco.hpp"

#include <map>
#include <optional>

#include "cli/opzioni_carica.hpp"
#include "model/classe.hpp"

namespace compattatore::cli {

namespace {

// The runs as the options make them, over the manifest's rules of operation.
esercizio::SceltaEsercizio scelta_di(const pacchi::Pacco& p, const OpzioniRapporto& o) {
    esercizio::SceltaEsercizio s = esercizio::scelta_del_pacco(p);
    s.rotabile = o.rotabile;
    s.margine = o.margine;
    s.sosta = o.sosta;
    return s;
}

}  // namespace

EsercizioPacco esercizio_di(const pacchi::Pacco& p, const OpzioniRapporto& o) {
    EsercizioPacco out;
    const bool conflitti = o.avvisi.vuole(classe::avviso_conflitto), segnali = o.avvisi.vuole(classe::avviso_segnali);
    // Every warning class but these off: the compile gives the tables and
    // the fields read, its own warnings are each service's report's. The
    // services are run whatever the classes: the occupancy is no warning.
    OpzioniRapporto solo = o;
    solo.avvisi = SceltaAvvisi{
        .nessuno = true, .come_errori = false, .spenti = {}, .accesi = {classe::avviso_conflitto, classe::avviso_segnali}};
    std::vector<caricamento::Compilazione> compilati;
    compilati.reserve(p.servizi.size());
    std::vector<esercizio::ServizioDelPacco> servizi;
    for (const pacchi::Servizio& s : p.servizi) {
        compilati.emplace_back();
        try {
            // Each service against its own direction's line.
            const pacchi::Direzione d = pacchi::direzione_di(p, s);
            compilati.back() = caricamento::carica_descrizioni(d.linea.string(), s.descrizione.string(),
                                                               {d.percorso, s.numero}, parametri_di(solo), 0);
        } catch (const Errore&) {
            servizi.push_back({});
            continue;
        }
        const caricamento::Compilazione& c = compilati.back();
        if (!c.pulita()) servizi.push_back({});
        else servizi.push_back({&c.scenario, &c.registro, s.descrizione,
                                s.ritorno ? circolazione::Verso::ritorno : circolazione::Verso::andata});
    }
    esercizio::SceltaEsercizio scelta = scelta_di(p, o);
    scelta.conflitti = conflitti;
    scelta.segnali = segnali;
    out.esito = esercizio::conflitti_del_pacco(servizi, scelta);
    std::map<std::size_t, caricamento::Rapporto> per_servizio;
    const auto aggiungi = [&](std::size_t servizio, const Diagnostica& d) {
        auto [r, nuovo] = per_servizio.try_emplace(servizio);
        if (nuovo) {
            const caricamento::Rapporto& da = compilati[servizio].rapporto;
            r->second.percorso_linea = da.percorso_linea;
            r->second.percorso_treno = da.percorso_treno;
            r->second.testo_treno = da.testo_treno;
            r->second.lingua = o.lingua;
        }
        r->second.diagnostiche.push_back(d);
        if (o.avvisi.come_errori) r->second.rifiutato = out.rifiutato = true;
    };
    for (const esercizio::ConflittoPacco& x : out.esito.conflitti) aggiungi(x.secondo, x.avviso);
    for (const esercizio::AvvisoSegnali& x : out.esito.segnali) aggiungi(x.servizio, x.avviso);
    for (const auto& [i, d] : out.esito.esclusi) aggiungi(i, d);
    for (auto& [i, r] : per_servizio) out.rapporti.push_back(std::move(r));
    return out;
}

}  // namespace compattatore::cli
