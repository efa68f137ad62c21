// The mistakes that compile clean and do something else than the author
// meant: a board's speed off the 5 km/h steps, a gradient too short for the
// changes at its ends, a curve keyword read otherwise than it reads, an entry
// that writes over another's cell or mark. Each is warned at its field; a
// near description is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/genera_scenario.hpp"
#include "controlli/controlli.hpp"
#include "model/classe.hpp"
#include "tests/controlli/testi_controllati.hpp"

namespace compattatore {
namespace {

using prova::controlla_testi;
using prova::linea_di;
using prova::treno_di;

// The warnings of one class in a reading, in order.
std::vector<Diagnostica> di_classe(const prova::TestiControllati& e, Stato classe) {
    std::vector<Diagnostica> r;
    for (const Diagnostica& d : e.avvisi) {
        if (d.stato == classe) r.push_back(d);
    }
    return r;
}

std::string note(const Diagnostica& d) {
    std::string r;
    for (const Messaggio& n : d.note) r += n.en() + "\n";
    return r;
}

// The 1-based column of the field number `n` (0 the keyword) of a line.
std::int32_t colonna_campo(const std::string& riga, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) i = riga.find(',', i) + 1;
    while (riga[i] == ' ') ++i;
    return static_cast<std::int32_t>(i) + 1;
}

TEST(Silenziosi, BoardSpeedsFollowTheRuleOfASpeedLimit) {
    const struct {
        const char* riga;
        std::vector<int> campi;  // the values warned, by number (0 the position)
        const char* nota;        // of the first warning; "" for none
    } casi[] = {
        {"indicatori_vmax, 1000, 87, 70, 75, 0, 0, 0, 0, 0", {1}, ""},
        {"indicatori_vmax, 1000, 60, 70, 75, 0, 60, 70, 800, 0", {7, 7}, ""},  // and it spills into side s
        {"indicatori_vmax, 1000, 60, 305, 75, 0, 62, 70, 75, 0", {2, 5}, ""},
        {"indicatori_vmax, 1000, 60, 70, 75, 0, 63, 70, 75, 0", {5}, "this one is kept as 65 km/h"},
        {"indicatori_vmax, 1000, 60, 70, 75, 0, 62, 70, 75, 0", {5}, "this one is kept as 60 km/h"},
        {"indicatori_vmax, 1000, -5, 70, 75, 0, 0, 0, 0, 0", {1}, ""},
        // The near ones: the bounds, a side with no speed, empty fields.
        {"indicatori_vmax, 1000, 5, 300, 75, 2, 95, 5, 75, 1", {}, ""},
        {"indicatori_vmax, 1000, 80, 85, 85, 0,  ,  ,  ,  0", {}, ""},
        {"indicatori_vmax, 1000, 0, 0, 0, 0, 0, 0, 0, 0", {}, ""},
        {"indicatori_vmax, 1000, 60, 70, 75, 87, 60, 70, 75, 93", {}, ""},  // stripes are no speed
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        const auto e = controlla_testi(linea_di("", std::string(c.riga) + "\n"), treno_di(""));
        std::vector<Luogo> atteso, trovato;
        for (const int n : c.campi) atteso.push_back({4, colonna_campo(c.riga, n + 1)});
        for (const Diagnostica& d : e.avvisi) trovato.push_back(d.luogo());
        EXPECT_EQ(trovato, atteso);
        const auto v = di_classe(e, classe::avviso_valori);
        if (v.empty()) continue;
        if (*c.nota != '\0') {
            EXPECT_NE(note(v[0]).find(c.nota), std::string::npos) << note(v[0]);
        } else {
            EXPECT_EQ(note(v[0]), "");
        }
    }
    // The speed limit, under the same rule, has no speed for 0.
    const auto l = controlla_testi(linea_di("", ""), treno_di("velocita, 500, 82\nvelocita, 900, 305\nvelocita, 950, 0\n"));
    std::vector<Luogo> limiti;
    for (const Diagnostica& d : di_classe(l, classe::avviso_valori)) limiti.push_back(d.luogo());
    EXPECT_EQ(limiti, (std::vector<Luogo>{{3, 16}, {4, 16}, {5, 16}}));
}

// Side d keeps a place of its own in a board's value only up to 97 km/h: past
// it, or below 0, the value says something else, which is told at the speed.
TEST(Silenziosi, ASideDSpeedThatSpillsIntoSideS) {
    const struct {
        const char* riga;
        std::vector<int> campi;  // the side-d speeds warned, by number
        const char* parole;      // the first warning's ending; "" for none
    } casi[] = {
        {"indicatori_vmax, 1000, 100, 110, 120, 0, 100, 110, 120, 0", {5, 6, 7},
         "will hold 2020, which reads back as side s 100 km/h and side d 100 km/h"},
        {"indicatori_vmax, 1000, 95, 105, 105, 0, 95, 105, 105, 0", {6, 7},
         "will hold 2121, which reads back as side s 105 km/h and side d 105 km/h"},
        {"indicatori_vmax, 1000, 80, 0, 0, 0, 100, 0, 0, 0", {5},
         "will hold 1620, which reads back as side s 81 km/h and side d 0 km/h"},
        {"indicatori_vmax, 1000, 80, 0, 0, 0, 98, 0, 0, 0", {5},
         "will hold 1620, which reads back as side s 81 km/h and side d 0 km/h"},  // rounds to 100
        {"indicatori_vmax, 1000, 80, 0, 0, 0, -5, 0, 0, 0", {5},
         "will hold 1599, which reads back as side s 79 km/h and side d 95 km/h"},
        // The near ones: the last speed that keeps its place, and side s high.
        {"indicatori_vmax, 1000, 80, 0, 0, 0, 95, 0, 0, 0", {}, ""},
        {"indicatori_vmax, 1000, 80, 0, 0, 0, 97, 0, 0, 0", {}, ""},
        {"indicatori_vmax, 1000, 300, 0, 0, 0, 0, 0, 0, 0", {}, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        const auto e = controlla_testi(linea_di("", std::string(c.riga) + "\n"), treno_di(""));
        std::vector<Luogo> atteso, trovato;
        for (const int n : c.campi) atteso.push_back({4, colonna_campo(c.riga, n + 1)});
        std::vector<Diagnostica> misti;
        for (const Diagnostica& d : di_classe(e, classe::avviso_valori)) {
            if (d.messaggio.en().find("cannot be kept apart from side s") == std::string::npos) continue;
            trovato.push_back(d.luogo());
            misti.push_back(d);
        }
        EXPECT_EQ(trovato, atteso);
        if (misti.empty()) continue;
        EXPECT_TRUE(misti[0].messaggio.en().ends_with(c.parole)) << misti[0].messaggio.en();
        EXPECT_NE(misti[0].messaggio.in(Lingua::it).find("non si può tenere distinta"), std::string::npos);
    }
}

TEST(Silenziosi, AGradientMustHoldForHalfTheChangesAtItsEnds) {
    const struct {
        const char* nome;
        std::string pendenze;
        std::vector<Luogo> avvisi;  // the elements start at line 4
    } casi[] = {
        {"HumpOnALevel", "pendenza, 0, 0\npendenza, 1000, 35\npendenza, 1050, -35\n", {{6, 11}}},
        {"LongEnough", "pendenza, 0, 0\npendenza, 1000, 35\npendenza, 1100, -35\n", {}},
        // As the embedded line's sharpest stretch: 50 m between changes of 35 and 15.
        {"EmbeddedSharpest", "pendenza, 0, 20\npendenza, 5000, -15\npendenza, 5050, 0\n", {}},
        {"AtTheBound", "pendenza, 0, 0\npendenza, 1000, 40\npendenza, 1050, -20\n", {}},
        {"PastTheBound", "pendenza, 0, 0\npendenza, 1000, 40\npendenza, 1050, -21\n", {{6, 11}}},
        // A vertical curve of 2000 m written as steps of 25 per mille a cell.
        {"StepsOfACurve", "pendenza, 0, 0\npendenza, 1000, 25\npendenza, 1050, 50\npendenza, 1100, 25\n", {}},
        {"SameSign", "pendenza, 0, 0\npendenza, 1000, 40\npendenza, 1050, 110\n", {{6, 11}}},
        // The first entry at 0 changes nothing the train runs over.
        {"FromTheStart", "pendenza, 0, 35\npendenza, 50, -35\npendenza, 100, 35\n", {{6, 11}}},
        {"FirstAtZeroOnly", "pendenza, 0, 35\npendenza, 50, -35\n", {}},
        // An entry that changes nothing is no change.
        {"Redundant", "pendenza, 0, 0\npendenza, 1000, 0\npendenza, 1050, 60\n", {}},
        // On one cell (overlap) or out of order (order): warned as such.
        {"SameCell", "pendenza, 0, 0\npendenza, 1000, 35\npendenza, 1010, -35\n", {}},
        {"OutOfOrder", "pendenza, 0, 0\npendenza, 1000, 35\npendenza, 950, -35\n", {}},
        {"Twice", "pendenza, 0, 0\npendenza, 1000, 35\npendenza, 1050, -35\npendenza, 1100, 35\n", {{6, 11}, {7, 11}}},
        // Past a speed board the radius follows its highest speed: at 95 km/h a
        // crest needs 2400 m (70 per mille: 84 m), a sag 500 m (23: 5.75 m).
        {"CrestAtTheBoardsSpeed",
         "indicatori_vmax, 500, 80, 90, 95, 0, 0, 0, 0, 0\npendenza, 0, 12\npendenza, 2000, 35\npendenza, 2050, -35\n",
         {{7, 11}}},
        {"CrestLongEnough",
         "indicatori_vmax, 500, 80, 90, 95, 0, 0, 0, 0, 0\npendenza, 0, 12\npendenza, 2000, 35\npendenza, 2100, -35\n", {}},
        // Before the first board: 1000 m, 46.5 m needed.
        {"BeforeTheBoard",
         "indicatori_vmax, 3000, 80, 90, 95, 0, 0, 0, 0, 0\npendenza, 0, 12\npendenza, 2000, 35\npendenza, 2050, -35\n",
         {}},
        // A sag keeps 500 m at any speed: 12 m and 17.5 m.
        {"SagAtSpeed", "indicatori_vmax, 500, 95, 95, 95, 0, 0, 0, 0, 0\npendenza, 0, 0\npendenza, 1000, -10\npendenza, 1050, 60\n",
         {}},
        // Above 130 km/h, 100 V - 10000: 6000 m at 160 km/h, 60 m for a crest of 20.
        {"Above130", "indicatori_vmax, 500, 160, 160, 160, 0, 0, 0, 0, 0\npendenza, 0, 0\npendenza, 1000, 20\npendenza, 1050, 0\n",
         {{7, 11}}},
        // The last board before the change counts, whatever the order of the text.
        {"BoardsOutOfOrder",
         "indicatori_vmax, 1500, 60, 60, 60, 0, 0, 0, 0, 0\nindicatori_vmax, 500, 160, 160, 160, 0, 0, 0, 0, 0\n"
         "pendenza, 0, 0\npendenza, 1000, 20\npendenza, 1050, 0\n",
         {{8, 11}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto e = controlla_testi(linea_di("", c.pendenze), treno_di(""));
        std::vector<Luogo> trovato;
        for (const Diagnostica& d : di_classe(e, classe::avviso_cambio_pendenza)) trovato.push_back(d.luogo());
        EXPECT_EQ(trovato, c.avvisi);
    }
    const auto e = controlla_testi(linea_di("", casi[0].pendenze), treno_di(""));
    ASSERT_EQ(e.avvisi.size(), 1u);
    EXPECT_EQ(e.avvisi[0].messaggio.en(),
              "gradient +35 per mille holds for 50 m only, between a change of +35 per mille at 1000 m (line 5) and one "
              "of -70 per mille here: half of the two changes needs 52.5 m, as vertical curves of 1000 m and 1000 m "
              "radius ease them");
    // At the board's speed, with the rule named.
    const auto b = controlla_testi(linea_di("", casi[13].pendenze), treno_di(""));
    const std::vector<Diagnostica> v = di_classe(b, classe::avviso_cambio_pendenza);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].messaggio.en(),
              "gradient +35 per mille holds for 50 m only, between a change of +23 per mille at 2000 m (line 6) and one "
              "of -70 per mille here: half of the two changes needs 89.8 m, as vertical curves of 500 m and 2400 m "
              "radius ease them");
    EXPECT_NE(note(v[0]).find("20 V + 500 m up to 130 km/h"), std::string::npos) << note(v[0]);
}

TEST(Silenziosi, ACurveKeywordSaysWhatWasRead) {
    const struct {
        const char* parola;
        const char* letto;  // "" for no warning
        bool due_lati;
    } casi[] = {
        {"curva destra 4", "a left curve of class 4 (radius 1000 m)", true},
        {"curva sinistra 5", "a left curve of class 5 (radius 500 m)", false},
        {"curvad 12", "a right curve of class 1 (radius 10000 m)", false},
        {"curvasd3", "a left curve of class 3 (radius 2500 m)", true},
        {"curva6", "a right curve of class 6 (radius 333 m)", false},
        {"curvad63", "a right curve of class 3 (radius 2500 m)", false},
        {"curvas3", "", false},
        {"CURVAD2", "", false},
        {"curvad3  ", "", false},
        {"curvas9", "", false},  // no class digit: refused, not warned
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parola);
        const auto e = controlla_testi(linea_di("", std::string(c.parola) + ", 1000, 300\n"), treno_di(""));
        const auto v = di_classe(e, classe::avviso_curva);
        if (*c.letto == '\0') {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].luogo(), (Luogo{4, 1}));
        EXPECT_NE(v[0].messaggio.en().find(c.letto), std::string::npos) << v[0].messaggio;
        EXPECT_EQ(note(v[0]).find("both \"s\" and \"d\"") != std::string::npos, c.due_lati) << note(v[0]);
        EXPECT_EQ(e.avvisi.size(), 1u) << "one warning for the keyword";
    }
    // Without a plan, curves are not read: nothing to warn of.
    const auto senza = controlla_testi(linea_di("", "curva destra 4, 1000, 300\n"), treno_di(""), 0);
    EXPECT_TRUE(di_classe(senza, classe::avviso_curva).empty());
}

