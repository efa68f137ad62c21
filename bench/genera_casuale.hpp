// Generated scenarios drawn at random from a seed, for the decompiler's
// sweep: the same kinds of entries as genera_scenario.hpp with values, counts
// and spacings that vary from one seed to the next (mountain zones of every
// type, side by side, overlapping or within 150 m of each other; curves of
// every class; signals in any order, their approach marks over each other;
// boards, stations, slowdowns, signals and code points mostly kept apart, now
// and then on a cell already taken or in the run-on after the line, so that
// most draws compile clean, though not all).
#pragma once

#include <cstdint>

#include "bench/genera_scenario.hpp"

namespace compattatore::banco {

// A scenario over a line of `lunghezza` metres (1000 to 1,000,000); the
// same seed and length give the same texts on every platform.
ScenarioGenerato genera_casuale(std::int32_t lunghezza, std::uint64_t seme);

}  // namespace compattatore::banco
