// The line description of the opposite direction.
//
// The line is compiled, and its compiled cells and plan are mirrored, not
// the metres its entries give: with K the last cell of the line proper
// (floor((length - 25) / 50), the cell that holds the mirror of cell 0's
// middle), cell c of one direction is cell K - c of the other, and a metre
// of the plan m is metre length - m.
//   - Gradients: cell by cell the negated gradient of the mirrored cell,
//     written at its changes; past cell K the last one runs on, as always.
//   - Curves: the turns of the plan, each at its mirrored metre with its
//     side swapped; a turn at metre 0, at the line's end or past it has no
//     mirror and is left out.
//   - Mountain zones: the runs of one zone type, mirrored; a zone with
//     markers keeps them, but they count from the zone's start in each
//     direction.
//   - Speed boards: a board starts a stretch that runs to the next one, so
//     in the other direction the stretch's board stands where it ends; the
//     last stretch's board would stand on the first cells, where the file
//     mark goes, and is left out.
//   - Text boards: on the mirrored cell.
//   - The cab-signal section mirrored, the backgrounds and the kilometric
//     progressives (whose meaning is not known) copied.
// Whatever the author must review is written as a line before "[generale]"
// (which the reader skips) and returned as a note. Reversing twice gives back the same plan and the same
// gradients when no turn or gradient change lies at the line's end or past
// it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/messaggio.hpp"

namespace compattatore::decompila {

struct Rovesciato {
    std::string linea;              // the description, CR LF; empty when none is written
    std::vector<Messaggio> note;    // for the author's review, also in the text as comments
    std::vector<Messaggio> problemi;  // why no description can be written

    bool scritto() const { return problemi.empty(); }
};

// The description of the opposite direction of the line description `linea`
// (Windows-1252, as read).
Rovesciato rovescia(std::string_view linea);

}  // namespace compattatore::decompila
