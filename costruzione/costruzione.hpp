// The build of a route pack: the line read and checked once, with its plan;
// every service compiled against it in parallel, each written as compile
// writes it; and a record in the output folder, so that the next build
// compiles only what changed (costruzione/storico.hpp).
//
// What is written: the plan file once (when the line changed or the file is
// not as recorded), then each service's entry and track files as one set.
// A refused service writes nothing and leaves its previous files; the others
// are written all the same. While the services are built the signals that
// end a run are held back, so that a signal ends the build once every set
// being written is whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "caricamento/carica.hpp"
#include "caricamento/rapporto.hpp"
#include "costruzione/storico.hpp"

namespace compattatore::costruzione {

using caricamento::Rapporto;

// What a build compiles, as the pack reader found it.
struct Servizio {
    std::string numero;                 // the train number
    std::filesystem::path descrizione;  // the train description
};

struct Pacco {
    std::string percorso;           // the route name
    std::filesystem::path linea;    // the line description
    std::vector<Servizio> servizi;  // in the pack's order
    std::vector<std::filesystem::path> altri_ingressi;  // read but not compiled (the manifest, rolling stock)
};

struct ParametriCostruzione {
    std::filesystem::path uscita;
    unsigned lavori = 0;  // threads; 0: one per core
    bool forza = false;   // build everything, whatever the record says
    caricamento::Parametri compilazione;  // how each pair is compiled and reported
};

enum class StatoServizio {
    compilato,   // compiled and written
    invariato,   // as recorded: not compiled again
    rifiutato,   // refused (or its line was): nothing written
    guasto,      // compiled, but its files could not be written
};

struct EsitoServizio {
    std::string numero;
    StatoServizio stato = StatoServizio::rifiutato;
    Riepilogo riepilogo;
    Rapporto rapporto;          // its report (none when unchanged): the line's own findings are in the line's
    std::optional<Messaggio> guasto;
};

struct EsitoCostruzione {
    std::optional<Rapporto> linea;  // the line's check; none when nothing needed it
    bool linea_rifiutata = false;
    bool planimetria_scritta = false;
    std::vector<std::string> file_scritti;  // every file written, the record last
    std::vector<EsitoServizio> servizi;     // in the pack's order

    bool guasto() const;     // a service's files could not be written
    bool rifiutato() const;  // the line or a service was refused
};

// The name of the record in the output folder.
std::string nome_storico(const Pacco& p);

// Builds p as o says. Throws for a fault found before anything is written
// (an input that cannot be read, a name the folder cannot hold, an output
// that would replace an input, the line, a description or one of
// altri_ingressi, or another output, an output folder that cannot be made).
EsitoCostruzione costruisci(const Pacco& p, const ParametriCostruzione& o);

// Checks p as costruisci compiles it (the line once, then every service
// against it on up to lavori threads, 0: one per core) and writes nothing: a
// service without error is compilato, its files not written. Throws for an
// input that cannot be read.
EsitoCostruzione controlla(const Pacco& p, const caricamento::Parametri& o, unsigned lavori = 0);

}  // namespace compattatore::costruzione
