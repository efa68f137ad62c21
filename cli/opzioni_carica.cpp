#include "cli/opzioni_carica.hpp"

#include <utility>

#include "servizio/servizio.hpp"

namespace compattatore::cli {

caricamento::Parametri parametri_di(const OpzioniRapporto& o) {
    return {.avvisi = o.avvisi,
            .utf8 = o.utf8,
            .massimo_errori = o.massimo_errori,
            .lingua = o.lingua,
            .materiale = [rotabile = o.rotabile](const std::filesystem::path& treno) {
                return servizio::scegli_materiale(rotabile, treno);
            },
            .sosta = o.sosta,
            .margine = o.margine};
}

Compilazione carica_descrizioni(std::string_view comando, const std::string& linea, const std::string& treno,
                                const OpzioniIdentita& identita, const OpzioniRapporto& rapporto, int scrivi_linea,
                                const std::function<void(const Identita&)>& prima_di_leggere) {
    try {
        return caricamento::carica_descrizioni(linea, treno, {identita.percorso, identita.treno}, parametri_di(rapporto), scrivi_linea,
                                               prima_di_leggere);
    } catch (const caricamento::IdentitaNonValida& e) {
        throw ErroreUso(std::string(comando), e.messaggio());
    }
}

Compilazione compila_testi(const Identita& id, const std::string& nome_linea, const std::string& nome_treno,
                           std::string linea, std::string treno, const OpzioniRapporto& opzioni, int scrivi_linea) {
    return caricamento::compila_testi(id, nome_linea, nome_treno, std::move(linea), std::move(treno),
                                      parametri_di(opzioni), scrivi_linea);
}

}  // namespace compattatore::cli
