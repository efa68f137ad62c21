// Each entry on its own: its keyword, its values, its place on the grid.
#include <span>
#include <string>

#include "controlli/contesto.hpp"
#include "controlli/controlli.hpp"
#include "controlli/messaggi.hpp"
#include "model/arrotonda.hpp"
#include "model/classe.hpp"
#include "model/indicatore.hpp"
#include "readers/memo_rallentamento.hpp"

namespace compattatore::controlli_interni {

// The checks of one entry on its own.
void Valori::voce(const Voce_& v) {
    const CampoLetto& k = *v.chiave;
    if (k.secondo != Genere::nessuno) {
        avvisa(classe::avviso_campi, k, Messaggio(messaggi::controllo_due_parole, parola(k.genere), parola(k.secondo)));
    }
    // The values' lines only grow: when the last is on the keyword's
    // line, they all are. A text value from the next line is reported
    // by the reader itself, at the keyword.
    const bool a_capo = !v.valori.empty() && v.valori.back().riga != k.riga;
    for (const CampoLetto& x : a_capo ? v.valori : std::span<const CampoLetto>{}) {
        if (x.riga != k.riga && x.numero) {
            avvisa(classe::avviso_campi, x,
                   Messaggio(messaggi::controllo_campi_mancanti, parola(k.genere), k.riga,
                             Messaggio::citato(senza_blanchi(r_.testo(x))), x.riga));
            break;
        }
    }
    // A curve's keyword has a check of its own, which says what was read.
    const bool curva_letta = k.genere == Genere::curva && s_.scrivi_linea != 0;
    if (!generale(k.genere) && !generale_treno(k.genere) && !curva_letta) campi_.quasi(k);
    if (curva_letta) curva(v);
    if (generale(k.genere) || generale_treno(k.genere)) {
        const auto [it, nuovo] = visti_.emplace(k.genere, &k);
        if (!nuovo) {
            avvisa(classe::avviso_due_volte, k, Messaggio(messaggi::controllo_due_volte, parola(k.genere), it->second->riga));
        }
    }
    posizioni(v);
    valori(v);
}

// Grid and beyond-line.
void Valori::posizioni(const Voce_& v) {
    const Genere g = v.chiave->genere;
    int punto = -1;  // 0 stretch, 1 point feature, 2 code point
    switch (g) {
        case Genere::pendenza: case Genere::velocita: case Genere::aderenza: case Genere::montagna: punto = 0; break;
        case Genere::indicatori: case Genere::cartello: case Genere::segnale: case Genere::rallentamento: punto = 1; break;
        case Genere::abbattimento: punto = 2; break;
        case Genere::stazione: punto = 3; break;
        default: return;
    }
    if (!v.ha(0) || !s_.percorso_dimensionato()) return;
    const CampoLetto& p = v.valori[0];
    const std::int64_t m = p.valore;
    if (m > lunghezza() && m <= s_.lunghezza_estesa) oltre_linea(p, g, m);
    if (punto == 3 || m % 50 == 0 || m < 0) return;
    griglia(p, g, punto == 1, m);
}

// The warnings of the checks run on every entry are built out of line,
// so that the checks themselves stay small.
[[gnu::cold, gnu::noinline]] void Valori::oltre_linea(const CampoLetto& p, Genere g, std::int64_t m) {
    avvisa(classe::avviso_oltre_linea, p, Messaggio(messaggi::controllo_oltre_linea, parola(g), metri(m), metri(lunghezza())));
}

[[gnu::cold, gnu::noinline]] void Valori::griglia(const CampoLetto& p, Genere g, bool puntuale, std::int64_t m) {
    const std::int64_t cella = puntuale ? arrotonda(m + 50, 50) : arrotonda(m, 50);
    const std::int64_t arrivo = puntuale ? (cella - 1) * 50 : cella * 50;
    avvisa(classe::avviso_griglia, p, Messaggio(messaggi::controllo_griglia, parola(g), metri(m), metri(arrivo), cella));
}

void Valori::orario(const Voce_& v, std::size_t da, const Modello& cosa) {
    if (!v.ha(da + 2)) return;
    const std::int32_t h = v.v(da), m = v.v(da + 1), s = v.v(da + 2);
    if (h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59) return;
    avvisa(classe::avviso_valori, v.valori[da], Messaggio(messaggi::controllo_orario_fuori, Messaggio(cosa), h, m, s));
}

void Valori::fuori(const Voce_& v, std::size_t i, std::int32_t minimo, std::int32_t massimo, const Modello& cosa,
           const char* unita) {
    if (!v.ha(i)) return;
    const std::int32_t x = v.v(i);
    if (x >= minimo && x <= massimo) return;
    valore_fuori(v.valori[i], x, minimo, massimo, cosa, unita);
}

[[gnu::cold, gnu::noinline]] void Valori::valore_fuori(const CampoLetto& c, std::int32_t x, std::int32_t minimo, std::int32_t massimo,
                                               const Modello& cosa, const char* unita) {
    avvisa(classe::avviso_valori, c, Messaggio(messaggi::controllo_valore_fuori, Messaggio(cosa), x, unita, minimo, massimo));
}

namespace {

// The one rule of a speed an author writes, a limit's or a board's: a
// multiple of 5 (a limit is stored divided by 5, and so are a board's side-d
// speeds) from 5 to 300 km/h.
constexpr std::int32_t velocita_minima = 5;
constexpr std::int32_t velocita_massima = 300;
enum class Velocita { buona, non_multipla, fuori };

Velocita regola_velocita(std::int32_t kmh) {
    if (kmh == 0 || kmh % 5 != 0) return Velocita::non_multipla;
    return kmh < velocita_minima || kmh > velocita_massima ? Velocita::fuori : Velocita::buona;
}

}  // namespace

void Valori::velocita(const Voce_& v) {
    if (!v.ha(1)) return;
    switch (regola_velocita(v.v(1))) {
        case Velocita::buona: break;
        case Velocita::non_multipla:
            avvisa(classe::avviso_valori, v.valori[1], Messaggio(messaggi::controllo_velocita_multipla, v.v(1)));
            break;
        case Velocita::fuori:
            valore_fuori(v.valori[1], v.v(1), velocita_minima, velocita_massima, messaggi::controllo_velocita, " km/h");
            break;
    }
}

// The six speeds of a speed board, three on each side; 0 shows none.
void Valori::cartello_velocita(const Voce_& v) {
    const std::span<const ValoreVoce> nomi = dati(Genere::indicatori).valori;
    for (const std::size_t i : {1u, 2u, 3u, 5u, 6u, 7u}) {
        if (!v.ha(i) || i >= nomi.size() || v.v(i) == 0 || regola_velocita(v.v(i)) == Velocita::buona) continue;
        Diagnostica& d = avvisa(classe::avviso_valori, v.valori[i],
                                Messaggio(messaggi::controllo_cartello_velocita, nomi[i].nome, v.v(i)));
        // Side d is stored in steps of 5 km/h, rounded half to even.
        if (i >= 5 && v.v(i) % 5 != 0) {
            d.note.push_back(Messaggio(messaggi::controllo_cartello_lato_d, arrotonda(std::int64_t{v.v(i)}, 5) * 5));
        }
    }
    for (const std::size_t i : {5u, 6u, 7u}) {
        if (v.ha(i) && i < nomi.size() && !lato_d_distinto(v.v(i))) lato_d_misto(v, i, nomi[i].nome);
    }
}

// The value a side-d speed spills into, and how every decoder reads it back.
[[gnu::cold, gnu::noinline]] void Valori::lato_d_misto(const Voce_& v, std::size_t i, std::string_view nome) {
    const std::int64_t valore = valore_indicatore(v.v(i - 4), v.v(i));
    if (!entra_in<std::int16_t>(valore)) return;  // refused by the reader
    const LatiIndicatore l = lati_indicatore(static_cast<std::int16_t>(valore));
    avvisa(classe::avviso_valori, v.valori[i],
           Messaggio(messaggi::controllo_cartello_lato_d_misto, nome, v.v(i), valore, l.lato_s, l.lato_d));
}

// The reader takes a curve's class from the first of the digits 1 to 6
// anywhere in its keyword, and turns it left for an "s" anywhere in it: only
// curvasN and curvadN say what they do.
void Valori::curva(const Voce_& v) {
    const CampoLetto& k = *v.chiave;
    const std::string_view scritta = senza_blanchi(r_.testo(k));
    const std::string t = minuscole(scritta);
    int classe = 0;
    for (int c = 1; c <= 6 && classe == 0; ++c) {
        if (t.find(static_cast<char>('0' + c)) != std::string::npos) classe = c;
    }
    if (classe == 0) return;  // refused by the reader
    const bool esatta = t.size() == 7 && t.starts_with("curva") && (t[5] == 's' || t[5] == 'd') && t[6] >= '1' &&
                        t[6] <= '6';
    if (esatta) return;
    const bool sinistra = ha(t, "s");
    static constexpr std::int64_t raggi[] = {10000, 5000, 2500, 1000, 500, 333};
    Diagnostica& d = avvisa(classe::avviso_curva, k,
                            Messaggio(messaggi::controllo_curva_letta, Messaggio::citato(scritta),
                                      Messaggio(sinistra ? messaggi::controllo_curva_sinistra : messaggi::controllo_curva_destra),
                                      classe, metri(raggi[classe - 1])));
    if (sinistra && ha(t, "d")) d.note.push_back(Messaggio(messaggi::controllo_curva_due_lati));
}

// PGOS art. 72 c. 7: no train leaves its origin with a braked-mass
// percentage under 50 %. 0 gives none (the rolling stock's applies).
void Valori::massa_frenata(const Voce_& v) {
    constexpr std::int32_t minima = 50;
    if (!v.ha(0)) return;
    const std::int32_t x = v.v(0);
    if (x > 0 && x < minima)
        avvisa(classe::avviso_massa_frenata, v.valori[0], Messaggio(messaggi::controllo_massa_frenata_minima, x, minima));
}

// The format places a slowdown's warning board 1200 m before it only for a
// slowdown past 1500 m: one at or before comes without a word to the driver.
void Valori::rallentamento_senza_cartello(const Voce_& v) {
    if (!v.ha(2) || v.v(0) < 0 || v.v(0) > rallentamento_senza_avviso || v.v(0) > lunghezza()) return;
    Diagnostica& d = avvisa(classe::avviso_frenatura, v.valori[0],
                            Messaggio(messaggi::controllo_rallentamento_senza_cartello, metri(v.v(0)),
                                      metri(rallentamento_senza_avviso)));
    d.note.push_back(Messaggio(messaggi::controllo_rallentamento_senza_cartello_cosa, metri(rallentamento_senza_avviso)));
}

void Valori::valori(const Voce_& v) {
    switch (v.chiave->genere) {
        case Genere::orologio: orario(v, 0, messaggi::controllo_orologio); break;
        case Genere::stazione: orario(v, 13, messaggi::controllo_orario_stazione); break;
        case Genere::velocita: velocita(v); break;
        case Genere::indicatori: cartello_velocita(v); break;
        case Genere::pendenza: fuori(v, 1, -60, 60, messaggi::controllo_pendenza, " per mille"); break;
        case Genere::massa_frenata:
            fuori(v, 0, 30, 250, messaggi::controllo_massa_frenata, " %");
            massa_frenata(v);
            break;
        case Genere::rallentamento: rallentamento_senza_cartello(v); break;
        case Genere::vetture: fuori(v, 0, 1, 50, messaggi::controllo_vetture, ""); break;
        default: break;
    }
}

}  // namespace compattatore::controlli_interni
