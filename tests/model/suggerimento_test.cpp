#include "model/suggerimento.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compattatore {
namespace {

TEST(Suggerimento, EditDistanceCountsASwapOnce) {
    const struct {
        const char* a;
        const char* b;
        std::size_t limite;
        std::size_t atteso;
    } casi[] = {
        {"6043", "6403", 3, 1},                                    // neighbours swapped
        {"tractive_efort_kmh_kn", "tractive_effort_kmh_kn", 3, 1},  // a letter left out
        {"mass_t", "mass_kg", 3, 2},
        {"", "abc", 3, 3},
        {"abc", "abc", 0, 0},
        {"abcdef", "a", 2, 3},    // lengths far apart: past the limit at once
        {"kitten", "sitting", 1, 2},  // past the limit midway: limit + 1
        {"kitten", "sitting", 5, 3},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(distanza_modifiche(c.a, c.b, c.limite), c.atteso) << c.a << " / " << c.b;
        EXPECT_EQ(distanza_modifiche(c.b, c.a, c.limite), c.atteso) << c.b << " / " << c.a;
    }
}

TEST(Suggerimento, NearestWithinAThirdOfTheLength) {
    const std::vector<std::string> chiavi{"mass_t", "load_t", "length_m", "max_speed_kmh", "tractive_effort_kmh_kn"};
    const std::vector<std::string> treni{"2451", "6401", "6403", "56231"};
    const struct {
        const char* scritto;
        const std::vector<std::string>* candidati;
        const char* atteso;  // "" for none
    } casi[] = {
        {"tractive_efort_kmh_kn", &chiavi, "tractive_effort_kmh_kn"},
        {"lod_t", &chiavi, "load_t"},
        {"mass_kg", &chiavi, "mass_t"},  // 2 edits in 7 letters: near enough
        {"speed", &chiavi, ""},         // a third of 13 letters is 4 edits, and it is 8 away
        {"mass_t", &chiavi, ""},      // itself: nothing to suggest
        {"colour", &chiavi, ""},
        {"6043", &treni, "6403"},     // the swap, not 6401's two edits
        {"6402", &treni, "6401"},     // equally near: the first listed wins
        {"9999", &treni, ""},
        {"", &treni, ""},
    };
    for (const auto& c : casi) {
        const std::optional<std::string> v = piu_vicino(c.scritto, *c.candidati);
        EXPECT_EQ(v.value_or(""), c.atteso) << c.scritto;
        EXPECT_EQ(forse(c.scritto, *c.candidati).en(), *c.atteso ? "; did you mean " + std::string(c.atteso) + "?" : "")
            << c.scritto;
    }
}

// A name as long as a whole file is compared only with candidates near its
// length: the time does not grow with its length times theirs.
TEST(Suggerimento, ALongNameIsRefusedAtOnce) {
    const std::string lungo(1 << 20, 'a');
    const std::vector<std::string> chiavi{"mass_t", "load_t"};
    EXPECT_FALSE(piu_vicino(lungo, chiavi));
}

}  // namespace
}  // namespace compattatore
