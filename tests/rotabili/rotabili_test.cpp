// The rolling-stock and path files of run: the tool's own layout in TOML and
// JSON, entries addressed as FILE#ID, presets, and every refusal naming the
// file, line and column where the syntax gives them.
#include <gtest/gtest.h>

#include <string>

#include "rotabili/rotabili.hpp"
#include "corsa/materiale.hpp"

namespace compattatore::rotabili {
namespace {

const std::string toml_valido = R"(name = "loco"
source = "figures of a test"
cars = 4
braked_mass_percent = 90

[traction_unit]
mass_t = 80
driving_axle_mass_t = 80
max_speed_kmh = 140
length_m = 19
rotating_mass_factor = 1.1
tractive_effort_kmh_kn = [[0, 250], [60, 250], [140, 107]]
resistance_permille = { driving = 2.5, air = 6.0 }

[car]
mass_t = 45
load_t = 5
length_m = 26.4
formula = "passenger"
resistance_permille = { base = 2.0, rolling = 0.7, air = 3.6 }
)";

const std::string json_valido = R"({"name": "loco", "source": "figures of a test", "cars": 4,
 "braked_mass_percent": 90,
 "traction_unit": {"mass_t": 80, "driving_axle_mass_t": 80, "max_speed_kmh": 140, "length_m": 19,
   "rotating_mass_factor": 1.1, "tractive_effort_kmh_kn": [[0, 250], [60, 250], [140, 107]],
   "resistance_permille": {"driving": 2.5, "air": 6.0}},
 "car": {"mass_t": 45, "load_t": 5, "length_m": 26.4, "formula": "passenger",
   "resistance_permille": {"base": 2.0, "rolling": 0.7, "air": 3.6}}})";

TEST(Rotabili, TomlEJsonDannoLoStessoTreno) {
    for (const auto& [nome, testo] : {std::pair{"a.toml", toml_valido}, std::pair{"a.json", json_valido}}) {
        SCOPED_TRACE(nome);
        const corsa::Materiale m = materiale_da_testo(nome, testo, "");
        EXPECT_EQ(m.nome, "loco");
        EXPECT_EQ(m.carrozze, 4);
        const corsa::Treno t = corsa::componi(m, {});
        EXPECT_DOUBLE_EQ(t.massa_kg, 80000 + 4 * 50000);
        EXPECT_DOUBLE_EQ(t.lunghezza_m, 19 + 4 * 26.4);
        ASSERT_EQ(t.sforzo.size(), 3u);
        EXPECT_DOUBLE_EQ(t.sforzo[2].newton, 107000);
        EXPECT_DOUBLE_EQ(t.massa_frenata_percento, 90);
        EXPECT_EQ(t.posizione_freno, corsa::PosizioneFreno::passeggeri_p);  // when the file names none
        EXPECT_TRUE(t.limita_aderenza);
    }
    // The brake position a file names reaches the train; the freight preset brakes in P.
    const std::string in_g = std::string(toml_valido).insert(toml_valido.find("cars = 4"), "brake_position = \"freight-G\"\n");
    EXPECT_EQ(corsa::componi(materiale_da_testo("g.toml", in_g, ""), {}).posizione_freno, corsa::PosizioneFreno::merci_g);
    EXPECT_EQ(corsa::componi(*corsa::preset_di("freight"), {}).posizione_freno, corsa::PosizioneFreno::merci_p);
}

