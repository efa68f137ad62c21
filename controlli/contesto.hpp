// What the checks on meaning share inside this folder: the entries as the
// reader took them, the warnings gathered, and the small helpers on fields.
// Each feature of the checks is a class of its own over one Contesto:
// the keyword-position fields (campi.cpp), each entry on its own
// (valori.cpp), the entries across each other (sequenze.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagnostica.hpp"
#include "model/scenario.hpp"
#include "readers/generi.hpp"
#include "readers/registro.hpp"

namespace compattatore::controlli_interni {

// One entry as the reader took it: its keyword field and the values after it.
// The values follow their keyword field in the record.
struct Voce_ {
    const CampoLetto* chiave;
    std::span<const CampoLetto> valori;
    std::int32_t v(std::size_t i) const { return i < valori.size() ? valori[i].valore : 0; }
    bool ha(std::size_t i) const { return i < valori.size(); }
};

inline char minuscola(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string minuscole(std::string_view t) {
    std::string r;
    for (const char c : t) r += minuscola(c);
    return r;
}

inline bool ha(std::string_view t, std::string_view p) { return t.find(p) != std::string_view::npos; }

inline std::string_view senza_blanchi(std::string_view t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

inline std::string metri(std::int64_t p) { return std::to_string(p) + " m"; }

// The line's general section, the train's general data, and the keyword of
// each kind, looked up once: the checks ask on every entry.
bool generale(Genere g);
bool generale_treno(Genere g);
std::string_view parola(Genere g);

// The record, the tables, the entries and the warnings gathered so far.
struct Contesto {
    const Registro& r;
    const Scenario& s;
    std::vector<Voce_> voci;
    std::vector<Diagnostica> fuori;

    Diagnostica& avvisa(Stato classe, const CampoLetto& c, Messaggio messaggio);
    // The line's length (the track runs past it).
    std::int32_t lunghezza() const { return s.lunghezza_estesa - prolungamento; }
};

// What every feature of the checks reads through: the members the checks
// were written against.
class Aspetto {
protected:
    explicit Aspetto(Contesto& c) : c_(c), r_(c.r), s_(c.s), voci_(c.voci) {}
    Diagnostica& avvisa(Stato classe, const CampoLetto& c, Messaggio messaggio) {
        return c_.avvisa(classe, c, std::move(messaggio));
    }
    std::int32_t lunghezza() const { return c_.lunghezza(); }

    Contesto& c_;
    const Registro& r_;
    const Scenario& s_;
    std::vector<Voce_>& voci_;
};

// The fields in keyword position: the entries gathered, the comments, the
// headers, the fields no kind took, and keywords spelt a small edit away.
class Campi : Aspetto {
public:
    explicit Campi(Contesto& c) : Aspetto(c) {}
    void campi();
    void quasi(const CampoLetto& k);

private:
    void intestazione(const CampoLetto& c, std::string_view t);
    void commento(const CampoLetto& c);
    void ignorato(const CampoLetto& c, std::string_view t);

    std::set<std::string_view> grafie_;
    struct Grafia {
        std::string_view testo;
        Sorgente sorgente = Sorgente::linea;
        bool operator==(const Grafia&) const = default;
    };
    using Grafie = std::array<Grafia, 2>;
    // Per kind, the last two keyword spellings found right (without their number).
    std::array<Grafie, numero_generi> giuste_{};
};

// Each entry on its own: its values, its place on the grid and past the line.
class Valori : Aspetto {
public:
    Valori(Contesto& c, Campi& campi) : Aspetto(c), campi_(campi) {}
    void voce(const Voce_& v);

private:
    void posizioni(const Voce_& v);
    void oltre_linea(const CampoLetto& p, Genere g, std::int64_t m);
    void griglia(const CampoLetto& p, Genere g, bool puntuale, std::int64_t m);
    void orario(const Voce_& v, std::size_t da, const Modello& cosa);
    void fuori(const Voce_& v, std::size_t i, std::int32_t minimo, std::int32_t massimo, const Modello& cosa,
               const char* unita);
    void valore_fuori(const CampoLetto& c, std::int32_t x, std::int32_t minimo, std::int32_t massimo,
                      const Modello& cosa, const char* unita);
    void valori(const Voce_& v);
    void velocita(const Voce_& v);
    void cartello_velocita(const Voce_& v);
    void lato_d_misto(const Voce_& v, std::size_t i, std::string_view nome);
    void curva(const Voce_& v);
    void massa_frenata(const Voce_& v);
    void rallentamento_senza_cartello(const Voce_& v);

    Campi& campi_;
    std::map<Genere, const CampoLetto*> visti_;
};

// The entries across each other: order and overlap.
class Sequenze : Aspetto {
public:
    explicit Sequenze(Contesto& c) : Aspetto(c) {}
    void sequenze();

private:
    // A profile's entry before, with the cell it begins at.
    struct Profilo {
        const Voce_* voce = nullptr;
        std::int64_t cella = 0;
    };
    void profilo(const Voce_& v, Profilo& prima);
    void curva(const Voce_& v, const Voce_* prec, std::int64_t& raggiunto);
    void stazione(const Voce_& v, const Voce_* prec);
    void zone(std::vector<const Voce_*> z);
    void cambi_di_pendenza(const std::vector<const Voce_*>& p, std::vector<const Voce_*> cartelli);
    void rallentamenti_in_stazione(const std::vector<const Voce_*>& r, std::size_t n_stazioni);
};

}  // namespace compattatore::controlli_interni
