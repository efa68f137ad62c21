#include "rotabili/rotabili.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <vector>

#include "corsa/treno.hpp"
#include "model/suggerimento.hpp"
#include "platform/ingresso.hpp"
#include "rotabili/documento.hpp"
#include "rotabili/messaggi.hpp"
#include "rotabili/plausibili.hpp"
#include "formato/percorso_utf8.hpp"

namespace compattatore::rotabili {

namespace {

using nlohmann::json;

// The largest rolling-stock or path file read.
constexpr std::uintmax_t massimo_file = std::uintmax_t{8} * 1024 * 1024;

// The smallest size of a number other than 0 that the run computes with: the
// quotients of anything smaller (a maximum speed of 1e-60 km/h, say) run past
// every time the run can state.
constexpr double minimo_calcolabile = 1e-9;

// Refuses a number the run cannot compute with: not finite, or so close to 0
// (other than 0 itself) that what is divided by it has no finite text.
void calcolabile(const std::string& dove, std::string_view k, double x) {
    if (!std::isfinite(x)) throw Errore(Messaggio(messaggi::rotabile_non_finito, dove, k));
    if (x != 0 && std::fabs(x) < minimo_calcolabile)
        throw Errore(Messaggio(messaggi::rotabile_troppo_piccolo, dove, k, "1e-9"));
}

// One table of a document and where it stands, for reading its keys.
struct Tabella {
    const Documento& d;
    const json& j;
    std::string p;  // its JSON pointer
    std::vector<Messaggio>* avvisi = nullptr;  // where a figure out of its range is warned
    std::string nome;  // the key it stands at in its parent; empty for an entry

