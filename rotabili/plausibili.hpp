// The figures of a rolling-stock file that the run can compute with but no
// rolling stock in service has: each key's plausible range, with its source,
// and the unit a value outside it looks like written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/messaggio.hpp"

namespace compattatore::rotabili {

// The warning for the value x of the key `chiave` in the table `tabella`
// (the last name of its JSON pointer: "traction_unit", "car", "cars", or ""
// at the entry's top), at `dove` ("FILE:LINE:COLUMN"); none when x lies in
// its range or the key has none.
std::optional<Messaggio> fuori_misura(std::string_view tabella, std::string_view chiave, double x,
                                      const std::string& dove);

// The warning for a tractive effort whose highest value, sforzo_n in newtons
// as read (the key in kN when `in_kn`), asks for more or less of the weight
// on the driving axles (massa_motrice_kg) than adhesion gives.
std::optional<Messaggio> sforzo_fuori_misura(std::string_view chiave, double sforzo_n, double massa_motrice_kg,
                                             bool in_kn, const std::string& dove);

}  // namespace compattatore::rotabili
