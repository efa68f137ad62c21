// Mountain zones, speed boards and indication boards.
#include "decompila/analisi.hpp"

#include <algorithm>
#include <map>
#include "formato/segni.hpp"
#include "model/indicatore.hpp"

namespace compattatore::decompila::dettaglio {

namespace {

struct Zona {
    std::int64_t prima, ultima;
    std::uint8_t tipo;
    bool segnali;
    bool conta = true;  // false: its zone type is written over by a later zone
};

bool segnale(const Cella& x) { return x.tipo == tipo_cella::segnale_montagna; }
bool vuota(const Cella& x) { return x.tipo == tipo_cella::vuota; }

// A run of cells c to u of one zone type, as zones in the order they are
// written. A zone with markers marks its 4th, 8th ... cell, so markers that
// change phase need a zone each: a zone ends before the first of its marker
// cells left empty (the next zone begins there) or before a marker off its
// phase (the next zone begins three cells before that marker, over the end
// of this one: a later zone keeps the markers already placed). A marker
// within three cells of the run's start is left to a chain of its own.
// Zones that follow each other within 150 m take type 3: a run of another
// type split in more than one zone is written as its zones with markers,
// then one zone without markers over the whole run, which gives the type.
void dividi_corsa(const std::vector<Cella>& p, std::int64_t c, std::int64_t u, std::uint8_t tipo,
                  std::vector<Zona>& zone, std::set<std::int64_t>& spiegati) {
    std::vector<Zona> parti;
    std::int64_t s = c, limite = c;  // the markers before `limite` are explained
    while (s <= u) {
        std::int64_t m = limite;
        while (m <= u && !segnale(p[static_cast<std::size_t>(m)])) ++m;
        if (m > u) {
            parti.push_back({s, u, tipo, false});
            break;
        }
        std::int64_t a = m - 3;
        if (a < c) {
            limite = m + 1;
            continue;
        }
        if (a >= s) {
            while (a - 4 >= s && !vuota(p[static_cast<std::size_t>(a - 1)])) a -= 4;
            if (a > s) parti.push_back({s, a - 1, tipo, false});
        }
        std::int64_t k = a + 1;
        for (; k <= u; ++k) {
            const Cella& x = p[static_cast<std::size_t>(k)];
            if ((k - a) % 4 == 3 ? vuota(x) : (segnale(x) && k >= limite)) break;
        }
        parti.push_back({a, k - 1, tipo, true});
        for (std::int64_t f = a + 3; f < k; f += 4) spiegati.insert(f);
        s = limite = k;
    }
    if (parti.size() == 1 || tipo == 3) {
        zone.insert(zone.end(), parti.begin(), parti.end());
        return;
    }
    for (Zona& z : parti) {
        if (!z.segnali) continue;
        z.conta = false;
        zone.push_back(z);
    }
    zone.push_back({c, u, tipo, false});
}

}  // namespace

Riga riga_indicatore(std::int64_t c, const Cella& x, bool senza_primo) {
    // Each speed's two sides by the one rule of reading a board, which packs
    // back to the same value; the stripes split by 10.
    std::vector<std::string> v{n(50 * (c - 1))};
    std::vector<std::string> d;
    for (std::int16_t val : {senza_primo ? std::int16_t{0} : x.valore_1, x.valore_2, x.valore_3}) {
        const LatiIndicatore l = lati_indicatore(val);
        v.push_back(n(l.lato_s));
        d.push_back(n(l.lato_d));
    }
    const std::int64_t ss = quoziente(x.valore_4, 10);
    v.push_back(n(ss));
    for (std::string& y : d) v.push_back(std::move(y));
    v.push_back(n(x.valore_4 - 10 * ss));
    return Riga::di_voce("indicatori_vmax", std::move(v));
}

// Mountain zones: the runs of cells of one zone type, each split into zones
// that give its markers (dividi_corsa). Markers that no run explains get a
// zone of four cells of their own, written first (its zone type is then
// written over by the runs). A zone that begins within 150 m of the end of
// the zone recorded before it takes type 3: an empty zone in between keeps
// its own type, one that ends at metre 0 or, for a zone that begins within
// 150 m of metre 0, one that ends before it.
Sezione Analisi::montagne() {
    Sezione s{"[montagne]", {}};
    std::vector<Zona> zone;
    std::set<std::int64_t> spiegati;
    for (std::int64_t c = 0; c <= ultima_;) {
        const std::uint8_t tipo = cella(c).montagna;
        std::int64_t ultima = c;
        while (ultima + 1 <= ultima_ && cella(ultima + 1).montagna == tipo) ++ultima;
        if (tipo != 0) dividi_corsa(percorso_, c, ultima, tipo, zone, spiegati);
        c = ultima + 1;
    }
    // The other markers, in chains four cells apart (the cells between
    // holding something), one zone a chain.
    std::vector<Zona> ordine;
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        if (cella(c).tipo != tipo_cella::segnale_montagna || spiegati.contains(c)) continue;
        if (c < 3) {
            problema(Messaggio(messaggi::decompila_segnale_montagna_iniziale, dove(c)));
            continue;
        }
        std::int64_t fine = c;
        for (std::int64_t k = c + 4; k <= ultima_ && cella(k).tipo != tipo_cella::vuota; k += 4) {
            if (cella(k).tipo == tipo_cella::segnale_montagna) fine = k;
        }
        for (std::int64_t k = c; k <= fine; k += 4) spiegati.insert(k);
        ordine.push_back({c - 3, fine, 0, true});
    }
    ordine.insert(ordine.end(), zone.begin(), zone.end());
    std::optional<std::int64_t> fine_precedente;
    for (const Zona& z : ordine) {
        const std::int64_t a = 50 * z.prima;
        const std::int64_t b = 50 * (z.ultima + 1);
        if (fine_precedente && a - *fine_precedente <= 150 && z.tipo != 3 && z.conta) {
            s.righe.push_back(Riga::di_voce("montagna", {"0", a <= 150 ? "-200" : "0", "0"}));
        }
        const std::int64_t scritto = z.segnali ? (z.tipo == 0 ? 266 : z.tipo + 10) : (z.tipo <= 10 ? z.tipo : z.tipo - 256);
        s.righe.push_back(Riga::di_voce("montagna", {n(a), n(b), n(scritto)}));
        fine_precedente = b;
    }
    if (s.righe.size() > static_cast<std::size_t>(massimo_montagne)) {
        problema(Messaggio(messaggi::decompila_troppe_montagne, s.righe.size(), massimo_montagne));
    }
    return s;
}

