// The train's run as plot and view draw it: the fastest run and the run
// with the recovery margin against the clock, the braking curves, the
// timetable's points and the legs, thinned to what a drawing can show.
#pragma once

#include <string>
#include <vector>

#include "servizio/servizio.hpp"
#include "corsa/materiale.hpp"
#include "corsa/orario.hpp"
#include "model/messaggio.hpp"
#include "model/scenario.hpp"

namespace compattatore::disegno {

// The run's choices and its legs, as run makes them.
using servizio::cifre;
using servizio::RigaOrario;
using servizio::SceltaCorsa;

struct MarciaDisegnata {
    Messaggio errore;          // not empty: the run could not be made, and why
    std::string materiale;     // "Rolling stock: …", as run prints it (English, as every drawing)
    std::string soste;         // "Stations … to …, dwell … s …"
    std::string tempi;         // "Running time: … s fastest, … s with a recovery margin of … %"
    std::string nome_materiale;
    double margine = 0;        // per cent
    double minimo_s = 0;       // the fastest run with its dwells, the running time run prints
    double marcia_s = 0;       // the same without the dwells: the time in motion
    std::vector<corsa::PuntoOrario> veloce, con_margine;  // thinned
    std::vector<corsa::CurvaFrenatura> frenature;
    struct Previsto {
        std::string nome;  // UTF-8
        double posizione_m = 0;
        double ora_s = 0;  // as corsa::orari_previsti counts
    };
    std::vector<Previsto> orario;
    std::vector<RigaOrario> righe;  // the legs, then the whole run

    bool fatta() const { return errore.vuoto() && !veloce.empty(); }
    // Why there is no run, in English as every drawing (empty when there is one).
    std::string nota() const;
};

// The run of the scenario s with the rolling stock m as o asks; a scenario
// or train that cannot make a run gives errore, never an exception.
MarciaDisegnata marcia_disegnata(const Scenario& s, const corsa::Materiale& m, const SceltaCorsa& o);

// The speed error and the time error a thinned run may have anywhere.
inline constexpr double tolleranza_kmh = 0.1;
inline constexpr double tolleranza_s = 0.05;

// Keeps the points of a run needed to stay within tol_kmh and tol_s of it,
// both read at the same position (Douglas-Peucker on each of at most 256
// points at a time, so that the work stays linear): a stretch held at the
// limit becomes its two ends; a wait at a station keeps both its points.
std::vector<corsa::PuntoOrario> dirada(const std::vector<corsa::PuntoOrario>& p, double tol_kmh = tolleranza_kmh,
                                       double tol_s = tolleranza_s);

// Seconds, rounded to the nearest, as a time of day (corsa/ora.hpp).
std::string ora_del_giorno(double s);

}  // namespace compattatore::disegno
