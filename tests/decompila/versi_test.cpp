// Two line descriptions compared as the two directions of one track: the
// reversal `reverse` writes agrees; a changed gradient, a curve on the wrong
// side or another length is named at the return line's entry.
#include <gtest/gtest.h>

#include <string>

#include "decompila/rovescia.hpp"
#include "decompila/versi.hpp"
#include "describe/dati_linea.hpp"

namespace compattatore::decompila {
namespace {

const std::string andata =
    "[generale]\r\nlunghezza percorso, 10000\r\n[elementi]\r\npendenza, 0, 5\r\npendenza, 3000, -4\r\n"
    "curvad3, 2000, 500\r\ncurvas2, 6000, 300\r\n[fine]\r\n";

// The reversal of `andata`, as reverse writes it (cell c is cell 199 - c the
// other way, the metre m of the plan 10000 - m):
//   line 3 lunghezza percorso, 10000; line 9 curvad2, 3701, 300; line 10
//   curvas3, 7501, 500; line 12 pendenza, 0, 4; line 13 pendenza, 7000, -5.
std::string ritorno() {
    const Rovesciato r = rovescia(andata);
    EXPECT_TRUE(r.scritto());
    return r.linea;
}

std::string sostituisci(std::string t, const std::string& da, const std::string& a) {
    const std::size_t i = t.find(da);
    EXPECT_NE(i, std::string::npos) << da;
    if (i != std::string::npos) t.replace(i, da.size(), a);
    return t;
}

TEST(Versi, TheReversalAgrees) {
    EXPECT_FALSE(confronta_versi(andata, ritorno()));
    const std::string embedded = testo_linea();
    const Rovesciato r = rovescia(embedded);
    ASSERT_TRUE(r.scritto());
    EXPECT_FALSE(confronta_versi(embedded, r.linea));
    // Either way round.
    EXPECT_FALSE(confronta_versi(r.linea, embedded));
}

TEST(Versi, TheFirstDifferenceIsNamedAtItsEntry) {
    struct Caso {
        const char* cosa;
        std::string da, a;  // the return line's text changed
        std::int32_t metro, riga;
        std::string parole;
    };
    const Caso casi[] = {
        {"a changed gradient", "pendenza,  7000,  -5", "pendenza,  7000,  -6", 7000, 13,
         "the gradient here is -6‰, and the forward line's at its metre 2950 is 5‰: the return line should have -5‰"},
        {"a gradient change moved", "pendenza,  7000,  -5", "pendenza,  7100,  -5", 7000, 12, "should have -5‰"},
        {"a curve on the wrong side", "curvas3,  7501,  500", "curvad3,  7501,  500", 7501, 10,
         "here curvad3 from 7501 m for 500 m, and the forward line's mirrored at its metre 2499 is curvas3 from 7501 m"},
        {"a curve missing", "curvad2,  3701,  300", "", 3701, 10,
         "here curvas3 from 7501 m for 500 m, and the forward line's mirrored at its metre 6299 is curvad2 from 3701 m"},
        {"another length", "lunghezza percorso,            10000", "lunghezza percorso, 10050", 0, 3,
         "the return line is 10050 m long and the forward line 10000 m"},
    };
    for (const Caso& c : casi) {
        const std::optional<DifferenzaVersi> d = confronta_versi(andata, sostituisci(ritorno(), c.da, c.a));
        ASSERT_TRUE(d) << c.cosa;
        EXPECT_EQ(d->metro, c.metro) << c.cosa;
        EXPECT_EQ(d->riga, c.riga) << c.cosa;
        EXPECT_EQ(d->colonna, 1) << c.cosa;
        EXPECT_NE(d->messaggio.en().find(c.parole), std::string::npos) << c.cosa << ": " << d->messaggio.en();
    }
}

TEST(Versi, ARefusedLineIsLeftToItsOwnCheck) {
    EXPECT_FALSE(confronta_versi(andata, "[generale]\r\nlunghezza percorso, 10000\r\n[elementi]\r\npendenza, 0, 300\r\n[fine]\r\n"));
}

}  // namespace
}  // namespace compattatore::decompila
