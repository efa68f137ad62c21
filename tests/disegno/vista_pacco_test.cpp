// The pack's data of the view: the conflicts listed up to the page's limit,
// the rest counted, each with its services, place, time and words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disegno/vista_pacco.hpp"

namespace compattatore::disegno {
namespace {

std::size_t quante(const std::string& testo, const std::string& parola) {
    std::size_t n = 0;
    for (std::size_t p = testo.find(parola); p != std::string::npos; p = testo.find(parola, p + 1)) ++n;
    return n;
}

TEST(DatiPacco, ListsTheFirstConflictsAndCountsTheRest) {
    const std::vector<ServizioDisegnato> servizi = {{"101", {}}, {"102", {}}};
    struct Caso {
        std::size_t conflitti, elencati, tralasciati;
    };
    for (const Caso c : {Caso{0, 0, 0}, Caso{1, 1, 0}, Caso{massimo_conflitti_elencati, massimo_conflitti_elencati, 0},
                         Caso{massimo_conflitti_elencati + 7, massimo_conflitti_elencati, 7}}) {
        SCOPED_TRACE(c.conflitti);
        const std::vector<ConflittoDisegnato> x(c.conflitti, {0, 1, 2150.5, 29794.5, "service 102 – \"101\""});
        const std::string d = dati_pacco(servizi, x);
        EXPECT_NE(d.find("\"conflicts_left_out\":" + std::to_string(c.tralasciati) + ","), std::string::npos);
        EXPECT_EQ(quante(d, "[0,1,2150.5,29794.5,\"service 102 – \\\"101\\\"\"]"), c.elencati) << d.substr(0, 300);
    }
}

}  // namespace
}  // namespace compattatore::disegno
