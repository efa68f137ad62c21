// The built-in rolling stock. The figures and their sources are listed in the
// documentation of the run model (docs/run.md); the tractive-effort tables
// are the published ones, kept every 10 km/h and at their corners.
#include <array>

#include "corsa/materiale.hpp"

namespace compattatore::corsa {

namespace {

Materiale loco_carrozze() {
    Materiale m;
    m.nome = "loco-coaches";
    m.fonte = "electric locomotive of 85 t (160 km/h, 300 kN) with 5 double-deck coaches; published case data";
    m.unita.massa_kg = 85000;
    m.unita.massa_motrice_kg = 85000;
    m.unita.velocita_massima_kmh = 160;
    m.unita.sforzo = {{0, 300000},   {66, 300000},  {70, 285000},  {80, 249380},  {90, 221670},  {100, 199500},
                      {110, 181360}, {120, 166250}, {130, 153460}, {140, 142500}, {150, 133000}, {160, 124690}};
    m.unita.f_motrice_permille = 2.5;
    m.unita.f_aria_permille = 6.0;
    m.unita.fattore_masse_rotanti = 1.0674;
    m.unita.lunghezza_m = 18.9;
    TipoCarrozza k;
    k.massa_kg = 71600;
    k.lunghezza_m = 26.894;
    k.velocita_massima_kmh = 160;
    k.f_base_permille = 2.0;
    k.f_rotolamento_permille = 0.715;
    k.f_aria_permille = 3.64;
    k.fattore_masse_rotanti = 1.0674;
    m.carrozza = k;
    m.carrozze = 5;
    m.massa_frenata_percento = 100;
    return m;
}

Materiale elettrotreno() {
    Materiale m;
    m.nome = "emu";
    m.fonte = "four-car regional electric multiple unit, 160 km/h, 2,600 kW, 200 kN; rounded public figures";
    m.unita.massa_kg = 130000;
    m.unita.massa_motrice_kg = 65000;
    m.unita.velocita_massima_kmh = 160;
    m.unita.sforzo = {{0, 200000},   {46.8, 200000}, {60, 156000},  {80, 117000},
                      {100, 93600},  {120, 78000},   {140, 66860},  {160, 58500}};
    m.unita.f_motrice_permille = 3.0;
    m.unita.f_portante_permille = 1.4;
    m.unita.f_aria_permille = 3.9;
    m.unita.fattore_masse_rotanti = 1.08;
    m.unita.lunghezza_m = 74.2;
    m.massa_frenata_percento = 150;
    return m;
}

Materiale loco_carri() {
    Materiale m;
    m.nome = "freight";
    m.fonte = "diesel locomotive of 80 t (80 km/h) with 10 loaded four-axle ore wagons; published case data";
    m.unita.massa_kg = 80000;
    m.unita.massa_motrice_kg = 80000;
    m.unita.velocita_massima_kmh = 80;
    m.unita.sforzo = {{0, 186940}, {1, 186940}, {10, 144120}, {20, 101530}, {30, 73580}, {40, 55830},
                      {45, 48660}, {50, 44730}, {60, 37370},  {70, 31450},  {80, 26980}};
    m.unita.f_motrice_permille = 2.2;
    m.unita.f_aria_permille = 10.0;
    m.unita.fattore_masse_rotanti = 1.0445;
    m.unita.lunghezza_m = 14.32;
    TipoCarrozza k;
    k.massa_kg = 84000;
    k.lunghezza_m = 19.04;
    k.velocita_massima_kmh = 100;
    k.formula = FormulaCarrozze::merci;
    k.f_base_permille = 1.4;
    k.f_aria_permille = 3.9;
    k.fattore_masse_rotanti = 1.0445;
    m.carrozza = k;
    m.carrozze = 10;
    m.massa_frenata_percento = 65;
    // Its source gives no brake position: a freight train in P, the position
    // of a freight train not braked in G.
    m.posizione_freno = PosizioneFreno::merci_p;
    return m;
}

}  // namespace

std::span<const Materiale> preset() {
    static const std::array<Materiale, 3> tutti{loco_carrozze(), elettrotreno(), loco_carri()};
    return tutti;
}

}  // namespace compattatore::corsa
