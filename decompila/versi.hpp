// Whether two line descriptions describe one track in opposite directions,
// as a pack of both directions needs: the same length; cell by cell the
// return line's gradient the negated gradient of the mirrored cell; its
// curves the forward line's mirrored with their sides swapped (the mirror
// rule of specchio.hpp, the one `reverse` writes by). The compiled cells and
// plans are compared, not the metres written. Shared by build, check and the
// language server.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/messaggio.hpp"

namespace compattatore::decompila {

// The first difference, at the return line's entry that makes it.
struct DifferenzaVersi {
    std::int32_t metro = 0;   // on the return line
    std::int32_t riga = 0;    // the entry's keyword field; 0 when no entry is to blame
    std::int32_t colonna = 0;
    std::int32_t colonna_fine = 0;
    Messaggio messaggio;      // what differs, with the forward line's metre
};

// The first difference between the return line `ritorno` and the mirror of
// the forward line `andata` (texts in Windows-1252, as read), in the order
// length, gradients, curves; none when they agree, or when either line is
// refused (its own check says why).
std::optional<DifferenzaVersi> confronta_versi(std::string_view andata, std::string_view ritorno);

}  // namespace compattatore::decompila
