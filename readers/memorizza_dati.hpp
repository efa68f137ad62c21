// The reading step: the line description and then the train description are
// read field by field, checked and compiled into the scenario tables.
//
// The step works on text in memory. It never touches a file: it says which
// texts it has consumed, and the caller deletes them (the program) or keeps
// them (the command-line tool).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/scenario.hpp"
#include "readers/lettore_campi.hpp"

namespace compattatore {

// The two description texts; std::nullopt when a text does not exist.
struct Descrizioni {
    std::optional<std::string_view> linea;
    std::optional<std::string_view> treno;
};

// Which texts the reading step has done with: the program deletes them.
struct EsitoLettura {
    bool elimina_linea = false;
    bool elimina_treno = false;
};

// A reading made only to find the refusals after the first, in the order
// in which readings of the texts with each refused line emptied, one after
// the other, would find them, without reading the texts again for each.
// Where the train half refuses an entry that stands alone on its lines, the
// entry's changes are undone, its refusals are kept here and the reading goes
// on after its line, as a reading of the text with that line emptied would.
// An entry beyond the track is given up the same way when the completion it
// leads to would refuse nothing. Where it cannot tell that both readings agree
// (the line half refused, an entry beyond the track before a completion that
// refuses, a refusal on another line than its entry's, a refusal that does
// not end the reading), the reading goes on as it always
// does from there: its diagnostics are then those of the reading with the
// lines of every group emptied.
struct RipresaRifiuti {
    std::vector<std::vector<Diagnostica>> gruppi;  // the refusals of each entry given up, in order
};

// Reads both descriptions into s. The caller has cleared `voci` and reset
// `codice_errore`; on return `codice_errore` holds the status
// (Stato::nessuno = all went well) and `diagnostiche` every problem found. Never throws for bad
// input: every run-time failure of the step ends in Stato::guasto_lettura.
// When registro is given, it records every field read (see registro.hpp);
// the tables and the status are the same either way.
// With ripresa, the train half reads as RipresaRifiuti says.
EsitoLettura memorizza_dati(Scenario& s, const Descrizioni& d, Registro* registro = nullptr,
                            RipresaRifiuti* ripresa = nullptr);

// How the line half ended.
struct FineLinea {
    bool leggi_treno = false;          // false: a stop; the train half does not run
    std::int32_t slot_cartelli = 80;   // the voci index the next board text would take
};

// The line half, from the search for "[generale]" to the end of the line text
// (gradient fill and straight plan included). Throws ErroreLettura or
// FuoriTabella on a run-time failure.
FineLinea leggi_linea(Scenario& s, LettoreCampi& campi);

// The train half, from the search for "[generale]" to the completion.
// Throws ErroreLettura or FuoriTabella on a run-time failure.
void leggi_treno(Scenario& s, LettoreCampi& campi, std::int32_t slot_cartelli, RipresaRifiuti* ripresa = nullptr);

}  // namespace compattatore