    std::string luogo(std::string_view k) const { return d.luogo(p + "/" + std::string(k)); }
    const json* trova(std::string_view k) const {
        const auto it = j.find(std::string(k));
        return it == j.end() ? nullptr : &*it;
    }
    // Refuses a key outside `ammesse`, so that a misspelt one is not ignored.
    void solo(std::initializer_list<std::string_view> ammesse) const {
        for (const auto& [k, v] : j.items()) {
            bool ok = false;
            for (const auto a : ammesse) ok = ok || a == k;
            if (!ok) {
                const std::vector<std::string_view> nomi(ammesse);
                throw Errore(Messaggio(messaggi::rotabile_chiave_ignota, d.luogo_chiave(p + "/" + k), k,
                                       forse(k, nomi)));
            }
        }
    }
    std::optional<double> numero_se(std::string_view k) const {
        const json* v = trova(k);
        if (!v) return std::nullopt;
        if (!v->is_number()) throw Errore(Messaggio(messaggi::rotabile_non_numero, luogo(k), k));
        const auto x = v->get<double>();
        calcolabile(luogo(k), k, x);
        if (auto m = avvisi ? fuori_misura(nome, k, x, luogo(k)) : std::nullopt) avvisi->push_back(std::move(*m));
        return x;
    }
    double numero(std::string_view k) const {
        if (const auto v = numero_se(k)) return *v;
        throw Errore(Messaggio(messaggi::rotabile_manca, d.luogo(p), k));
    }
    // A number the run divides by: above 0.
    double positivo(std::string_view k) const {
        const double x = numero(k);
        if (!(x > 0)) throw Errore(Messaggio(messaggi::rotabile_non_positivo, luogo(k), k, corsa::numero_testo(x, 3)));
        return x;
    }
    std::optional<double> positivo_se(std::string_view k) const {
        return trova(k) ? std::optional<double>(positivo(k)) : std::nullopt;
    }
    Tabella tabella(std::string_view k) const {
        const json* v = trova(k);
        if (!v) throw Errore(Messaggio(messaggi::rotabile_manca, d.luogo(p), k));
        if (!v->is_object()) throw Errore(Messaggio(messaggi::rotabile_non_tabella, luogo(k), k));
        return {d, *v, p + "/" + std::string(k), avvisi, std::string(k)};
    }
    std::string testo(std::string_view k, std::string normale) const {
        const json* v = trova(k);
        if (!v) return normale;
        if (!v->is_string()) throw Errore(Messaggio(messaggi::rotabile_non_testo, luogo(k), k));
        return v->get<std::string>();
    }
    bool vero_falso(std::string_view k, bool normale) const {
        const json* v = trova(k);
        if (!v) return normale;
        if (!v->is_boolean()) throw Errore(Messaggio(messaggi::rotabile_non_vero_falso, luogo(k), k));
        return v->get<bool>();
    }
    // A list of rows of numbers, each with `minimo` to `massimo` of them.
    std::vector<std::vector<double>> righe(std::string_view k, std::size_t minimo, std::size_t massimo,
                                           std::string_view forma) const {
        const json* v = trova(k);
        if (!v) throw Errore(Messaggio(messaggi::rotabile_manca, d.luogo(p), k));
        std::vector<std::vector<double>> out;
        const auto rifiuta = [&](const std::string& dove) {
            return Errore(Messaggio(messaggi::rotabile_non_righe, dove, k, forma));
        };
        if (!v->is_array()) throw rifiuta(luogo(k));
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& r = (*v)[i];
            const std::string dove = d.luogo(p + "/" + std::string(k) + "/" + std::to_string(i));
            if (!r.is_array() || r.size() < minimo || r.size() > massimo) throw rifiuta(dove);
            std::vector<double> riga;
            for (const json& x : r) {
                if (!x.is_number()) throw rifiuta(dove);
                calcolabile(dove, k, x.get<double>());
                riga.push_back(x.get<double>());
            }
            out.push_back(std::move(riga));
        }
        return out;
    }
};

std::vector<corsa::PuntoSforzo> sforzo_da(const Tabella& t, std::string_view k, double scala) {
    std::vector<corsa::PuntoSforzo> s;
    for (const auto& r : t.righe(k, 2, 2, "km/h, effort")) s.push_back({r[0], r[1] * scala});
    return s;
}

// The warning of an effort that adhesion could not give, or that is far
// below what it gives.
void avvisa_sforzo(const Tabella& t, std::string_view k, const std::vector<corsa::PuntoSforzo>& s, double motrice_kg,
                   bool in_kn) {
    // A driving mass out of its own range is warned already, and the
    // effort's share of it would say nothing more.
    if (!t.avvisi || s.empty() || fuori_misura("traction_unit", "driving_axle_mass_t", motrice_kg / 1000, "")) return;
    double massimo = 0;
    for (const corsa::PuntoSforzo& x : s) massimo = std::max(massimo, x.newton);
    if (auto m = sforzo_fuori_misura(k, massimo, motrice_kg, in_kn, t.luogo(k))) t.avvisi->push_back(std::move(*m));
}

corsa::FormulaCarrozze formula_da(const Tabella& t) {
    const std::string f = t.testo("formula", "passenger");
    if (f == "passenger") return corsa::FormulaCarrozze::passeggeri;
    if (f == "freight") return corsa::FormulaCarrozze::merci;
    throw Errore(Messaggio(messaggi::rotabile_formula, t.luogo("formula"), f));
}

corsa::PosizioneFreno posizione_da(const Tabella& t) {
    const std::string f = t.testo("brake_position", "passenger-P");
    if (f == "passenger-P") return corsa::PosizioneFreno::passeggeri_p;
    if (f == "freight-P") return corsa::PosizioneFreno::merci_p;
    if (f == "freight-G") return corsa::PosizioneFreno::merci_g;
    throw Errore(Messaggio(messaggi::rotabile_posizione_freno, t.luogo("brake_position"), f));
}

// A whole train in the published cases' layout.
corsa::Materiale materiale_pubblicato(const Tabella& t, const std::string& voce) {
    t.solo({"id", "name", "kind", "length_m", "mass_kg", "rotating_mass_factor", "max_speed_kmh",
            "braking_deceleration_ms2", "tractive_effort_kmh_n", "traction_unit", "cars"});
    corsa::Treno tr;
    tr.nome = t.testo("name", voce);
    tr.massa_kg = t.positivo("mass_kg");
    tr.fattore_masse_rotanti = t.numero("rotating_mass_factor");
    tr.lunghezza_m = t.numero("length_m");
    tr.velocita_massima_kmh = t.positivo("max_speed_kmh");
    tr.decelerazione_ms2 = t.positivo("braking_deceleration_ms2");
    tr.sforzo = sforzo_da(t, "tractive_effort_kmh_n", 1.0);
    const Tabella u = t.tabella("traction_unit");
    u.solo({"driving_axle_mass_kg", "carrying_axle_mass_kg", "base_permille_driving", "base_permille_carrying",
            "air_permille"});
    tr.massa_motrice_kg = u.numero("driving_axle_mass_kg");
    avvisa_sforzo(t, "tractive_effort_kmh_n", tr.sforzo, tr.massa_motrice_kg, false);
    tr.massa_portante_kg = u.numero("carrying_axle_mass_kg");
    tr.f_motrice_permille = u.numero("base_permille_driving");
    tr.f_portante_permille = u.numero("base_permille_carrying");
    tr.f_aria_unita_permille = u.numero("air_permille");
    const Tabella c = t.tabella("cars");
    c.solo({"formula", "mass_kg", "base_permille", "rolling_permille", "air_permille"});
    tr.formula = formula_da(c);
    tr.massa_carrozze_kg = c.numero("mass_kg");
    tr.f_base_permille = c.numero("base_permille");
    tr.f_rotolamento_permille = c.numero_se("rolling_permille").value_or(0);
    tr.f_aria_carrozze_permille = c.numero("air_permille");
    corsa::Materiale m;
    m.nome = tr.nome;
    m.fonte = t.d.nome + (voce.empty() ? "" : "#" + voce);
    m.treno_dato = std::move(tr);
    return m;
}

void leggi_unita(const Tabella& u, corsa::UnitaTrazione& out) {
    u.solo({"mass_t", "driving_axle_mass_t", "max_speed_kmh", "tractive_effort_kmh_kn", "rotating_mass_factor",
            "length_m", "resistance_permille"});
    const double massa_t = u.positivo("mass_t");
    out.massa_kg = massa_t * 1000;
    out.massa_motrice_kg = u.numero_se("driving_axle_mass_t").value_or(massa_t) * 1000;
    out.velocita_massima_kmh = u.positivo("max_speed_kmh");
    out.sforzo = sforzo_da(u, "tractive_effort_kmh_kn", 1000.0);
    avvisa_sforzo(u, "tractive_effort_kmh_kn", out.sforzo, out.massa_motrice_kg, true);
    out.fattore_masse_rotanti = u.numero_se("rotating_mass_factor").value_or(1.0);
    out.lunghezza_m = u.numero("length_m");
    const Tabella r = u.tabella("resistance_permille");
    r.solo({"driving", "carrying", "air"});
    out.f_motrice_permille = r.numero("driving");
    out.f_portante_permille = r.numero_se("carrying").value_or(0);
    out.f_aria_permille = r.numero("air");
}

corsa::TipoCarrozza leggi_carrozza(const Tabella& c) {
    c.solo({"mass_t", "load_t", "length_m", "max_speed_kmh", "formula", "rotating_mass_factor",
            "resistance_permille"});
    corsa::TipoCarrozza k;
    k.massa_kg = c.numero("mass_t") * 1000;
    k.carico_kg = c.numero_se("load_t").value_or(0) * 1000;
    k.lunghezza_m = c.numero("length_m");
    k.velocita_massima_kmh = c.numero_se("max_speed_kmh").value_or(0);
    k.formula = formula_da(c);
    k.fattore_masse_rotanti = c.numero_se("rotating_mass_factor").value_or(1.0);
    const Tabella r = c.tabella("resistance_permille");
    r.solo({"base", "rolling", "air"});
    k.f_base_permille = r.numero("base");
    k.f_rotolamento_permille = r.numero_se("rolling").value_or(0);
    k.f_aria_permille = r.numero("air");
    return k;
}

// A description in this tool's own layout (docs/run.md).
corsa::Materiale materiale_proprio(const Tabella& t, const std::string& voce) {
    t.solo({"name", "source", "cars", "braked_mass_percent", "brake_position", "deceleration_ms2", "adhesion",
            "traction_unit", "car"});
    corsa::Materiale m;
    m.nome = t.testo("name", voce.empty() ? t.d.nome : voce);
    m.fonte = t.testo("source", t.d.nome);
    leggi_unita(t.tabella("traction_unit"), m.unita);
    if (t.trova("car")) m.carrozza = leggi_carrozza(t.tabella("car"));
    if (const auto n = t.numero_se("cars")) {
        if (!(*n >= 0) || *n != std::floor(*n) || *n > 1000)
            throw Errore(Messaggio(messaggi::rotabile_non_intero, t.luogo("cars"), "cars"));
        m.carrozze = static_cast<int>(*n);
    }
    m.massa_frenata_percento = t.numero_se("braked_mass_percent").value_or(0);
    m.posizione_freno = posizione_da(t);
    m.decelerazione_ms2 = t.positivo_se("deceleration_ms2");
    m.limita_aderenza = t.vero_falso("adhesion", true);
    return m;
}

std::string elenco_voci(const json& j) {
    std::string s;
    for (const auto& [k, v] : j.items()) s += (s.empty() ? "" : ", ") + k;
    return s;
}

// The entry `voce` of the document (the root itself when it has `chiave`).
Tabella voce_di(const Documento& d, const std::string& voce, std::string_view chiave) {
    if (!d.radice.is_object()) throw Errore(Messaggio(messaggi::rotabile_non_tabella, d.nome, "the file"));
    if (d.radice.contains(std::string(chiave)) && voce.empty()) return {d, d.radice, "", nullptr, ""};
    if (voce.empty()) {
        if (d.radice.size() != 1) throw Errore(Messaggio(messaggi::rotabile_voce_necessaria, d.nome, elenco_voci(d.radice)));
        const auto it = d.radice.begin();
        if (!it->is_object()) throw Errore(Messaggio(messaggi::rotabile_non_tabella, d.luogo("/" + it.key()), it.key()));
        return {d, *it, "/" + it.key(), nullptr, ""};
    }
    const auto it = d.radice.find(voce);
    if (it == d.radice.end()) {
        std::vector<std::string> ids;
        for (const auto& [k, v] : d.radice.items()) ids.push_back(k);
        throw Errore(Messaggio(messaggi::rotabile_voce_assente, d.nome, voce, elenco_voci(d.radice), forse(voce, ids)));
    }
    if (!it->is_object()) throw Errore(Messaggio(messaggi::rotabile_non_tabella, d.luogo("/" + voce), voce));
    return {d, *it, "/" + voce, nullptr, ""};
}

Documento documento_di(const std::string& nome, const std::string& testo) {
    const std::string est = std::filesystem::path(nome).extension().string();
    bool toml = est == ".toml";
    if (est != ".toml" && est != ".json") {
        const auto p = testo.find_first_not_of(" \t\r\n");
        toml = p == std::string::npos || testo[p] != '{';
    }
    return leggi_documento(nome, testo, toml);
}

std::string leggi_file(const std::string& nome) { return leggi_ingresso(percorso_utf8(nome), massimo_file); }

}  // namespace

