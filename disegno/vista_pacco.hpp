// The services of a route pack in the view's data: each service's fastest
// run against the clock with its scheduled stops, the rows of the table of
// services, and the conflicts among them as the report words them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "disegno/marcia.hpp"

namespace compattatore::disegno {

// A blocking time of a service on the line's axis: the section from da_m to
// a_m (a return service's fall) held from inizio_s to fine_s.
struct BloccoDisegnato {
    double da_m = 0, a_m = 0;
    double inizio_s = 0, fine_s = 0;
};

struct ServizioDisegnato {
    std::string numero;     // the train number, UTF-8
    MarciaDisegnata marcia;
    // A return service runs over the line of the opposite direction: its
    // positions are drawn on the forward line's axis, lunghezza_m - x.
    bool ritorno = false;
    double lunghezza_m = 0;  // the forward line's length
    std::vector<BloccoDisegnato> blocchi = {};  // its blocking-time stairs, in running order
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

// ,"pack":{...} for the view's data: each service's run and stops on the
// forward line's axis with its direction, its running time without the dwells
// and its blocking times, then the first massimo_conflitti_elencati conflicts
// and how many more there are. linea_ritorno: the line the page draws is
// the return direction's (its stations are turned onto the forward axis).
std::string dati_pacco(const std::vector<ServizioDisegnato>& s, const std::vector<ConflittoDisegnato>& c = {},
                       bool linea_ritorno = false);

}  // namespace compattatore::disegno
