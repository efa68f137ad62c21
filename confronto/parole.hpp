// The words of diff's sentences: a kind's name, a value with its unit, a
// time, a list. Numbers are grouped by thousands as each language writes
// them ("85,950 m", "85.950 m"); gradients carry their sign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "confronto/voci_lette.hpp"
#include "model/messaggio.hpp"

namespace compattatore::confronto {

Messaggio nome_genere(Genere g);
// The ASCII letters of t in lower case (a curve's keyword compares so).
std::string minuscole(std::string t);
Messaggio numero(std::int64_t x);
Messaggio metri(std::int64_t x);
// Value i of an entry of kind g, with its unit.
Messaggio valore(Genere g, std::size_t i, std::int64_t x);
// The time of values da, da + 1, da + 2 (hours, minutes, seconds): "13:46",
// with ":SS" when the seconds are not 0.
Messaggio orario(const VoceLetta& v, std::size_t da);
Messaggio elenco(const std::vector<Messaggio>& parti);
// The values of an entry from da on, text and keyword's class included:
// those with a unit as the value alone, the others as "name value".
Messaggio riassunto(const VoceLetta& v, std::size_t da);
// "name from X to Y" for each value from da on that differs (the keyword of
// a curve, which holds its class and side, among them), but those of
// esclusi.
std::vector<Messaggio> cambi(const VoceLetta& a, const VoceLetta& b, std::size_t da,
                             const std::vector<std::size_t>& esclusi = {});

}  // namespace compattatore::confronto
