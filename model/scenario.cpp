#include "model/scenario.hpp"

#include "model/arrotonda.hpp"
#include "model/messaggi.hpp"

#include <string>
#include <utility>

namespace compattatore {

namespace {
[[noreturn]] void fuori(const char* tabella, std::int64_t indice) {
    throw FuoriTabella(Messaggio(messaggi::modello_indice_fuori_tabella, tabella, indice));
}
}  // namespace

Cella& Scenario::cella(std::int64_t indice) {
    if (!cella_esiste(indice)) fuori("percorso", indice);
    if (diario) {
        const auto luogo = luoghi_rallentamenti.find(indice);
        diario->celle.emplace_back(indice, percorso[static_cast<std::size_t>(indice)],
                                   luogo == luoghi_rallentamenti.end() ? std::nullopt : std::optional<Luogo>(luogo->second),
                                   provenienza(indice).value_or(Provenienza{}));
    }
    return percorso[static_cast<std::size_t>(indice)];
}

const Cella& Scenario::cella(std::int64_t indice) const {
    if (!cella_esiste(indice)) fuori("percorso", indice);
    return percorso[static_cast<std::size_t>(indice)];
}

void Scenario::segna_provenienza(std::int64_t indice, Sorgente sorgente, Luogo luogo) {
    cella(indice);  // checked, and journalled as any change
    // A track sized by hand (a test's) has no list yet.
    if (provenienze.size() != percorso.size()) provenienze.resize(percorso.size());
    provenienze[static_cast<std::size_t>(indice)] = Provenienza{sorgente, luogo};
}

std::optional<Provenienza> Scenario::provenienza(std::int64_t indice) const {
    if (indice < 0 || static_cast<std::size_t>(indice) >= provenienze.size()) return std::nullopt;
    const Provenienza& p = provenienze[static_cast<std::size_t>(indice)];
    if (p.luogo.riga <= 0) return std::nullopt;
    return p;
}

Voce& Scenario::voce(std::int64_t indice) {
    if (indice < 0 || indice >= numero_voci) fuori("voci", indice);
    if (diario) diario->voci.emplace_back(indice, voci[static_cast<std::size_t>(indice)]);
    return voci[static_cast<std::size_t>(indice)];
}

const Voce& Scenario::voce(std::int64_t indice) const {
    if (indice < 0 || indice >= numero_voci) fuori("voci", indice);
    return voci[static_cast<std::size_t>(indice)];
}

void Scenario::ripristina(const Diario& d) {
    for (auto it = d.celle.rbegin(); it != d.celle.rend(); ++it) {
        const auto& [indice, prima, luogo, chi] = *it;
        percorso[static_cast<std::size_t>(indice)] = prima;
        if (static_cast<std::size_t>(indice) < provenienze.size()) provenienze[static_cast<std::size_t>(indice)] = chi;
        if (luogo) {
            luoghi_rallentamenti[indice] = *luogo;
        } else {
            luoghi_rallentamenti.erase(indice);
        }
    }
    for (auto it = d.voci.rbegin(); it != d.voci.rend(); ++it) voci[static_cast<std::size_t>(it->first)] = it->second;
}

void Scenario::segnala(Stato stato, Sorgente sorgente, Luogo luogo, std::optional<std::int32_t> posizione,
                       std::optional<std::int64_t> cella, Messaggio messaggio) {
    Diagnostica d;
    d.stato = stato;
    d.posizione = posizione;
    d.cella = cella;
    d.sorgente = sorgente;
    d.riga = luogo.riga;
    d.colonna = luogo.colonna;
    d.messaggio = std::move(messaggio);
    codice_errore = stato;
    if (posizione) posizione_errore = *posizione;
    diagnostiche.push_back(std::move(d));
}

void Scenario::annota(Stato stato, Sorgente sorgente, Luogo luogo, std::int32_t colonna_fine,
                      Messaggio messaggio) {
    Diagnostica d;
    d.stato = stato;
    d.sorgente = sorgente;
    d.riga = luogo.riga;
    d.colonna = luogo.colonna;
    d.colonna_fine = colonna_fine;
    d.messaggio = std::move(messaggio);
    diagnostiche.push_back(std::move(d));
}

void dimensiona_percorso(Scenario& s, std::int32_t lunghezza) {
    if (lunghezza < 0 || lunghezza > lunghezza_massima) {
        throw FuoriTabella(Messaggio(messaggi::modello_lunghezza_senza_binario, lunghezza));
    }
    s.lunghezza_estesa = lunghezza + prolungamento;
    s.ultima_cella = static_cast<std::int32_t>(arrotonda(s.lunghezza_estesa, 50));
    s.percorso.assign(static_cast<std::size_t>(s.ultima_cella) + 1, Cella{});
    s.provenienze.assign(s.percorso.size(), Provenienza{});
}

}  // namespace compattatore
