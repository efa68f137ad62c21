// Whether the process's standard error is a terminal: the tool colours its
// report only there (unless told otherwise); and whether its standard output
// is one: a command that succeeds says so in a line only there.
#pragma once

namespace compattatore {

bool errore_su_terminale();
bool uscita_su_terminale();

}  // namespace compattatore
