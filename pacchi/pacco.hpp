// A route pack: one folder holding one line description and the train
// descriptions of the same route named after it (ROUTE_linea.txt,
// ROUTE_NUMBER-.txt), with an optional manifest, pacco.toml:
//
//   route = "Valmora PR_Valmora PF"   # checked against the line's name
//   output = "build"                   # relative to the pack
//   rolling-stock = "loco-coaches"     # every service's, unless its own
//   dwell = 40                         # every service's dwell in s, unless its own
//   [stations."Valmora PF"]
//   dwell = 60                         # at this station, for every service
//   tracks = 1                         # its tracks for crossings (default 2)
//   [line]
//   double-track = [["Valmora PR", "Borgo"]]  # or "all"; default: single track
//   [blocking-times]
//   sight = 10                         # each figure of the blocking-time model
//   [occupancy]
//   buffer = 60                        # the supplements of the compression, in s
//   peak-limit = 75                    # a limit in per cent, judged only with
//   source = "where the 75 % comes from"  # the source it is cited from
//   [services."5286"]
//   rolling-stock = "stock.toml#etr"   # a preset, FILE or FILE#ID, as run takes
//   dwell = 35                         # this service's dwell
//   [services."5286".stations."Valmora PF"]
//   dwell = 90                         # this service's at this station
//
// A pack may hold both directions of one route: two line descriptions whose
// routes are each other's reverse (A_B_linea.txt and B_A_linea.txt, the
// route split at its one "_"), and train descriptions of either route. The
// forward direction is the manifest's route, which may name either; without
// one, the first line description in the byte order of the names. A train
// number names one service: the same number in both directions is refused.
//
// A dwell at a station is the most specific: the service's, then the pack's;
// then the service's own dwell, then the pack's.
//
// Any other file of the folder (the driver's documents, notes, the output
// folder) is not the pack's and is left alone; so are subfolders. Reading a
// pack reads the folder and the manifest, never the descriptions' content.
//
// A member (the line, a train description, the manifest) that is not a
// regular file (a link to nothing, a folder, a pipe) or that resolves
// outside the pack's folder is refused with its name: a pack is shared, and
// never reads nor quotes a file beyond itself. A rolling-stock file the
// manifest names may lie anywhere. The manifest's output folder lies inside
// the pack; an output elsewhere is given on the command line (-o). A train
// number whose entry or track file would take the plan file's name
// (ROUTE_linea-.txt: ROUTE_linea.dat) is refused; names are compared
// without case on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/messaggio.hpp"

namespace compattatore::pacchi {

inline constexpr std::string_view nome_manifesto = "pacco.toml";

struct Servizio {
    std::string numero;                    // the train number, from the file name
    std::filesystem::path descrizione;     // the train description
    std::optional<std::string> materiale;  // the rolling stock: a preset, or FILE[#ID] with FILE made absolute
    bool materiale_proprio = false;        // materiale is the service's own entry, not the pack's
    // The manifest's dwells in s: the service's (or else the pack's), and at
    // the stations named (UTF-8), the service's over the pack's.
    std::optional<double> sosta;
    std::map<std::string, double> soste_stazioni;
    bool ritorno = false;  // a service of the return direction (Pacco::ritorno)
};

// One direction of a pack: its route and its line description.
struct Direzione {
    std::string percorso;
    std::filesystem::path linea;
};

// A stretch of double track between two stations named by the manifest
// (UTF-8), with the place of the names ("FILE:LINE:COLUMN"): the stations
// are those the services stop at, known only once they run.
struct TrattaManifesto {
    std::string da, a;
    std::string luogo_da, luogo_a;
};

// The manifest's figures of the blocking-time model ([blocking-times]), in
// seconds and metres; a figure not given keeps the model's default.
struct TempiBloccoManifesto {
    std::optional<double> preparazione_linea_s, preparazione_deviatoi_s, avvistamento_s, preavviso_m,
        avvistamento_senza_segnali_m, riserva_partenza_s, rilascio_linea_s, rilascio_deviatoi_s,
        sovrapposizione_m, sosta_capolinea_s;
};

// The manifest's figures of the occupancy ([occupancy]): the supplements and
// the peak window in seconds, and the limits in per cent, given only with
// their source.
struct OccupazioneManifesto {
    std::optional<double> buffer_s, binario_unico_s, manutenzione_s, finestra_s;
    std::optional<double> limite_ora_percento, limite_giorno_percento;
    std::string fonte;  // UTF-8; not empty when a limit is given
};

struct Pacco {
    std::filesystem::path cartella;
    std::string percorso;                  // the route name
    std::filesystem::path linea;           // the line description
    std::optional<Direzione> ritorno;      // the return direction, when the pack holds both
    std::vector<Servizio> servizi;         // by number (prima_per_numero)
    std::optional<std::filesystem::path> manifesto;
    std::optional<std::filesystem::path> uscita;  // the manifest's output folder, under cartella
    std::vector<std::filesystem::path> materiali; // the rolling-stock files the manifest names, each once
    // The tracks of the stations named (UTF-8) for crossings and overtakings:
    // [stations."NAME"] tracks = N; a station not named has two.
    std::map<std::string, std::int32_t> binari_stazioni;
    // [line] double-track: the stretches of double track, or all of them.
    bool doppio_ovunque = false;
    std::vector<TrattaManifesto> doppio_binario;
    TempiBloccoManifesto tempi_blocco;
    OccupazioneManifesto occupazione;
};

// The route and line description of a service's direction.
Direzione direzione_di(const Pacco& p, const Servizio& s);

// Every file reading the pack reads: the lines (both directions), the train descriptions, the
// manifest and the rolling-stock files it names. No output may be one of them.
std::vector<std::filesystem::path> ingressi_di(const Pacco& p);

// A fault of the pack's folder or manifest: its message names the file, and
// for the manifest the line and column.
class ErrorePacco : public Errore {
public:
    using Errore::Errore;
};

// Reads the pack in cartella; throws ErrorePacco for any fault.
Pacco leggi_pacco(const std::filesystem::path& cartella);

// The entry files (ROUTE_NUMBER.sim) of a folder that holds no line
// description, such as a pack's output folder: the compiled services, in the
// byte order of their names. Empty when the folder holds a line description
// (it is a pack, for leggi_pacco) or no entry file. Throws ErrorePacco when
// the folder is missing or cannot be read.
std::vector<std::filesystem::path> voci_compilate(const std::filesystem::path& cartella);

// The service of the train number, or nullptr.
// Whether train a comes before train b: by the number each begins with
// (2451, 6401, 56231), then by the text; a number before a name.
bool prima_per_numero(std::string_view a, std::string_view b);

const Servizio* servizio_di(const Pacco& p, std::string_view numero);

}  // namespace compattatore::pacchi
