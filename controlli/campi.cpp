// The fields in keyword position: one pass over the record gathers the
// entries and looks at every field that no kind took.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "controlli/contesto.hpp"
#include "controlli/controlli.hpp"
#include "controlli/messaggi.hpp"
#include "model/arrotonda.hpp"
#include "model/classe.hpp"

namespace compattatore::controlli_interni {

namespace {

constexpr std::array<std::string_view, 7> sezioni_linea{"[generale]", "[curve]", "[pendenze]", "[montagne]",
                                                        "[cartelli]", "[indicazioni]", "[fine]"};
constexpr std::array<std::string_view, 8> sezioni_treno{"[generale]",      "[aderenze]", "[vel_limite]",
                                                        "[stazioni]",      "[rallentamenti]", "[segnali]",
                                                        "[codici]",        "[fine]"};
// The roots of the kinds a reader tests for (the first word of each), once
// each, in the order of its tests.
struct Radici {
    std::array<std::vector<std::string_view>, 3> per_lettura;
    std::vector<std::string_view> linea;  // both line readers, general section first

    Radici() {
        for (const Lettura l : {Lettura::linea_generale, Lettura::linea_elementi, Lettura::treno}) {
            auto& r = per_lettura[static_cast<std::size_t>(l)];
            for (const DatiGenere* d : prove(l)) {
                if (std::find(r.begin(), r.end(), d->parole[0]) == r.end()) r.push_back(d->parole[0]);
            }
        }
        linea = per_lettura[0];
        linea.insert(linea.end(), per_lettura[1].begin(), per_lettura[1].end());
    }
};

const Radici& tutte_le_radici() {
    static const Radici r;
    return r;
}

std::span<const std::string_view> radici(Lettura l) {
    return tutte_le_radici().per_lettura[static_cast<std::size_t>(l)];
}

std::span<const std::string_view> radici(Sorgente s) {
    return s == Sorgente::linea ? std::span<const std::string_view>(tutte_le_radici().linea) : radici(Lettura::treno);
}

// A field the general section's reader ignored that a case-exact kind of it
// would have taken but for the case of its letters.
bool solo_maiuscole(std::string_view minuscolo) {
    for (const DatiGenere* d : prove(Lettura::linea_generale)) {
        if (d->confronto == Confronto::esatto && prende(*d, minuscolo)) return true;
    }
    return false;
}

}  // namespace

// One pass over the record: the entries (a taken keyword field and the
// value fields right after it), the keyword-position fields that no
// kind took, and the comments.
void Campi::campi() {
    const std::vector<CampoLetto>& tutti = r_.campi;
    voci_.reserve(tutti.size() / 4);
    std::size_t inizio = 0, n = 0;
    bool aperta = false;  // a taken keyword field, and only values since
    const auto chiudi = [&] {
        if (aperta) voci_.push_back({&tutti[inizio], std::span<const CampoLetto>(tutti).subspan(inizio + 1, n)});
        aperta = false;
    };
    std::int32_t riga_voce = 0;  // the line of the entry the last values belong to
    Sorgente sorgente_voce = Sorgente::linea;
    bool curva_senza_valori = false;
    // The fields after an ignored keyword field on its line are its
    // values, read as keyword fields: the first one speaks for them.
    std::int32_t riga_ignorata = 0;
    Sorgente sorgente_ignorata = Sorgente::linea;
    for (std::size_t i = 0; i < tutti.size(); ++i) {
        const CampoLetto& c = tutti[i];
        if (c.ruolo == Ruolo::valore) {
            n += aperta ? 1 : 0;
            continue;
        }
        chiudi();
        // Before "[generale]" nothing is read, so no comment limit applies:
        // such a field is said to be unread below.
        const bool trattino = c.ruolo == Ruolo::chiave && c.parte != Parte::prima && ha(r_.testo(c), "-");
        if (trattino) {
            avvisa(classe::avviso_commento, c,
                   Messaggio(messaggi::controllo_limite_commenti,
                             Messaggio(c.parte == Parte::generale && c.sorgente == Sorgente::linea ? messaggi::controllo_dieci
                                                                                                  : messaggi::controllo_due)));
        }
        if (c.ruolo == Ruolo::chiave && c.genere != Genere::nessuno) {
            inizio = i;
            n = 0;
            aperta = true;
            riga_voce = c.riga;
            sorgente_voce = c.sorgente;
            curva_senza_valori = c.genere == Genere::curva && s_.scrivi_linea == 0;
            continue;
        }
        if (trattino) continue;
        if (c.ruolo == Ruolo::commento) {
            // A comment in front of an entry's values comments the entry out.
            riga_ignorata = c.riga;
            sorgente_ignorata = c.sorgente;
            commento(c);
            continue;
        }
        const std::string_view t = senza_blanchi(r_.testo(c));
        if (t.empty()) continue;
        if (c.ruolo == Ruolo::intestazione) {
            intestazione(c, t);
            continue;
        }
        if (c.parte == Parte::prima) {
            avvisa(classe::avviso_posto, c, Messaggio(messaggi::controllo_prima_del_generale));
            continue;
        }
        if (t.starts_with('[') && t.ends_with(']')) {
            intestazione(c, t);
            continue;
        }
        if (c.sorgente == sorgente_ignorata && c.riga == riga_ignorata) continue;
        riga_ignorata = c.riga;
        sorgente_ignorata = c.sorgente;
        if (c.sorgente == sorgente_voce && c.riga == riga_voce) {
            if (curva_senza_valori) continue;  // the values of a curve not drawn without a plan
            avvisa(classe::avviso_campi, c, Messaggio(messaggi::controllo_campi_in_piu, Messaggio::citato(t)));
            continue;
        }
        ignorato(c, t);
    }
    chiudi();
}

void Campi::intestazione(const CampoLetto& c, std::string_view t) {
    const std::string m = minuscole(t);
    const auto& note = c.sorgente == Sorgente::linea ? std::span<const std::string_view>(sezioni_linea)
                                                     : std::span<const std::string_view>(sezioni_treno);
    if (std::find(note.begin(), note.end(), m) != note.end()) return;
    avvisa(classe::avviso_voce_sconosciuta, c, Messaggio(messaggi::controllo_intestazione_sconosciuta, Messaggio::citato(t)));
}

void Campi::commento(const CampoLetto& c) {
    const std::string m = minuscole(r_.testo(c));
    for (const std::string_view r : radici(c.sorgente)) {
        if (ha(m, r)) {
            avvisa(classe::avviso_commento, c,
                   Messaggio(messaggi::controllo_commento_con_parola, Messaggio::citato(senza_blanchi(r_.testo(c))), r));
            return;
        }
    }
}

void Campi::ignorato(const CampoLetto& c, std::string_view t) {
    const std::string m = minuscole(t);
    if (t.starts_with('#') || t.starts_with("//") || t.starts_with(';')) {
        avvisa(classe::avviso_commento, c, Messaggio(messaggi::controllo_non_commento, Messaggio::citato(t)));
        return;
    }
    if (c.sorgente == Sorgente::linea && c.parte == Parte::generale) {
        if (solo_maiuscole(m)) {
            avvisa(classe::avviso_maiuscole, c, Messaggio(messaggi::controllo_maiuscole, Messaggio::citato(t)));
            return;
        }
        for (const std::string_view r : radici(Lettura::linea_elementi)) {
            if (ha(m, r)) {
                avvisa(classe::avviso_posto, c, Messaggio(messaggi::controllo_elemento_nel_generale, r));
                return;
            }
        }
    }
    if (c.sorgente == Sorgente::linea && c.parte == Parte::elementi) {
        for (const std::string_view r : radici(Lettura::linea_generale)) {
            if (ha(m, r)) {
                avvisa(classe::avviso_posto, c, Messaggio(messaggi::controllo_generale_negli_elementi, r));
                return;
            }
        }
    }
    Diagnostica& d = avvisa(classe::avviso_voce_sconosciuta, c,
                            Messaggio(messaggi::controllo_voce_sconosciuta, Messaggio::citato(t)));
    if (const auto p = parola_vicina(t, c.sorgente)) d.note.push_back(Messaggio(messaggi::controllo_forse, *p));
}

// A keyword the reader took by its root, but spelt a small edit away
// from its own: "indicatori_vmx" is a speed board all the same.
void Campi::quasi(const CampoLetto& k) {
    const std::string_view t = senza_blanchi(r_.testo(k));
    // A keyword spelt right, the usual case, is its own nearest; a
    // long line spells each kind in one or two ways ("curvas", "curvad")
    // entry after entry, but for a number at its end ("curvas12").
    Grafie& giuste = giuste_[static_cast<std::size_t>(k.genere)];
    const Grafia g{senza_numero(t), k.sorgente};
    if (g == giuste[0] || g == giuste[1]) return;
    if (parola_esatta(t, k.sorgente)) {
        giuste[1] = giuste[0];
        giuste[0] = g;
        return;
    }
    // The same spelling is looked at once: a long line repeats a few.
    if (!grafie_.insert(t).second) return;
    const std::optional<std::string_view> p = parola_vicina(t, k.sorgente);
    if (!p) return;
    std::string m = minuscole(t);
    while (!m.empty() && m.back() >= '0' && m.back() <= '9') m.pop_back();
    if (ha(m, *p)) return;
    Diagnostica& d = avvisa(classe::avviso_voce_sconosciuta, k,
                            Messaggio(messaggi::controllo_per_radice, Messaggio::citato(t), parola(k.genere)));
    d.note.push_back(Messaggio(messaggi::controllo_forse, *p));
}

}  // namespace compattatore::controlli_interni
