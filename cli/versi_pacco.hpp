// The two directions of a pack checked as one track (decompila/versi.hpp):
// the first difference as a report's line at the return line's entry, for
// build, and for check and the language server as they need it.
#pragma once

#include <optional>

#include "model/messaggio.hpp"
#include "pacchi/pacco.hpp"

namespace compattatore::cli {

// The first difference between p's return line and its forward line, as
// FILE:LINE:COLUMN: error: at METRE m: WHAT; none for a pack of one
// direction, for two that agree, or when either line is refused (its own
// report says why). Throws for a line that cannot be read.
std::optional<Messaggio> versi_diversi(const pacchi::Pacco& p, bool utf8);

}  // namespace compattatore::cli
