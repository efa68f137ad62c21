// The guide's texts of the entry kinds, in Italian and in English, each
// keyed by its kind: what the entry is and does, and for each of its values
// (in the order of the table of the entry kinds, readers/generi.hpp) the
// values accepted, what it means, where it goes in the compiled files and the
// values the embedded scenario gives it, and an example line. tipi_voce.hpp joins
// them to the table's rows.
#pragma once

#include <string_view>
#include <vector>

#include "model/messaggio.hpp"
#include "readers/generi.hpp"

namespace compattatore::guida {

using compattatore::Lingua;

// A short text in both languages.
struct Testo {
    std::string_view it;
    std::string_view en;

    std::string_view in(Lingua l) const { return l == Lingua::it ? it : en; }
};

// Common ranges and values.
inline constexpr Testo metri_linea{"da 0 alla fine del binario", "0 to the end of the track"};
inline constexpr Testo intero_32{"intero con segno a 32 bit", "signed 32-bit whole number"};
inline constexpr Testo intero_16{"da -32768 a 32767", "-32768 to 32767"};
inline constexpr Testo byte_8{"da 0 a 255", "0 to 255"};
inline constexpr Testo basso_16{"intero a 32 bit; se ne tengono i 16 bit bassi: da -32768 a 32767 resta com'è",
                                "32-bit whole number; its low 16 bits are kept: -32768 to 32767 stays as written"};

// What the compiler does with a value that it only carries to a file.
inline constexpr Testo solo_conservato{"solo conservato: il compilatore lo porta nel file senza usarlo",
                                       "stored only: the compiler carries it to the file without using it"};

struct TestiValore {
    Testo intervallo;           // the values accepted
    Testo significato;          // one line
    Testo dove;                 // the file, member and bytes it becomes, or "not stored"
    std::string_view scenario;  // the distinct values the embedded scenario writes, "" when not given
};

struct TestiVoce {
    Genere genere;
    Testo nome;                        // a few words: what the entry is
    Testo significato;                 // one paragraph: what it does to the scenario
    std::vector<TestiValore> valori;   // one per value of the kind, in order
    std::string_view esempio;          // one entry line, as an author writes it
};

// The kinds of the line description, then those of the train description.
std::vector<TestiVoce> testi_linea();
std::vector<TestiVoce> testi_treno();

}  // namespace compattatore::guida
