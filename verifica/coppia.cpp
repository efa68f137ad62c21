#include "verifica/coppia.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controlli/controlli.hpp"
#include "model/windows_1252.hpp"
#include "model/classe.hpp"
#include "readers/messaggi.hpp"
#include "readers/registro.hpp"
#include "verifica/campo.hpp"

namespace compattatore::verifica {

namespace {

// The scenario named as the compiled files hold it: the identity's names are
// those of the files and the command line (UTF-8), the format's are
// Windows-1252. A name with no Windows-1252 form was refused before writing
// by the tool; the editor's check takes it with '?' in place.
void nomina(Scenario& s, const Identita& id) {
    s.nome_percorso = nome_nel_formato(id.nome_percorso).byte;
    s.numero_treno = nome_nel_formato(id.numero_treno).byte;
}

// Lines of a text emptied, their line ends kept, so that every other line
// keeps its number: one pass up to the last of them.
void svuota_righe(std::string& t, std::vector<std::int32_t> numeri) {
    if (numeri.empty()) return;
    std::sort(numeri.begin(), numeri.end());
    std::string fuori;  // the text rebuilt up to the last line emptied
    fuori.reserve(t.size());
    std::size_t i = 0;
    auto n = numeri.begin();
    for (std::int32_t r = 1; n != numeri.end() && i < t.size(); ++r) {
        std::size_t f = i;
        while (f < t.size() && t[f] != '\r' && t[f] != '\n') ++f;
        const bool vuota = *n == r;
        while (n != numeri.end() && *n <= r) ++n;
        if (f < t.size()) f += t[f] == '\r' && f + 1 < t.size() && t[f + 1] == '\n' ? 2 : 1;
        if (vuota) {
            while (i < f && t[i] != '\r' && t[i] != '\n') ++i;
        }
        fuori.append(t, i, f - i);
        i = f;
    }
    fuori.append(t, i);
    t = std::move(fuori);
}

// A refusal of the whole text, or one without a line: nothing is left out
// that would let the check go on meaningfully.
bool si_puo_togliere(const Diagnostica& d) {
    if (d.riga <= 0 || d.sorgente == Sorgente::rifinitura) return false;
    return d.stato != Stato::lunghezza_fuori_limiti && d.stato != Stato::linea_assente &&
           d.stato != Stato::generale_assente && d.stato != classe::treno_senza_generale;
}

// A station's refusal that says the stations run backwards: the stations
// after it give the same finding, and only the first is reported.
bool all_indietro(const Diagnostica& d) {
    return std::any_of(d.note.begin(), d.note.end(),
                       [](const Messaggio& m) { return m.modello() == &messaggi::lettura_stazioni_all_indietro; });
}

// The refusals found so far, by their place: a further reading gives each
// refusal it shares with an earlier one again.
class Trovate {
public:
    explicit Trovate(const std::vector<Diagnostica>& prima, const std::vector<Diagnostica>& poi)
        : elenchi_{&prima, &poi} {
        for (std::size_t i = 0; i < prima.size(); ++i) aggiungi(0, i);
    }
    void aggiungi(int elenco, std::size_t i) { posti_.emplace(chiave((*elenchi_[elenco])[i]), Posto{elenco, i}); }
    bool contiene(const Diagnostica& d) const {
        const auto [da, a] = posti_.equal_range(chiave(d));
        for (auto it = da; it != a; ++it) {
            if ((*elenchi_[it->second.elenco])[it->second.indice].messaggio == d.messaggio) return true;
        }
        return false;
    }

private:
    using Chiave = std::tuple<Stato, Sorgente, std::int32_t, std::int32_t>;
    struct Posto {
        int elenco;
        std::size_t indice;
    };
    static Chiave chiave(const Diagnostica& d) { return {d.stato, d.sorgente, d.riga, d.colonna}; }
    const std::vector<Diagnostica>* elenchi_[2];
    std::multimap<Chiave, Posto> posti_;
};

// The search for further refusals, round by round: each round reads the
// texts with the lines of every refusal found so far emptied and keeps the
// refusals new to the check, up to massimo in all; a round with none ends it.
class Ricerca {
public:
    Ricerca(Verifica& v, const Coppia& c) : v_(v), c_(c), trovate_(v.scenario.diagnostiche, v.altri_rifiuti) {
        for (const Diagnostica& x : v.scenario.diagnostiche) {
            if (!x.avviso()) ultimi_.push_back(x);
            indietro_ = indietro_ || all_indietro(x);
        }
        errori_ = static_cast<std::int32_t>(ultimi_.size());
    }