Sezione Analisi::cartelli() {
    Sezione s{"[cartelli]", {}};
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        const Cella& x = cella(c);
        // A station's stopping cell written over a board keeps the board's
        // values but the first, which the station's number replaces.
        const bool sotto_fermata =
            x.tipo == tipo_cella::fermata && (x.valore_2 != 0 || x.valore_3 != 0 || x.valore_4 != 0);
        if (x.tipo != tipo_cella::indicatore_v_max && !sotto_fermata) continue;
        if (sotto_fermata) fermate_libere_.erase(c);
        s.righe.push_back(riga_indicatore(c, x, sotto_fermata));
    }
    return s;
}

Sezione Analisi::indicazioni() {
    Sezione s{"[indicazioni]", {}};
    std::map<std::int64_t, std::int64_t> per_slot;  // text slot -> cell
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        const Cella& x = cella(c);
        if (x.tipo != tipo_cella::cartello) continue;
        if (x.valore_1 < 0 || x.valore_1 > indice_voce::primo_cartello || x.valore_1 <= n_stazioni_) {
            problema(Messaggio(messaggi::decompila_cartello_senza_testo, dove(c), x.valore_1));
            continue;
        }
        if (!per_slot.emplace(x.valore_1, c).second) {
            problema(Messaggio(messaggi::decompila_cartello_doppio, dove(c), x.valore_1));
        }
    }
    std::int64_t basso = indice_voce::primo_cartello + 1;
    if (!per_slot.empty()) basso = per_slot.begin()->first;
    for (std::int64_t i = n_stazioni_ + 1; i <= indice_voce::primo_cartello; ++i) {
        if (!voci_[static_cast<std::size_t>(i)].nome.empty()) basso = std::min(basso, i);
    }
    if (n_stazioni_ == 0 && !voci_[0].nome.empty()) basso = 0;
    // Board texts go to entries 80, 79, ... in the order of the text.
    for (std::int64_t slot = indice_voce::primo_cartello; slot >= basso; --slot) {
        const std::string& testo = voci_[static_cast<std::size_t>(slot)].nome;
        if (auto perche = testo_non_valido(testo)) {
            problema(Messaggio(messaggi::decompila_testo_cartello, slot, Messaggio::citato(testo), std::move(*perche)));
        }
        std::int64_t c = 0;
        if (auto it = per_slot.find(slot); it != per_slot.end()) {
            c = it->second;
        } else if (!fermate_libere_.empty()) {
            // A board under a station's stopping cell: the station is written over it.
            c = *fermate_libere_.begin();
            fermate_libere_.erase(fermate_libere_.begin());
        } else {
            problema(Messaggio(messaggi::decompila_cartello_fuori, slot, Messaggio::citato(testo)));
            continue;
        }
        s.righe.push_back(Riga::di_voce("cartello_indicatore", {n(50 * (c - 1))}, testo));
    }
    return s;
}

}  // namespace compattatore::decompila::dettaglio
