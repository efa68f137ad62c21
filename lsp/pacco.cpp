#include "lsp/pacco.hpp"

#include <exception>
#include <utility>

#include "decompila/versi.hpp"
#include "esercizio/conflitti_pacco.hpp"
#include "lsp/messaggi.hpp"
#include "model/classe.hpp"
#include "pacchi/pacco.hpp"
#include "verifica/coppia.hpp"

namespace compattatore::lsp {

namespace {

// One service checked as the pack's conflicts need it: its tables and the
// record of its fields, none of the run's own checks.
verifica::Verifica controlla(const pacchi::Pacco& p, const pacchi::Servizio& s, const std::string& linea,
                             const std::string& treno) {
    verifica::Coppia c;
    c.identita = {pacchi::direzione_di(p, s).percorso, s.numero};
    c.linea = linea;
    c.treno = treno;
    c.controlli_corsa.orario = false;
    c.controlli_corsa.frenatura = false;
    c.controlli_corsa.tabelle = false;
    c.controlli_corsa.margine_avviso = false;
    return verifica::verifica(c);
}

}  // namespace

std::map<std::filesystem::path, std::vector<Diagnostica>> conflitti_del_pacco(const std::filesystem::path& cartella,
                                                                              const TestoDelMembro& testo) {
    std::map<std::filesystem::path, std::vector<Diagnostica>> out;
    try {
        const pacchi::Pacco p = pacchi::leggi_pacco(cartella);
        if (p.servizi.size() < 2) return out;
        // Each direction's line, as the services of that direction need it.
        std::optional<std::string> linee[2];
        const auto linea_di = [&](const pacchi::Servizio& s) -> const std::optional<std::string>& {
            std::optional<std::string>& l = linee[s.ritorno ? 1 : 0];
            if (!l) l = testo(pacchi::direzione_di(p, s).linea);
            return l;
        };
        // The texts are kept while the services are: the records point into them.
        std::vector<std::string> treni(p.servizi.size());
        std::vector<verifica::Verifica> verifiche(p.servizi.size());
        std::vector<esercizio::ServizioDelPacco> servizi(p.servizi.size());
        for (std::size_t i = 0; i < p.servizi.size(); ++i) {
            const pacchi::Servizio& s = p.servizi[i];
            const std::optional<std::string>& linea = linea_di(s);
            std::optional<std::string> t = testo(s.descrizione);
            if (!linea || !t) continue;
            treni[i] = std::move(*t);
            verifiche[i] = controlla(p, s, *linea, treni[i]);
            const verifica::Verifica& v = verifiche[i];
            // A service refused, or whose tables are not whole, is left out (its own diagnostics say why).
            if (v.rifiutata() || v.esito.arresto != Stato::nessuno || v.esito.percorso_assente) continue;
            servizi[i] = {&v.scenario, &v.registro, s.descrizione,
                          s.ritorno ? circolazione::Verso::ritorno : circolazione::Verso::andata};
        }
        // The manifest's rules, as build takes them.
        const esercizio::Esercizio e = esercizio::conflitti_del_pacco(servizi, esercizio::scelta_del_pacco(p));
        for (const esercizio::ConflittoPacco& x : e.conflitti) {
            out[p.servizi[x.secondo].descrizione.lexically_normal()].push_back(x.avviso);
        }
        for (const auto& [i, d] : e.esclusi) {
            if (i < p.servizi.size()) out[p.servizi[i].descrizione.lexically_normal()].push_back(d);
        }
        for (const esercizio::AvvisoSegnali& x : e.segnali) {
            if (x.servizio < p.servizi.size()) out[p.servizi[x.servizio].descrizione.lexically_normal()].push_back(x.avviso);
        }
    } catch (const std::exception&) {
        // Not a pack, or one that cannot be read: no conflict to show.
        out.clear();
    }
    return out;
}

std::optional<Diagnostica> versi_del_pacco(const std::filesystem::path& cartella, const std::filesystem::path& linea,
                                           const TestoDelMembro& testo) {
    try {
        const pacchi::Pacco p = pacchi::leggi_pacco(cartella);
        if (!p.ritorno || p.ritorno->linea.lexically_normal() != linea.lexically_normal()) return std::nullopt;
        const std::optional<std::string> andata = testo(p.linea), ritorno = testo(p.ritorno->linea);
        if (!andata || !ritorno) return std::nullopt;
        const std::optional<decompila::DifferenzaVersi> d = decompila::confronta_versi(*andata, *ritorno);
        if (!d) return std::nullopt;
        Diagnostica x;
        x.sorgente = Sorgente::linea;
        x.posizione = d->metro;
        x.riga = d->riga;
        x.colonna = d->colonna;
        x.colonna_fine = d->colonna_fine;
        x.messaggio = Messaggio(messaggi::lsp_versi_diversi, d->metro, p.linea.filename().string(), d->messaggio);
        return x;
    } catch (const std::exception&) {
        // Not a pack, or one that cannot be read: nothing to compare.
        return std::nullopt;
    }
}

}  // namespace compattatore::lsp
