#include "disegno/vista_pacco.hpp"

#include <algorithm>
#include <sstream>

#include "model/windows_1252.hpp"

namespace compattatore::disegno {

namespace {

void servizio(std::ostream& o, const ServizioDisegnato& s) {
    const MarciaDisegnata& m = s.marcia;
    o << "{\"n\":" << json_utf8(s.numero) << ",\"note\":" << json_utf8(m.nota()) << ",\"stock\":"
      << json_utf8(m.nome_materiale) << ",\"run\":[";
    if (m.fatta()) {
        for (std::size_t i = 0; i < m.veloce.size(); ++i) {
            o << (i ? ",[" : "[") << cifre(m.veloce[i].posizione_m, 1) << "," << cifre(m.veloce[i].ora_s, 2) << "]";
        }
    }
    o << "],\"stops\":[";
    for (std::size_t i = 0; i < m.orario.size(); ++i) {
        const MarciaDisegnata::Previsto& p = m.orario[i];
        o << (i ? ",[" : "[") << cifre(p.posizione_m, 1) << "," << cifre(p.ora_s, 0) << "," << json_utf8(p.nome) << "]";
    }
    o << "],\"fastest\":";
    if (m.fatta()) o << cifre(m.veloce.back().ora_s - m.veloce.front().ora_s, 0);
    else o << "null";
    o << "}";
}

}  // namespace

std::string dati_pacco(const std::vector<ServizioDisegnato>& s, const std::vector<ConflittoDisegnato>& c) {
    std::ostringstream o;
    o << ",\"pack\":{\"services\":[";
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i) o << ",";
        servizio(o, s[i]);
    }
    // Each conflict as [earlier, later, metre, time, words]: the first ones
    // listed, the others counted.
    const std::size_t elencati = std::min(c.size(), massimo_conflitti_elencati);
    o << "],\"conflicts_left_out\":" << c.size() - elencati << ",\"conflicts\":[";
    for (std::size_t i = 0; i < elencati; ++i) {
        const ConflittoDisegnato& x = c[i];
        o << (i ? ",[" : "[") << x.primo << "," << x.secondo << "," << cifre(x.metro, 1) << "," << cifre(x.ora_s, 1)
          << "," << json_utf8(x.testo) << "]";
    }
    o << "]}";
    return o.str();
}

}  // namespace compattatore::disegno
