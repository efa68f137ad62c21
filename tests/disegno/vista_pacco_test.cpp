// The pack's data of the view: each service on the forward line's axis with
// its direction, running time and blocking times; the conflicts listed up to
// the page's limit, the rest counted, each with its services, place, time and
// words.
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

// A service of two stops 1,000 m and 4,000 m from its start, 5 minutes
// apart with a wait of 40 s between (30 s of it a dwell), on a line of 10,000 m.
ServizioDisegnato corto(bool ritorno) {
    ServizioDisegnato s{"201", {}};
    s.ritorno = ritorno;
    s.lunghezza_m = 10000;
    s.marcia.veloce = {{1000, 0, 28800}, {2500, 90, 28900}, {2500, 0, 28940}, {4000, 0, 29100}};
    s.marcia.orario = {{"A", 1000, 28800}, {"B", 4000, 29100}};
    s.marcia.minimo_s = 290;
    s.marcia.marcia_s = 260;
    s.blocchi = {{ritorno ? 9000.0 : 1000.0, ritorno ? 6000.0 : 4000.0, 28700, 29150}};
    return s;
}

TEST(DatiPacco, PlacesEachServiceOnTheForwardAxisWithItsDirection) {
    struct Caso {
        bool ritorno;
        const char* atteso;
    };
    for (const Caso c :
         {Caso{false, "\"dir\":1,\"run\":[[1000.0,28800.00],[2500.0,28900.00],[2500.0,28940.00],[4000.0,29100.00]],"
                      "\"stops\":[[1000.0,28800,\"A\"],[4000.0,29100,\"B\"]],\"fastest\":300,\"running\":290.0,"
                      "\"moving\":260.0,\"blocks\":[[1000.0,4000.0,28700.0,29150.0]]}"},
          Caso{true, "\"dir\":-1,\"run\":[[9000.0,28800.00],[7500.0,28900.00],[7500.0,28940.00],[6000.0,29100.00]],"
                     "\"stops\":[[9000.0,28800,\"A\"],[6000.0,29100,\"B\"]],\"fastest\":300,\"running\":290.0,"
                     "\"moving\":260.0,\"blocks\":[[9000.0,6000.0,28700.0,29150.0]]}"}}) {
        SCOPED_TRACE(c.ritorno);
        const std::string d = dati_pacco({corto(c.ritorno)}, {}, c.ritorno);
        EXPECT_NE(d.find(c.atteso), std::string::npos) << d;
        EXPECT_NE(d.find(c.ritorno ? "\"line_dir\":-1" : "\"line_dir\":1"), std::string::npos) << d;
    }
}

TEST(DatiPacco, AServiceWithoutARunHasNoTimes) {
    ServizioDisegnato s = corto(true);
    s.marcia.veloce.clear();
    const std::string d = dati_pacco({s});
    EXPECT_NE(d.find("\"run\":[],"), std::string::npos) << d;
    EXPECT_NE(d.find("\"fastest\":null,\"running\":null,\"moving\":null"), std::string::npos) << d;
}

}  // namespace
}  // namespace compattatore::disegno
