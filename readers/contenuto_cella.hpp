// What a track cell holds, in words, for the diagnostics of the recorders.
#pragma once

#include <cstdint>

#include "model/cella.hpp"
#include "model/messaggio.hpp"
#include "model/scenario.hpp"

namespace compattatore {

// "a signal", "a slowdown start", "a station stop", ... ("type N" for a code
// without a name).
Messaggio contenuto_cella(const Cella& c);

// Adds to the last diagnostic of s, which found cell c taken, a note at the
// entry that put there what it holds, when that entry is known.
void nomina_occupante(Scenario& s, std::int64_t c);

// Adds to the last diagnostic of s, which found entry `voce` taken by a
// board text, a note at the board whose text it holds, when it is known.
// Looks through the track once.
void nomina_cartello(Scenario& s, std::int64_t voce);

}  // namespace compattatore
