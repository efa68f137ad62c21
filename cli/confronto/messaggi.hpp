// The messages of diff (cli/confronto/messaggi.def).
#pragma once

#include "model/messaggio.hpp"

namespace compattatore::messaggi {
#define MESSAGGIO COMPATTATORE_MESSAGGIO
#include "cli/confronto/messaggi.def"
#undef MESSAGGIO
}  // namespace compattatore::messaggi