Riferimento dividi_riferimento(std::string_view r) {
    const auto p = r.rfind('#');
    if (p == std::string_view::npos) return {std::string(r), ""};
    return {std::string(r.substr(0, p)), std::string(r.substr(p + 1))};
}

bool riferimento_completo(std::string_view r) {
    const Riferimento x = dividi_riferimento(r);
    return !x.file.empty() && (r.find('#') == std::string_view::npos || !x.voce.empty());
}

corsa::Materiale materiale_da_testo(const std::string& nome, const std::string& testo, const std::string& voce) {
    const Documento d = documento_di(nome, testo);
    std::vector<Messaggio> avvisi;
    Tabella t = voce_di(d, voce, "traction_unit");
    t.avvisi = &avvisi;
    corsa::Materiale m = t.trova("tractive_effort_kmh_n") ? materiale_pubblicato(t, voce) : materiale_proprio(t, voce);
    m.avvisi = std::move(avvisi);
    return m;
}

corsa::Materiale leggi_materiale(std::string_view r) {
    const Riferimento rif = dividi_riferimento(r);
    if (rif.voce.empty() && !std::filesystem::exists(rif.file)) {
        if (const corsa::Materiale* m = corsa::preset_di(rif.file)) return *m;
        std::string nomi;
        for (const corsa::Materiale& m : corsa::preset()) nomi += (nomi.empty() ? "" : ", ") + m.nome;
        throw Errore(Messaggio(messaggi::rotabile_ignoto, rif.file, nomi, forse(rif.file, corsa::nomi_preset)));
    }
    return materiale_da_testo(rif.file, leggi_file(rif.file), rif.voce);
}

