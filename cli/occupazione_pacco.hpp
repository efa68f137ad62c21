// The occupancy of a pack's line as build gives it: one line of text for each
// stretch between two stations (and each direction on double track), and
// every figure of the compression in the JSON document. It is no diagnostic.
#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/esercizio_pacco.hpp"
#include "model/messaggio.hpp"
#include "pacchi/pacco.hpp"

namespace compattatore::cli {

// The lines of text, after the conflicts; none when no stretch is run over.
void stampa_occupazione(const EsercizioPacco& x, const pacchi::Pacco& p, Lingua l, std::ostream& out);

// The JSON array: for each stretch and group, the day's and the peak hour's
// compression with the order of the services, each headway with its critical
// resource, A, B, C, D, U, K and the limit applied with its source.
nlohmann::ordered_json json_occupazione(const EsercizioPacco& x, const pacchi::Pacco& p);

}  // namespace compattatore::cli
