// A rolling-stock description: a traction unit and, for a hauled train, the
// type of its cars; the scenario gives the number of cars and the braked-mass
// percentage. componi() turns it into the one train the model runs.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corsa/treno.hpp"
#include "model/messaggio.hpp"

namespace compattatore::corsa {

struct UnitaTrazione {
    double massa_kg = 0;
    double massa_motrice_kg = 0;  // on driving axles; the rest is on carrying axles
    double velocita_massima_kmh = 0;
    std::vector<PuntoSforzo> sforzo;
    double f_motrice_permille = 0;
    double f_portante_permille = 0;
    double f_aria_permille = 0;
    double fattore_masse_rotanti = 1;
    double lunghezza_m = 0;
};

struct TipoCarrozza {
    double massa_kg = 0;  // empty
    double carico_kg = 0;
    double lunghezza_m = 0;
    double velocita_massima_kmh = 0;  // 0: no limit of its own
    FormulaCarrozze formula = FormulaCarrozze::passeggeri;
    double f_base_permille = 0;
    double f_rotolamento_permille = 0;
    double f_aria_permille = 0;
    double fattore_masse_rotanti = 1;
};

struct Materiale {
    std::string nome;
    std::string fonte;  // where its figures come from
    UnitaTrazione unita;
    std::optional<TipoCarrozza> carrozza;  // none for a multiple unit
    int carrozze = 0;                      // when the scenario gives none
    std::optional<double> decelerazione_ms2;  // given directly; otherwise from the braked mass
    double massa_frenata_percento = 0;        // when the scenario gives none
    PosizioneFreno posizione_freno = PosizioneFreno::passeggeri_p;
    bool limita_aderenza = true;
    // A whole train given as it is (the published cases' layout): the
    // scenario's cars and braked mass do not apply to it.
    std::optional<Treno> treno_dato;
    // The figures read that lie outside the range of rolling stock in
    // service, each warned at its file, line and column.
    std::vector<Messaggio> avvisi;
};

// What the scenario says of the train; an empty field keeps the description's.
struct Composizione {
    std::optional<int> carrozze;
    std::optional<double> massa_frenata_percento;
};

// The train of m with the composition c: the unit and c's (or m's) number of
// cars; masses, lengths and resistances summed; the rotating-mass factor
// weighted by mass; the lower of the two maximum speeds; the deceleration
// given (then constant), or else the braked-mass percentage. Throws Errore
// for a value the model cannot run.
Treno componi(const Materiale& m, const Composizione& c);

// The built-in rolling stock, in the order of the documentation.
std::span<const Materiale> preset();
// The preset named nome; nullptr when there is none.
const Materiale* preset_di(std::string_view nome);
// The names of the built-in rolling stock, in the order of preset().
inline constexpr std::string_view nomi_preset[] = {"loco-coaches", "emu", "freight"};
// The preset a run uses when none is named.
inline constexpr std::string_view preset_normale = "loco-coaches";

}  // namespace compattatore::corsa