TEST(Rotabili, RifiutiConFileRigaEColonna) {
    const auto sostituisci = [](std::string s, const std::string& da, const std::string& a) {
        s.replace(s.find(da), da.size(), a);
        return s;
    };
    struct Caso {
        const char* nome;
        std::string file;
        std::string testo;
        const char* voce;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"TOML syntax", "a.toml", sostituisci(toml_valido, "cars = 4", "cars = = 4"), "", "a.toml:3:"},
        {"misspelt key", "a.toml", sostituisci(toml_valido, "load_t", "lod_t"), "",
         "a.toml:17:1: unknown key lod_t; did you mean load_t?"},
        {"missing key", "a.toml", sostituisci(toml_valido, "length_m = 19\n", ""), "",
         "a.toml:6:1: length_m is missing"},
        {"text for a number", "a.toml", sostituisci(toml_valido, "mass_t = 80", "mass_t = \"80\""), "",
         "a.toml:7:10: mass_t must be a number"},
        {"effort row of three", "a.toml", sostituisci(toml_valido, "[60, 250]", "[60, 250, 1]"), "",
         "a.toml:12:37: tractive_effort_kmh_kn must be a list of rows [km/h, effort]"},
        {"unknown formula", "a.toml", sostituisci(toml_valido, "\"passenger\"", "\"goods\""), "",
         "formula must be \"passenger\" or \"freight\", not \"goods\""},
        {"unknown brake position", "a.toml", sostituisci(toml_valido, "cars = 4", "brake_position = \"R\""), "",
         "a.toml:3:18: brake_position must be \"passenger-P\", \"freight-P\" or \"freight-G\", not \"R\""},
        {"cars not whole", "a.toml", sostituisci(toml_valido, "cars = 4", "cars = 4.5"), "",
         "a.toml:3:8: cars must be a whole number"},
        {"JSON syntax", "a.json", "{\n \"name\": \"x\",\n}", "", "a.json:3:1: parse error"},
        {"JSON misspelt key", "a.json", sostituisci(json_valido, "\"load_t\"", "\"lod_t\""), "",
         "a.json:6:24: unknown key lod_t; did you mean load_t?"},
        {"misspelt effort key", "a.toml", sostituisci(toml_valido, "tractive_effort", "tractive_efort"), "",
         "a.toml:12:1: unknown key tractive_efort_kmh_kn; did you mean tractive_effort_kmh_kn?"},
        {"key far from every other", "a.toml", sostituisci(toml_valido, "load_t", "colour"), "",
         "a.toml:17:1: unknown key colour"},
        {"misspelt id", "a.json", "{\"loco\": {}, \"emu_a\": {}}", "locco",
         "a.json: no entry \"locco\" (it has: emu_a, loco); did you mean loco?"},
        {"JSON key twice", "a.json", sostituisci(json_valido, "\"cars\": 4", "\"cars\": 4, \"cars\": 5"), "",
         "a.json:1:60: key \"cars\" given twice in one table"},
        {"JSON key twice, escaped", "a.json", "{\"x\": {\"name\": \"a\",\n \"n\\u0061me\": \"b\"}}", "x",
         "a.json:2:2: key \"name\" given twice"},
        {"JSON nested too deep", "a.json", std::string(100000, '[') + std::string(100000, ']'), "",
         "a.json:1:65: nests deeper than 64 levels"},
        {"TOML key nested too deep", "a.toml", "x" + std::string(150000, '.') + " = 1\n", "",
         "a.toml:1:66: nests deeper than 64 levels"},
        {"TOML header nested too deep", "a.toml", "\n[" + std::string(150000, '.') + "]\n", "",
         "a.toml:2:1: nests deeper than 64 levels"},
        {"speed not finite", "a.toml", sostituisci(toml_valido, "max_speed_kmh = 140", "max_speed_kmh = inf"), "",
         "a.toml:9:17: max_speed_kmh must be a finite number"},
        {"speed too small", "a.toml", sostituisci(toml_valido, "max_speed_kmh = 140", "max_speed_kmh = 1e-60"), "",
         "a.toml:9:17: max_speed_kmh is too close to 0 to compute with"},
        {"smallest speed", "a.toml", sostituisci(toml_valido, "max_speed_kmh = 140", "max_speed_kmh = 5e-324"), "",
         "a.toml:9:17: max_speed_kmh is too close to 0 to compute with"},
        {"speed zero", "a.toml", sostituisci(toml_valido, "max_speed_kmh = 140", "max_speed_kmh = 0"), "",
         "a.toml:9:17: max_speed_kmh must be above 0, not 0.000"},
        {"mass negative", "a.json", sostituisci(json_valido, "\"mass_t\": 80", "\"mass_t\": -80"), "",
         "a.json:3:30: mass_t must be above 0, not -80.000"},
        {"JSON number past the doubles", "a.json", sostituisci(json_valido, "\"mass_t\": 80", "\"mass_t\": 1e400"), "",
         "a.json: number overflow parsing '1e400'"},
        {"effort not finite", "a.toml", sostituisci(toml_valido, "[60, 250]", "[60, nan]"), "",
         "a.toml:12:37: tractive_effort_kmh_kn must be a finite number"},
        {"no such entry", "a.json", "{\"x\": {}, \"y\": {}}", "z", "a.json: no entry \"z\" (it has: x, y)"},
        {"several entries, none named", "a.json", "{\"x\": {}, \"y\": {}}", "", "name one as a.json#ID"},
    };
    for (const Caso& c : casi) {
        try {
            materiale_da_testo(c.file, c.testo, c.voce);
            ADD_FAILURE() << c.nome << ": no refusal";
        } catch (const Errore& e) {
            EXPECT_NE(e.messaggio().en().find(c.messaggio), std::string::npos) << c.nome << ": " << e.messaggio().en();
            EXPECT_FALSE(e.messaggio().in(Lingua::it).empty());
        }
    }
}

