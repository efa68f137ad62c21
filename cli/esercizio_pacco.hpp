// The conflicts among the services of a route pack as build and view report
// them: each service compiled in memory as check compiles it, their runs with
// the options of the report, and the warnings of class "conflict" (at the
// later service) and "signals" (at the service compared to its reference)
// gathered in one report for each service they stand at.
#pragma once

#include <vector>

#include "caricamento/carica.hpp"
#include "cli/opzioni.hpp"
#include "esercizio/conflitti_pacco.hpp"
#include "pacchi/pacco.hpp"

namespace compattatore::cli {

struct EsercizioPacco {
    esercizio::Esercizio esito;
    // One report for each service that a conflict or a difference of
    // signals is reported at, in the pack's order, its text kept for the
    // quoted lines: its conflicts first, then its signals by metre.
    std::vector<caricamento::Rapporto> rapporti;
    bool rifiutato = false;  // -Werror: a warning of either class refuses
};

// The conflicts and the signals of p, each none when its class is off, and
// the occupancy of its line. A service that cannot be compiled or run is left
// out (its own report says why). Throws pacchi::ErrorePacco for a stretch of
// double track the manifest names by a station no service stops at.
EsercizioPacco esercizio_di(const pacchi::Pacco& p, const OpzioniRapporto& o);

}  // namespace compattatore::cli
