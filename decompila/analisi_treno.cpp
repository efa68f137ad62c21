// The train's sections: general data, stations, slowdowns, signals, code points.
#include "decompila/analisi.hpp"

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>
#include "formato/segni.hpp"
#include "output/rifinitura.hpp"

namespace compattatore::decompila::dettaglio {

Sezione Analisi::generale_treno() {
    Sezione s{"[generale]", {}};
    const Voce& p = voci_[indice_voce::parametri_treno];
    const Voce& t = voci_[indice_voce::treno];
    s.righe.push_back(Riga::di_voce("numero vetture", {n(p.posizione)}));
    s.righe.push_back(Riga::di_voce("percentuale massa frenata", {n(p.inizio)}));
    s.righe.push_back(Riga::di_voce("sabbia", {n(t.dato_a)}));
    s.righe.push_back(Riga::di_voce("orologio", {n(t.dato_c), n(t.dato_d), n(t.dato_e)}));
    return s;
}

namespace {

bool voce_di_stazione(const Voce& v) {
    return v.tipo != 0 || v.inizio != 0 || v.fine != 0 || v.posizione != 0 || v.prolunga != 0 || v.dato_a != 0 ||
           v.dato_b != 0 || v.dato_c != 0 || v.dato_d != 0 || v.dato_e != 0 || v.opzione_a != 0 ||
           v.opzione_b != 0 || v.opzione_c != 0 || v.opzione_d != 0 || v.orario != 0;
}

}  // namespace

Sezione Analisi::stazioni() {
    Sezione s{"[stazioni]", {}};
    for (std::int32_t k = 1; k < indice_voce::primo_cartello; ++k) {
        const Voce& v = voci_[static_cast<std::size_t>(k)];
        if (!voce_di_stazione(v)) break;
        n_stazioni_ = k;
        const std::int64_t p = v.posizione;
        const bool lunga = v.tipo >= 5 && v.tipo <= 8;
        const std::int64_t l = lunga ? p - v.inizio : 2 * (p - std::int64_t{v.inizio});
        std::int64_t campo_6 = v.opzione_c;
        if (!lunga && campo_6 == 0 && std::int64_t{v.fine} - (p + l / 2) == 50) campo_6 = 1;
        if (auto perche = testo_non_valido(v.nome)) {
            problema(Messaggio(messaggi::decompila_nome_stazione, k, Messaggio::citato(v.nome), std::move(*perche)));
        }
        const std::int64_t ore = v.orario / 3600;
        const std::int64_t minuti = v.orario % 3600 / 60;
        const std::int64_t secondi = v.orario % 60;
        s.righe.push_back(Riga::di_voce(
            "stazione",
            {n(p), n(v.tipo), n(l), n(v.prolunga), n(v.opzione_d), n(campo_6), n(v.dato_a), n(v.dato_b),
             n(v.opzione_a), n(v.dato_c), n(v.dato_d), n(v.dato_e), n(v.opzione_b), n(ore), n(minuti), n(secondi)},
            v.nome));
    }
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        if (cella(c).tipo == tipo_cella::fermata) fermate_libere_.insert(c);
    }
    return s;
}

