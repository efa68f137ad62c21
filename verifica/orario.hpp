// The checks of the train's run, on a scenario that compiled without a
// refusal: the timetable against the fastest run (class "timetable", the
// passing stations' times too; class "margin" for a leg kept only without
// its recovery margin) and each
// slowdown's warning board against the distance the train needs to brake for
// it (class "braking"). Each warning stands at the field it is about (the
// later station's time, the clock, the slowdown's speed) and gives the
// figures it compared.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/materiale.hpp"
#include "model/messaggio.hpp"
#include "model/diagnostica.hpp"
#include "model/scenario.hpp"
#include "readers/registro.hpp"

namespace compattatore::verifica {

// Which of the run's checks run, and how the run is made.
struct ControlliCorsa {
    bool orario = true;
    bool frenatura = true;
    bool tabelle = true;  // the train's limits against the line's speed boards (class "board-speed")
    bool margine_avviso = true;  // the legs scheduled within the recovery margin (class "margin")
    double margine = corsa::margine_normale_percento;  // the recovery margin, in per cent of the running time
    double sosta = corsa::sosta_normale_s;  // the dwell at each stop but the last, in s
    std::map<std::string, double> soste_stazioni = {};  // the dwells that differ, by station name (UTF-8)
    // The rolling stock as the messages name it (the built-in default as
    // such); none: by the rolling stock's own name.
    std::optional<Messaggio> nome_materiale = {};
};

// The warnings of the run of the train of s with the rolling stock m (the
// scenario's cars and braked mass applied), placed at the fields of the
// record r. A scenario with fewer than two stopping stations has no run.
std::vector<Diagnostica> controlla_corsa(const Registro& r, const Scenario& s, const corsa::Materiale& m,
                                         const ControlliCorsa& quali = {});

}  // namespace compattatore::verifica
