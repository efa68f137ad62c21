// The entry kinds of the two description texts as the guide shows them, in
// Italian and in English: each row of the table of the entry kinds
// (readers/generi.hpp: the keyword as the readers match it, where it stands,
// how it is matched, its values' names and units) joined to the guide's texts
// of its kind (guida/testi_voce.hpp: what it is and does, each value's range
// and meaning, an example). The authors' references (docs/formato.md,
// docs/format.md), the editor's hover texts and inlay hints, and the tool's
// explanations all take their words from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "guida/testi_voce.hpp"
#include "readers/generi.hpp"

namespace compattatore::guida {

// Where an entry stands (see Sezione), and how its words are matched.
using Parte = compattatore::Sezione;
using Confronto = compattatore::Confronto;

// One value of an entry, in the order of the text.
struct Campo {
    std::string_view nome;   // snake_case, as a placeholder or inlay hint shows it
    std::string_view unita;  // "m", "km/h", "‰", "%", "s" ... or "" when the value has none
    Testo intervallo;        // the values accepted
    Testo significato;       // one line
    Testo dove;              // the file, member and bytes it becomes, or "not stored"
    std::string_view scenario;  // the distinct values the embedded scenario writes, "" when not given
};

// A value's meaning as the references write it: its line, then the values
// the embedded scenario gives it when they are stated.
std::string significato_completo(const Campo& c, Lingua lingua);

struct TipoVoce {
    Genere genere;
    std::string_view parola_chiave;          // the keyword as the guide names it
    std::vector<std::string_view> parole;    // every one of them must be in the field
    Parte parte;
    Confronto confronto;
    Testo nome;                              // a few words: what the entry is
    Testo significato;                       // one paragraph: what it does to the scenario
    std::vector<Campo> campi;
    std::string_view esempio;                // one entry line, as an author writes it
};

// A section header as the writers put them.
struct Intestazione {
    std::string_view testo;  // "[generale]", "[curve]" ...
    bool linea;              // true: line description; false: train description
    Testo significato;
};

// Every entry kind, in the order of the table (and of Genere): the line's
// general section, its feature part, the train's general data, its profiles
// and features.
const std::vector<TipoVoce>& tipi_voce();

// The guide's texts of every kind, line first.
const std::vector<TestiVoce>& testi_voce();

// Every section header of the two writers, line first.
const std::vector<Intestazione>& intestazioni();

// The kind that a keyword field standing in the given part is, as the reader
// of that part would recognise it; nullptr when the reader ignores the field.
// A field that holds the words of more than one kind is every one of them to
// the reader; this gives the first in the table. For the train reader the two
// train parts are one.
const TipoVoce* tipo_per_parola(std::string_view campo, Parte parte);

// The value i of a kind is a text (it runs to the comma or the line end):
// a station's name, a board's text.
bool campo_testo(const TipoVoce& t, std::size_t i);

// The kind with the given keyword (as in `parola_chiave`); nullptr when none.
const TipoVoce* tipo_per_nome(std::string_view parola_chiave);

// The name of a part, for a reference or a hover text.
std::string_view nome_parte(Parte parte, Lingua lingua);

}  // namespace compattatore::guida
