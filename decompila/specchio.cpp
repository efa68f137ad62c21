#include "decompila/specchio.hpp"

#include <algorithm>

#include "decompila/analisi.hpp"

namespace compattatore::decompila {

std::int64_t cella_specchio(std::int32_t lunghezza) {
    return dettaglio::quoziente(std::int64_t{lunghezza} - 25, 50);
}

std::int32_t pendenza_specchiata(const std::vector<Cella>& percorso, std::int64_t k, std::int64_t c) {
    const std::int64_t ultima = static_cast<std::int64_t>(percorso.size()) - 1;
    return 200 - std::int32_t{percorso[static_cast<std::size_t>(std::clamp<std::int64_t>(k - c, 0, ultima))].pendenza};
}

// A curve entry (a, l) turns the direction at the points a to a + l - 1; the
// point v is the point length - v the other way, and a turn there is a turn
// to the other side.
std::vector<Curva> curve_specchiate(const std::vector<Curva>& curve, std::int32_t lunghezza,
                                    std::vector<Curva>* tagliate) {
    const std::int64_t l = lunghezza;
    std::vector<Curva> r;
    for (const Curva& c : curve) {
        const std::int64_t da = std::max<std::int64_t>(c.inizio, 1);
        const std::int64_t a = std::min<std::int64_t>(std::int64_t{c.inizio} + c.lunghezza - 1, l - 1);
        if (tagliate && (da != c.inizio || a != std::int64_t{c.inizio} + c.lunghezza - 1)) tagliate->push_back(c);
        if (da > a) continue;
        Curva m;
        m.inizio = static_cast<std::int32_t>(l - a);
        m.lunghezza = static_cast<std::int32_t>(a - da + 1);
        m.classe = c.classe;
        m.sinistra = !c.sinistra;
        r.push_back(m);
    }
    std::reverse(r.begin(), r.end());
    return r;
}

}  // namespace compattatore::decompila
