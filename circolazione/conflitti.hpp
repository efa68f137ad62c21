// Conflicts between the services of one line, from their blocking times.
//
// The resources: each station (it holds at most its number of tracks at
// once); each block section of each direction (the services of one direction
// follow each other block by block); and, on single track, the line between
// two stations, from one station's resource to the next, which services of
// opposite directions must not hold at once. A section that holds a station's
// zone is that station's resource, so a crossing or an overtaking at a
// station with two tracks is no conflict; where a service has no line block
// between two stations, the open line between their zones is a block of its
// own.
//
// The occupations are sorted by resource and time of day, and each is checked
// against those before it on the same resource, so that the work and the
// report grow with the services, not with their pairs. Times are taken
// modulo the day: an occupation across midnight is cut in two.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "circolazione/blocchi.hpp"
#include "model/messaggio.hpp"

namespace compattatore::circolazione {

enum class GenereRisorsa : std::uint8_t { stazione, linea, blocco };

struct Risorsa {
    GenereRisorsa genere = GenereRisorsa::blocco;
    // stazione: the station; linea: the stretch between station indice and
    // indice + 1; blocco: the stretch it lies in, or -1 outside every stretch.
    std::int32_t indice = -1;
    Verso verso = Verso::andata;  // a block's direction; andata for the others
    double da_m = 0, a_m = 0;     // on the line's axis, da_m < a_m

    friend auto operator<=>(const Risorsa&, const Risorsa&) = default;
};

struct Occupazione {
    std::int32_t servizio = 0;
    Verso verso = Verso::andata;  // the service's
    Risorsa risorsa;
    double inizio_s = 0, fine_s = 0;
    // The station of the service's timetable the occupation belongs to: the
    // resource's station, else the last station it left before it (-1: none).
    std::int32_t stazione = -1;
};

// The occupations of service s's sections (tempi_blocco) appended to out:
// one for each station its sections hold (a station's sections joined), one
// for each line block and, on single track, one for each stretch between two
// stations it runs over, from its first block's start to its last block's end.
// Where it runs over a stretch without a line block of its own (its sections
// there all hold a station's zone), it still holds the open line between the
// two zones: as a block of its direction and, on single track, as the
// stretch's line, from when it needs the route into it until its rear has
// left it. p gives the reservation and the release for those.
void aggiungi_occupazioni(const Linea& l, std::int32_t servizio, const Servizio& s, const std::vector<Sezione>& sezioni,
                          std::vector<Occupazione>& out, const Parametri& p = {});

struct Conflitto {
    std::int32_t primo = 0;    // the service that holds the resource
    std::int32_t secondo = 0;  // the service that comes later: where the conflict is reported
    Risorsa risorsa;
    double da_s = 0, a_s = 0;  // the overlap, as times of day (a_s past the day
                               // when it runs over midnight)
    double sovrapposizione_s = 0;
    double ritardo_s = 0;        // the later service's delay that removes it: until the
                                 // earlier one's end
    std::int32_t stazione = -1;  // the later service's station (Occupazione::stazione)
};

// The conflicts among the occupations, in the order of their resources and
// times. `occupazioni` is sorted in place, each cut at midnight when it runs
// over it.
std::vector<Conflitto> trova_conflitti(const Linea& l, std::vector<Occupazione>& occupazioni, const Parametri& p = {});

// Every service's sections, their occupations and the conflicts among them.
struct Circolazione {
    std::vector<std::vector<Sezione>> sezioni;  // by service
    std::vector<Occupazione> occupazioni;       // sorted by resource and time of day
    std::vector<Conflitto> conflitti;
};

// Throws Errore for a line or a service that cannot be read (tempi_blocco).
Circolazione analizza(const Linea& l, const std::vector<Servizio>& servizi, const Parametri& p = {});

// Checks the line: zones in order and apart, one track or more at each
// station. Throws Errore naming the first station at fault.
void verifica(const Linea& l);

// The conflict's words: both services, the resource (between which stations,
// which metres), the overlap in seconds and on the clock.
Messaggio descrivi(const Conflitto& c, const Linea& l, const std::vector<Servizio>& servizi);

}  // namespace compattatore::circolazione
