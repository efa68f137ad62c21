// The guide's texts of the kinds of the line description.
#include "guida/testi_voce.hpp"

namespace compattatore::guida {

namespace {

// data table
std::vector<TestiVoce> linea_generale() {
    const auto progressiva = [](Genere genere, Testo nome, int voce) {
        const Testo significato =
            voce == 83 ? Testo{"Prima definizione di progressiva chilometrica: tre valori che arrivano al file "
                               "delle voci senza altra interpretazione. Dopo la sezione generale le tre definizioni "
                               "vengono ordinate per primo valore, il maggiore nella voce 81; se la somma dei primi "
                               "valori è 0 decide il secondo. Un terzo valore 1 aggiunge 100 al secondo. Il primo e "
                               "il secondo valore devono essere multipli di 50 (stato 2, controllato alla fine della "
                               "lettura del treno).",
                               "First kilometric-progressive definition: three values carried to the entry file "
                               "without further meaning. After the general section the three definitions are "
                               "ordered by their first value, the greatest into entry 81; when the first values add "
                               "up to 0 the second decides. A third value of 1 adds 100 to the second. The first "
                               "and second values must be multiples of 50 (status 2, checked at the end of the "
                               "train reading)."}
            : voce == 82 ? Testo{"Seconda definizione di progressiva chilometrica, come la prima (voce 82 prima "
                                 "dell'ordinamento).",
                                 "Second kilometric-progressive definition, like the first (entry 82 before the "
                                 "ordering)."}
                         : Testo{"Terza definizione di progressiva chilometrica, come la prima (voce 81 prima "
                                 "dell'ordinamento).",
                                 "Third kilometric-progressive definition, like the first (entry 81 before the "
                                 "ordering)."};
        return TestiVoce{
            genere,
            nome,
            significato,
            {
                {{"multiplo di 50", "multiple of 50"},
                 {"primo valore, solo conservato; la chiave dell'ordinamento",
                  "first value, stored only; the ordering key"},
                 {"file delle voci: voce 81, 82 o 83 dopo l'ordinamento, `inizio` (posizione 1, 4 byte)",
                  "entry file: entry 81, 82 or 83 after the ordering, `inizio` (offset 1, 4 bytes)"},
                 "0"},
                {{"multiplo di 50", "multiple of 50"},
                 {"secondo valore, solo conservato; +100 quando il terzo è 1",
                  "second value, stored only; +100 when the third is 1"},
                 {"file delle voci: la stessa voce, `fine` (posizione 5, 4 byte)",
                  "entry file: the same entry, `fine` (offset 5, 4 bytes)"},
                 "0"},
                {intero_32,
                 {"terzo valore, solo conservato; 1 aggiunge 100 al secondo",
                  "third value, stored only; 1 adds 100 to the second"},
                 {"file delle voci: la stessa voce, `posizione` (posizione 9, 4 byte)",
                  "entry file: the same entry, `posizione` (offset 9, 4 bytes)"},
                 "0"},
            },
            voce == 83 ? "progressiva chilometrica uno,    5000,    0,    0"
            : voce == 82 ? "progressiva chilometrica due,    12000,    0,    0"
                         : "progressiva chilometrica tre,    20000,    0,    0",
        };
    };
    const auto sfondo = [](Genere genere, Testo nome, Testo significato, Testo membro, std::string_view scenario,
                           std::string_view esempio) {
        return TestiVoce{
            genere,
            nome,
            significato,
            {{intero_32, solo_conservato, membro, scenario}},
            esempio,
        };
    };

    std::vector<TestiVoce> v;
    v.push_back({
        Genere::lunghezza,
        {"lunghezza della linea", "line length"},
        {"La lunghezza della linea in metri. Dimensiona il binario: celle da 50 m che arrivano a 7000 m oltre la "
         "fine della linea (ultima cella CLng((lunghezza + 7000) / 50)) e, con la planimetria, un punto per metro "
         "fino allo stesso limite. Va data prima di ogni elemento; senza di essa la lettura si ferma con lo stato "
         "25. Oltre 1.000.000 m, o sotto 0: stato 1.",
         "The length of the line in metres. It sizes the track: 50 m cells reaching 7,000 m beyond the end of the "
         "line (last cell CLng((length + 7000) / 50)) and, with the plan, one point a metre to the same end. It "
         "must come before any feature; without it the reading stops with status 25. Above 1,000,000 m, or below "
         "0: status 1."},
        {{{"da 0 a 1000000", "0 to 1000000"},
          {"lunghezza della linea; il binario arriva 7000 m oltre", "line length; the track runs 7000 m beyond it"},
          {"file delle voci: voce 84, `fine` (posizione 5, 4 byte); il numero di celle del file del binario e di "
           "punti del file della planimetria",
           "entry file: entry 84, `fine` (offset 5, 4 bytes); the number of cells of the track file and of points "
           "of the plan file"},
          {}}},
        "lunghezza percorso,    93000",
    });
    v.push_back(progressiva(Genere::progressiva_uno,
                            {"progressiva chilometrica, prima", "kilometric progressive, first"}, 83));
    v.push_back(progressiva(Genere::progressiva_due,
                            {"progressiva chilometrica, seconda", "kilometric progressive, second"}, 82));
    v.push_back(progressiva(Genere::progressiva_tre,
                            {"progressiva chilometrica, terza", "kilometric progressive, third"}, 81));
    v.push_back(sfondo(Genere::sfondo_uno, {"sfondo uno", "background one"},
                       {"Primo selettore dello sfondo, nella voce 85 (inizio).",
                        "First background selector, into entry 85 (inizio)."},
                       {"file delle voci: voce 85, `inizio` (posizione 1, 4 byte)",
                        "entry file: entry 85, `inizio` (offset 1, 4 bytes)"},
                       "1", "sfondo uno,    1"));
    v.push_back(sfondo(Genere::sfondo_due, {"sfondo due", "background two"},
                       {"Secondo selettore dello sfondo, nella voce 85 (posizione).",
                        "Second background selector, into entry 85 (posizione)."},
                       {"file delle voci: voce 85, `posizione` (posizione 9, 4 byte)",
                        "entry file: entry 85, `posizione` (offset 9, 4 bytes)"},
                       "0", "sfondo due,    2"));
    v.push_back(sfondo(Genere::sfondo_tre, {"sfondo tre", "background three"},
                       {"Terzo selettore dello sfondo, nella voce 85 (fine).",
                        "Third background selector, into entry 85 (fine)."},
                       {"file delle voci: voce 85, `fine` (posizione 5, 4 byte)",
                        "entry file: entry 85, `fine` (offset 5, 4 bytes)"},
                       "0", "sfondo tre,    1"));
    v.push_back({
        Genere::ripetizione,
        {"ripetizione segnali in macchina", "cab-signal repetition"},
        {"Il tratto con la ripetizione dei segnali in macchina, da inizio a fine, e il suo sistema di codici: 4 "
         "quando la parola chiave contiene la cifra 4, altrimenti 9 quando contiene 9; senza nessuna delle due, "
         "stato 5. Con fine 0 il sistema diventa 0: nessun tratto. Va nella voce 86 (inizio, fine, posizione).",
         "The stretch with cab-signal repetition, from start to end, and its code system: 4 when the keyword "
         "holds the digit 4, else 9 when it holds 9; with neither, status 5. An end of 0 makes the system 0: no "
         "stretch. Into entry 86 (inizio, fine, posizione)."},
        {
            {{"multiplo di 50 (stato 3)", "multiple of 50 (status 3)"},
             {"inizio del tratto, solo conservato", "start of the stretch, stored only"},
             {"file delle voci: voce 86, `inizio` (posizione 1, 4 byte)",
              "entry file: entry 86, `inizio` (offset 1, 4 bytes)"},
             "1300"},
            {{"multiplo di 50 (stato 4); 0 = nessun tratto", "multiple of 50 (status 4); 0 = none"},
             {"fine del tratto, solo conservata", "end of the stretch, stored only"},
             {"file delle voci: voce 86, `fine` (posizione 5, 4 byte); il sistema, 4, 9 o 0, in `posizione` "
              "(posizione 9, 4 byte)",
              "entry file: entry 86, `fine` (offset 5, 4 bytes); the system, 4, 9 or 0, in `posizione` "
              "(offset 9, 4 bytes)"},
             "26200"},
        },
        "ripetizione segnali 4 codici,    1300,    26200",
    });
    return v;
}

// data table
std::vector<TestiVoce> linea_elementi() {
    std::vector<TestiVoce> v;
    v.push_back({
        Genere::pendenza,
        {"pendenza", "gradient"},
        {"Da posizione in poi la pendenza è quella data, fino alla pendenza seguente: vale dalla cella "
         "CLng(posizione / 50) alla cella prima di quella della voce seguente, e l'ultima arriva fino a tre celle "
         "dalla fine del binario. Ogni cella ne tiene pendenza + 100 in un byte. Le voci vanno in ordine di "
         "posizione; la prima, a 0 m, non scrive nulla da sola.",
         "From its position on, the gradient is the one given, up to the next gradient entry: it governs the cells "
         "from CLng(position / 50) to the cell before the next entry's, and the last one runs on to three cells "
         "before the end of the track. Each cell holds gradient + 100 in one byte. Entries go in order of "
         "position; the first, at 0 m, writes nothing by itself."},
        {
            {metri_linea, {"da dove vale la pendenza", "where the gradient begins"},
             {"file del binario: le celle su cui vale", "track file: the cells it governs"},
             {}},
            {{"da -100 a 155", "-100 to 155"},
             {"pendenza in per mille, negativa in discesa", "gradient in per mille, negative downhill"},
             {"file del binario: `pendenza` di ognuna di quelle celle (posizione 13, 1 byte), pendenza + 100",
              "track file: `pendenza` of each of those cells (offset 13, 1 byte), gradient + 100"},
             {}},
        },
        "pendenza,  1500,   8",
    });
    v.push_back({
        Genere::curva,
        {"curva", "curve"},
        {"Una curva della planimetria, da inizio per lunghezza metri. La parola chiave porta il lato (una \"s\", "
         "maiuscola o no, la fa a sinistra; altrimenti è a destra) e la classe, la prima delle cifre da 1 a 6 che "
         "contiene: 1 raggio 10000 m, 2 5000 m, 3 2500 m, 4 1000 m, 5 500 m, 6 333 m. Senza cifra: stato 103. "
         "Cambia solo la planimetria, non il binario, e si legge solo quando la planimetria si costruisce.",
         "A curve of the plan, from its start for its length in metres. The keyword carries the side (an \"s\", "
         "either case, makes it a left curve; otherwise it turns right) and the class, the first of the digits 1 "
         "to 6 it holds: 1 radius 10,000 m, 2 5,000 m, 3 2,500 m, 4 1,000 m, 5 500 m, 6 333 m. Without a digit: "
         "status 103. It changes only the plan, not the track, and is read only when the plan is built."},
        {
            {metri_linea, {"dove comincia la curva", "where the curve begins"},
             {"file della planimetria: i punti da qui in poi", "plan file: the points from here on"},
             {}},
            {{"fino a 2 m prima della fine della planimetria", "up to 2 m before the plan's end"},
             {"lunghezza della curva", "length of the curve"},
             {"file della planimetria: i punti della curva, uno per metro, e la direzione dopo",
              "plan file: the points of the curve, one a metre, and the heading after it"},
             {}},
        },
        "curvas3,  500,  300",
    });
    v.push_back({
        Genere::montagna,
        {"zona di montagna", "mountain zone"},
        {"Una zona di montagna da inizio a fine: le celle da CLng(inizio / 50) a CLng(fine / 50 - 1) prendono il "
         "tipo di zona. Un tipo oltre 10 vale il tipo meno 10 e mette in più un segnale di zona in ogni quarta "
         "cella vuota della zona. Una zona che comincia non più di 150 m dopo la fine della precedente diventa di "
         "tipo 3. Al più 80 zone (la 81a: stato 25).",
         "A mountain zone from start to end: the cells from CLng(start / 50) to CLng(end / 50 - 1) take its zone "
         "type. A type above 10 stands for the type less 10 and also puts a zone marker on every fourth empty cell "
         "of the zone. A zone that begins no more than 150 m after the previous one ends becomes type 3. At most "
         "80 zones (the 81st: status 25)."},
        {
            {metri_linea, {"dove comincia la zona", "where the zone begins"},
             {"file del binario: la prima cella della zona, CLng(inizio / 50)",
              "track file: the zone's first cell, CLng(start / 50)"},
             {}},
            {metri_linea, {"dove finisce la zona", "where the zone ends"},
             {"file del binario: l'ultima cella della zona, CLng(fine / 50 - 1)",
              "track file: the zone's last cell, CLng(end / 50 - 1)"},
             {}},
            {{"da 0 a 265 (il tipo effettivo va in un byte); oltre 10: tipo - 10 con i segnali di zona",
              "0 to 265 (the effective type fits a byte); above 10: type - 10 with zone markers"},
             {"tipo di zona, solo conservato: il compilatore usa soltanto la regola oltre 10 e il tipo 3 di una "
              "zona vicina alla precedente",
              "zone type, stored only: the compiler uses only the rule above 10 and the type 3 of a zone close to "
              "the previous one"},
             {"file del binario: `montagna` di ogni cella della zona (posizione 11, 1 byte); `tipo` 11 (posizione "
              "0) su ogni quarta cella vuota quando è oltre 10",
              "track file: `montagna` of every cell of the zone (offset 11, 1 byte); `tipo` 11 (offset 0) on "
              "every fourth empty cell when above 10"},
             "2, 11, 12"},
        },
        "montagna,   1800,  3800,  11",
    });
    const TestiValore velocita_s[] = {
        {{"da 0 a 1638", "0 to 1638"},
         {"velocità a del lato s, solo conservata", "speed a of side s, stored only"},
         {"file del binario: la cella del cartello, `valore_1` (posizione 1, 2 byte) = "
          "CInt(20 x velocita_a_s + velocita_a_d / 5)",
          "track file: the board's cell, `valore_1` (offset 1, 2 bytes) = "
          "CInt(20 x velocita_a_s + velocita_a_d / 5)"},
         "55, 60, 70, 75, 80, 85, 90, 95, 100"},
        {{"da 0 a 1638", "0 to 1638"},
         {"velocità b del lato s, solo conservata", "speed b of side s, stored only"},
         {"file del binario: la cella del cartello, `valore_2` (posizione 3, 2 byte) = "
          "CInt(20 x velocita_b_s + velocita_b_d / 5)",
          "track file: the board's cell, `valore_2` (offset 3, 2 bytes) = "
          "CInt(20 x velocita_b_s + velocita_b_d / 5)"},
         "70, 75, 85, 90, 95, 105"},
        {{"da 0 a 1638", "0 to 1638"},
         {"velocità c del lato s, solo conservata", "speed c of side s, stored only"},
         {"file del binario: la cella del cartello, `valore_3` (posizione 5, 2 byte) = "
          "CInt(20 x velocita_c_s + velocita_c_d / 5)",
          "track file: the board's cell, `valore_3` (offset 5, 2 bytes) = "
          "CInt(20 x velocita_c_s + velocita_c_d / 5)"},
         "75, 85, 90, 95, 105"},
        {{"da -32768 a 32767, e 10 x strisce_s + strisce_d nello stesso intervallo",
          "-32768 to 32767, and 10 x strisce_s + strisce_d within the same range"},
         {"numero di strisce del lato s, solo conservato", "stripe count of side s, stored only"},
         {"file del binario: la cella del cartello, `valore_4` (posizione 7, 2 byte) = 10 x strisce_s + strisce_d",
          "track file: the board's cell, `valore_4` (offset 7, 2 bytes) = 10 x strisce_s + strisce_d"},
         "0, 1, 2"},
        {{"vuoto o da 0 in su; conta a passi di 5", "empty or 0 upward; counts in steps of 5"},
         {"velocità a del lato d, solo conservata", "speed a of side d, stored only"},
         {"file del binario: `valore_1` della cella, insieme a velocita_a_s",
          "track file: the cell's `valore_1`, with velocita_a_s"},
         "0, 60, 80, 85, 90, 95"},
        {{"vuoto o da 0 in su; conta a passi di 5", "empty or 0 upward; counts in steps of 5"},
         {"velocità b del lato d, solo conservata", "speed b of side d, stored only"},
         {"file del binario: `valore_2` della cella, insieme a velocita_b_s",
          "track file: the cell's `valore_2`, with velocita_b_s"},
         "0, 70, 85, 90, 95, 105"},
        {{"vuoto o da 0 in su; conta a passi di 5", "empty or 0 upward; counts in steps of 5"},
         {"velocità c del lato d, solo conservata", "speed c of side d, stored only"},
         {"file del binario: `valore_3` della cella, insieme a velocita_c_s",
          "track file: the cell's `valore_3`, with velocita_c_s"},
         "0, 75, 85, 90, 95, 105"},
        {{"da -32768 a 32767; da 0 a 9 resta distinto da strisce_s nella cifra delle unità",
          "-32768 to 32767; 0 to 9 stays apart from strisce_s in the units digit"},
         {"numero di strisce del lato d, solo conservato", "stripe count of side d, stored only"},
         {"file del binario: `valore_4` della cella, insieme a strisce_s",
          "track file: the cell's `valore_4`, with strisce_s"},
         "0"},
    };
    TestiVoce indicatori{
        Genere::indicatori,
        {"cartello delle velocità massime", "maximum-speed indicator board"},
        {"Un cartello delle velocità massime nella cella CLng(posizione / 50 + 1), che deve essere libera "
         "(stato 21). Porta tre velocità e un numero di strisce per ciascuno dei due lati s e d; la cella "
         "tiene CInt(20 x velocità s + velocità d / 5) per ognuna delle tre velocità e 10 x strisce s + "
         "strisce d. I campi del lato d possono restare vuoti: valgono 0.",
         "A maximum-speed indicator board on cell CLng(position / 50 + 1), which must be free (status 21). It "
         "carries three speeds and a stripe count for each of the two sides s and d; the cell holds "
         "CInt(20 x side-s speed + side-d speed / 5) for each of the three speeds and 10 x side-s stripes + "
         "side-d stripes. The side-d fields may be left empty: they read as 0."},
        {{metri_linea, {"dove sta il cartello", "where the board stands"},
          {"file del binario: la cella del cartello, `tipo` 6 (posizione 0, 1 byte)",
           "track file: the board's cell, `tipo` 6 (offset 0, 1 byte)"},
          {}}},
        "indicatori_vmax,  500,  60,  70,  75,  0,  60,  70,  75,  0",
    };
    indicatori.valori.insert(indicatori.valori.end(), std::begin(velocita_s), std::end(velocita_s));
    v.push_back(std::move(indicatori));
    v.push_back({
        Genere::cartello,
        {"cartello con testo", "indication board"},
        {"Un cartello con un testo (un cippo chilometrico, un avviso) nella cella CLng(posizione / 50 + 1), che "
         "deve essere libera (stato 6). Il testo va nella tabella delle voci, il primo cartello nella voce 80, il "
         "seguente nella 79 e così via: al più 81 cartelli, e ogni cartello toglie un posto alle stazioni.",
         "A board bearing a text (a kilometre post, a notice) on cell CLng(position / 50 + 1), which must be free "
         "(status 6). The text goes into the entry table, the first board into entry 80, the next into 79 and so "
         "on: at most 81 boards, and every board takes a place from the stations."},
        {
            {metri_linea, {"dove sta il cartello", "where the board stands"},
             {"file del binario: la cella del cartello, `tipo` 14 (posizione 0) e in `valore_1` (posizione 1, 2 "
              "byte) il numero della voce del testo",
              "track file: the board's cell, `tipo` 14 (offset 0) and in `valore_1` (offset 1, 2 bytes) the "
              "number of the text's entry"},
             {}},
            {{"testo senza virgole", "text without commas"},
             {"il testo del cartello, fino a fine riga", "the board's text, to the end of the line"},
             {"file delle voci: voce 80, 79 e in giù, `nome`: gli n byte (posizione 16) dopo la loro lunghezza n "
              "(posizione 14, 2 byte)",
              "entry file: entry 80, 79 and down, `nome`: its n bytes (offset 16) after their length n (offset 14, "
              "2 bytes)"},
             {}},
        },
        "cartello_indicatore,  19950,   (Cippo Km.)( 20+000  )",
    });
    return v;
}

}  // namespace

std::vector<TestiVoce> testi_linea() {
    std::vector<TestiVoce> v = linea_generale();
    for (TestiVoce& t : linea_elementi()) v.push_back(std::move(t));
    return v;
}

}  // namespace compattatore::guida