Sezione Analisi::rallentamenti() {
    Sezione s{"[rallentamenti]", {}};
    // The end cells by their values, in track order, gathered in one pass.
    // A start takes the first end after it that carries its values and no
    // earlier start took: the starts come in track order too, so an end at
    // or before a start is of no use to any later start and is passed by
    // for good. Each end is looked at once.
    using Valori = std::tuple<std::int16_t, std::int16_t, std::int16_t>;
    struct Fini {
        std::vector<std::int64_t> celle;
        std::size_t prossima = 0;
    };
    std::map<Valori, Fini> fini;
    for (std::int64_t k = 1; k <= ultima_; ++k) {
        const Cella& f = cella(k);
        if (f.tipo == tipo_cella::fine_rallentamento) fini[{f.valore_1, f.valore_2, f.valore_3}].celle.push_back(k);
    }
    for (std::int64_t c = 1; c <= ultima_; ++c) {
        const Cella& inizio = cella(c);
        if (inizio.tipo != tipo_cella::inizio_rallentamento) continue;
        const std::int64_t x = 50 * (c - 1);
        // The end: none when start and end share the cell.
        std::int64_t e = c;
        const auto it = fini.find({inizio.valore_1, inizio.valore_2, inizio.valore_3});
        if (it != fini.end()) {
            Fini& f = it->second;
            while (f.prossima < f.celle.size() && f.celle[f.prossima] <= c) ++f.prossima;
            if (f.prossima < f.celle.size()) e = f.celle[f.prossima++];
        }
        std::int64_t f_ta = 0;
        if (x > 1500 && c - 29 >= 0) {
            bool quattro = true;
            for (std::int64_t i = 0; i < 4; ++i) {
                const Cella& q = cella(c - 25 - i);
                quattro = quattro && q.tipo == tipo_cella::prima_avviso && q.valore_1 == i + 1;
            }
            f_ta = quattro ? 1 : 0;
        }
        s.righe.push_back(Riga::di_voce("rallentamento", {n(x), n(inizio.valore_1), n(50 * (e - c)),
                                                          n(inizio.valore_3), n(f_ta), n(inizio.valore_2)}));
    }
    return s;
}

namespace {

// The approach mark a signal of w = 3 sx + dx leaves on the cell 2n before its own.
std::uint8_t segno(std::int64_t w, std::int64_t n) { return static_cast<std::uint8_t>((w * 10 + n) & 0xFF); }

// The smallest w = w0 + 10 k that leaves `tenuto` as its n-th approach
// mark, if any.
std::optional<std::int64_t> accordo(std::int64_t w0, std::int64_t n, std::uint8_t tenuto) {
    for (std::int64_t w = w0; w < w0 + 2560; w += 10) {
        if (segno(w, n) == tenuto) return w;
    }
    return std::nullopt;
}

struct SegnaleLetto {
    std::int64_t cella;
    std::int64_t w;
};

using Coprenti = std::map<std::int64_t, std::vector<std::size_t>>;  // mark cell -> the signals marking it

Coprenti coprenti(const std::vector<SegnaleLetto>& s) {
    Coprenti per_cella;
    for (std::size_t i = 0; i < s.size(); ++i) {
        for (std::int64_t n = 1; n <= 4 && s[i].cella - 2 * n >= 0; ++n) per_cella[s[i].cella - 2 * n].push_back(i);
    }
    return per_cella;
}

// w = 3 sx + dx of each signal: valore_4 = 10 * rapp + w gives it up to a
// multiple of 10, and its approach marks, w * 10 + n (low 8 bits) on cells
// c - 2n, settle it. A later signal may have written its marks over some of
// them, so a mark is taken as the signal's own only where no other signal
// marks the cell, or where the others are settled and none of them left the
// mark it holds; each signal settled so may settle its neighbours. A signal
// whose marks are all written over keeps the w that most of them agree with.
void pesi(const std::vector<Cella>& p, std::vector<SegnaleLetto>& s, const Coprenti& per_cella) {
    std::vector<bool> noto(s.size(), false);
    std::vector<std::size_t> da_vedere;
    for (std::size_t i = s.size(); i-- > 0;) da_vedere.push_back(i);
    while (!da_vedere.empty()) {
        const std::size_t i = da_vedere.back();
        da_vedere.pop_back();
        const std::int64_t c = s[i].cella;
        for (std::int64_t n = 1; n <= 4 && c - 2 * n >= 0 && !noto[i]; ++n) {
            const std::int64_t e = c - 2 * n;
            const std::uint8_t tenuto = p[static_cast<std::size_t>(e)].preavviso;
            bool proprio = true;
            for (std::size_t j : per_cella.at(e)) {
                if (j != i && (!noto[j] || segno(s[j].w, (s[j].cella - e) / 2) == tenuto)) proprio = false;
            }
            if (!proprio) continue;
            if (const auto w = accordo(s[i].w, n, tenuto)) {
                s[i].w = *w;
                noto[i] = true;
            }
        }
        if (!noto[i]) continue;
        for (std::int64_t n = 1; n <= 4 && c - 2 * n >= 0; ++n) {
            for (std::size_t j : per_cella.at(c - 2 * n)) {
                if (!noto[j]) da_vedere.push_back(j);
            }
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (noto[i]) continue;
        int accordi = 0;
        const std::int64_t w0 = s[i].w;
        for (std::int64_t w = w0; w < w0 + 2560; w += 10) {
            int k = 0;
            for (std::int64_t n = 1; n <= 4 && s[i].cella - 2 * n >= 0; ++n) {
                k += p[static_cast<std::size_t>(s[i].cella - 2 * n)].preavviso == segno(w, n) ? 1 : 0;
            }
            if (k > accordi) {
                accordi = k;
                s[i].w = w;
            }
        }
    }
}

// The order of the signals in the text. Each signal writes its marks over
// those already there, so the mark a cell holds is that of the last signal
// marking it: the signals that mark it otherwise come before that one. The
// signals go in the order of their cells wherever the marks allow it.
std::vector<std::size_t> ordine_segnali(const std::vector<Cella>& p, const std::vector<SegnaleLetto>& s,
                                        const Coprenti& per_cella) {
    std::vector<std::vector<std::size_t>> dopo(s.size());
    std::vector<int> prima(s.size(), 0);
    for (const auto& [e, chi] : per_cella) {
        if (chi.size() < 2) continue;
        const std::uint8_t tenuto = p[static_cast<std::size_t>(e)].preavviso;
        const auto cella = e;  // a binding is not captured by every compiler's lambdas
        const auto di = [&](std::size_t i) { return segno(s[i].w, (s[i].cella - cella) / 2); };
        for (std::size_t a : chi) {
            if (di(a) != tenuto) continue;
            for (std::size_t b : chi) {
                if (di(b) == tenuto) continue;
                dopo[b].push_back(a);
                ++prima[a];
            }
        }
    }
    std::set<std::size_t> pronti;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (prima[i] == 0) pronti.insert(i);
    }
    std::vector<std::size_t> ordine;
    std::vector<bool> messo(s.size(), false);
    while (ordine.size() < s.size()) {
        if (pronti.empty()) {  // marks no order gives: the rest in the order of their cells
            for (std::size_t i = 0; i < s.size(); ++i) {
                if (!messo[i]) pronti.insert(i);
            }
        }
        const std::size_t i = *pronti.begin();
        pronti.erase(pronti.begin());
        if (messo[i]) continue;
        messo[i] = true;
        ordine.push_back(i);
        for (std::size_t j : dopo[i]) {
            if (--prima[j] == 0 && !messo[j]) pronti.insert(j);
        }
    }
    return ordine;
}

}  // namespace

