// The packing of a speed board's two sides into one value, and the one rule
// every decoder reads it back with.
//
// A board keeps side s and side d of each speed as CInt(20 x s + d / 5),
// that is (100 x s + d) / 5 rounded half to even. Side d is kept apart from
// side s only while d / 5 rounds to 0 to 19 (0 to 97 km/h): from 98 km/h up,
// or below 0, it spills into side s, and the value no longer tells the two
// apart (2020 is 100 and 100, or 101 and 0).
//
// The rule of reading: equal sides where the value allows them (the common
// board), otherwise side d from 0 to 95 km/h and side s what is left. Both
// branches give back the value they were read from, so a value read and
// packed again is the same bytes.
#pragma once

#include <cstdint>

#include "model/arrotonda.hpp"

namespace compattatore {

struct LatiIndicatore {
    int lato_s = 0;  // km/h
    int lato_d = 0;  // km/h
};

// CInt(20 x s + d / 5), before it is checked against 16 bits.
constexpr std::int64_t valore_indicatore(std::int64_t lato_s, std::int64_t lato_d) {
    return arrotonda(100 * lato_s + lato_d, 5);
}

// True when side d keeps its own place in the value: CInt(d / 5) from 0 to 19.
constexpr bool lato_d_distinto(std::int64_t lato_d) {
    const std::int64_t q = arrotonda(lato_d, 5);
    return q >= 0 && q < 20;
}

constexpr LatiIndicatore lati_indicatore(std::int16_t valore) {
    const std::int64_t v = valore;
    if ((v * 5) % 101 == 0) {
        const std::int64_t s = v * 5 / 101;
        return LatiIndicatore{static_cast<int>(s), static_cast<int>(s)};
    }
    const std::int64_t s = v >= 0 ? v / 20 : -((-v + 19) / 20);  // floor
    return LatiIndicatore{static_cast<int>(s), static_cast<int>((v - 20 * s) * 5)};
}

}  // namespace compattatore
