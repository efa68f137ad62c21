// The entries across each other: the order of profiles, curves and
// stations, and what overlaps.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "controlli/contesto.hpp"
#include "controlli/controlli.hpp"
#include "controlli/messaggi.hpp"
#include "corsa/ora.hpp"
#include "model/arrotonda.hpp"
#include "model/classe.hpp"

namespace compattatore::controlli_interni {

// The checks across entries: order and overlap.
void Sequenze::sequenze() {
    Profilo prec_profilo[3];
    const Voce_* prec_curva = nullptr;
    std::int64_t raggiunto = 0;
    const Voce_* prec_stazione = nullptr;
    std::vector<const Voce_*> montagne, rallentamenti, stazioni, pendenze, cartelli;
    for (const Voce_& v : voci_) {
        const Genere g = v.chiave->genere;
        if (g == Genere::pendenza || g == Genere::velocita || g == Genere::aderenza) {
            const int i = g == Genere::pendenza ? 0 : g == Genere::velocita ? 1 : 2;
            profilo(v, prec_profilo[i]);
            if (g == Genere::pendenza && v.ha(1)) pendenze.push_back(&v);
        } else if (g == Genere::curva && s_.scrivi_linea != 0 && v.ha(1)) {
            curva(v, prec_curva, raggiunto);
            prec_curva = &v;
        } else if (g == Genere::stazione && v.ha(15)) {
            stazione(v, prec_stazione);
            prec_stazione = &v;
            stazioni.push_back(&v);
        } else if (g == Genere::montagna && v.ha(1)) {
            montagne.push_back(&v);
        } else if (g == Genere::rallentamento && v.ha(2)) {
            rallentamenti.push_back(&v);
        } else if (g == Genere::indicatori && v.ha(1)) {
            cartelli.push_back(&v);
        }
    }
    zone(montagne);
    cambi_di_pendenza(pendenze, cartelli);
    rallentamenti_in_stazione(rallentamenti, stazioni.size());
}

void Sequenze::profilo(const Voce_& v, Profilo& prima) {
    const Voce_* prec = prima.voce;
    const std::int64_t cp = prima.cella;
    const std::int64_t c = v.ha(0) ? arrotonda(v.v(0), 50) : 0;
    prima = {&v, c};
    if (prec == nullptr || !v.ha(0) || !prec->ha(0)) return;
    const std::string_view nome = parola(v.chiave->genere);
    if (c < cp) {
        avvisa(classe::avviso_ordine, v.valori[0],
               Messaggio(messaggi::controllo_profilo_ordine, nome, metri(v.v(0)), metri(prec->v(0)), prec->chiave->riga));
    } else if (c == cp && c > 0) {
        avvisa(classe::avviso_sovrapposizione, v.valori[0],
               Messaggio(messaggi::controllo_profilo_stessa_cella, nome, metri(v.v(0)), c, prec->chiave->riga));
    }
}

void Sequenze::curva(const Voce_& v, const Voce_* prec, std::int64_t& raggiunto) {
    const std::int64_t inizio = v.v(0), fine = inizio + v.v(1);
    if (prec != nullptr && inizio < prec->v(0)) {
        avvisa(classe::avviso_ordine, v.valori[0],
               Messaggio(messaggi::controllo_curva_ordine, metri(inizio), metri(prec->v(0)), prec->chiave->riga));
    } else if (inizio < raggiunto) {
        avvisa(classe::avviso_sovrapposizione, v.valori[0],
               Messaggio(messaggi::controllo_curva_sovrapposta, metri(inizio), metri(raggiunto),
                         metri(std::min(raggiunto, fine) - inizio)));
    }
    raggiunto = std::max(raggiunto, fine);
}

void Sequenze::stazione(const Voce_& v, const Voce_* prec) {
    if (prec == nullptr) return;
    // Times of day by the one midnight rule: a backward step of 12 h or more is
    // the next day's time, in order.
    const corsa::PassoOrario passo = corsa::passo_orario(corsa::secondi_del_giorno(prec->v(13), prec->v(14), prec->v(15)),
                                                         corsa::secondi_del_giorno(v.v(13), v.v(14), v.v(15)));
    if (v.v(0) <= prec->v(0)) {
        avvisa(classe::avviso_ordine, v.valori[0],
               Messaggio(messaggi::controllo_stazione_ordine, metri(v.v(0)), metri(prec->v(0)), prec->chiave->riga));
    } else if (passo.s <= 0) {
        avvisa(classe::avviso_ordine, v.valori[13], Messaggio(messaggi::controllo_stazione_orario, prec->chiave->riga));
    }
}

namespace {

std::string con_segno(std::int64_t x) { return (x > 0 ? "+" : "") + std::to_string(x); }

}  // namespace

namespace {

// The smallest radius of a vertical curve at a speed, in metres, from a
// public track standard for existing lines (Bane NOR, technical regulations,
// "Krav til vertikalkurver for eksisterende baner"): 20 V + 500 m up to
// 130 km/h, 100 V - 10,000 m above; in a sag (the gradient rising) 500 m at
// any speed. Where no speed board is known, 1000 m, the smallest outside
// yards, whatever the speed.
std::int64_t raggio_verticale(std::int64_t kmh, bool conca) {
    if (kmh <= 0) return 1000;
    if (conca) return 500;
    return kmh <= 130 ? 20 * kmh + 500 : 100 * kmh - 10000;
}

// The line's speed at each place, from its speed boards: the highest rank
// of side s of the last board at or before the place that gives one, 0 where
// none is known. One sort, then a binary search a place.
class VelocitaDeiCartelli {
public:
    explicit VelocitaDeiCartelli(std::vector<const Voce_*> c) {
        std::ranges::stable_sort(c, {}, [](const Voce_* v) { return v->v(0); });
        std::int64_t kmh = 0;
        for (const Voce_* v : c) {
            const std::int64_t k = std::max({v->v(1), v->v(2), v->v(3)});
            if (k > 0) kmh = k;
            metri_.push_back(v->v(0));
            kmh_.push_back(kmh);
        }
    }
    std::int64_t a(std::int64_t metri) const {
        const auto i = std::ranges::upper_bound(metri_, metri) - metri_.begin();
        return i == 0 ? 0 : kmh_[static_cast<std::size_t>(i - 1)];
    }

private:
    std::vector<std::int64_t> metri_, kmh_;
};

std::string decimetri(std::int64_t dm) { return std::to_string(dm / 10) + "." + std::to_string(dm % 10) + " m"; }

}  // namespace

// A gradient between two changes must hold long enough for half of each
// vertical curve: a curve of radius R changes the gradient by 1 per mille
// every R / 1000 metres, so half of a change of D per mille takes
// R D / 2000 metres, R the smallest radius at the line's speed there.
// Entries that change nothing are no change; entries on one cell or out of
// order are warned of as such.
void Sequenze::cambi_di_pendenza(const std::vector<const Voce_*>& p, std::vector<const Voce_*> cartelli) {
    struct Cambio {
        const Voce_* voce = nullptr;
        std::int64_t cella = 0;
        std::int64_t delta = 0;
        std::int64_t raggio = 0;
    } prec;
    const VelocitaDeiCartelli velocita(std::move(cartelli));
    std::int64_t corrente = 0;  // the reader's gradient before the first entry
    for (const Voce_* v : p) {
        const std::int64_t c = arrotonda(v->v(0), 50);
        const std::int64_t delta = v->v(1) - corrente;
        if (delta == 0) continue;
        const std::int64_t raggio = raggio_verticale(velocita.a(v->v(0)), delta > 0);
        // Twice the metres needed, times 1000.
        const std::int64_t somma = prec.raggio * std::abs(prec.delta) + raggio * std::abs(delta);
        if (prec.voce != nullptr && c > prec.cella && (c - prec.cella) * 50 * 2000 < somma) {
            Diagnostica& d = avvisa(
                classe::avviso_cambio_pendenza, v->valori[0],
                Messaggio(messaggi::controllo_cambio_pendenza, con_segno(corrente), metri((c - prec.cella) * 50),
                          con_segno(prec.delta), metri(prec.voce->v(0)), prec.voce->chiave->riga, con_segno(delta),
                          decimetri((somma + 199) / 200), metri(prec.raggio), metri(raggio)));
            d.note.push_back(Messaggio(messaggi::controllo_regola_raggio_verticale));
        }
        // A first entry at cell 0 changes nothing the train runs over.
        if (c > 0 || prec.voce != nullptr) prec = {v, c, delta, raggio};
        corrente = v->v(1);
    }
}

void Sequenze::zone(std::vector<const Voce_*> z) {
    std::stable_sort(z.begin(), z.end(), [](const Voce_* a, const Voce_* b) { return a->v(0) < b->v(0); });
    for (std::size_t i = 1; i < z.size(); ++i) {
        if (z[i]->v(0) < z[i - 1]->v(1)) {
            avvisa(classe::avviso_sovrapposizione, z[i]->valori[0],
                   Messaggio(messaggi::controllo_zone_sovrapposte, metri(z[i]->v(0)), metri(z[i]->v(1)),
                             z[i - 1]->chiave->riga));
        }
    }
}

// The station zones are in entries 1 onward, in the order of the text.
void Sequenze::rallentamenti_in_stazione(const std::vector<const Voce_*>& r, std::size_t n_stazioni) {
    for (const Voce_* v : r) {
        const std::int64_t a = v->v(0), b = a + v->v(2);
        for (std::size_t k = 1; k <= n_stazioni && k < indice_voce::primo_cartello; ++k) {
            const Voce& st = s_.voce(static_cast<std::int64_t>(k));
            if (st.fine <= st.inizio) continue;
            if (a < st.fine && b > st.inizio) {
                const Modello& come = a >= st.inizio && b <= st.fine ? messaggi::controllo_rallentamento_in_stazione
                                      : a <= st.inizio && b >= st.fine ? messaggi::controllo_rallentamento_contiene_stazione
                                                                       : messaggi::controllo_rallentamento_su_stazione;
                avvisa(classe::avviso_sovrapposizione, v->valori[0],
                       Messaggio(come, metri(a), metri(b), Messaggio::citato(st.nome), metri(st.inizio), metri(st.fine)));
                break;
            }
        }
    }
}

}  // namespace compattatore::controlli_interni