Sezione Analisi::segnali() {
    Sezione s{"[segnali]", {}};
    std::vector<SegnaleLetto> letti;
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        const std::int64_t v4 = cella(c).valore_4;
        if (cella(c).tipo == tipo_cella::segnale) letti.push_back({c, v4 - 10 * quoziente(v4, 10)});
    }
    const Coprenti per_cella = coprenti(letti);
    pesi(percorso_, letti, per_cella);
    for (std::size_t i : ordine_segnali(percorso_, letti, per_cella)) {
        const std::int64_t c = letti[i].cella;
        const std::int64_t w = letti[i].w;
        const Cella& x = cella(c);
        const std::int64_t rapp = (x.valore_4 - w) / 10;
        std::int64_t sx = w / 3;
        std::int64_t dx = w % 3;
        std::int64_t tempo = 0;
        if (x.tempo_segnale != 0) {
            sx = 2;
            dx = w - 6;
            tempo = x.tempo_segnale <= 100 ? x.tempo_segnale + 256 : x.tempo_segnale;
        }
        const auto coppia = [](std::int16_t v) { return std::pair{v / 10, v % 10}; };
        const auto [s1, d1] = coppia(x.valore_1);
        const auto [s2, d2] = coppia(x.valore_2);
        const auto [s3, d3] = coppia(x.valore_3);
        s.righe.push_back(Riga::di_voce("segnale", {n(50 * (c - 1)), n(sx), n(s1), n(s2), n(s3), n(rapp), n(dx), n(d1),
                                                    n(d2), n(d3), n(tempo)}));
    }
    return s;
}

