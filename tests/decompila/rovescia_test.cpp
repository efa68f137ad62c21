// The line of the opposite direction: the compiled cells and plan mirrored,
// and reversing twice gives back the same plan file and the same gradients,
// on the embedded line and on generated lines of odd and even cell counts
// and lengths off the 50 m grid; boards moved or left out with a note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/genera_scenario.hpp"
#include "decompila/ritorno.hpp"
#include "decompila/rovescia.hpp"
#include "describe/dati_linea.hpp"

namespace compattatore::decompila {
namespace {

const std::string treno_vuoto = "[generale]\r\n";

Compilato compila_linea(std::string_view linea) { return compila_testi(linea, treno_vuoto, "R", "1", 1); }

std::vector<int> pendenze(const Compilato& c) {
    std::vector<int> p;
    for (const Cella& x : c.scenario.percorso) p.push_back(x.pendenza);
    return p;
}

std::string note(const Rovesciato& r) {
    std::string t;
    for (const Messaggio& m : r.note) t += m.en() + "\n";
    for (const Messaggio& m : r.problemi) t += m.en() + "\n";
    return t;
}

std::string linea(std::int32_t lunghezza, const std::string& elementi) {
    return "[generale]\r\nlunghezza percorso, " + std::to_string(lunghezza) + "\r\n[elementi]\r\n" + elementi +
           "[fine]\r\n";
}

// Reverses twice; the plan file and every cell's gradient come back, and
// cell by cell the reversed gradient is the negated one of the mirrored cell.
void due_volte(std::string_view testo) {
    const Compilato avanti = compila_linea(testo);
    ASSERT_FALSE(avanti.rifiutato);
    const Rovesciato una = rovescia(testo);
    ASSERT_TRUE(una.scritto()) << note(una);
    const Rovesciato due = rovescia(una.linea);
    ASSERT_TRUE(due.scritto()) << note(due);
    const Compilato indietro = compila_linea(una.linea);
    const Compilato di_nuovo = compila_linea(due.linea);
    EXPECT_FALSE(indietro.rifiutato);
    EXPECT_TRUE(serializza(di_nuovo.scenario).planimetria == serializza(avanti.scenario).planimetria);
    EXPECT_EQ(pendenze(di_nuovo), pendenze(avanti));
    const std::int64_t l = avanti.scenario.voci[indice_voce::parametri_treno].fine;
    const std::int64_t k = l >= 25 ? (l - 25) / 50 : -1;
    for (std::int64_t c = 0; c <= k; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const auto j = static_cast<std::size_t>(k - c);
        ASSERT_EQ(indietro.scenario.percorso[i].pendenza - 100, 100 - avanti.scenario.percorso[j].pendenza) << c;
    }
}

TEST(Rovescia, DueVolteLaStessaLinea) {
    {
        SCOPED_TRACE("embedded line");
        due_volte(testo_linea());
    }
    // Even and odd cell counts, lengths off the grid (a quarter, a half, a
    // metre past a cell).
    for (const std::int32_t l : {1000, 10000, 10050, 10025, 10010, 10049, 33333, 93075}) {
        SCOPED_TRACE(l);
        due_volte(banco::genera_scenario(l).linea);
    }
}

TEST(Rovescia, CurveEPendenze) {
    struct Caso {
        const char* nome;
        std::int32_t lunghezza;
        std::string elementi;
        std::string atteso;  // in the reversed text
        std::string nota;    // in a note; empty: none
    };
    const Caso casi[] = {
        {"a curve mirrored, its side swapped", 10000, "curvas3, 500, 300\r\n", "curvad3,  9201,  300", ""},
        {"overlapping curves: the later one's remaining metres", 10000,
         "curvas3, 500, 300\r\ncurvad6, 700, 200\r\n", "curvas6,  9101,  100", ""},
        {"a curve in the run-on past the end", 10000, "curvad2, 10500, 300\r\n", "[curve]\r\n[pendenze]",
         "curvad2 from 10500 m for 300 m"},
        {"a curve across the end keeps its part on the line", 10000, "curvad2, 9900, 300\r\n", "curvas2,  1,  100",
         "curvad2 from 9900 m for 300 m"},
        {"a gradient negated on its mirrored cells", 10000, "pendenza, 0, 5\r\npendenza, 2000, -12\r\n",
         "pendenza,     0,  12\r\npendenza,  8000,  -5", ""},
        {"off the grid: cell c is cell 200 - c", 10040, "pendenza, 0, 5\r\npendenza, 2000, -12\r\n",
         "pendenza,     0,  12\r\npendenza,  8050,  -5", ""},
        {"a gradient change past the end", 10000, "pendenza, 0, 5\r\npendenza, 12000, 3\r\n", "pendenza,  0,  -5",
         "the gradient changes at 12000 m (to 3 per mille), past cell 199"},
    };
    for (const Caso& x : casi) {
        SCOPED_TRACE(x.nome);
        const Rovesciato r = rovescia(linea(x.lunghezza, x.elementi));
        ASSERT_TRUE(r.scritto()) << note(r);
        EXPECT_NE(r.linea.find(x.atteso), std::string::npos) << r.linea;
        if (!x.nota.empty()) {
            EXPECT_NE(note(r).find(x.nota), std::string::npos) << note(r);
            EXPECT_LT(r.linea.find("DA RIVEDERE: "), r.linea.find("[generale]")) << r.linea;
        }
    }
}

TEST(Rovescia, Cartelli) {
    struct Caso {
        const char* nome;
        std::string elementi;
        std::vector<std::string> attesi;  // in the reversed text
        std::string nota;
    };
    const Caso casi[] = {
        // Cells 21 and 101 of a 10,000 m line (last cell 199): the first
        // board's stretch, cells 21 to 100, is cells 99 to 178 the other way.
        {"each board to its stretch's other end",
         "indicatori_vmax, 1000, 60, 70, 75, 0, , , , 0\r\nindicatori_vmax, 5000, 80, 85, 85, 0, , , , 0\r\n",
         {"indicatori_vmax,  4900,  60,  70,  75"}, "the speed board at 5000 m begins the stretch that ends at 10000 m"},
        {"packed speeds read back on the 5 km/h steps (2121 is 105 and 105)",
         "indicatori_vmax, 1000, 95, 105, 105, 0, 95, 105, 105, 0\r\nindicatori_vmax, 5000, 80, 85, 85, 0, , , , 0\r\n",
         {"indicatori_vmax,  4900,  95,  105,  105,  0,  95,  105,  105,  0"}, ""},
        {"the stretch before the first board has none the other way",
         "indicatori_vmax, 1000, 60, 70, 75, 0, , , , 0\r\n", {"[cartelli]\r\n[indicazioni]"},
         "from 8950 m to the end no speed board"},
        {"a text board on its mirrored cell", "cartello_indicatore, 2000, (KM 2)\r\n",
         {"cartello_indicatore,  7850,  (KM 2)"}, ""},
        {"a text board that would stand on the file mark's cell", "cartello_indicatore, 9900, (FINE)\r\n",
         {"[indicazioni]\r\n[fine]"}, "the text board (FINE) at 9900 m would stand on the first cells"},
        {"a text board on the cell a moved speed board takes",
         "indicatori_vmax, 1000, 60, 70, 75, 0, , , , 0\r\nindicatori_vmax, 5000, 80, 85, 85, 0, , , , 0\r\n"
         "cartello_indicatore, 4950, (X)\r\n",
         {"indicatori_vmax,  4900"}, "the text board (X) at 4950 m would stand on the cell a speed board takes"},
        {"a mountain zone mirrored", "montagna, 1000, 2000, 2\r\n", {"montagna,  8000,  9000,  2"}, ""},
    };
    for (const Caso& x : casi) {
        SCOPED_TRACE(x.nome);
        const Rovesciato r = rovescia(linea(10000, x.elementi));
        ASSERT_TRUE(r.scritto()) << note(r);
        for (const std::string& a : x.attesi) EXPECT_NE(r.linea.find(a), std::string::npos) << r.linea;
        if (!x.nota.empty()) {
            EXPECT_NE(note(r).find(x.nota), std::string::npos) << note(r);
        }
    }
}

// The general section: the cab-signal section mirrored, the progressives
// copied with a comment that says so.
TEST(Rovescia, Generale) {
    const std::string testo =
        "[generale]\r\nlunghezza percorso, 10000\r\nprogressiva chilometrica uno, 5000, 400, 1\r\n"
        "ripetizione segnali 4 codici, 1300, 6200\r\n[fine]\r\n";
    const Rovesciato r = rovescia(testo);
    ASSERT_TRUE(r.scritto()) << note(r);
    EXPECT_NE(r.linea.find("- progressive chilometriche copiate senza cambiarle"), std::string::npos) << r.linea;
    EXPECT_NE(r.linea.find("progressiva chilometrica uno, 5000, 400, 1\r\n"), std::string::npos);
    EXPECT_NE(r.linea.find("ripetizione segnali 4 codici,  3800,  8700"), std::string::npos) << r.linea;
}

// What cannot be reversed: a refused line, and a gradient whose negation the
// format does not hold.
TEST(Rovescia, Rifiuti) {
    const Rovesciato rifiutata = rovescia(linea(10000, "pendenza, 0, 300\r\n"));
    EXPECT_FALSE(rifiutata.scritto());
    EXPECT_NE(note(rifiutata).find("the line description is refused"), std::string::npos);
    const Rovesciato ripida = rovescia(linea(10000, "pendenza, 0, 0\r\npendenza, 2000, 120\r\n"));
    EXPECT_FALSE(ripida.scritto());
    EXPECT_TRUE(ripida.linea.empty());
    EXPECT_NE(note(ripida).find("would be refused"), std::string::npos) << note(ripida);
}

}  // namespace
}  // namespace compattatore::decompila
