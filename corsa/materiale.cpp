#include "corsa/materiale.hpp"

#include <algorithm>
#include <cmath>

#include "corsa/messaggi.hpp"

namespace compattatore::corsa {

Treno componi(const Materiale& m, const Composizione& c) {
    if (m.treno_dato) {
        verifica(*m.treno_dato);
        return *m.treno_dato;
    }
    const int n = m.carrozza ? c.carrozze.value_or(m.carrozze) : 0;
    if (n < 0)
        throw Errore(Messaggio(messaggi::corsa_valore_non_valido, m.nome, "cars", Messaggio(messaggi::corsa_non_negativo),
                               std::to_string(n)));
    const UnitaTrazione& u = m.unita;
    Treno t;
    t.nome = m.nome;
    t.sforzo = u.sforzo;
    t.massa_motrice_kg = u.massa_motrice_kg;
    t.massa_portante_kg = std::max(0.0, u.massa_kg - u.massa_motrice_kg);
    t.f_motrice_permille = u.f_motrice_permille;
    t.f_portante_permille = u.f_portante_permille;
    t.f_aria_unita_permille = u.f_aria_permille;
    t.velocita_massima_kmh = u.velocita_massima_kmh;
    t.lunghezza_m = u.lunghezza_m;
    t.massa_kg = u.massa_kg;
    double inerzia = u.massa_kg * u.fattore_masse_rotanti;
    if (m.carrozza && n > 0) {
        const TipoCarrozza& k = *m.carrozza;
        const double massa = n * (k.massa_kg + k.carico_kg);
        t.formula = k.formula;
        t.massa_carrozze_kg = massa;
        t.f_base_permille = k.f_base_permille;
        t.f_rotolamento_permille = k.f_rotolamento_permille;
        t.f_aria_carrozze_permille = k.f_aria_permille;
        t.massa_kg += massa;
        t.lunghezza_m += n * k.lunghezza_m;
        inerzia += massa * k.fattore_masse_rotanti;
        if (k.velocita_massima_kmh > 0) t.velocita_massima_kmh = std::min(t.velocita_massima_kmh, k.velocita_massima_kmh);
    }
    t.fattore_masse_rotanti = t.massa_kg > 0 ? inerzia / t.massa_kg : 1;
    if (m.decelerazione_ms2) {
        t.decelerazione_ms2 = *m.decelerazione_ms2;
    } else {
        const double lambda = c.massa_frenata_percento.value_or(m.massa_frenata_percento);
        if (!(lambda > 0)) throw Errore(Messaggio(messaggi::corsa_senza_frenatura, m.nome));
        t.massa_frenata_percento = lambda;
        t.posizione_freno = m.posizione_freno;
    }
    t.limita_aderenza = m.limita_aderenza;
    verifica(t);
    return t;
}

const Materiale* preset_di(std::string_view nome) {
    for (const Materiale& m : preset())
        if (m.nome == nome) return &m;
    return nullptr;
}

}  // namespace compattatore::corsa
