// The services of a route pack in the view's data: each service's fastest
// run against the clock with its scheduled stops, the rows of the table of
// services, and the conflicts among them as the report words them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "disegno/marcia.hpp"

namespace compattatore::disegno {

struct ServizioDisegnato {
    std::string numero;     // the train number, UTF-8
    MarciaDisegnata marcia;
    bool ritorno = false;   // a return service: its run in its own metres, metre x the axis metre lunghezza_m - x
    double lunghezza_m = 0; // the axis length: the forward line's
};

// A conflict between two services, where the graph rings it.
struct ConflittoDisegnato {
    std::size_t primo = 0, secondo = 0;  // the services, by index: the earlier, the later
    double metro = 0;                    // the middle of the section held by both
    double ora_s = 0;                    // the start of the overlap
    std::string testo;                   // the report's words, UTF-8
};

// The conflicts a page lists at most; the others are counted, not listed.
inline constexpr std::size_t massimo_conflitti_elencati = 1000;

// ,"pack":{...} for the view's data: the services, then the first
// massimo_conflitti_elencati conflicts and how many more there are.
std::string dati_pacco(const std::vector<ServizioDisegnato>& s, const std::vector<ConflittoDisegnato>& c = {});

}  // namespace compattatore::disegno
