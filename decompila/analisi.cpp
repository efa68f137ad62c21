// The run of the decompiler: the sections in the order of the texts, then
// the texts compiled again and set against the tables.
#include "decompila/analisi.hpp"

#include "decompila/decompila.hpp"
#include "formato/segni.hpp"
#include "output/compila.hpp"
#include "output/rifinitura.hpp"

namespace compattatore::decompila {

namespace dettaglio {

Decompilato Analisi::esegui() {
    Decompilato esito;
    esito.nome_percorso = t_.voci[indice_voce::linea].nome;
    esito.numero_treno = t_.voci[indice_voce::treno].nome;
    if (!dimensioni()) {
        esito.problemi = std::move(problemi_);
        return esito;
    }
    // Train first: the stations say which entries hold board texts.
    sezioni_treno_.push_back(generale_treno());
    sezioni_treno_.push_back({"[aderenze]", profilo("aderenza", &Cella::aderenza, 0, 1, messaggi::decompila_aderenza)});
    sezioni_treno_.push_back({"[vel_limite]", profilo("velocita", &Cella::velocita_limite, 0, 5, messaggi::decompila_velocita_limite)});
    sezioni_treno_.push_back(stazioni());
    sezioni_treno_.push_back(rallentamenti());
    sezioni_treno_.push_back(segnali());

    Descrizione linea;
    linea.sezioni.push_back(generale_linea());
    linea.sezioni.push_back(curve());
    linea.sezioni.push_back({"[pendenze]", profilo("pendenza", &Cella::pendenza, 100, 1, messaggi::decompila_pendenza)});
    linea.sezioni.push_back(montagne());
    linea.sezioni.push_back(cartelli());
    linea.sezioni.push_back(indicazioni());
    linea.sezioni.push_back({"[fine]", {}});
    esito.linea = scrivi_descrizione(linea);

    // Code points that the finishing rules cannot have placed are the
    // description's, and so are those of value 180 that a slow slowdown's
    // walk steps around; the others are left to the rules, and any that the
    // rules then place elsewhere are the description's too.
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        const Cella& x = cella(c);
        if (x.tipo == tipo_cella::abbattimento_zero ||
            (x.tipo == tipo_cella::punto_codice && x.valore_1 != 180)) {
            codici_.insert(c);
        }
    }
    for (std::int64_t c = 1; c <= ultima_ - 2; ++c) {
        const Cella& x = cella(c);
        if (x.tipo == tipo_cella::inizio_rallentamento && x.valore_1 < velocita_senza_codici) {
            cammino_nel_rallentamento(c);
        }
    }
    const std::int32_t j = t_.planimetria ? 1 : 0;
    Compilato prova;
    for (int giro = 0; giro < 16; ++giro) {
        esito.treno = testo_treno();
        prova = compila_testi(esito.linea, esito.treno, esito.nome_percorso, esito.numero_treno, j);
        if (prova.percorso_assente || prova.scenario.percorso.size() != t_.percorso.size()) break;
        bool nuovi = false;
        for (std::size_t c = 0; c < t_.percorso.size(); ++c) {
            const Cella& a = t_.percorso[c];
            if (prova.scenario.percorso[c] == a) continue;
            if ((a.tipo == tipo_cella::punto_codice || a.tipo == tipo_cella::abbattimento_zero) &&
                codici_.insert(static_cast<std::int64_t>(c)).second) {
                nuovi = true;
            }
        }
        if (!nuovi) break;
    }
    for (const Diagnostica& d : prova.scenario.diagnostiche) {
        if (d.avviso()) continue;
        problemi_.push_back(Messaggio(messaggi::decompila_rifiutati, d.numero(), d.messaggio));
    }
    if (prova.arresto != Stato::nessuno) {
        problemi_.push_back(Messaggio(messaggi::decompila_arresto, numero(prova.arresto)));
    }
    if (prova.percorso_assente) problemi_.push_back(Messaggio(messaggi::decompila_percorso_assente));
    for (Messaggio& d : differenze(prova.scenario, t_)) problemi_.push_back(std::move(d));
    esito.problemi = std::move(problemi_);
    return esito;
}

}  // namespace dettaglio

Decompilato decompila(const Tabelle& t) { return dettaglio::Analisi(t).esegui(); }

}  // namespace compattatore::decompila
