// The signals of a route pack's services compared: a main signal stands on
// the line, so every service of one direction must place it alike. Among the
// services of one direction, the first in the pack's order that runs over a
// stretch is the reference there, and every other service running over it
// is compared to that one alone, only where both run; services of opposite
// directions are never compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "circolazione/blocchi.hpp"
#include "model/diagnostica.hpp"
#include "readers/registro.hpp"

namespace compattatore::esercizio {

// One service's signals, in its own running metres (those of its direction's
// line).
struct SegnaliServizio {
    std::size_t indice = 0;  // in the pack
    circolazione::Verso verso = circolazione::Verso::andata;
    std::string nome;              // Windows-1252: the train's number
    double da_m = 0, a_m = 0;      // its run: the first departure and the last arrival
    std::vector<double> segnali_m;  // its main signals at their cells' starts, rising
    const Registro* registro = nullptr;  // the fields read, to place the warnings; none: no place
};

// One difference between a service and its reference over a stretch both
// run: a signal of the service (qui_m) the reference has elsewhere (li_m),
// or only one of the two.
struct DifferenzaSegnali {
    std::size_t servizio = 0, riferimento = 0;  // by their index in the input
    std::optional<double> qui_m, li_m;          // cell starts
};

// The differences among s, each once per service and metre, in the input's
// order of the services and then by metre. Linear in the signals compared,
// never all pairs: a service meets only the references of the stretches it
// runs over, and a stretch ends where some service's run ends, at one of
// its stops, so a service meets at most one stretch more than twice the
// stations along its run.
std::vector<DifferenzaSegnali> differenze_segnali(const std::vector<SegnaliServizio>& s);

// A difference as a warning of class "signals" at the service's signal
// entry, or at its first station entry for a signal it lacks.
struct AvvisoSegnali {
    std::size_t servizio = 0, riferimento = 0;  // by their index in the pack
    Diagnostica avviso;                         // of the service's train description
};

std::vector<AvvisoSegnali> avvisi_segnali(const std::vector<SegnaliServizio>& s);

}  // namespace compattatore::esercizio