TEST(Rotabili, RiferimentiEPreset) {
    EXPECT_EQ(dividi_riferimento("a/b.json#x").file, "a/b.json");
    EXPECT_EQ(dividi_riferimento("a/b.json#x").voce, "x");
    EXPECT_EQ(dividi_riferimento("emu").voce, "");
    EXPECT_EQ(leggi_materiale("emu").nome, "emu");
    try {
        leggi_materiale("no-such-stock");
        ADD_FAILURE() << "no refusal";
    } catch (const Errore& e) {
        EXPECT_NE(e.messaggio().en().find("loco-coaches, emu, freight"), std::string::npos) << e.messaggio().en();
    }
    try {
        leggi_materiale("emv");
        ADD_FAILURE() << "no refusal";
    } catch (const Errore& e) {
        EXPECT_NE(e.messaggio().en().find("(loco-coaches, emu, freight); did you mean emu?"), std::string::npos)
            << e.messaggio().en();
    }
    // An entry of a file that is not there: the file's own error.
    EXPECT_THROW(leggi_materiale("/no/such/file.json#x"), Errore);
}

// A figure the run can compute with but no rolling stock in service has is
// warned at its value, with the unit it looks like written in.
TEST(Rotabili, FigureFuoriMisura) {
    const auto sostituisci = [](std::string s, const std::string& da, const std::string& a) {
        s.replace(s.find(da), da.size(), a);
        return s;
    };
    const struct {
        const char* nome;
        std::string testo;
        const char* avviso;  // "" for none
    } casi[] = {
        {"the valid file", toml_valido, ""},
        {"speed in m/s", sostituisci(toml_valido, "max_speed_kmh = 140", "max_speed_kmh = 33.3"),
         "a.toml:9:17: warning: max_speed_kmh = 33.3 lies outside 40 to 350, the range of rolling stock in service; "
         "it looks like a value in m/s"},
        {"speed too high for any unit", sostituisci(toml_valido, "max_speed_kmh = 140", "max_speed_kmh = 1400"),
         "a.toml:9:17: warning: max_speed_kmh = 1400 lies outside 40 to 350, the range of rolling stock in service\n"},
        {"unit mass in kg", sostituisci(toml_valido, "mass_t = 80\n", "mass_t = 110000\n"),
         "a.toml:7:10: warning: mass_t = 110000 lies outside 10 to 2560, the range of rolling stock in service; it "
         "looks like a value in kg"},
        {"car load in kg", sostituisci(toml_valido, "load_t = 5", "load_t = 55000"),
         "a.toml:17:10: warning: load_t = 55000 lies outside 0 to 240, the range of rolling stock in service; it looks "
         "like a value in kg"},
        {"effort in N", sostituisci(toml_valido, "[[0, 250], [60, 250], [140, 107]]", "[[0, 250000], [60, 250000], [140, 107000]]"),
         "a.toml:12:26: warning: tractive_effort_kmh_kn: the highest effort is 318.6"},
        {"effort in N, the end of its words", sostituisci(toml_valido, "[[0, 250], [60, 250], [140, 107]]", "[[0, 250000], [60, 250000], [140, 107000]]"),
         " times the weight on the driving axles, outside the 0.05 to 0.5 that adhesion of steel on steel gives; it looks like a value in N"},
        {"deceleration in km/h per second", sostituisci(toml_valido, "cars = 4", "cars = 4\ndeceleration_ms2 = 5"),
         "a.toml:4:20: warning: deceleration_ms2 = 5 lies outside 0.2 to 2, the range of rolling stock in service; it "
         "looks like a value in km/h per second"},
        {"braked mass over the model's range", sostituisci(toml_valido, "braked_mass_percent = 90", "braked_mass_percent = 300"),
         "a.toml:4:23: warning: braked_mass_percent = 300 lies outside 30 to 250"},
        {"no braked mass", sostituisci(toml_valido, "braked_mass_percent = 90", "braked_mass_percent = 0"), ""},
    };
    for (const auto& c : casi) {
        const corsa::Materiale m = materiale_da_testo("a.toml", c.testo, "");
        std::string tutti;
        for (const Messaggio& a : m.avvisi) {
            tutti += a.en() + "\n";
            EXPECT_NE(a.in(Lingua::it), a.en()) << c.nome;
        }
        if (*c.avviso == '\0') {
            EXPECT_EQ(tutti, "") << c.nome;
        } else {
            EXPECT_NE(tutti.find(c.avviso), std::string::npos) << c.nome << ": " << tutti;
            EXPECT_EQ(m.avvisi.size(), 1u) << c.nome << ": " << tutti;
        }
    }
}

