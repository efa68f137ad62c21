#include "disegno/vista_marcia.hpp"

#include "model/windows_1252.hpp"

namespace compattatore::disegno {

namespace {

void punti(std::ostream& o, const char* nome, const std::vector<corsa::PuntoOrario>& p) {
    o << ",\"" << nome << "\":[";
    for (std::size_t i = 0; i < p.size(); ++i) {
        o << (i ? ",[" : "[") << cifre(p[i].posizione_m, 1) << "," << cifre(p[i].velocita_kmh, 2) << ","
          << cifre(p[i].ora_s, 2) << "]";
    }
    o << "]";
}

void righe(std::ostream& o, const std::vector<RigaOrario>& r) {
    o << ",\"legs\":[";
    for (std::size_t i = 0; i < r.size(); ++i) {
        const RigaOrario& g = r[i];
        o << (i ? ",[" : "[") << json_utf8(g.da) << "," << json_utf8(g.a) << ",\"" << cifre(g.distanza, 0) << "\",\""
          << cifre(g.orario, 0) << "\",\"" << cifre(g.minimo, 1) << "\",\"" << cifre(g.margine(), 1) << "\",\""
          << cifre(g.margine_percento(), 1) << "\"," << json_utf8(std::string(g.esito().en)) << ","
          << json_utf8(g.grado(Lingua::en)) << "]";
    }
    o << "]";
}

}  // namespace

void dati_marcia(std::ostream& o, const MarciaDisegnata& m) {
    o << ",\"run\":{\"note\":" << json_utf8(m.nota());
    if (!m.fatta()) {
        o << "}";
        return;
    }
    o << ",\"stock\":" << json_utf8(m.materiale) << ",\"name\":" << json_utf8(m.nome_materiale)
      << ",\"stations\":" << json_utf8(m.soste) << ",\"times\":" << json_utf8(m.tempi)
      << ",\"margin\":" << cifre(m.margine, 1);
    punti(o, "fastest", m.veloce);
    punti(o, "with_margin", m.con_margine);
    o << ",\"braking\":[";
    for (std::size_t i = 0; i < m.frenature.size(); ++i) {
        const corsa::CurvaFrenatura& c = m.frenature[i];
        o << (i ? ",[" : "[") << cifre(c.da_m, 1) << "," << cifre(c.da_kmh, 2) << "," << cifre(c.a_m, 1) << ","
          << cifre(c.a_kmh, 2) << "]";
    }
    o << "],\"timetable\":[";
    for (std::size_t i = 0; i < m.orario.size(); ++i) {
        const MarciaDisegnata::Previsto& p = m.orario[i];
        o << (i ? ",[" : "[") << cifre(p.posizione_m, 1) << "," << cifre(p.ora_s, 0) << "," << json_utf8(p.nome) << "]";
    }
    o << "]";
    righe(o, m.righe);
    o << "}";
}

}  // namespace compattatore::disegno
