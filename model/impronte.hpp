// Who placed what on the track: each cell's content and approach mark with
// the entry that wrote it, and every time an entry writes over what another
// entry had placed. The readers keep it only while a record of the reading
// listens (Scenario::impronte); it changes no table and no byte, and the
// checks on meaning warn from it of the placements that replace another
// entry's in silence (a station's stop over a signal, a signal's approach
// mark over a station's).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/diagnostica.hpp"
#include "model/luogo.hpp"

namespace compattatore {

// An entry that wrote on the track: its text and the place of its position
// field.
struct Autore {
    Sorgente sorgente = Sorgente::linea;
    Luogo luogo;
    bool operator==(const Autore&) const = default;
};

// One entry's content or mark written over another entry's.
struct Sovrascrittura {
    Autore chi;     // the entry that writes
    Autore sopra;   // the entry whose content or mark is replaced
    std::int64_t cella = 0;
    bool preavviso = false;  // the approach mark; else the cell's content (`tipo`)
    std::int32_t prima = 0;  // the mark or type replaced
    std::int32_t dopo = 0;   // the mark or type written
};

class Impronte {
public:
    // The cell's content was set to `dopo` by `chi`; it held `prima`.
    void contenuto(std::int64_t cella, Autore chi, std::int32_t prima, std::int32_t dopo) {
        scrive(tipi_, cella, chi, prima, dopo, false);
    }
    // The cell's approach mark was set to `dopo` by `chi`; it held `prima`.
    void preavviso(std::int64_t cella, Autore chi, std::int32_t prima, std::int32_t dopo) {
        scrive(preavvisi_, cella, chi, prima, dopo, true);
    }
    const std::vector<Sovrascrittura>& sovrascritture() const { return sovrascritture_; }

private:
    using Autori = std::unordered_map<std::int64_t, Autore>;
    // A write over another entry's differing content is kept; the same
    // value written again loses nothing.
    void scrive(Autori& autori, std::int64_t cella, Autore chi, std::int32_t prima, std::int32_t dopo, bool mark) {
        auto [it, nuovo] = autori.try_emplace(cella, chi);
        if (nuovo) return;
        if (it->second != chi && prima != dopo && prima != 0) {
            sovrascritture_.push_back(Sovrascrittura{chi, it->second, cella, mark, prima, dopo});
        }
        it->second = chi;
    }

    Autori tipi_;
    Autori preavvisi_;
    std::vector<Sovrascrittura> sovrascritture_;
};

}  // namespace compattatore
