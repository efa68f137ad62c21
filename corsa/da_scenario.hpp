// A compiled scenario as the run model's path: the track's 50 m cells give
// the speed limit, the gradient and the adhesion; the slowdowns lower the
// limit from their start to their end; the plan gives the curve radii; the
// stopping stations are the stops, the first where the run starts and the
// last where it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corsa/calcolo.hpp"
#include "corsa/materiale.hpp"
#include "model/scenario.hpp"

namespace compattatore::corsa {

struct Stazione {
    std::string nome;          // Windows-1252, as the author wrote it
    std::int32_t indice = 0;   // its entry in voci
    double posizione_m = 0;    // its stopping point
    std::int32_t orario_s = 0; // its time of day
};

struct CorsaScenario {
    Percorso percorso;
    std::vector<Stazione> stazioni;  // the stopping stations, in order along the line
    Composizione composizione;       // the scenario's cars and braked mass
    std::int32_t orologio_s = 0;     // the starting clock
};

// The minimum dwell at a station when none is given, in seconds.
inline constexpr double sosta_normale_s = 30.0;

// The path of the scenario s, with a dwell of sosta_s at every station
// between the first and the last; without the slowdowns when `rallentamenti`
// is false (the line's own limits only). Throws Errore when the scenario has
// fewer than two stopping stations or its tables cannot make a path.
CorsaScenario percorso_da_scenario(const Scenario& s, double sosta_s = sosta_normale_s, bool rallentamenti = true);

}  // namespace compattatore::corsa
