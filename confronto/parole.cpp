#include "confronto/parole.hpp"

#include <algorithm>
#include <string>

#include "confronto/messaggi.hpp"
#include "guida/tipi_voce.hpp"

namespace compattatore::confronto {

namespace {

// The guide's few words for each kind, as messages: made once, kept for the
// whole run (a Messaggio points at its Modello).
const std::vector<Modello>& nomi_generi() {
    static const std::vector<Modello> nomi = [] {
        std::vector<Modello> r(numero_generi);
        for (const guida::TipoVoce& t : guida::tipi_voce()) {
            r[static_cast<std::size_t>(t.genere)] = Modello{t.parola_chiave, t.nome.en, t.nome.it};
        }
        return r;
    }();
    return nomi;
}

std::string due_cifre(std::int64_t x) { return (x < 10 ? "0" : "") + std::to_string(x); }

// The text value's name: the one after the numbers.
Messaggio nome_testo(Genere g) {
    const auto valori = dati(g).valori;
    return Messaggio::letterale(valori.empty() ? std::string() : std::string(valori.back().nome));
}

Messaggio nome_valore(Genere g, std::size_t i) {
    const auto valori = dati(g).valori;
    return Messaggio::letterale(i < valori.size() ? std::string(valori[i].nome) : "#" + std::to_string(i + 1));
}

}  // namespace

namespace {

bool lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string minuscole(std::string t) {
    for (char& c : t) {
        if (lettera(c) && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return t;
}

Messaggio nome_genere(Genere g) {
    const Modello& m = nomi_generi()[static_cast<std::size_t>(g)];
    return m.en.empty() ? Messaggio::letterale(std::string(dati(g).parola_chiave)) : Messaggio(m);
}

Messaggio numero(std::int64_t x) {
    if (x < 0) return Messaggio(messaggi::confronto_unisci, "-", numero(-x));
    if (x < 1000) return Messaggio::letterale(std::to_string(x));
    const std::string resto = std::to_string(x % 1000);
    return Messaggio(messaggi::confronto_migliaia, numero(x / 1000), std::string(3 - resto.size(), '0') + resto);
}

Messaggio metri(std::int64_t x) { return Messaggio(messaggi::confronto_unisci, numero(x), " m"); }

Messaggio valore(Genere g, std::size_t i, std::int64_t x) {
    const auto valori = dati(g).valori;
    const std::string_view unita = i < valori.size() ? valori[i].unita : std::string_view{};
    if (unita.empty() || unita == "h" || unita == "min" || unita == "s") return numero(x);
    if (unita == "m") return metri(x);
    if (unita == "\u2030") {
        return Messaggio(messaggi::confronto_unisci, Messaggio(messaggi::confronto_unisci, x > 0 ? "+" : "", numero(x)),
                         " \u2030");
    }
    return Messaggio(messaggi::confronto_unisci, numero(x), " " + std::string(unita));
}

Messaggio orario(const VoceLetta& v, std::size_t da) {
    const auto x = [&](std::size_t i) { return i < v.numeri.size() ? v.numeri[i] : 0; };
    std::string t = std::to_string(x(da)) + ":" + due_cifre(x(da + 1));
    if (x(da + 2) != 0) t += ":" + due_cifre(x(da + 2));
    return Messaggio::letterale(t);
}

Messaggio elenco(const std::vector<Messaggio>& parti) {
    if (parti.empty()) return Messaggio::letterale("");
    Messaggio r = parti.front();
    for (std::size_t i = 1; i < parti.size(); ++i) r = Messaggio(messaggi::confronto_elenco, r, parti[i]);
    return r;
}

Messaggio riassunto(const VoceLetta& v, std::size_t da) {
    std::vector<Messaggio> parti;
    const auto valori = dati(v.genere).valori;
    for (std::size_t i = da; i < v.numeri.size(); ++i) {
        const bool con_unita = i < valori.size() && !valori[i].unita.empty();
        parti.push_back(con_unita ? valore(v.genere, i, v.numeri[i])
                                  : Messaggio(messaggi::confronto_nome_valore, nome_valore(v.genere, i),
                                              valore(v.genere, i, v.numeri[i])));
    }
    if (!v.testo.empty()) parti.push_back(Messaggio::citato(v.testo));
    if (v.genere == Genere::curva) parti.push_back(Messaggio::citato(v.parola));
    return elenco(parti);
}

std::vector<Messaggio> cambi(const VoceLetta& a, const VoceLetta& b, std::size_t da,
                             const std::vector<std::size_t>& esclusi) {
    std::vector<Messaggio> r;
    const std::size_t n = std::max(a.numeri.size(), b.numeri.size());
    for (std::size_t i = da; i < n; ++i) {
        if (std::find(esclusi.begin(), esclusi.end(), i) != esclusi.end()) continue;
        const bool in_a = i < a.numeri.size(), in_b = i < b.numeri.size();
        if (in_a && in_b && a.numeri[i] == b.numeri[i]) continue;
        const Messaggio nessuno = Messaggio::letterale("-");
        r.push_back(Messaggio(messaggi::confronto_da_a, nome_valore(a.genere, i),
                              in_a ? valore(a.genere, i, a.numeri[i]) : nessuno,
                              in_b ? valore(b.genere, i, b.numeri[i]) : nessuno));
    }
    if (a.testo != b.testo) {
        r.push_back(Messaggio(messaggi::confronto_da_a, nome_testo(a.genere), Messaggio::citato(a.testo),
                              Messaggio::citato(b.testo)));
    }
    if (a.genere == Genere::curva && minuscole(a.parola) != minuscole(b.parola)) {
        r.push_back(Messaggio(messaggi::confronto_da_a, nome_genere(a.genere), Messaggio::citato(a.parola),
                              Messaggio::citato(b.parola)));
    }
    return r;
}

}  // namespace compattatore::confronto
