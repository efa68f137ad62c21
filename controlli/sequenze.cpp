// The entries across each other: the order of profiles, curves and
// stations, and what overlaps.
#include <algorithm>
#include <vector>

#include "controlli/contesto.hpp"
#include "controlli/controlli.hpp"
#include "controlli/messaggi.hpp"
#include "model/arrotonda.hpp"

namespace compattatore::controlli_interni {

// The checks across entries: order and overlap.
void Sequenze::sequenze() {
    Profilo prec_profilo[3];
    const Voce_* prec_curva = nullptr;
    std::int64_t raggiunto = 0;
    const Voce_* prec_stazione = nullptr;
    std::vector<const Voce_*> montagne, rallentamenti, stazioni;
    for (const Voce_& v : voci_) {
        const Genere g = v.chiave->genere;
        if (g == Genere::pendenza || g == Genere::velocita || g == Genere::aderenza) {
            const int i = g == Genere::pendenza ? 0 : g == Genere::velocita ? 1 : 2;
            profilo(v, prec_profilo[i]);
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
        }
    }
    zone(montagne);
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
        avvisa(Stato::avviso_ordine, v.valori[0],
               Messaggio(messaggi::controllo_profilo_ordine, nome, metri(v.v(0)), metri(prec->v(0)), prec->chiave->riga));
    } else if (c == cp && c > 0) {
        avvisa(Stato::avviso_sovrapposizione, v.valori[0],
               Messaggio(messaggi::controllo_profilo_stessa_cella, nome, metri(v.v(0)), c, prec->chiave->riga));
    }
}

void Sequenze::curva(const Voce_& v, const Voce_* prec, std::int64_t& raggiunto) {
    const std::int64_t inizio = v.v(0), fine = inizio + v.v(1);
    if (prec != nullptr && inizio < prec->v(0)) {
        avvisa(Stato::avviso_ordine, v.valori[0],
               Messaggio(messaggi::controllo_curva_ordine, metri(inizio), metri(prec->v(0)), prec->chiave->riga));
    } else if (inizio < raggiunto) {
        avvisa(Stato::avviso_sovrapposizione, v.valori[0],
               Messaggio(messaggi::controllo_curva_sovrapposta, metri(inizio), metri(raggiunto),
                         metri(std::min(raggiunto, fine) - inizio)));
    }
    raggiunto = std::max(raggiunto, fine);
}

void Sequenze::stazione(const Voce_& v, const Voce_* prec) {
    if (prec == nullptr) return;
    const std::int64_t t = std::int64_t{v.v(13)} * 3600 + v.v(14) * 60 + v.v(15);
    const std::int64_t tp = std::int64_t{prec->v(13)} * 3600 + prec->v(14) * 60 + prec->v(15);
    if (v.v(0) <= prec->v(0)) {
        avvisa(Stato::avviso_ordine, v.valori[0],
               Messaggio(messaggi::controllo_stazione_ordine, metri(v.v(0)), metri(prec->v(0)), prec->chiave->riga));
    } else if (t <= tp) {
        avvisa(Stato::avviso_ordine, v.valori[13], Messaggio(messaggi::controllo_stazione_orario, prec->chiave->riga));
    }
}

void Sequenze::zone(std::vector<const Voce_*> z) {
    std::stable_sort(z.begin(), z.end(), [](const Voce_* a, const Voce_* b) { return a->v(0) < b->v(0); });
    for (std::size_t i = 1; i < z.size(); ++i) {
        if (z[i]->v(0) < z[i - 1]->v(1)) {
            avvisa(Stato::avviso_sovrapposizione, z[i]->valori[0],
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
                avvisa(Stato::avviso_sovrapposizione, v->valori[0],
                       Messaggio(come, metri(a), metri(b), Messaggio::citato(st.nome), metri(st.inizio), metri(st.fine)));
                break;
            }
        }
    }
}

}  // namespace compattatore::controlli_interni
