// What plot and view draw from: the tables of a scenario, loaded from its
// descriptions (compiled in memory) or from its compiled files, with the
// banner a refused or partly read scenario gets and the window of
// --from KM --to KM.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/argomenti.hpp"
#include "cli/opzioni.hpp"
#include "cli/messaggi.hpp"
#include "cli/disegno/marcia.hpp"
#include "cli/disegno/plot.hpp"
#include "cli/rotabili/scelta_corsa.hpp"
#include "model/cella.hpp"
#include "model/planimetria.hpp"
#include "model/voce.hpp"
#include "readers/registro.hpp"

namespace compattatore::cli {

struct Disegnabile {
    Planimetria planimetria;
    Voci voci{};
    std::vector<Cella> percorso;
    OpzioniDisegno opzioni;
    std::string nome_linea, nome_treno;  // the description files as given; empty from compiled files
    std::string testo_linea, testo_treno;  // their bytes, for the lines of the entries
    Registro registro;                     // the fields read from them; empty from compiled files
    int esito = 0;                       // the exit status once drawn
    MarciaDisegnata marcia;              // the train's run over the line
};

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
// throws Errore before anything else is read.
std::optional<Disegnabile> carica_disegnabile(std::string_view comando, const OpzioniVista& o, std::ostream& out,
                                              std::ostream& err, int& esito);

}  // namespace compattatore::cli
