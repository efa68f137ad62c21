// What changed between two sides of a diff, in the author's terms. Entries
// are matched by kind and identity, never by their place in the text: a
// general value by its kind, a station by its name, every other entry by
// its position (the k-th of a kind at one position with the k-th). Each
// side's entries are sorted once by those keys and the two lists merged, so
// the work grows as n log n with the entries, never as their pairs. A
// station no longer found by its name, where one of another name now stands
// at the same position, was renamed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "confronto/lati.hpp"
#include "model/messaggio.hpp"

namespace compattatore::confronto {

enum class Cambio : std::uint8_t {
    aggiunta,    // an entry only in the new side
    tolta,       // an entry only in the old side
    cambiata,    // an entry in both, with other values
    rinominata,  // a station under another name at the same position
    servizio_aggiunto,
    servizio_tolto,
    servizio_rinumerato,  // the one service of each side, under another number
    percorso,             // the route's name
    percorso_aggiunto,    // a direction (its route, line and services) only in the new side
    percorso_tolto,       // a direction only in the old side
};

struct Differenza {
    Cambio cambio = Cambio::cambiata;
    std::string servizio;  // its train number; empty for the line
    Genere genere = Genere::nessuno;
    const VoceLetta* prima = nullptr;  // in the old side
    const VoceLetta* dopo = nullptr;   // in the new side
    std::string dove_prima, dove_dopo;  // "FILE:LINE" (FILE alone for compiled files)
    Messaggio testo;                    // the sentence, with its service or "line:" in front
};

// The differences, line first and then service by service, each part in
// the order of the positions. The entries pointed at are those of a and b.
std::vector<Differenza> confronta(const Lato& a, const Lato& b);

// Two sides of one or two directions each (carica_lati). One against one
// as above; otherwise each direction against the one of the same route,
// its line's changes under its route's name, and a direction on one side
// only reported added or removed with its services. Direction by direction,
// those of a first.
std::vector<Differenza> confronta(const std::vector<Lato>& a, const std::vector<Lato>& b);

// The names of a change and of the "change" key of the JSON document.
const char* nome_cambio(Cambio c);

}  // namespace compattatore::confronto
