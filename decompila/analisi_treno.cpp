// The train's sections: general data, stations, slowdowns, signals, code points.
#include "decompila/analisi.hpp"

#include <map>
#include <tuple>
#include <utility>
#include <vector>
#include "formato/segni.hpp"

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

Sezione Analisi::segnali() {
    Sezione s{"[segnali]", {}};
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        const Cella& x = cella(c);
        if (x.tipo != tipo_cella::segnale) continue;
        // valore_4 = 10 * rapp + w, w = 3 * sx + dx; the approach marks carry
        // w * 10 + n (low 8 bits) on cells c - 2n, which settles w when it
        // is above 9.
        const std::int64_t v4 = x.valore_4;
        std::int64_t w = v4 - 10 * quoziente(v4, 10);
        if (c - 2 >= 0) {
            const std::uint8_t segno = cella(c - 2).preavviso;
            for (std::int64_t prova = w; prova < w + 2560; prova += 10) {
                if (static_cast<std::uint8_t>((prova * 10 + 1) & 0xFF) == segno) {
                    w = prova;
                    break;
                }
            }
        }
        const std::int64_t rapp = (v4 - w) / 10;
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
