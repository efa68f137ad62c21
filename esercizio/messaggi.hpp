// The operations layer's messages, one constant each (esercizio/messaggi.def).
#pragma once

#include "model/messaggio.hpp"

namespace compattatore::messaggi {
#define MESSAGGIO COMPATTATORE_MESSAGGIO
#include "esercizio/messaggi.def"
#undef MESSAGGIO
}  // namespace compattatore::messaggi
