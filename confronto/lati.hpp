// The two sides of a diff, each read into its entries: a pack folder (read
// by the pack reader, pacchi/pacco.hpp; or, with no line description, the
// compiled files of its services), a pair of descriptions (a train
// description and the line description beside it; a line description
// alone), or the compiled files of one service (its entry or track file,
// the other beside it, the plan file too when it is there), decompiled in
// memory first.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "confronto/voci_lette.hpp"

namespace compattatore::confronto {

struct Servizio {
    std::string numero;
    std::string file;  // its train description (or entry file), as found
    std::vector<VoceLetta> voci;
};

struct Lato {
    std::string nome_percorso;
    std::string file_linea;  // the line description (or the plan file, or the first entry file), as found
    bool compilato = false;  // read from compiled files: the entries have no line
    std::vector<VoceLetta> linea;
    std::vector<Servizio> servizi;  // in the order of their numbers
};

// Reads one side: one Lato per direction (a pack or a compiled folder may
// hold both directions of a line, each route with its own line and
// services; any other side is one direction). Throws FileIllegibile (exit
// status 2) when it cannot be read or compared.
std::vector<Lato> carica_lati(const std::filesystem::path& p);

}  // namespace compattatore::confronto
