// The reading of compiled tables back into the sections of the two
// description texts: shared by the files of the decompiler, not part of its
// interface (decompila.hpp).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "decompila/decompila.hpp"
#include "decompila/messaggi.hpp"
#include "decompila/scrivi_descrizioni.hpp"
#include "formato/segni.hpp"
#include "model/scenario.hpp"

namespace compattatore::decompila::dettaglio {

inline std::string n(std::int64_t v) { return std::to_string(v); }

// "at 86600 m (cell 1733)": metres first.
inline Messaggio dove(std::int64_t cella) { return Messaggio(messaggi::decompila_dove, 50 * cella, cella); }

// floor(a / b) and the remainder that goes with it, for b > 0.
inline std::int64_t quoziente(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A text field of a description can hold neither a comma nor a line end, and
// the field input drops its leading blanks.
inline std::optional<Messaggio> testo_non_valido(const std::string& t) {
    if (t.find_first_of(",\r\n") != std::string::npos) return Messaggio(messaggi::decompila_virgola_o_fine_riga);
    if (!t.empty() && (t.front() == ' ' || t.front() == '\t')) return Messaggio(messaggi::decompila_inizia_con_blanco);
    return std::nullopt;
}

// The entry of a speed board standing on cell c with the values of x (the
// first speed left at 0 when a station's stop took its place). Each packed
// speed holds both sides' speeds, read by the one rule of model/indicatore.hpp.
Riga riga_indicatore(std::int64_t c, const Cella& x, bool senza_primo = false);

// The tables being read back, section by section. Each feature's sections
// are in a file of their own: analisi_linea.cpp (size, general data,
// curves, profiles), analisi_cartelli.cpp (mountain zones and boards),
// analisi_treno.cpp (the train's sections and code points); the run that
// writes the texts and compiles them again is in analisi.cpp.
class Analisi {
public:
    explicit Analisi(const Tabelle& t) : t_(t), percorso_(t.percorso), voci_(t.voci) {
        // The marks and codes are stamped by every compile: the cells and the
        // entry as the readers left them hold 0 there.
        if (percorso_.size() > cella_marchio) {
            percorso_[cella_marchio].valore_1 = static_cast<std::int16_t>(percorso_[cella_marchio].valore_1 - marchio_percorso);
            percorso_[cella_marchio].valore_2 = 0;
        }
        voci_[voce_marchio].dato_a = static_cast<std::int16_t>(voci_[voce_marchio].dato_a - marchio_voci);
        voci_[voce_marchio].orario = 0;
        ultima_ = percorso_.empty() ? 0 : static_cast<std::int32_t>(percorso_.size()) - 1;
    }

    Decompilato esegui();

    // The mountain zones alone, with what no zone can give: for a track
    // built by hand (the reversed line's).
    Sezione solo_montagne(std::vector<Messaggio>& problemi) {
        Sezione s = montagne();
        problemi = std::move(problemi_);
        return s;
    }

private:
    const Cella& cella(std::int64_t c) const { return percorso_[static_cast<std::size_t>(c)]; }
    void problema(Messaggio m) { problemi_.push_back(std::move(m)); }

    bool dimensioni();
    Sezione generale_linea();
    std::vector<Riga> progressive();
    Sezione curve();
    std::vector<Riga> profilo(const char* chiave, std::uint8_t Cella::*membro, std::int64_t scarto, std::int64_t scala,
                              const Modello& cosa);
    Sezione montagne();
    Sezione cartelli();
    Sezione indicazioni();
    Sezione generale_treno();
    Sezione stazioni();
    Sezione rallentamenti();
    Sezione segnali();
    Sezione codici() const;
    bool codice_di_regola(std::int64_t x) const;
    bool cammino_regge(std::int64_t k, std::int64_t contatore, int passi) const;
    bool punto_regge(std::int64_t k, int passi) const;
    void cammino_nel_rallentamento(std::int64_t i);
    std::string testo_treno() const;

    const Tabelle& t_;
    std::vector<Cella> percorso_;
    Voci voci_;
    std::int32_t ultima_ = 0;
    std::int32_t n_stazioni_ = 0;
    std::vector<Messaggio> problemi_;
    std::set<std::int64_t> fermate_libere_;  // stopping cells a hidden board may go to
    std::vector<Sezione> sezioni_treno_;     // all but the code points
    std::set<std::int64_t> codici_;          // cells of the code points the description gives
};

}  // namespace compattatore::decompila::dettaglio
