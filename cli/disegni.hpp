// The options plot and view share, and the loading of what they draw
// (disegno/disegnabile.hpp) as the options name it: from the descriptions,
// compiled in memory with the compile's report printed, or from the compiled
// files; with the banner a refused or partly read scenario gets and the
// window of --from KM --to KM.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/argomenti.hpp"
#include "cli/opzioni.hpp"
#include "cli/messaggi.hpp"
#include "disegno/disegnabile.hpp"
#include "cli/rotabili/scelta_corsa.hpp"

namespace compattatore::cli {

using disegno::Disegnabile;

// The options both commands take besides -o, and the report group.
inline constexpr Opzione opzione_da =
    Opzione("--from", "", "KM", messaggi::aiuto_opz_da).in_chilometri(0, 1100, messaggi::uso_chilometro);
inline constexpr Opzione opzione_a =
    Opzione("--to", "", "KM", messaggi::aiuto_opz_a).in_chilometri(0, 1100, messaggi::uso_chilometro);

// The typed options of plot and view.
struct OpzioniVista {
    std::vector<std::string> ingressi;  // LINE TRAIN, or the compiled files with --from-files
    std::optional<std::string> uscita;  // -o; "-" is standard output (plot)
    OpzioniIdentita identita;
    bool da_file = false;               // --from-files
    std::optional<double> da, a;        // --from and --to, in metres
    OpzioniRapporto rapporto;
    SceltaCorsa corsa;                  // --rolling-stock, --margin, --dwell
};

// The options from the parser's result: uscita and da_file are the rows of
// -o and --from-files of the command.
OpzioniVista leggi_vista(const Argomenti& a, Lingua l, const Opzione& uscita, const Opzione& da_file);

// Loads what o names (checked for the command); prints the compile's
// report as o asks; runs the train over what was loaded, and says on err
// when it cannot (the drawing then says why). Empty when there is nothing
// to draw (the status then in esito). A rolling stock that cannot be read
// throws Errore before anything else is read. rapporto, when given, receives
// a copy of the compile's report (view PACK merges them into one log).
std::optional<Disegnabile> carica_disegnabile(std::string_view comando, const OpzioniVista& o, std::ostream& out,
                                              std::ostream& err, int& esito,
                                              Rapporto* rapporto = nullptr);

}  // namespace compattatore::cli
