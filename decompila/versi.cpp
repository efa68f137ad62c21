#include "decompila/versi.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "decompila/curve.hpp"
#include "decompila/messaggi.hpp"
#include "decompila/specchio.hpp"
#include "model/scenario.hpp"
#include "output/compila.hpp"
#include "readers/registro.hpp"

namespace compattatore::decompila {

namespace {

// The train each line is compiled with: none of its entries reaches a cell.
constexpr std::string_view treno_vuoto = "[generale]\r\n";

struct Linea {
    Scenario scenario;
    Registro registro;
    bool buona = false;
};

// The line compiled with its plan, its reading recorded; buona when nothing
// refused it.
void compila_linea(Linea& l, std::string_view testo) {
    l.scenario.nome_percorso = "Prova";
    l.scenario.numero_treno = "1";
    const EsitoCompilazione e = compila(l.scenario, 1, Descrizioni{testo, treno_vuoto}, &l.registro);
    l.buona = e.arresto == Stato::nessuno && !e.percorso_assente && l.scenario.percorso_dimensionato();
    for (const Diagnostica& d : l.scenario.diagnostiche) l.buona = l.buona && d.avviso();
}

// An entry of the line read: its keyword field and its first value.
struct VoceLetta {
    const CampoLetto* chiave = nullptr;
    std::int32_t metro = 0;
};

// The line's entries of kind g, in the order read, each with its first value.
std::vector<VoceLetta> voci_di(const Registro& r, Genere g) {
    std::vector<VoceLetta> out;
    const std::vector<CampoLetto>& c = r.campi;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].sorgente != Sorgente::linea || c[i].ruolo != Ruolo::chiave || c[i].genere != g) continue;
        const bool valore = i + 1 < c.size() && c[i + 1].ruolo == Ruolo::valore && c[i + 1].numero;
        out.push_back({&c[i], valore ? c[i + 1].valore : 0});
    }
    return out;
}

// The difference placed at the last entry of kind g at or before the metre
// (the first entry when none is).
DifferenzaVersi alla_voce(const Registro& r, Genere g, std::int32_t metro, Messaggio m) {
    DifferenzaVersi d{metro, 0, 0, 0, std::move(m)};
    // With no entry of the kind, the line's length names the line.
    std::vector<VoceLetta> voci = voci_di(r, g);
    if (voci.empty()) voci = voci_di(r, Genere::lunghezza);
    const VoceLetta* scelta = voci.empty() ? nullptr : &voci.front();
    for (const VoceLetta& v : voci) {
        if (v.metro <= metro) scelta = &v;
    }
    if (scelta != nullptr) {
        d.riga = scelta->chiave->riga;
        d.colonna = scelta->chiave->colonna;
        d.colonna_fine = scelta->chiave->colonna_fine();
    }
    return d;
}

std::optional<DifferenzaVersi> pendenze(const Linea& a, const Linea& r, std::int32_t lunghezza) {
    const std::int64_t k = cella_specchio(lunghezza);
    const std::vector<Cella>& celle = r.scenario.percorso;
    const std::int64_t fine = std::min<std::int64_t>(k, static_cast<std::int64_t>(celle.size()) - 1);
    for (std::int64_t c = 0; c <= fine; ++c) {
        const std::int32_t atteso = pendenza_specchiata(a.scenario.percorso, k, c);
        const std::int32_t qui = celle[static_cast<std::size_t>(c)].pendenza;
        if (qui == atteso) continue;
        const auto metro = static_cast<std::int32_t>(50 * c);
        const auto metro_andata = static_cast<std::int32_t>(50 * (k - c));
        // The per mille as written: the compiled value less 100.
        return alla_voce(r.registro, Genere::pendenza, metro,
                         Messaggio(messaggi::versi_pendenza, qui - 100, metro_andata, 100 - atteso, atteso - 100));
    }
    return std::nullopt;
}

Messaggio descrivi(const std::vector<Curva>& c, std::size_t i) {
    if (i >= c.size()) return Messaggio(messaggi::versi_curva_nessuna);
    return Messaggio(messaggi::versi_curva_voce, c[i].chiave(), c[i].inizio, c[i].lunghezza);
}

std::optional<DifferenzaVersi> curve(const Linea& a, const Linea& r, std::int32_t lunghezza) {
    const std::vector<Curva> attese = curve_specchiate(trova_curve(a.scenario.planimetria).curve, lunghezza);
    // Mirrored twice: the return line's curves with the same turns left out
    // (at metre 0, at the end and past it) as the forward line's.
    const std::vector<Curva> qui =
        curve_specchiate(curve_specchiate(trova_curve(r.scenario.planimetria).curve, lunghezza), lunghezza);
    const auto [x, y] = std::mismatch(attese.begin(), attese.end(), qui.begin(), qui.end());
    if (x == attese.end() && y == qui.end()) return std::nullopt;
    const auto i = static_cast<std::size_t>(x - attese.begin());
    // The metre of the first curve that differs, on the return line.
    const std::int32_t metro = std::min(x != attese.end() ? x->inizio : lunghezza, y != qui.end() ? y->inizio : lunghezza);
    return alla_voce(r.registro, Genere::curva, metro,
                     Messaggio(messaggi::versi_curva, descrivi(qui, i), lunghezza - metro, descrivi(attese, i)));
}

}  // namespace

std::optional<DifferenzaVersi> confronta_versi(std::string_view andata, std::string_view ritorno) {
    Linea a, r;
    compila_linea(a, andata);
    compila_linea(r, ritorno);
    if (!a.buona || !r.buona) return std::nullopt;
    const std::int32_t la = a.scenario.voci[indice_voce::parametri_treno].fine;
    const std::int32_t lr = r.scenario.voci[indice_voce::parametri_treno].fine;
    if (la != lr) return alla_voce(r.registro, Genere::lunghezza, 0, Messaggio(messaggi::versi_lunghezza, lr, la));
    if (auto d = pendenze(a, r, la)) return d;
    return curve(a, r, la);
}

}  // namespace compattatore::decompila
