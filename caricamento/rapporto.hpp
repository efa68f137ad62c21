// What a compile found, as the report prints it: the paths and texts read,
// the diagnostics in the order they are shown, the recorded status and the
// files written. Filled by the compile-and-report step (caricamento/carica.hpp);
// the front end prints it as text, JSON or SARIF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/diagnostica.hpp"
#include "model/messaggio.hpp"
#include "model/stato.hpp"

namespace compattatore::caricamento {

struct Rapporto {
    std::string percorso_linea;  // the paths as the user gave them
    std::string percorso_treno;
    std::string testo_linea;     // the texts read (Windows-1252), for the quoted lines
    std::string testo_treno;
    std::vector<Diagnostica> diagnostiche;
    // The rolling stock's figures outside the range of stock in service, each
    // naming its file, line and column ("FILE:LINE:COLUMN: warning: ...").
    std::vector<Messaggio> avvisi_materiale;
    // Index of the first diagnostic found after the first refusal, by a check
    // that went on with the refused entries left out; size() when none was.
    std::size_t dopo_il_primo = static_cast<std::size_t>(-1);
    bool altri_omessi = false;   // the check stopped at the refusal limit
    Stato codice_errore = Stato::nessuno;
    std::int32_t posizione_errore = 0;
    Stato arresto = Stato::nessuno;  // a numbered error stop of the compile, or none
    std::optional<Correlato> occupante;  // with a stop: the entry that took the slot, when known
    std::vector<std::string> file_scritti;
    bool rifiutato = false;          // a description was refused
    Lingua lingua = Lingua::en;      // the language of the report's words

    bool successiva(std::size_t i) const { return i >= dopo_il_primo; }
};

}  // namespace compattatore::caricamento