corsa::Percorso percorso_da_testo(const std::string& nome, const std::string& testo, const std::string& voce) {
    const Documento d = documento_di(nome, testo);
    const Tabella t = voce_di(d, voce, "sections_m_kmh_permille");
    t.solo({"id", "name", "sections_m_kmh_permille", "end_m", "stops_m_s", "sand"});
    corsa::Percorso p;
    for (const auto& r : t.righe("sections_m_kmh_permille", 3, 5, "m, km/h, per mille (, radius m, adhesion)")) {
        corsa::Tratta s{r[0], r[1], r[2]};
        if (r.size() > 3) s.raggio_m = r[3];
        if (r.size() > 4) s.aderenza = r[4];
        p.tratte.push_back(s);
    }
    const auto fine = t.numero_se("end_m");
    p.fine_m = fine ? *fine : (p.tratte.empty() ? 0 : p.tratte.back().inizio_m);
    // The last row marks the end: a section that starts there runs no metre.
    while (!p.tratte.empty() && p.tratte.size() > 1 && p.tratte.back().inizio_m >= p.fine_m) p.tratte.pop_back();
    if (t.trova("stops_m_s"))
        for (const auto& r : t.righe("stops_m_s", 2, 2, "m, dwell s")) p.fermate.push_back({r[0], r[1]});
    p.sabbia = t.vero_falso("sand", false);
    try {
        corsa::verifica(p);
    } catch (const Errore& e) {
        throw Errore(Messaggio(messaggi::rotabile_nel_file, d.luogo(t.p), e.messaggio()));
    }
    return p;
}

corsa::Percorso leggi_percorso(std::string_view r) {
    const Riferimento rif = dividi_riferimento(r);
    return percorso_da_testo(rif.file, leggi_file(rif.file), rif.voce);
}

}  // namespace compattatore::rotabili
