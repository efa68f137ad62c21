// What several benchmarks share: an output that throws its bytes away, and
// the generated scenarios, each made once.
#pragma once

#include <cstdint>
#include <map>
#include <streambuf>

#include "bench/genera_scenario.hpp"

namespace compattatore::banco {

// Throws away what is written, a buffer at a time, as a file would take it.
class Scarico final : public std::streambuf {
public:
    Scarico() { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    int_type overflow(int_type c) override {
        setp(buffer_, buffer_ + sizeof buffer_);
        return traits_type::not_eof(c);
    }

private:
    char buffer_[1 << 16];
};

// The generated scenario of a length, made the first time it is asked for.
inline const ScenarioGenerato& generato(std::int32_t lunghezza) {
    static std::map<std::int32_t, ScenarioGenerato> fatti;
    auto it = fatti.find(lunghezza);
    if (it == fatti.end()) it = fatti.emplace(lunghezza, genera_scenario(lunghezza)).first;
    return it->second;
}

}  // namespace compattatore::banco
