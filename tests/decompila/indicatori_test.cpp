// Every value a speed board's cell can hold is read the same way by each of
// the tool's decoders: decompile (and so diff and git's textconv, which read
// through it), inspect's words and the view's and plot's sides, and it packs
// back to itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "decompila/decompila.hpp"
#include "decompila/ritorno.hpp"
#include "describe/dati_linea.hpp"
#include "describe/dati_treno.hpp"
#include "model/indicatore.hpp"
#include "readers/contenuto_cella.hpp"

namespace compattatore::decompila {
namespace {

std::string n(std::int64_t v) { return std::to_string(v); }

// The rows "indicatori_vmax, …" of a line description, each as its fields.
std::vector<std::vector<std::string>> righe_cartelli(const std::string& linea) {
    std::vector<std::vector<std::string>> r;
    for (std::size_t i = linea.find("indicatori_vmax"); i != std::string::npos; i = linea.find("indicatori_vmax", i + 1)) {
        const std::size_t fine = linea.find_first_of("\r\n", i);
        std::vector<std::string> campi;
        std::string campo;
        for (const char c : linea.substr(i, fine - i)) {
            if (c == ',') {
                campi.push_back(campo);
                campo.clear();
            } else if (c != ' ') {
                campo += c;
            }
        }
        campi.push_back(campo);
        r.push_back(std::move(campi));
    }
    return r;
}

TEST(Indicatori, EveryDecoderReadsEveryValueAlike) {
    const Compilato c = compila_testi(testo_linea(), testo_treno(), "P", "1", 0);
    ASSERT_EQ(c.arresto, Stato::nessuno);
    Tabelle base;
    base.voci = c.scenario.voci;
    base.percorso = c.scenario.percorso;
    // The free cells between the first and the last feature, each to hold one
    // board of three values.
    std::vector<std::size_t> libere;
    for (std::size_t i = 10; i + 10 < base.percorso.size(); ++i) {
        if (base.percorso[i].tipo == tipo_cella::vuota) libere.push_back(i);
    }
    ASSERT_GT(libere.size(), 100u);
    constexpr std::int64_t primo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t ultimo = std::numeric_limits<std::int16_t>::max();
    std::int64_t prossimo = primo;
    while (prossimo <= ultimo) {
        Tabelle t = base;
        std::vector<std::int16_t> messi;
        for (const std::size_t i : libere) {
            if (prossimo > ultimo) break;
            Cella& x = t.percorso[i];
            x.tipo = tipo_cella::indicatore_v_max;
            std::int16_t* valori[] = {&x.valore_1, &x.valore_2, &x.valore_3};
            for (std::int16_t* v : valori) {
                *v = static_cast<std::int16_t>(prossimo <= ultimo ? prossimo++ : 0);
                messi.push_back(*v);
            }
        }
        // The rows by their position, the cell's metre 50 (c - 1).
        std::map<std::string, std::vector<std::string>> righe;
        for (std::vector<std::string>& r : righe_cartelli(decompila(t).linea)) righe[r.at(1)] = std::move(r);
        for (std::size_t k = 0; 3 * k < messi.size(); ++k) {
            const Cella& x = t.percorso[libere[k]];
            const auto riga = righe.find(n(50 * (static_cast<std::int64_t>(libere[k]) - 1)));
            ASSERT_NE(riga, righe.end()) << "no row for cell " << libere[k];
            const std::vector<std::string>& campi = riga->second;
            ASSERT_EQ(campi.size(), 10u);
            const std::string parole = parole_cella(x, nullptr);
            std::string s, d;
            for (int j = 0; j < 3; ++j) {
                const std::int16_t v = messi[3 * k + static_cast<std::size_t>(j)];
                const LatiIndicatore l = lati_indicatore(v);
                ASSERT_EQ(valore_indicatore(l.lato_s, l.lato_d), v) << "packed back";
                ASSERT_EQ(campi[2 + static_cast<std::size_t>(j)], n(l.lato_s)) << "decompile, value " << v;
                ASSERT_EQ(campi[6 + static_cast<std::size_t>(j)], n(l.lato_d)) << "decompile, value " << v;
                s += (j ? "/" : "") + n(l.lato_s);
                d += (j ? "/" : "") + n(l.lato_d);
            }
            ASSERT_NE(parole.find("side s " + s + " km/h, side d " + d + " km/h"), std::string::npos)
                << "inspect: " << parole;
        }
    }
}

}  // namespace
}  // namespace compattatore::decompila
