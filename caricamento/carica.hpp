// The compile-and-report step, shared by every command that compiles a pair
// of descriptions and by the pack build.
//
// The identity (route name and train number) as given or from the program's
// own naming of the files, checked so that the names stay inside the output
// folder; each file read whole within the readers' limit; the texts converted
// from UTF-8 when asked; the pair compiled and checked (verifica/coppia.hpp);
// the warnings filtered by the classes chosen; and the diagnostics ordered as
// the report shows them.
//
// Every input is checked before anything else is asked of it: a missing one
// is "no such file", a folder "it is a folder", a FIFO, device or socket "it
// is not a regular file".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "caricamento/rapporto.hpp"
#include "controlli/controlli.hpp"
#include "corsa/materiale.hpp"
#include "formato/nomi_file.hpp"
#include "model/messaggio.hpp"
#include "model/scenario.hpp"
#include "output/compila.hpp"
#include "readers/registro.hpp"
#include "servizio/servizio.hpp"

namespace compattatore::caricamento {

// The route name and train number, when given.
struct NomiDati {
    std::optional<std::string> percorso;
    std::optional<std::string> treno;
};

// An identity that cannot be told from the names, or cannot name a file.
class IdentitaNonValida : public Errore {
public:
    using Errore::Errore;
};

// The route name and train number of a pair of descriptions; throws
// IdentitaNonValida when they cannot be told or cannot name a file.
Identita identita_di(const NomiDati& dati, const std::filesystem::path& linea, const std::filesystem::path& treno);

// How a pair is compiled and reported.
struct Parametri {
    SceltaAvvisi avvisi;           // the warning classes wanted, and whether they refuse
    bool utf8 = false;             // the texts are UTF-8, converted to Windows-1252 first
    std::int32_t massimo_errori = 20;  // the refusals reported at most
    Lingua lingua = Lingua::en;    // the language of the report's words
    // The rolling stock of the run's checks for the train description at
    // the path given (empty: a text with no file), asked once the texts
    // converted (it may read a file, and fail); the built-in default when
    // empty.
    std::function<servizio::MaterialeScelto(const std::filesystem::path& treno)> materiale;
    double sosta = corsa::sosta_normale_s;  // the run's dwell at each stop, in s
    double margine = corsa::margine_normale_percento;  // the run's recovery margin, in per cent
};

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

// Loads and compiles the descriptions linea and treno, named as nomi says and
// reported as parametri says, with the plan when scrivi_linea is 1.
// prima_di_leggere, when given, runs once the identity is known and before
// anything is read (compile checks there that the folder can hold the names).
Compilazione carica_descrizioni(const std::string& linea, const std::string& treno, const NomiDati& nomi,
                                const Parametri& parametri, int scrivi_linea,
                                const std::function<void(const Identita&)>& prima_di_leggere = {});

// The same on texts already read (Windows-1252 unless the parameters say
// otherwise), named nome_linea and nome_treno in the report.
Compilazione compila_testi(const Identita& id, const std::string& nome_linea, const std::string& nome_treno,
                           std::string linea, std::string treno, const Parametri& parametri, int scrivi_linea);

}  // namespace compattatore::caricamento
