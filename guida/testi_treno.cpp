// The guide's texts of the kinds of the train description.
#include "guida/testi_voce.hpp"

namespace compattatore::guida {

namespace {

std::vector<TestiVoce> treno_generale() {
    std::vector<TestiVoce> v;
    v.push_back({
        Genere::vetture,
        {"numero di vetture", "number of cars"},
        {"Il numero di vetture del treno, nella voce 84 (posizione).",
         "The number of cars of the train, into entry 84 (posizione)."},
        {{intero_32, {"numero di vetture, solo conservato", "number of cars, stored only"},
          {"file delle voci: voce 84, `posizione` (posizione 9, 4 byte)",
           "entry file: entry 84, `posizione` (offset 9, 4 bytes)"},
          "2"}},
        "numero vetture,    2",
    });
    v.push_back({
        Genere::massa_frenata,
        {"percentuale di massa frenata", "braked-mass percentage"},
        {"La percentuale di massa frenata del treno, nella voce 84 (inizio).",
         "The braked-mass percentage of the train, into entry 84 (inizio)."},
        {{intero_32, {"percentuale di massa frenata, solo conservata", "braked-mass percentage, stored only"},
          {"file delle voci: voce 84, `inizio` (posizione 1, 4 byte)",
           "entry file: entry 84, `inizio` (offset 1, 4 bytes)"},
          "135"}},
        "percentuale massa frenata,    135",
    });
    v.push_back({
        Genere::sabbia,
        {"sabbia", "sand"},
        {"La sabbia del treno, nella voce 86 (dato_a).", "The train's sand, into entry 86 (dato_a)."},
        {{intero_16, {"la sabbia a bordo, solo conservata", "the sand on board, stored only"},
          {"file delle voci: voce 86, `dato_a` (posizione 16 + n, 2 byte; n la lunghezza del numero del treno)",
           "entry file: entry 86, `dato_a` (offset 16 + n, 2 bytes; n the length of the train number)"},
          "0"}},
        "sabbia,    1",
    });
    v.push_back({
        Genere::orologio,
        {"orologio di partenza", "starting clock"},
        {"L'ora a cui comincia la corsa, nella voce 86 (dato_c, dato_d, dato_e). I tre numeri possono essere "
         "separati da spazi invece che da virgole.",
         "The time of day at which the run begins, into entry 86 (dato_c, dato_d, dato_e). The three numbers may "
         "be separated by blanks instead of commas."},
        {
            {intero_16, {"ore, solo conservate", "hours, stored only"},
             {"file delle voci: voce 86, `dato_c` (posizione 20 + n, 2 byte)",
              "entry file: entry 86, `dato_c` (offset 20 + n, 2 bytes)"},
             "13"},
            {intero_16, {"minuti, solo conservati", "minutes, stored only"},
             {"file delle voci: voce 86, `dato_d` (posizione 22 + n, 2 byte)",
              "entry file: entry 86, `dato_d` (offset 22 + n, 2 bytes)"},
             "40"},
            {intero_16, {"secondi, solo conservati", "seconds, stored only"},
             {"file delle voci: voce 86, `dato_e` (posizione 24 + n, 2 byte)",
              "entry file: entry 86, `dato_e` (offset 24 + n, 2 bytes)"},
             "45"},
        },
        "orologio,    13              40            45 ",
    });
    return v;
}

// data table
std::vector<TestiVoce> treno_elementi() {
    std::vector<TestiVoce> v;
    v.push_back({
        Genere::velocita,
        {"velocità limite", "speed limit"},
        {"Da posizione in poi la velocità limite è quella data, fino alla voce seguente: vale dalla cella "
         "CLng(posizione / 50) alla cella prima di quella della voce seguente, e l'ultima arriva fino a tre celle "
         "dalla fine del binario. Ogni cella ne tiene un quinto, arrotondato. La prima voce sta a 0 m.",
         "From its position on, the speed limit is the one given, up to the next entry: it governs the cells from "
         "CLng(position / 50) to the cell before the next entry's, and the last one runs on to three cells before "
         "the end of the track. Each cell holds a fifth of it, rounded. The first entry stands at 0 m."},
        {
            {metri_linea, {"da dove vale il limite", "where the limit begins"},
             {"file del binario: le celle su cui vale", "track file: the cells it governs"},
             {}},
            {{"da 0 a 1277 (un quinto, arrotondato, da 0 a 255)",
                                  "0 to 1277 (a fifth, rounded, 0 to 255)"},
             {"velocità limite della linea", "line speed limit"},
             {"file del binario: `velocita_limite` di ognuna di quelle celle (posizione 12, 1 byte), un quinto "
              "arrotondato",
              "track file: `velocita_limite` of each of those cells (offset 12, 1 byte), a fifth, rounded"},
             {}},
        },
        "velocita,   86300,    80",
    });
    v.push_back({
        Genere::aderenza,
        {"aderenza", "adhesion"},
        {"Da posizione in poi l'aderenza è quella data, con le stesse regole della velocità limite; ogni cella "
         "ne tiene gli 8 bit bassi, senza divisione. La prima voce sta a 0 m.",
         "From its position on, the adhesion is the one given, by the same rules as the speed limit; each cell "
         "holds its low 8 bits, without division. The first entry stands at 0 m."},
        {
            {metri_linea, {"da dove vale l'aderenza", "where the adhesion begins"},
             {"file del binario: le celle su cui vale", "track file: the cells it governs"},
             {}},
            {byte_8, {"valore di aderenza, solo conservato", "adhesion value, stored only"},
             {"file del binario: `aderenza` di ognuna di quelle celle (posizione 14, 1 byte)",
              "track file: `aderenza` of each of those cells (offset 14, 1 byte)"},
             "100"},
        },
        "aderenza,   0,    100",
    });
    v.push_back({
        Genere::stazione,
        {"stazione", "station"},
        {"Una stazione con la sua zona, nella prossima voce libera della tabella dalla 1 in su. La zona va da "
         "posizione - lunghezza / 2 a posizione + lunghezza / 2 (+50 m con opzione_c); per i tipi 5 e 6 da "
         "posizione - lunghezza a posizione + 150; per i tipi 7 e 8 da posizione - lunghezza a posizione + "
         "lunghezza. Sotto il tipo 25 la stazione ha la cella di fermata CLng(fine / 50 - 1), scritta su "
         "qualunque cosa vi sia, e, tranne i tipi 5 e 6, i segni di preavviso 81 a 84 sulle quattro celle prima. "
         "Le stazioni vanno in ordine e ogni zona comincia almeno 350 m dopo la fine della precedente (stato 22).",
         "A station with its zone, into the next free entry of the table from 1 upward. The zone runs from "
         "position - length / 2 to position + length / 2 (+50 m with opzione_c); for kinds 5 and 6 from "
         "position - length to position + 150; for kinds 7 and 8 from position - length to position + length. "
         "Below kind 25 the station has its stopping cell CLng(end / 50 - 1), written over whatever it holds, "
         "and, except kinds 5 and 6, the approach marks 81 to 84 on the four cells before it. Stations go in "
         "order and each zone begins at least 350 m after the previous one ends (status 22)."},
        {
            {{"multiplo di 50 (stato 8); fino a 800 m prima della fine del binario",
                                "multiple of 50 (status 8); up to 800 m before the track's end"},
             {"posizione della stazione", "position of the station"},
             {"file delle voci: la voce della stazione, `posizione` (posizione 9, 4 byte); con la lunghezza, "
              "`inizio` e `fine` della zona (posizioni 1 e 5) e la cella di fermata",
              "entry file: the station's entry, `posizione` (offset 9, 4 bytes); with the length, the zone's "
              "`inizio` and `fine` (offsets 1 and 5) and the stopping cell"},
             {}},
            {byte_8, {"tipo di stazione: 5-8 zona diversa, da 25 nessuna cella; gli altri solo conservati",
                                  "station kind: 5-8 other zone, from 25 no cell; the others stored only"},
             {"file delle voci: `tipo` (posizione 0, 1 byte)", "entry file: `tipo` (offset 0, 1 byte)"},
             "4, 12"},
            {{"multiplo di 100 (stato 9)", "multiple of 100 (status 9)"},
             {"lunghezza della zona della stazione", "length of the station zone"},
             {"non conservata: dà `inizio` e `fine` della zona (posizioni 1 e 5, 4 byte ciascuno)",
              "not stored: it gives the zone's `inizio` and `fine` (offsets 1 and 5, 4 bytes each)"},
             {}},
            {byte_8, solo_conservato,
             {"file delle voci: `prolunga` (posizione 13, 1 byte)", "entry file: `prolunga` (offset 13, 1 byte)"},
             "0, 1"},
            {byte_8, {"conservata solo da 600 m di lunghezza, e non nella prima stazione; per il resto solo "
                      "conservata",
                      "kept only from 600 m of length, and not in the first station; otherwise stored only"},
             {"file delle voci: `opzione_d` (posizione 29 + n, 1 byte; n la lunghezza del nome)",
              "entry file: `opzione_d` (offset 29 + n, 1 byte; n the length of the name)"},
             "0"},
            {byte_8, {"non 0: la zona finisce 50 m più in là (non per i tipi 5-8)",
                                       "not 0: the zone ends 50 m further (not for kinds 5-8)"},
             {"file delle voci: `opzione_c` (posizione 28 + n, 1 byte; 0 per i tipi 5-8 e la prima stazione)",
              "entry file: `opzione_c` (offset 28 + n, 1 byte; 0 for kinds 5-8 and the first station)"},
             "0, 1"},
            {intero_16, solo_conservato,
             {"file delle voci: `dato_a` (posizione 16 + n, 2 byte)", "entry file: `dato_a` (offset 16 + n, 2 bytes)"},
             "1"},
            {intero_16, solo_conservato,
             {"file delle voci: `dato_b` (posizione 18 + n, 2 byte)", "entry file: `dato_b` (offset 18 + n, 2 bytes)"},
             "1"},
            {byte_8, solo_conservato,
             {"file delle voci: `opzione_a` (posizione 26 + n, 1 byte)",
              "entry file: `opzione_a` (offset 26 + n, 1 byte)"},
             "0"},
            {intero_16, solo_conservato,
             {"file delle voci: `dato_c` (posizione 20 + n, 2 byte)", "entry file: `dato_c` (offset 20 + n, 2 bytes)"},
             "2, 3"},
            {intero_16, solo_conservato,
             {"file delle voci: `dato_d` (posizione 22 + n, 2 byte)", "entry file: `dato_d` (offset 22 + n, 2 bytes)"},
             "1"},
            {intero_16, solo_conservato,
             {"file delle voci: `dato_e` (posizione 24 + n, 2 byte)", "entry file: `dato_e` (offset 24 + n, 2 bytes)"},
             "1"},
            {byte_8, solo_conservato,
             {"file delle voci: `opzione_b` (posizione 27 + n, 1 byte)",
              "entry file: `opzione_b` (offset 27 + n, 1 byte)"},
             "0, 1"},
            {intero_32, {"ora dell'orario della stazione", "hours of the station's time"},
             {"file delle voci: `orario` (posizione 30 + n, 4 byte) = 3600 x ore + 60 x minuti + secondi, entro "
              "32 bit",
              "entry file: `orario` (offset 30 + n, 4 bytes) = 3600 x ore + 60 x minuti + secondi, within 32 "
              "bits"},
             {}},
            {intero_32, {"minuti dell'orario", "minutes of the time"},
             {"file delle voci: `orario`, insieme alle ore", "entry file: `orario`, with the hours"},
             {}},
            {intero_32, {"secondi dell'orario", "seconds of the time"},
             {"file delle voci: `orario`, insieme alle ore", "entry file: `orario`, with the hours"},
             {}},
            {{"testo senza virgole", "text without commas"},
             {"nome della stazione, fino a fine riga", "station name, to the end of the line"},
             {"file delle voci: `nome`: gli n byte (posizione 16) dopo la loro lunghezza n (posizione 14, 2 byte)",
              "entry file: `nome`: its n bytes (offset 16) after their length n (offset 14, 2 bytes)"},
             {}},
        },
        "stazione,   85950, 12,  300,  0, 0, 0,  1,1,0,  3,1,1,    1,  13,41, 0, VALMORA P.R.",
    });
    v.push_back({
        Genere::segnale,
        {"segnale", "signal"},
        {"Un segnale nella cella CLng(posizione / 50 + 1), che deve essere libera (stato 16). La cella tiene "
         "10 x s1 + d1, 10 x s2 + d2, 10 x s3 + d3 e 10 x rapp + 3 x sx + dx; il tempo solo quando sx è 2. Le "
         "celle a 100, 200, 300 e 400 m prima ricevono i segni di preavviso (3 x sx + dx) x 10 + 1 a 4, sopra "
         "quelli che vi fossero.",
         "A signal on cell CLng(position / 50 + 1), which must be free (status 16). The cell holds 10 x s1 + d1, "
         "10 x s2 + d2, 10 x s3 + d3 and 10 x rapp + 3 x sx + dx; the time only when sx is 2. The cells 100, 200, "
         "300 and 400 m before it get the approach marks (3 x sx + dx) x 10 + 1 to 4, over any mark already "
         "there."},
        {
            {metri_linea, {"dove sta il segnale", "where the signal stands"},
             {"file del binario: la cella del segnale, `tipo` 1 (posizione 0, 1 byte); i preavvisi in `preavviso` "
              "(posizione 10, 1 byte) delle celle 2, 4, 6 e 8 prima",
              "track file: the signal's cell, `tipo` 1 (offset 0, 1 byte); the marks in `preavviso` (offset 10, "
              "1 byte) of the cells 2, 4, 6 and 8 before it"},
             {}},
            {{"intero a 32 bit; 3 x sx + dx da 0 a 9 resta distinto da rapp, fino a 25 tiene i preavvisi in un byte",
              "32-bit whole number; 3 x sx + dx from 0 to 9 stays apart from rapp, up to 25 keeps the marks in a "
              "byte"},
             {"primo selettore, solo conservato, tranne il 2 che tiene il tempo",
              "first selector, stored only, but for 2, which keeps the time"},
             {"file del binario: `valore_4` (posizione 7, 2 byte) = 10 x rapp + 3 x sx + dx, e i preavvisi",
              "track file: `valore_4` (offset 7, 2 bytes) = 10 x rapp + 3 x sx + dx, and the marks"},
             "2"},
            {{"intero a 32 bit; con d1 da 0 a 9, da -3276 a 3275 entra nei 16 bit",
              "32-bit whole number; with d1 from 0 to 9, -3276 to 3275 fits the 16 bits"},
             {"primo aspetto, parte s, solo conservato: 10 x s1 + d1",
              "first aspect, s part, stored only: 10 x s1 + d1"},
             {"file del binario: la cella del segnale, `valore_1` (posizione 1, 2 byte) = 10 x s1 + d1",
              "track file: the signal's cell, `valore_1` (offset 1, 2 bytes) = 10 x s1 + d1"},
             "2"},
            {{"intero a 32 bit; con d2 da 0 a 9, da -3276 a 3275 entra nei 16 bit",
              "32-bit whole number; with d2 from 0 to 9, -3276 to 3275 fits the 16 bits"},
             {"secondo aspetto, parte s, solo conservato: 10 x s2 + d2",
              "second aspect, s part, stored only: 10 x s2 + d2"},
             {"file del binario: la cella del segnale, `valore_2` (posizione 3, 2 byte) = 10 x s2 + d2",
              "track file: the signal's cell, `valore_2` (offset 3, 2 bytes) = 10 x s2 + d2"},
             "3"},
            {{"intero a 32 bit; con d3 da 0 a 9, da -3276 a 3275 entra nei 16 bit",
              "32-bit whole number; with d3 from 0 to 9, -3276 to 3275 fits the 16 bits"},
             {"terzo aspetto, parte s, solo conservato: 10 x s3 + d3",
              "third aspect, s part, stored only: 10 x s3 + d3"},
             {"file del binario: la cella del segnale, `valore_3` (posizione 5, 2 byte) = 10 x s3 + d3",
              "track file: the signal's cell, `valore_3` (offset 5, 2 bytes) = 10 x s3 + d3"},
             "0"},
            {{"intero a 32 bit; con 3 x sx + dx da 0 a 9, da -3276 a 3275 entra nei 16 bit",
              "32-bit whole number; with 3 x sx + dx from 0 to 9, -3276 to 3275 fits the 16 bits"},
             {"decine del quarto valore, solo conservate: 10 x rapp",
              "tens of the fourth value, stored only: 10 x rapp"},
             {"file del binario: `valore_4` (posizione 7, 2 byte)", "track file: `valore_4` (offset 7, 2 bytes)"},
             "0"},
            {{"intero a 32 bit; 3 x sx + dx da 0 a 9 resta distinto da rapp, fino a 25 tiene i preavvisi in un byte",
              "32-bit whole number; 3 x sx + dx from 0 to 9 stays apart from rapp, up to 25 keeps the marks in a "
              "byte"},
             {"secondo selettore, solo conservato: 3 x sx + dx", "second selector, stored only: 3 x sx + dx"},
             {"file del binario: `valore_4` e i preavvisi, insieme a sx",
              "track file: `valore_4` and the marks, with sx"},
             "0"},
            {{"intero a 32 bit; da 0 a 9 resta distinto da s1 nella cifra delle unità",
              "32-bit whole number; 0 to 9 stays apart from s1 in the units digit"},
             {"primo aspetto, parte d, solo conservato", "first aspect, d part, stored only"},
             {"file del binario: `valore_1` della cella, insieme a s1",
              "track file: the cell's `valore_1`, with s1"},
             "0"},
            {{"intero a 32 bit; da 0 a 9 resta distinto da s2 nella cifra delle unità",
              "32-bit whole number; 0 to 9 stays apart from s2 in the units digit"},
             {"secondo aspetto, parte d, solo conservato", "second aspect, d part, stored only"},
             {"file del binario: `valore_2` della cella, insieme a s2",
              "track file: the cell's `valore_2`, with s2"},
             "0"},
            {{"intero a 32 bit; da 0 a 9 resta distinto da s3 nella cifra delle unità",
              "32-bit whole number; 0 to 9 stays apart from s3 in the units digit"},
             {"terzo aspetto, parte d, solo conservato", "third aspect, d part, stored only"},
             {"file del binario: `valore_3` della cella, insieme a s3",
              "track file: the cell's `valore_3`, with s3"},
             "0"},
            {{"intero a 32 bit; da 1 a 100 diventa 101; se ne tengono gli 8 bit bassi",
                           "32-bit whole number; 1 to 100 becomes 101; its low 8 bits are kept"},
             {"tempo del segnale, solo conservato, e solo quando sx è 2",
              "the signal's time, stored only, and only when sx is 2"},
             {"file del binario: `tempo_segnale` (posizione 9, 1 byte); 0 quando sx non è 2",
              "track file: `tempo_segnale` (offset 9, 1 byte); 0 when sx is not 2"},
             "238"},
        },
        "segnale,   86600,   2, 2, 3,  0, 0,    0,  0,0,0, 238",
    });
    v.push_back({
        Genere::rallentamento,
        {"rallentamento", "slowdown"},
        {"Un rallentamento da posizione per lunghezza metri: la cella di fine CLng((posizione + lunghezza) / 50 "
         "+ 1), quella di inizio CLng(posizione / 50 + 1) e, oltre 1500 m, il cartello di avviso 1200 m prima "
         "dell'inizio; con f_ta non 0 anche le quattro celle prima dell'avviso. Tutte devono essere libere (stati "
         "17 a 20). La compilazione aggiunge poi punti di codice intorno al rallentamento, e dentro quando la "
         "velocità è sotto 110.",
         "A slowdown from its position for its length in metres: the end cell CLng((position + length) / 50 + 1), "
         "the start cell CLng(position / 50 + 1) and, beyond 1,500 m, the warning board 1,200 m before the start; "
         "with f_ta not 0 also the four cells before the warning board. All must be free (statuses 17 to 20). The "
         "compilation then adds code points around the slowdown, and inside it when its speed is below 110."},
        {
            {metri_linea, {"inizio del rallentamento", "start of the slowdown"},
             {"file del binario: la cella di inizio, `tipo` 3 (posizione 0, 1 byte); oltre 1500 m la cella di "
              "avviso, `tipo` 4, 24 celle prima",
              "track file: the start cell, `tipo` 3 (offset 0, 1 byte); beyond 1500 m the warning cell, `tipo` 4, "
              "24 cells before it"},
             {}},
            {basso_16, {"velocità del rallentamento, tenuta tale e quale; sotto 110 la compilazione aggiunge punti "
                        "di codice all'interno",
                        "speed of the slowdown, kept as it is; below 110 the compilation adds code points inside"},
             {"file del binario: `valore_1` (posizione 1, 2 byte) delle celle di avviso, inizio e fine",
              "track file: `valore_1` (offset 1, 2 bytes) of the warning, start and end cells"},
             {}},
            {{"la fine entro il binario", "its end on the track"},
             {"lunghezza del rallentamento", "length of the slowdown"},
             {"file del binario: la cella di fine, `tipo` 2 (posizione 0, 1 byte)",
              "track file: the end cell, `tipo` 2 (offset 0, 1 byte)"},
             {}},
            {basso_16, {"solo conservato, sulle celle di inizio e di fine; lo scenario incluso non ha rallentamenti",
                        "stored only, on the start and end cells; the embedded scenario has no slowdown"},
             {"file del binario: `valore_3` (posizione 5, 2 byte) delle celle di inizio e di fine",
              "track file: `valore_3` (offset 5, 2 bytes) of the start and end cells"},
             {}},
            {intero_32, {"non 0: le quattro celle prima dell'avviso (solo oltre 1500 m)",
                                     "not 0: the four cells before the warning board (beyond 1500 m only)"},
             {"non conservato: non 0 prende le quattro celle prima dell'avviso, `tipo` 5 (posizione 0) e da 1 a 4 "
              "in `valore_1` (posizione 1, 2 byte)",
              "not stored: not 0 claims the four cells before the warning, `tipo` 5 (offset 0) and 1 to 4 in "
              "`valore_1` (offset 1, 2 bytes)"},
             {}},
            {basso_16, {"solo conservato quando non è 0, sulle celle di avviso, inizio e fine; lo scenario incluso "
                        "non ha rallentamenti",
                        "stored only, when not 0, on the warning, start and end cells; the embedded scenario has no "
                        "slowdown"},
             {"file del binario: quando non è 0, `valore_2` (posizione 3, 2 byte) delle celle di avviso, inizio e "
              "fine, e da 1 a 4 in `valore_2` delle quattro celle prima dell'avviso",
              "track file: when not 0, `valore_2` (offset 3, 2 bytes) of the warning, start and end cells, and 1 "
              "to 4 in `valore_2` of the four cells before the warning"},
             {}},
        },
        "rallentamento,   10000,   60,   500,   1,   1,   0",
    });
    v.push_back({
        Genere::abbattimento,
        {"punto di codice", "code point"},
        {"Un punto di codice nella cella CLng(posizione / 50), senza lo spostamento di una cella degli altri "
         "elementi; la cella deve essere libera (stato 7). Con un valore da 1 in su la cella diventa un punto di "
         "codice con quel valore; con 0 o meno, un punto senza valore.",
         "A code point on cell CLng(position / 50), without the one-cell offset of the other features; the cell "
         "must be free (status 7). With a value of 1 or more the cell becomes a code point holding that value; "
         "with 0 or less, a point without a value."},
        {
            {metri_linea, {"dove sta il punto", "where the point stands"},
             {"file del binario: la cella del punto, `tipo` 12, o 13 senza valore (posizione 0, 1 byte)",
              "track file: the point's cell, `tipo` 12, or 13 without a value (offset 0, 1 byte)"},
             {}},
            {{"fino a 32767; 0 o meno: senza valore", "up to 32767; 0 or less: no value"},
             {"valore del codice; la compilazione può abbassarne a 180 uno maggiore, in una delle due celle prima "
              "di un segnale che sta fino a 20 celle prima di un avviso di rallentamento",
              "code value; the compilation may lower one above 180 to 180, on one of the two cells before a signal "
              "up to 20 cells before a slowdown's warning board"},
             {"file del binario: `valore_1` (posizione 1, 2 byte), quando è da 1 in su",
              "track file: `valore_1` (offset 1, 2 bytes), when 1 or more"},
             {}},
        },
        "abbattimento,   20000,   180",
    });
    return v;
}

}  // namespace

std::vector<TestiVoce> testi_treno() {
    std::vector<TestiVoce> v = treno_generale();
    for (TestiVoce& t : treno_elementi()) v.push_back(std::move(t));
    return v;
}

}  // namespace compattatore::guida