// The published cases' layout: a whole train in kg and N.
TEST(Rotabili, FigurePubblicateFuoriMisura) {
    const std::string treno = R"({"name": "x", "length_m": 41.7, "mass_kg": 88, "rotating_mass_factor": 1.08,
 "max_speed_kmh": 120, "braking_deceleration_ms2": 0.4253, "tractive_effort_kmh_n": [[0, 94.4], [120, 20]],
 "traction_unit": {"driving_axle_mass_kg": 45333, "carrying_axle_mass_kg": 22667, "base_permille_driving": 3,
   "base_permille_carrying": 1.4, "air_permille": 3.9},
 "cars": {"formula": "passenger", "mass_kg": 0, "base_permille": 0, "rolling_permille": 0, "air_permille": 0}})";
    const corsa::Materiale m = materiale_da_testo("t.json", treno, "");
    ASSERT_EQ(m.avvisi.size(), 2u);
    EXPECT_EQ(m.avvisi[0].en(),
              "t.json:1:44: warning: mass_kg = 88 lies outside 10000 to 35200000, the range of rolling stock in "
              "service; it looks like a value in t");
    EXPECT_NE(m.avvisi[1].en().find("t.json:2:85: warning: tractive_effort_kmh_n: the highest effort is 0.000 times"),
              std::string::npos)
        << m.avvisi[1].en();
    EXPECT_NE(m.avvisi[1].en().find("it looks like a value in kN"), std::string::npos) << m.avvisi[1].en();
}

TEST(Rotabili, Percorsi) {
    const std::string testo = R"({"p": {"sections_m_kmh_permille": [[0, 100, 0], [500, 60, 2.5, 800], [1000, 60, 0]],
      "stops_m_s": [[700, 20]]}})";
    const corsa::Percorso p = percorso_da_testo("p.json", testo, "p");
    ASSERT_EQ(p.tratte.size(), 2u);  // the last row marks the end
    EXPECT_DOUBLE_EQ(p.fine_m, 1000);
    EXPECT_DOUBLE_EQ(p.tratte[1].pendenza_permille, 2.5);
    EXPECT_DOUBLE_EQ(p.tratte[1].raggio_m, 800);
    ASSERT_EQ(p.fermate.size(), 1u);
    EXPECT_DOUBLE_EQ(p.fermate[0].sosta_s, 20);

    struct Caso {
        const char* nome;
        const char* testo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"sections not rising", "sections_m_kmh_permille = [[0, 100, 0], [0, 80, 0], [900, 80, 0]]\n",
         "p.toml:1:1: path: section at 0.0 m does not start after the one at 0.0 m"},
        {"row of two", "sections_m_kmh_permille = [[0, 100], [900, 80, 0]]\n", "p.toml:1:28: sections_m_kmh_permille"},
        {"unknown key", "sections_m_kmh_permille = [[0, 100, 0], [900, 80, 0]]\nend = 900\n",
         "p.toml:2:1: unknown key end"},
        {"misspelt key", "sections_m_kmh_permille = [[0, 100, 0], [900, 80, 0]]\n  edn_m = 900\n",
         "p.toml:2:3: unknown key edn_m; did you mean end_m?"},
    };
    for (const Caso& c : casi) {
        try {
            percorso_da_testo("p.toml", c.testo, "");
            ADD_FAILURE() << c.nome << ": no refusal";
        } catch (const Errore& e) {
            EXPECT_NE(e.messaggio().en().find(c.messaggio), std::string::npos) << c.nome << ": " << e.messaggio().en();
        }
    }
}

}  // namespace
}  // namespace compattatore::rotabili