    // The rounds a reading gives up entries for are taken from it as they
    // come, each as if the texts had been read again with the lines found
    // before it emptied (see RipresaRifiuti): one reading finds them all.
    void cerca() {
        std::string linea(c_.linea);
        std::string treno(c_.treno);
        while (true) {
            if (!prepara()) return;
            svuota_righe(linea, std::move(da_svuotare_[0]));
            svuota_righe(treno, std::move(da_svuotare_[1]));
            da_svuotare_[0].clear();
            da_svuotare_[1].clear();
            Scenario s;
            nomina(s, c_.identita);
            RipresaRifiuti ripresa;
            ++v_.riletture;
            compila(s, c_.scrivi_linea, Descrizioni{linea, treno}, nullptr, &ripresa);
            for (const std::vector<Diagnostica>& gruppo : ripresa.gruppi) {
                if (!raccogli(gruppo) || !prepara()) return;
            }
            if (!raccogli(s.diagnostiche)) return;
        }
    }

private:
    // The lines of the last round's refusals, to be emptied; false when one
    // of them cannot be left out.
    bool prepara() {
        for (const Diagnostica& x : ultimi_) {
            if (!si_puo_togliere(x)) return false;
            da_svuotare_[x.sorgente == Sorgente::linea ? 0 : 1].push_back(x.riga);
        }
        return true;
    }

    // One round's diagnostics: its refusals new to the check are kept;
    // false when the search ends with it.
    bool raccogli(const std::vector<Diagnostica>& diagnostiche) {
        ultimi_.clear();
        for (const Diagnostica& x : diagnostiche) {
            if (x.avviso() || trovate_.contiene(x)) continue;
            if (indietro_ && all_indietro(x)) {
                ultimi_.push_back(x);  // its line is emptied all the same
                continue;
            }
            if (errori_ >= c_.massimo_errori) {
                v_.altri_omessi = true;
                return false;
            }
            v_.altri_rifiuti.push_back(x);
            trovate_.aggiungi(1, v_.altri_rifiuti.size() - 1);
            ultimi_.push_back(x);
            indietro_ = indietro_ || all_indietro(x);
            ++errori_;
        }
        return !ultimi_.empty();
    }

    Verifica& v_;
    const Coppia& c_;
    Trovate trovate_;
    std::vector<Diagnostica> ultimi_;  // the last round's new refusals
    std::int32_t errori_ = 0;
    bool indietro_ = false;  // a refusal said the stations run backwards
    std::vector<std::int32_t> da_svuotare_[2];  // line, train
};

// The run's warnings among the others, in the order of their places.
void avvisi_della_corsa(Verifica& v, const Coppia& c) {
    const corsa::Materiale* m = c.materiale ? c.materiale : corsa::preset_di(corsa::preset_normale);
    if (!m) return;
    const std::vector<Diagnostica> trovati = controlla_corsa(v.registro, v.scenario, *m, c.controlli_corsa);
    if (trovati.empty()) return;
    v.avvisi.insert(v.avvisi.end(), trovati.begin(), trovati.end());
    std::stable_sort(v.avvisi.begin(), v.avvisi.end(), [](const Diagnostica& a, const Diagnostica& b) {
        if (a.sorgente != b.sorgente) return a.sorgente < b.sorgente;
        return a.riga != b.riga ? a.riga < b.riga : a.colonna < b.colonna;
    });
}

}  // namespace

bool Verifica::rifiutata() const {
    for (const Diagnostica& d : scenario.diagnostiche) {
        if (!d.avviso()) return true;
    }
    return false;
}

Verifica verifica(const Coppia& c) {
    Verifica v;
    nomina(v.scenario, c.identita);
    // The reading reserves the record from the texts' size.
    v.esito = compila(v.scenario, c.scrivi_linea, Descrizioni{c.linea, c.treno}, c.controlli ? &v.registro : nullptr);
    if (c.controlli) v.avvisi = controlla(v.registro, v.scenario);
    if (c.controlli && !c.treno.empty() && !v.rifiutata() && v.esito.arresto == Stato::nessuno &&
        !v.esito.percorso_assente)
        avvisi_della_corsa(v, c);
    if (c.massimo_errori > 0 && v.rifiutata()) Ricerca(v, c).cerca();

    const Righe linea(c.linea);
    const Righe treno(c.treno);
    for (std::vector<Diagnostica>* elenco : {&v.scenario.diagnostiche, &v.avvisi, &v.altri_rifiuti}) {
        for (Diagnostica& d : *elenco) {
            colloca(d, d.sorgente == Sorgente::linea ? linea : treno);
            nomina_valori(d);
            nomina_mancante(d, d.sorgente == Sorgente::linea ? linea : treno);
            for (Correlato& c : d.correlati) colloca(c, c.dove.sorgente == Sorgente::linea ? linea : treno);
        }
    }
    if (v.esito.occupante) {
        colloca(*v.esito.occupante, v.esito.occupante->dove.sorgente == Sorgente::linea ? linea : treno);
    }
    return v;
}

}  // namespace compattatore::verifica