// A code point the finishing rules may have placed: value 180 and not
// already known to be the description's.
bool Analisi::codice_di_regola(std::int64_t x) const {
    return x >= 0 && x <= ultima_ && cella(x).tipo == tipo_cella::punto_codice && cella(x).valore_1 == valore_codice &&
           !codici_.contains(x);
}

namespace {

// Where the walk inside a slow slowdown places its point at its 8th cell k,
// in the order it tries them, with the counter it goes on from.
struct Scelta {
    std::int64_t scarto, contatore;
};
constexpr Scelta scelte[] = {{0, 0}, {-1, 1}, {1, -1}};

}  // namespace

// Whether the walk inside a slow slowdown, just past its step at cell k
// with the counter given, agrees with the track for `passi` more points (or
// up to the slowdown's end): each point falls on a cell holding a point the
// rules may have placed, never on a cell left free.
bool Analisi::cammino_regge(std::int64_t k, std::int64_t contatore, int passi) const {
    if (cella(k).tipo == tipo_cella::fine_rallentamento) return true;
    while (k < ultima_) {
        ++k;
        if (++contatore == 8) return passi == 0 || punto_regge(k, passi);
        if (cella(k).tipo == tipo_cella::fine_rallentamento) return true;
    }
    return true;
}

// The walk's point at its 8th cell k: one of the choices holds a point the
// rules may have placed (the ones before it taken by the description), and
// the walk goes on from it; with none to take, the walk gives up for the
// rest of the slowdown.
bool Analisi::punto_regge(std::int64_t k, int passi) const {
    bool codice = false;
    for (const Scelta& s : scelte) {
        const std::int64_t x = k + s.scarto;
        if (x < 0 || x > ultima_) continue;
        if (cella(x).libera()) return false;
        if (!codice_di_regola(x)) continue;
        codice = true;
        if (cammino_regge(k, s.contatore, passi - 1)) return true;
    }
    return !codice;
}

// The walk a slow slowdown starting at cell i gets, followed on the track.
// At its 8th cell k the walk takes k, or k - 1 or k + 1 when k is taken:
// when k holds a point of value 180 that is the description's, the walk's
// own point is beside it and its phase moves by one cell. Such a point is
// told from the walk's by looking two points further on, and is recorded
// as the description's. A walk the track does not show is left alone.
void Analisi::cammino_nel_rallentamento(std::int64_t i) {
    constexpr int avanti = 2;
    std::int64_t k = i, contatore = 0;
    while (k < ultima_) {
        ++k;
        if (++contatore == 8) {
            std::optional<Scelta> presa, prima_codice;
            std::vector<std::int64_t> scritti;
            for (const Scelta& s : scelte) {
                const std::int64_t x = k + s.scarto;
                if (x < 0 || x > ultima_) continue;
                if (cella(x).libera()) return;
                if (!codice_di_regola(x)) continue;
                if (!prima_codice) prima_codice = s;
                if (cammino_regge(k, s.contatore, avanti)) {
                    presa = s;
                    break;
                }
                scritti.push_back(x);
            }
            if (presa) {
                codici_.insert(scritti.begin(), scritti.end());
            } else {
                presa = prima_codice;
            }
            if (presa) contatore = presa->contatore;
        }
        if (cella(k).tipo == tipo_cella::fine_rallentamento) return;
    }
}

Sezione Analisi::codici() const {
    Sezione s{"[codici]", {}};
    for (std::int64_t c : codici_) {
        const Cella& x = cella(c);
        s.righe.push_back(
            Riga::di_voce("abbattimento", {n(50 * c), n(x.tipo == tipo_cella::punto_codice ? x.valore_1 : 0)}));
    }
    return s;
}

std::string Analisi::testo_treno() const {
    Descrizione d{sezioni_treno_};
    d.sezioni.push_back(codici());
    d.sezioni.push_back({"[fine]", {}});
    return scrivi_descrizione(d);
}

}  // namespace compattatore::decompila::dettaglio
