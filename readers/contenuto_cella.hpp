// The one table of what a track cell holds: for each cell type the key that
// inspect, the plot and the view give it, the kind of feature the view lists
// it as, and its name in the diagnostics; and a cell's values in words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/cella.hpp"
#include "model/indicatore.hpp"
#include "model/messaggio.hpp"
#include "model/scenario.hpp"
#include "model/voce.hpp"

namespace compattatore {

struct DatiCella {
    std::uint8_t tipo;          // tipo_cella::...
    std::string_view chiave;    // "signal", "slowdown-start", ... (ASCII)
    std::string_view vista;     // the view's kind of feature ("warning", ...); "" when it lists none
    std::string_view nome;      // the feature's name in the view's texts; "" when it lists none
    const Modello* contenuto;   // "a signal", "a slowdown start", ... in the diagnostics
};

// Every cell type with a meaning, the empty cell first.
std::span<const DatiCella> tipi_cella();

// The row of a cell type; nullptr for a code with no meaning.
const DatiCella* dati_cella(std::uint8_t tipo);

// The key of a cell type ("signal", ...); "unknown" for a code with no meaning.
std::string_view chiave_cella(std::uint8_t tipo);

// "a signal", "a slowdown start", "a station stop", ... ("type N" for a code
// without a name).
Messaggio contenuto_cella(const Cella& c);

// A cell's feature and values in words (UTF-8): "signal, aspects 1/2, ...".
// With the entry table, stations and board texts are named.
std::string parole_cella(const Cella& c, const Voci* voci);


// Adds to the last diagnostic of s, which found cell c taken, a note at the
// entry that put there what it holds, when that entry is known.
void nomina_occupante(Scenario& s, std::int64_t c);

// Adds to the last diagnostic of s, which found entry `voce` taken by a
// board text, a note at the board whose text it holds, when it is known.
// Looks through the track once.
void nomina_cartello(Scenario& s, std::int64_t voce);

}  // namespace compattatore
