// The mirror rule of a line's two directions, shared by `reverse` (which
// writes the line of the opposite direction) and by the check that two line
// descriptions describe one track in opposite directions (versi.hpp).
//
// With K the last cell of the line proper, floor((length - 25) / 50) (the
// cell that holds the mirror of cell 0's middle), cell c of one direction is
// cell K - c of the other, and a metre of the plan m is metre length - m.
#pragma once

#include <cstdint>
#include <vector>

#include "decompila/curve.hpp"
#include "model/cella.hpp"

namespace compattatore::decompila {

// K: the cell that cell 0 mirrors.
std::int64_t cella_specchio(std::int32_t lunghezza);

// The compiled gradient (per mille plus 100) of cell c the other way: the
// negated gradient of cell k - c of `percorso` (past its ends, the nearest
// cell). `percorso` holds at least one cell.
std::int32_t pendenza_specchiata(const std::vector<Cella>& percorso, std::int64_t k, std::int64_t c);

// The curves of a line of that length (trova_curve) the other way, in the
// order of their metres: each turn at its mirrored metre with its side
// swapped. A turn at metre 0, at the line's end or past it has no mirror and
// is left out; each curve that loses turns so is listed in `tagliate`.
std::vector<Curva> curve_specchiate(const std::vector<Curva>& curve, std::int32_t lunghezza,
                                    std::vector<Curva>* tagliate = nullptr);

}  // namespace compattatore::decompila
