// Where a diagnostic's field is, and which values it names: the finishing of
// every diagnostic a compile gives, the same for the tool and the editor.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/diagnostica.hpp"

namespace compattatore::verifica {

// The line starts of one description text (line ends: CR LF, LF or CR, as
// the readers count them), so that each field is found from its line and
// column without reading the text again from its start.
class Righe {
public:
    explicit Righe(std::string_view testo);

    // The 0-based byte offset of column `colonna` (1-based) of line `riga`
    // (1-based); npos when the line does not exist or is shorter.
    std::size_t offset(std::int32_t riga, std::int32_t colonna) const;
    // Line `riga` (1-based) without its line end; empty when it does not exist.
    std::string_view riga(std::int32_t riga) const;
    std::string_view testo() const { return testo_; }

private:
    std::string_view testo_;
    std::vector<std::size_t> inizi_;
};

// The end of the field that starts at the diagnostic's column, when the
// reader did not give it (colonna_fine), by the reader's own rule: a number
// (a field that starts with a digit or a minus) ends at a comma, a blank or
// the line end; a text runs to the next comma or the line end, without the
// blanks before it. An empty field keeps colonna_fine unknown.
void colloca(Diagnostica& d, const Righe& testo);
// The same for a note at another place of a text.
void colloca(Correlato& c, const Righe& testo);

// An entry short of values (reported by the reader at its keyword, "its Nth
// value was read from line L"): a note in front of the others that names its
// values from the authors' table and the one that was taken from the next
// line, so that the author sees which one is missing.
void nomina_valori(Diagnostica& d);

// A malformed number that is an entry's last field on a line one value
// short, a text where the table wants a number: the entry lacks a value
// and its text took the place before it. The message says so and names the
// values, the reader's own words kept as a note:
//   "stazione" on line 16 has 16 of its 17 values; `secondi` is missing, so
//   `nome` was read as a number
void nomina_mancante(Diagnostica& d, const Righe& righe);

}  // namespace compattatore::verifica