// The station of these cases stands at 3000 m: zone 2850 to 3150 m, stop on
// cell 62, approach marks 81 to 84 on cells 61 down to 58.
const std::string stazione = "stazione, 3000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,0, PRIMA\n";
std::string segnale(int p) { return "segnale, " + std::to_string(p) + ", 1, 1, 2, 0, 0, 0, 0, 0, 0, 0\n"; }

TEST(Silenziosi, AnEntryThatWritesOverAnotherNamesBoth) {
    // The note at the entry written over: its text, the place of its
    // position field, and what it had put on the first cell written over.
    struct Nota {
        Sorgente sorgente;
        std::int32_t riga, colonna, fine;
        const char* parole;
    };
    const struct {
        const char* nome;
        std::string elementi, treno;
        std::size_t quanti;      // warnings of the class, all at `dove`
        Luogo dove;
        const char* messaggio;   // part of one of them
        Nota nota;               // of that one
    } casi[] = {
        {"SignalOverStationMarks", "", stazione + segnale(3100), 1, {4, 10},
         "this entry \"segnale\" puts its approach mark 31 on cell 61, over the mark 81 of an entry \"stazione\", which "
         "is lost",
         {Sorgente::treno, 3, 11, 15, "this entry puts its approach mark 81 on cell 61, 3,050–3,099 m"}},
        {"StationOverSignalMarks", "", segnale(3250) + stazione, 1, {4, 11},
         "puts its approach mark 82 on cell 60, over the mark 33 of an entry \"segnale\"",
         {Sorgente::treno, 3, 10, 14, "this entry puts its approach mark 33 on cell 60, 3,000–3,049 m"}},
        {"StopOverSignal", "", segnale(3050) + stazione, 2, {4, 11},
         "this entry \"stazione\" puts a station stop on cell 62, over a signal of an entry \"segnale\"",
         {Sorgente::treno, 3, 10, 14, "this entry puts a signal on cell 62, 3,100–3,149 m"}},
        {"StopOverBoard", "indicatori_vmax, 3050, 60, 70, 75, 0, 0, 0, 0, 0\n", stazione, 1, {3, 11},
         "puts a station stop on cell 62, over a speed board of an entry \"indicatori_vmax\"",
         {Sorgente::linea, 4, 18, 22, "this entry puts a speed board on cell 62, 3,100–3,149 m"}},
        {"SignalPastTheMarks", "", stazione + segnale(3450), 0, {}, "", {}},
        {"SignalBeforeTheMarks", "", stazione + segnale(2900), 0, {}, "", {}},
        {"SignalFirstBeforeTheMarks", "", segnale(2900) + stazione, 0, {}, "", {}},  // its cell takes a mark
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto e = controlla_testi(linea_di("", c.elementi), treno_di(c.treno));
        EXPECT_EQ(e.s.codice_errore, Stato::nessuno);
        const auto v = di_classe(e, classe::avviso_sovrascrittura);
        ASSERT_EQ(v.size(), c.quanti) << (v.empty() ? Messaggio() : v[0].messaggio);
        bool trovato = c.quanti == 0;
        for (const Diagnostica& d : v) {
            EXPECT_EQ(d.sorgente, Sorgente::treno);
            EXPECT_EQ(d.luogo(), c.dove);
            EXPECT_GT(d.colonna_fine, d.colonna);
            ASSERT_EQ(d.correlati.size(), 1U) << d.messaggio;
            if (d.messaggio.en().find(c.messaggio) == std::string::npos) continue;
            trovato = true;
            const Correlato& n = d.correlati[0];
            EXPECT_EQ(n.dove.sorgente, c.nota.sorgente);
            EXPECT_EQ(n.dove.luogo, (Luogo{c.nota.riga, c.nota.colonna}));
            EXPECT_EQ(n.colonna_fine, c.nota.fine);
            EXPECT_EQ(n.messaggio.en(), c.nota.parole);
        }
        EXPECT_TRUE(trovato) << c.messaggio;
    }
    // A signal over two of the station's marks: one warning, which counts them.
    const auto e = controlla_testi(linea_di("", ""), treno_di(stazione + segnale(3100)));
    const auto v = di_classe(e, classe::avviso_sovrascrittura);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(note(v[0]).find("it writes over 2 marks of that entry in all"), std::string::npos) << note(v[0]);
}

// The generated lines of every length draw none of these warnings (nor any
// other): their features are spaced as a real line's.
TEST(Silenziosi, NoneOnGeneratedLinesOfManyLengths) {
    for (std::int32_t l = 1000; l <= 1000000; l = l * 11 / 10 + 137) {
        const banco::ScenarioGenerato g = banco::genera_scenario(l);
        for (const Diagnostica& d : controlla_testi(g.linea, g.treno).avvisi) {
            ADD_FAILURE() << l << ": " << nome(d.stato) << " " << d.riga << ":" << d.colonna << " " << d.messaggio;
        }
    }
}

}  // namespace
}  // namespace compattatore
