// Braking over a path: the distance a train needs at a board, the braking
// curve back from a target, both section by section over the gradients
// (corsa/freno.hpp); and the braking grade of a stretch.
#pragma once

#include <string_view>

#include "corsa/calcolo.hpp"
#include "corsa/freno.hpp"
#include "corsa/treno.hpp"

namespace compattatore::corsa {

// The metres t needs at a board to brake from v1 to v2 m/s over the path p
// from x with the emergency brake: its build-up time in t's brake position
// (the one to a stop, T_cm0, at every board) with the train coasting and the
// gradient acting, then the braking, section by section with each one's
// gradient. For a train with a constant deceleration, (v1² − v2²) / 2a.
// Infinite when the brakes cannot hold the train on a descent it meets.
double distanza_al_cartello(const Treno& t, const Percorso& p, double x, double v1, double v2);

// A braking's length and duration.
struct Frenata {
    double metri = 0;
    double secondi = 0;
};

// The driver's braking from x at v1 to v2 m/s with the full service brake,
// as the run brakes: for the build-up time (to a stop when v2 is 0, else to
// a lower speed) the train keeps v1, then it brakes section by section with
// each one's gradient. A train with a constant deceleration has no build-up.
// Infinite when the brakes cannot hold the train on a descent it meets.
Frenata frenata_di_servizio(const Treno& t, const Percorso& p, double x, double v1, double v2);

// The highest speed at x from which t, braking with brake f (no build-up),
// reaches y (after x) at v_y or below, section by section.
double velocita_prima(const Treno& t, const Percorso& p, double x, double y, double v_y, Freno f);

// The braking grade of a stretch by its steepest descent in per mille
// (PGOS art. 67): "Ia" up to 4, "I" up to 6, ... "IX" up to 35; empty
// beyond 35. A descent on a grade's bound takes the lower grade.
std::string_view grado_frenatura(double discesa_permille);

// The steepest descent over [da, a) of p, in per mille (0 when it only
// rises or is level).
double discesa_massima(const Percorso& p, double da, double a);

}  // namespace compattatore::corsa
