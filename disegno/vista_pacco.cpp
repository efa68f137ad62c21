#include "disegno/vista_pacco.hpp"

#include <algorithm>
#include <sstream>

#include "model/windows_1252.hpp"

namespace compattatore::disegno {

namespace {

// A position on the forward line's axis.
double sull_asse(const ServizioDisegnato& s, double x) { return s.ritorno ? s.lunghezza_m - x : x; }

void servizio(std::ostream& o, const ServizioDisegnato& s) {
    const MarciaDisegnata& m = s.marcia;
    o << "{\"n\":" << json_utf8(s.numero) << ",\"note\":" << json_utf8(m.nota()) << ",\"stock\":"
      << json_utf8(m.nome_materiale) << ",\"dir\":" << (s.ritorno ? "-1" : "1") << ",\"run\":[";
    if (m.fatta()) {
        for (std::size_t i = 0; i < m.veloce.size(); ++i) {
            o << (i ? ",[" : "[") << cifre(sull_asse(s, m.veloce[i].posizione_m), 1) << "," << cifre(m.veloce[i].ora_s, 2)
              << "]";
        }
    }
    o << "],\"stops\":[";
    for (std::size_t i = 0; i < m.orario.size(); ++i) {
        const MarciaDisegnata::Previsto& p = m.orario[i];
        o << (i ? ",[" : "[") << cifre(sull_asse(s, p.posizione_m), 1) << "," << cifre(p.ora_s, 0) << ","
          << json_utf8(p.nome) << "]";
    }
    // The journey, first departure to last arrival with its waits for the
    // timetable; the running time as run prints it, with the dwells and
    // without those waits; the time in motion alone.
    o << "],\"fastest\":";
    if (m.fatta()) {
        o << cifre(m.veloce.back().ora_s - m.veloce.front().ora_s, 0) << ",\"running\":" << cifre(m.minimo_s, 1)
          << ",\"moving\":" << cifre(m.marcia_s, 1);
    } else {
        o << "null,\"running\":null,\"moving\":null";
    }
    o << ",\"blocks\":[";
    for (std::size_t i = 0; i < s.blocchi.size(); ++i) {
        const BloccoDisegnato& b = s.blocchi[i];
        o << (i ? ",[" : "[") << cifre(b.da_m, 1) << "," << cifre(b.a_m, 1) << "," << cifre(b.inizio_s, 1) << ","
          << cifre(b.fine_s, 1) << "]";
    }
    o << "]}";
}

}  // namespace

std::string dati_pacco(const std::vector<ServizioDisegnato>& s, const std::vector<ConflittoDisegnato>& c,
                       bool linea_ritorno) {
    std::ostringstream o;
    o << ",\"pack\":{\"line_dir\":" << (linea_ritorno ? "-1" : "1") << ",\"services\":[";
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
