// A refusal caused by another entry's cell names that entry: a note at the
// place of the entry that holds the cell, saying what it put there and the
// metres the cell covers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "verifica/coppia.hpp"

namespace compattatore::verifica {
namespace {

// Line 6 puts a text board at 5000 m on cell 101 (5,050 to 5,099 m); its
// position is at column 22.
std::string linea(const std::string& altre = "") {
    return "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[indicazioni]\r\n"
           "cartello_indicatore, 5000, (A)\r\n" +
           altre + "[fine]\r\n";
}

// A train with one station far from the rest (its stop is cell 161); the
// entries under test follow from line 5.
std::string treno(const std::string& voci) {
    return "[generale]\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
           "stazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,0, PRIMA\r\n" +
           voci + "[fine]\r\n";
}

struct Atteso {
    Sorgente sorgente;
    std::int32_t riga, colonna, fine;
    const char* parole;
};

struct Caso {
    const char* nome;
    std::string linea, treno;
    Stato stato;
    std::int32_t riga;  // of the refusal
    std::optional<Atteso> nota;
};

TEST(Occupante, IlRifiutoNominaLaVoceCheTieneLaCella) {
    const Atteso cartello{Sorgente::linea, 6, 22, 26, "this entry puts a text board on cell 101, 5,050–5,099 m"};
    const Caso casi[] = {
        {"a slowdown whose warning board falls on a text board", linea(), treno("rallentamento, 6200, 30, 500, 1, 0, 0\r\n"),
         Stato::avviso_rallentamento_occupato, 5, cartello},
        {"a signal on a text board", linea(), treno("segnale, 5000, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\n"),
         Stato::segnale_su_cella_occupata, 5, cartello},
        {"a speed board on a text board", linea("indicatori_vmax, 5010, 80,85,90,0,80,85,90,0\r\n"), treno(""),
         Stato::indicatore_su_cella_occupata, 7, cartello},
        {"a text board on a text board", linea("cartello_indicatore, 4990, (B)\r\n"), treno(""),
         Stato::cartello_su_cella_occupata, 7, cartello},
        {"a signal on a signal", linea(),
         treno("segnale, 7000, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\nsegnale, 7010, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\n"),
         Stato::segnale_su_cella_occupata, 6,
         Atteso{Sorgente::treno, 5, 10, 14, "this entry puts a signal on cell 141, 7,050–7,099 m"}},
        {"a code point on a signal", linea(),
         treno("segnale, 6950, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\nabbattimento, 7000, 180\r\n"),
         Stato::abbattimento_su_cella_occupata, 6,
         Atteso{Sorgente::treno, 5, 10, 14, "this entry puts a signal on cell 140, 7,000–7,049 m"}},
        {"a signal on a station stop", linea(), treno("segnale, 8050, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\n"),
         Stato::segnale_su_cella_occupata, 5,
         Atteso{Sorgente::treno, 4, 11, 15, "this entry puts a station stop on cell 162, 8,100–8,149 m"}},
        {"a slowdown whose end falls on a signal", linea(),
         treno("segnale, 6950, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\nrallentamento, 6400, 30, 550, 1, 0, 0\r\n"),
         Stato::fine_rallentamento_occupata, 6,
         Atteso{Sorgente::treno, 5, 10, 14, "this entry puts a signal on cell 140, 7,000–7,049 m"}},
        {"a signal on a slowdown's warning board", linea(),
         treno("rallentamento, 6400, 30, 500, 1, 0, 0\r\nsegnale, 5200, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\n"),
         Stato::segnale_su_cella_occupata, 6,
         Atteso{Sorgente::treno, 5, 16, 20, "this entry puts a slowdown warning board on cell 105, 5,250–5,299 m"}},
        // The cells of the line's end have no entry: no note.
        {"a signal past the line's features, on a free cell", linea(),
         treno("segnale, 5050, 2, 2, 3, 0, 0, 0, 0,0,0, 238\r\n"), Stato::nessuno, 0, std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Coppia coppia;
        coppia.identita = {"Prova", "42"};
        coppia.linea = c.linea;
        coppia.treno = c.treno;
        const Verifica v = verifica(coppia);
        const Diagnostica* rifiutata = nullptr;
        for (const Diagnostica& d : v.scenario.diagnostiche) {
            if (!d.avviso()) rifiutata = &d;
        }
        if (c.stato == Stato::nessuno) {
            EXPECT_EQ(rifiutata, nullptr);
            continue;
        }
        ASSERT_NE(rifiutata, nullptr);
        EXPECT_EQ(rifiutata->stato, c.stato);
        EXPECT_EQ(rifiutata->riga, c.riga);
        ASSERT_EQ(rifiutata->correlati.size(), 1U);
        const Correlato& n = rifiutata->correlati[0];
        EXPECT_EQ(n.dove.sorgente, c.nota->sorgente);
        EXPECT_EQ(n.dove.luogo, (Luogo{c.nota->riga, c.nota->colonna}));
        EXPECT_EQ(n.colonna_fine, c.nota->fine);
        EXPECT_EQ(n.messaggio.en(), c.nota->parole);
    }
}

// Eighty boards fill the entries from 80 down to 1: the station's entry 1
// holds the text of the last of them, which the note names.
TEST(Occupante, LaStazioneNominaIlCartelloCheNeTieneLaVoce) {
    std::string cartelli;
    for (int i = 0; i < 79; ++i) cartelli += "cartello_indicatore, " + std::to_string(7100 + 50 * i) + ", (K)\r\n";
    Coppia coppia;
    coppia.identita = {"Prova", "42"};
    const std::string l = linea(cartelli), t = treno("");
    coppia.linea = l;
    coppia.treno = t;
    const Verifica v = verifica(coppia);
    const Diagnostica* rifiutata = nullptr;
    for (const Diagnostica& d : v.scenario.diagnostiche) {
        if (d.stato == Stato::stazioni_sui_cartelli) rifiutata = &d;
    }
    ASSERT_NE(rifiutata, nullptr);
    EXPECT_EQ(rifiutata->riga, 4);
    ASSERT_EQ(rifiutata->correlati.size(), 1U);
    const Correlato& n = rifiutata->correlati[0];
    EXPECT_EQ(n.dove.sorgente, Sorgente::linea);
    EXPECT_EQ(n.dove.luogo, (Luogo{85, 22}));
    EXPECT_EQ(n.messaggio.en(), "this board puts its text in entry 1");
}

}  // namespace
}  // namespace compattatore::verifica
