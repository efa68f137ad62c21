#include "readers/contenuto_cella.hpp"

#include <optional>

#include "model/campata.hpp"
#include "model/indicatore.hpp"
#include "model/windows_1252.hpp"
#include "readers/messaggi.hpp"

namespace compattatore {

namespace {

using namespace tipo_cella;
using namespace messaggi;

// type, key, the view's kind and name, the diagnostics' words.
constexpr DatiCella tabella[] = {
    {vuota, "empty", "", "", &lettura_cella_niente},
    {segnale, "signal", "signal", "signal", &lettura_un_segnale},
    {fine_rallentamento, "slowdown-end", "", "", &lettura_una_fine_rallentamento},
    {inizio_rallentamento, "slowdown-start", "", "", &lettura_cella_inizio_rallentamento},
    {avviso_rallentamento, "slowdown-warning", "warning", "slowdown warning board", &lettura_cella_avviso_rallentamento},
    {prima_avviso, "before-warning", "", "", &lettura_cella_prima_avviso},
    {indicatore_v_max, "speed-board", "speed-board", "speed board", &lettura_un_cartello_velocita},
    {fermata, "station-stop", "", "", &lettura_cella_fermata},
    {segnale_montagna, "mountain-marker", "", "", &lettura_cella_segnale_montagna},
    {punto_codice, "code-point", "code-point", "code point", &lettura_un_punto_codice},
    {abbattimento_zero, "code-point-zero", "code-point", "code point", &lettura_cella_codice_zero},
    {cartello, "text-board", "text-board", "text board", &lettura_cella_cartello},
};

std::string n(std::int64_t v) { return std::to_string(v); }

std::string virgolette(const std::string& t1252) {
    std::string t(1, '"');
    t += utf8_da_1252(t1252);
    t += '"';
    return t;
}

// The name of entry i, when there is a table and the index lies in it.
std::string nome_voce(const Voci* voci, std::int64_t i) {
    if (voci == nullptr || i < 0 || i >= numero_voci) return "";
    return (*voci)[static_cast<std::size_t>(i)].nome;
}

std::string cifre_segnale(std::int16_t v) {
    // 10 x s + d for one aspect pair.
    if (v >= 0 && v < 100) return n(v / 10) + "/" + n(v % 10);
    std::string t(1, '(');
    t += n(v);
    t += ')';
    return t;
}

std::string parole_segnale(const Cella& c) {
    std::string t = "signal, aspects " + cifre_segnale(c.valore_1) + ", " + cifre_segnale(c.valore_2) + ", " +
                    cifre_segnale(c.valore_3);
    if (c.valore_4 >= 0 && c.valore_4 % 10 < 9) {
        const int r = c.valore_4 % 10;
        t += ", sx " + n(r / 3) + " dx " + n(r % 3) + " rapp " + n(c.valore_4 / 10);
    } else {
        t += ", arrangement " + n(c.valore_4);
    }
    return t + ", time " + n(c.tempo_segnale);
}

std::string parole_rallentamento(const Cella& c) {
    std::string t = c.tipo == fine_rallentamento     ? "slowdown end, "
                    : c.tipo == inizio_rallentamento ? "slowdown start, "
                                                     : "slowdown warning board, ";
    t += n(c.valore_1) + " km/h";
    if (c.valore_2 != 0) t += ", d_v " + n(c.valore_2);
    if (c.tipo != avviso_rallentamento) t += ", f_tt " + n(c.valore_3);
    return t;
}

std::string parole_indicatore(const Cella& c) {
    const LatiIndicatore a = lati_indicatore(c.valore_1);
    const LatiIndicatore b = lati_indicatore(c.valore_2);
    const LatiIndicatore k = lati_indicatore(c.valore_3);
    return "speed board, side s " + n(a.lato_s) + "/" + n(b.lato_s) + "/" + n(k.lato_s) + " km/h, side d " +
           n(a.lato_d) + "/" + n(b.lato_d) + "/" + n(k.lato_d) + " km/h, stripes " + n(c.valore_4 / 10) + "/" +
           n(c.valore_4 % 10);
}

}  // namespace

std::span<const DatiCella> tipi_cella() { return tabella; }

const DatiCella* dati_cella(std::uint8_t tipo) {
    for (const DatiCella& d : tabella) {
        if (d.tipo == tipo) return &d;
    }
    return nullptr;
}

std::string_view chiave_cella(std::uint8_t tipo) {
    const DatiCella* d = dati_cella(tipo);
    return d != nullptr ? d->chiave : "unknown";
}

Messaggio contenuto_cella(const Cella& c) {
    const DatiCella* d = dati_cella(c.tipo);
    return d != nullptr ? Messaggio(*d->contenuto) : Messaggio(lettura_cella_tipo, static_cast<int>(c.tipo));
}

std::string parole_cella(const Cella& c, const Voci* voci) {
    switch (c.tipo) {
        case segnale: return parole_segnale(c);
        case fine_rallentamento:
        case inizio_rallentamento:
        case avviso_rallentamento: return parole_rallentamento(c);
        case prima_avviso: return "before a slowdown warning board, " + n(c.valore_1) + " of 4";
        case indicatore_v_max: return parole_indicatore(c);
        case fermata: {
            const std::string nome = nome_voce(voci, c.valore_1);
            return "station stop of station " + n(c.valore_1) + (nome.empty() ? "" : " " + virgolette(nome));
        }
        case segnale_montagna: return "mountain-zone marker";
        case punto_codice: return "code point " + n(c.valore_1);
        case abbattimento_zero: return "code point without value";
        case cartello: {
            const std::string nome = nome_voce(voci, c.valore_1);
            return "text board" + (nome.empty() ? "" : " " + virgolette(nome)) + " (entry " + n(c.valore_1) + ")";
        }
        default:
            return "unknown cell type " + n(c.tipo) + ", values " + n(c.valore_1) + " " + n(c.valore_2) + " " +
                   n(c.valore_3) + " " + n(c.valore_4);
    }
}

void nomina_occupante(Scenario& s, std::int64_t c) {
    const std::optional<Provenienza> chi = s.provenienza(c);
    if (!chi || s.diagnostiche.empty()) return;
    s.diagnostiche.back().correlati.push_back(
        Correlato{*chi, 0, Messaggio(messaggi::lettura_nota_occupante, contenuto_cella(s.cella(c)), campata_cella(c))});
}

void nomina_cartello(Scenario& s, std::int64_t voce) {
    for (std::size_t i = 0; i < s.percorso.size(); ++i) {
        const Cella& c = s.percorso[i];
        if (c.tipo != tipo_cella::cartello || c.valore_1 != voce) continue;
        const std::optional<Provenienza> chi = s.provenienza(static_cast<std::int64_t>(i));
        if (!chi || s.diagnostiche.empty()) return;
        s.diagnostiche.back().correlati.push_back(Correlato{*chi, 0, Messaggio(messaggi::lettura_nota_testo_in_voce, voce)});
        return;
    }
}

}  // namespace compattatore
