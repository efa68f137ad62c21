#include "platform/terminale.hpp"

#include <io.h>
#include <stdio.h>

namespace compattatore {

bool errore_su_terminale() { return _isatty(_fileno(stderr)) != 0; }
bool uscita_su_terminale() { return _isatty(_fileno(stdout)) != 0; }

}  // namespace compattatore
