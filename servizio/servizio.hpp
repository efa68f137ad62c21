// A service's run, assembled in one place for every command and the language
// server: which rolling stock (the one asked for, else the pack's manifest
// found beside the train description, else the built-in default), the
// recovery margin and the dwell; the run itself over the scenario's path (its
// curves included); and the legs of the timetable compared with it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corsa/calcolo.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/materiale.hpp"
#include "model/messaggio.hpp"
#include "model/scenario.hpp"

namespace compattatore::servizio {

// Where the rolling stock of a run came from.
enum class Origine {
    opzione,   // named by the caller (--rolling-stock)
    servizio,  // the service's own entry in the pack's manifest
    pacco,     // the pack's rolling stock in its manifest
    normale,   // none named: the built-in default
};

// What a run asks for: the rolling stock named (none: look for a manifest,
// then the default), the recovery margin and the dwell.
struct SceltaCorsa {
    std::optional<std::string> rotabile;  // a preset, FILE or FILE#ID
    double margine = corsa::margine_normale_percento;
    double sosta = corsa::sosta_normale_s;
    // The dwells at the stations named (UTF-8) that differ from sosta.
    std::map<std::string, double> soste_stazioni;
};

// The dwells of the run of the train description `treno` (empty: no file):
// those of the pack's manifest beside it over o's (--dwell), the more
// specific winning: a station's (the service's, then the pack's), then the
// service's, then the pack's. Throws Errore when the pack beside the file
// is faulty.
void soste_dal_manifesto(SceltaCorsa& o, const std::filesystem::path& treno);

// Each stop of cs with its station's dwell from `per_stazione`, by name.
void applica_soste(corsa::CorsaScenario& cs, const std::map<std::string, double>& per_stazione);

// The rolling stock a run uses, and where it came from.
struct MaterialeScelto {
    corsa::Materiale materiale;
    std::string riferimento;  // as named: a preset, or FILE[#ID]
    Origine origine = Origine::normale;

    // The rolling stock as the messages name it: its name, or for the
    // built-in default "the default, NAME".
    Messaggio nome() const;
};

// The rolling stock for the train description `treno` (empty: no file, as
// for a text the editor holds): `rotabile` when given; else, when the folder
// of `treno` holds a pack's manifest, the service's own rolling stock, then
// the pack's; else the built-in default. Throws Errore when the rolling stock
// named cannot be read, or the pack beside the file is faulty.
MaterialeScelto scegli_materiale(const std::optional<std::string>& rotabile, const std::filesystem::path& treno);

// One leg of the timetable, or the whole run.
struct RigaOrario {
    std::string da, a;  // UTF-8
    double distanza = 0, orario = 0, minimo = 0, con_margine = 0;
    double discesa = 0;  // the steepest descent, per mille
    // Its later time goes back (a backward step under 12 h): orario is then
    // negative, and the leg has a verdict of its own.
    bool indietro = false;

    // Its braking grade (PGOS art. 67) from the steepest descent.
    std::string grado(Lingua l) const;

    double margine() const { return orario - minimo; }
    double margine_percento() const { return minimo > 0 ? margine() / minimo * 100 : 0.0; }
    const Modello& esito() const;
};

// The legs of the scenario's stations against the fastest run v and the run
// with a margin m (one per leg, in order; without the whole run).
std::vector<RigaOrario> tappe_di(const corsa::CorsaScenario& cs, const corsa::Corsa& v, const corsa::Corsa& m);

// The scenario's train run with the rolling stock m as o asks: the path,
// the train, the fastest run (with its profile when asked), the run with the
// margin, and one row per leg, then the whole run. Throws Errore when the
// scenario or the train cannot make a run.
struct CorsaOrario {
    corsa::CorsaScenario scenario;
    corsa::Treno treno;
    corsa::Corsa veloce, margine;
    std::vector<RigaOrario> righe;
};
CorsaOrario corri_scenario(const Scenario& s, const corsa::Materiale& m, const SceltaCorsa& o, bool profilo = false);

// x with d decimals, as every report of the run writes it.
std::string cifre(double x, int d);
// "Rolling stock: NAME (… t, … m, … km/h, braked mass … %)", or "braking
// … m/s²" for a constant deceleration.
std::string riga_materiale(const corsa::Treno& t, Lingua l);
// "Running time: … s fastest, … s with a recovery margin of … %".
std::string riga_tempi(const CorsaOrario& c, const SceltaCorsa& o, Lingua l);

}  // namespace compattatore::servizio
