// The conflicts among the services of a route pack, as warnings: each
// service's run with its margin (the run `run` and `check` make, servizio/)
// read as the traffic layer's service, the services placed on one line, and
// every conflict the blocking times show (circolazione/) reported at the
// later service's time field of the station it belongs to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "circolazione/blocchi.hpp"
#include "circolazione/capacita.hpp"
#include "circolazione/conflitti.hpp"
#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "esercizio/segnali.hpp"
#include "model/diagnostica.hpp"
#include "model/scenario.hpp"
#include "pacchi/pacco.hpp"
#include "readers/registro.hpp"

namespace compattatore::esercizio {

// One service of the pack, compiled with its tables whole.
struct ServizioDelPacco {
    const Scenario* scenario = nullptr;
    const Registro* registro = nullptr;  // the fields read, to place the warnings; none: no place
    std::filesystem::path treno;         // its train description: the manifest beside it chooses the rolling stock
    // Its direction: a return service runs over the line of the opposite
    // direction, its metres rising from the forward line's end.
    circolazione::Verso verso = circolazione::Verso::andata;
};

// How the runs are made.
struct SceltaEsercizio {
    std::optional<std::string> rotabile;  // a preset, FILE or FILE#ID; none: the manifest's, else the default
    double margine = corsa::margine_normale_percento;
    double sosta = corsa::sosta_normale_s;
    circolazione::Parametri parametri;
    // The tracks of the stations named (UTF-8); a station not named has two.
    std::map<std::string, std::int32_t> binari;
    bool conflitti = true;  // look for the conflicts
    bool segnali = true;    // compare the services' signals (esercizio/segnali.hpp)
    // The stretches of double track, by their end stations; or all of them.
    // A station no service stops at is refused (pacchi::ErrorePacco, at the
    // name's place in the manifest).
    bool doppio_ovunque = false;
    std::vector<pacchi::TrattaManifesto> doppio_binario;
    circolazione::ParametriCapacita capacita;  // the supplements, the window, the cited limits
};

// The manifest's rules of operation over the model's defaults: the tracks
// of the stations, the stretches of double track, the blocking-time figures
// and the occupancy's supplements and cited limits; the runs as the defaults
// make them (the rolling stock the manifest beside each service gives).
SceltaEsercizio scelta_del_pacco(const pacchi::Pacco& p);

// A conflict between two services of the pack, by their index in the pack.
struct ConflittoPacco {
    std::size_t primo = 0, secondo = 0;  // the earlier service; the later one, where it is reported
    Diagnostica avviso;                  // of the later service's train description
    double da_m = 0, a_m = 0;            // the section held by both, on the line's axis
    double da_s = 0, a_s = 0;            // the overlap, as times of day
};

struct Esercizio {
    std::vector<ConflittoPacco> conflitti;  // in the order the sweep finds them
    std::vector<AvvisoSegnali> segnali;     // the signals placed differently, by service
    // Each service's sections with their blocking times, by its index in the
    // pack (none for a service left out), da_m and a_m on the line's axis.
    std::vector<std::vector<circolazione::Sezione>> sezioni;
    // The services whose run could not be made, and why (left out of the line).
    std::vector<std::pair<std::size_t, Messaggio>> senza_corsa;
    // The same, and a line that cannot be read, as warnings of class
    // "conflict" (when the conflicts are looked for): each at its service's
    // first station entry, a line's at the first service's with a run.
    std::vector<std::pair<std::size_t, Diagnostica>> esclusi;
    // The stations of the services do not make one line (zones that
    // overlap): no conflict is looked for.
    std::optional<Messaggio> linea_guasta;
    // The line the services make, the occupancy of each stretch by the
    // timetable (its services by their place in `servizi`) and the pack's
    // index of each of them.
    circolazione::Linea linea;
    circolazione::Capacita capacita;
    std::vector<std::string> servizi;  // the train numbers (Windows-1252)
    std::vector<std::size_t> indici;
};

// The conflicts among the services of s, the differences of their signals,
// each as o asks, and the occupancy of the line: linear in the services and
// in the warnings. A service without a run (fewer than two stops, a run that
// cannot be made) is left out and named in senza_corsa. Throws
// pacchi::ErrorePacco for a stretch of double track named by a station no
// service stops at.
Esercizio conflitti_del_pacco(const std::vector<ServizioDelPacco>& s, const SceltaEsercizio& o);

}  // namespace compattatore::esercizio
