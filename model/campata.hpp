// A track cell in words, the one way every output shows it.
//
// Cell i covers the 50 metres from 50·i to 50·i + 49: "cell 21, 1,050–1,099
// m". A point feature (a signal, a board, a code point, a slowdown's marks)
// is shown by the metre written in its entry instead, because it does not
// lie in the span of its cell: a point at p is put on cell p / 50 + 1,
// rounded to the nearest, halves to even, so that a signal written at 1,200
// m is on cell 25, which covers 1,250 to 1,299 m.
#pragma once

#include <cstdint>
#include <string>

#include "model/messaggio.hpp"

namespace compattatore {

// "cell 21, 1,050–1,099 m" ("cella 21, 1,050–1,099 m").
Messaggio campata_cella(std::int64_t cella);

// A whole number with a comma between thousands, the same in both
// languages, as every message writes metres: "86,650", "-1,200".
std::string cifre_raggruppate(std::int64_t n);

}  // namespace compattatore
