#include "cli/occupazione_pacco.hpp"

#include <cmath>
#include <string>

#include "circolazione/testo.hpp"
#include "cli/messaggi.hpp"
#include "cli/testo.hpp"

namespace compattatore::cli {

namespace {

namespace cz = compattatore::circolazione;
using Json = nlohmann::ordered_json;

// Seconds to the tenth, per cent to the hundredth: the figures as shown.
double decimi(double x) { return std::round(x * 10) / 10; }
double centesimi(double x) { return std::round(x * 100) / 100; }

std::string stazione(const esercizio::Esercizio& e, std::int32_t i) {
    const auto k = static_cast<std::size_t>(i);
    return k < e.linea.stazioni.size() ? utf8_da_nome(e.linea.stazioni[k].nome) : std::string();
}

std::string servizio(const esercizio::Esercizio& e, std::int32_t i) {
    const auto k = static_cast<std::size_t>(i);
    return k < e.servizi.size() ? utf8_da_nome(e.servizi[k]) : std::string();
}

const Modello& gruppo(cz::Compressione::Gruppo g) {
    switch (g) {
        case cz::Compressione::Gruppo::tutti: return messaggi::build_occupazione_unico;
        case cz::Compressione::Gruppo::andata: return messaggi::build_occupazione_andata;
        case cz::Compressione::Gruppo::ritorno: break;
    }
    return messaggi::build_occupazione_ritorno;
}

Messaggio giudizio(const cz::Compressione& c, const Modello& finestra, const std::string& fonte) {
    if (!c.giudicato) return Messaggio::letterale("");
    return Messaggio(messaggi::build_occupazione_limite, Messaggio(finestra), cz::metri_testo(c.limite_percento),
                     fonte, Messaggio(c.entro ? messaggi::build_occupazione_entro : messaggi::build_occupazione_oltre),
                     c.tracce_libere);
}

const char* genere(cz::GenereRisorsa g) {
    switch (g) {
        case cz::GenereRisorsa::stazione: return "station";
        case cz::GenereRisorsa::linea: return "single-track line";
        case cz::GenereRisorsa::blocco: break;
    }
    return "block";
}

Json finestra_json(const esercizio::Esercizio& e, const cz::Compressione& c, const std::string& fonte) {
    Json ordine = Json::array();
    for (const cz::PassoCompressione& p : c.ordine) {
        Json critica = nullptr;
        if (p.critica) {
            critica = {{"resource", genere(p.risorsa.genere)},
                       {"from_m", decimi(p.risorsa.da_m)},
                       {"to_m", decimi(p.risorsa.a_m)}};
        }
        ordine.push_back({{"service", servizio(e, p.servizio)},
                          {"entry", cz::ora_testo(p.entrata_s)},
                          {"headway_s", decimi(p.h_s)},
                          {"critical", critica}});
    }
    Json limite = nullptr;
    if (c.giudicato) {
        limite = {{"percent", c.limite_percento},
                  {"source", fonte},
                  {"within", c.entro},
                  {"spare_paths", c.tracce_libere}};
    }
    return {{"start", cz::ora_testo(c.finestra_da_s)},
            {"U_s", decimi(c.finestra_s)},
            {"services", c.ordine.size()},
            {"order", ordine},
            {"A_s", decimi(c.occupazione_s)},
            {"B_s", decimi(c.buffer_s)},
            {"C_s", decimi(c.binario_unico_s)},
            {"D_s", decimi(c.manutenzione_s)},
            {"K_percent", centesimi(c.consumo_percento)},
            {"limit", limite}};
}

}  // namespace

void stampa_occupazione(const EsercizioPacco& x, const pacchi::Pacco& p, Lingua l, std::ostream& out) {
    const esercizio::Esercizio& e = x.esito;
    const cz::Capacita& c = e.capacita;
    for (std::size_t i = 0; i < c.giorno.size() && i < c.ora_di_punta.size(); ++i) {
        const cz::Compressione &g = c.giorno[i], &h = c.ora_di_punta[i];
        const auto finestra = [](const cz::Compressione& c) {
            return Messaggio(messaggi::build_occupazione_finestra, c.ordine.size(), cz::secondi_testo(c.occupazione_s),
                             cz::secondi_testo(c.consumo_percento));
        };
        out << Messaggio(messaggi::build_occupazione, stazione(e, g.tratta), stazione(e, g.tratta + 1),
                         Messaggio(gruppo(g.gruppo)), finestra(g), cz::metri_testo(h.finestra_s),
                         cz::ora_testo(h.finestra_da_s), finestra(h), cz::metri_testo(h.buffer_s),
                         cz::metri_testo(h.binario_unico_s), cz::metri_testo(h.manutenzione_s))
                   .in(l)
            << giudizio(h, messaggi::build_occupazione_punta, p.occupazione.fonte).in(l)
            << giudizio(g, messaggi::build_occupazione_giorno, p.occupazione.fonte).in(l)
            << '\n';
    }
}

Json json_occupazione(const EsercizioPacco& x, const pacchi::Pacco& p) {
    const esercizio::Esercizio& e = x.esito;
    const cz::Capacita& c = e.capacita;
    Json out = Json::array();
    for (std::size_t i = 0; i < c.giorno.size() && i < c.ora_di_punta.size(); ++i) {
        const cz::Compressione& g = c.giorno[i];
        const auto k = static_cast<std::size_t>(g.tratta);
        const bool nota = k + 1 < e.linea.stazioni.size();
        out.push_back({{"from", stazione(e, g.tratta)},
                       {"to", stazione(e, g.tratta + 1)},
                       {"from_m", nota ? decimi(e.linea.stazioni[k].fine_m) : 0.0},
                       {"to_m", nota ? decimi(e.linea.stazioni[k + 1].inizio_m) : 0.0},
                       {"track", g.gruppo == cz::Compressione::Gruppo::tutti ? "single" : "double"},
                       {"direction", g.gruppo == cz::Compressione::Gruppo::tutti    ? Json(nullptr)
                                     : g.gruppo == cz::Compressione::Gruppo::andata ? Json("forward")
                                                                                     : Json("return")},
                       {"day", finestra_json(e, g, p.occupazione.fonte)},
                       {"peak_hour", finestra_json(e, c.ora_di_punta[i], p.occupazione.fonte)}});
    }
    return out;
}

}  // namespace compattatore::cli
