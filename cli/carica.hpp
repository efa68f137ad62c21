// The one way every command loads its inputs.
//
// A pair of descriptions: the identity (route name and train number) from
// --route/--train or from the program's own naming of the files, checked so
// that the names stay inside the output folder; each file read whole, within
// the tool's limit; the pair compiled with the core; and the report of what
// the compile found. A compiled file: read within the limit of its kind
// (cli/file_scenario.hpp).
//
// Every input is checked before anything else is asked of it: a missing one
// is "no such file", a folder "it is a folder", a FIFO, device or socket "it
// is not a regular file".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argomenti.hpp"
#include "cli/opzioni.hpp"
#include "cli/ingressi.hpp"
#include "cli/messaggi.hpp"
#include "formato/nomi_file.hpp"
#include "cli/rapporto.hpp"
#include "controlli/controlli.hpp"
#include "model/scenario.hpp"
#include "output/compila.hpp"
#include "readers/registro.hpp"

namespace compattatore::cli {


// The route name and train number of a pair of descriptions; throws
// ErroreUso (for comando) when they cannot be told or cannot name a file.
Identita identita_di(std::string_view comando, const OpzioniIdentita& o, const std::filesystem::path& linea,
                     const std::filesystem::path& treno);

struct Compilazione {
    Scenario scenario;
    EsitoCompilazione esito;
    Rapporto rapporto;
    // Every field the reading took, when a check wanted them (empty
    // otherwise). Its texts are rapporto.testo_linea and testo_treno: the
    // views into them are cleared on return, the offsets stay valid.
    Registro registro;

    // The tables are complete: the files can be written or drawn.
    bool tabelle_complete() const { return esito.arresto == Stato::nessuno && !esito.percorso_assente; }
    // The exit status the compile itself gives.
    bool pulita() const { return !rapporto.rifiutato && tabelle_complete(); }
};

// Loads and compiles the descriptions linea and treno, named as identita
// says and reported as rapporto says, with the plan when scrivi_linea is 1.
// prima_di_leggere, when given, runs once the identity is known and before
// anything is read (compile checks there that the folder can hold the names).
Compilazione carica_descrizioni(std::string_view comando, const std::string& linea, const std::string& treno,
                                const OpzioniIdentita& identita, const OpzioniRapporto& rapporto, int scrivi_linea,
                                const std::function<void(const Identita&)>& prima_di_leggere = {});

// The same on texts already read (Windows-1252 unless the options say
// otherwise), named nome_linea and nome_treno in the report.
Compilazione compila_testi(const Identita& id, const std::string& nome_linea, const std::string& nome_treno,
                           std::string linea, std::string treno, const OpzioniRapporto& opzioni, int scrivi_linea);

}  // namespace compattatore::cli
