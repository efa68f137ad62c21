// The keywords of the two descriptions as an author writes them (the
// spellings of the table of the entry kinds), for the suggestions of the
// class "unknown-entry", and the names of the classes.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "controlli/controlli.hpp"
#include "model/stato.hpp"
#include "model/suggerimento.hpp"
#include "readers/generi.hpp"

namespace compattatore {

namespace {

// The spellings of the kinds of one description, in the order of the table
// of the entry kinds (a tie of two near spellings goes to the first).
struct Grafie {
    std::vector<std::string_view> linea, treno;

    Grafie() {
        for (const DatiGenere& d : generi()) {
            for (const std::string_view g : d.grafie) {
                if (!g.empty()) (del_treno(d.sezione) ? treno : linea).push_back(g);
            }
        }
    }
};

std::span<const std::string_view> grafie(Sorgente sorgente) {
    static const Grafie g;
    return sorgente == Sorgente::treno ? g.treno : g.linea;
}

char minuscola(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view senza_numero(std::string_view campo) {
    while (!campo.empty() && (campo.back() == ' ' || campo.back() == '\t' || (campo.back() >= '0' && campo.back() <= '9'))) {
        campo.remove_suffix(1);
    }
    return campo;
}

bool parola_esatta(std::string_view campo, Sorgente sorgente) {
    campo = senza_numero(campo);
    const std::span<const std::string_view> parole = grafie(sorgente);
    return std::find(parole.begin(), parole.end(), campo) != parole.end();
}

std::optional<std::string_view> parola_vicina(std::string_view campo, Sorgente sorgente) {
    std::string c;
    for (const char x : campo) c += minuscola(x);
    while (!c.empty() && (c.back() == ' ' || c.back() == '\t' || (c.back() >= '0' && c.back() <= '9'))) c.pop_back();
    if (c.size() < 4) return std::nullopt;
    const std::span<const std::string_view> parole = grafie(sorgente);
    // A keyword spelt right is its own nearest.
    if (const auto it = std::find(parole.begin(), parole.end(), c); it != parole.end()) return *it;
    const std::size_t soglia = c.size() < 7 ? 1 : 2;
    std::optional<std::string_view> migliore;
    std::size_t minima = soglia + 1;
    const auto prova = [&](std::string_view p) {
        const std::size_t d = distanza_modifiche(c, p, soglia);
        if (d < minima) {
            minima = d;
            migliore = p;
        }
    };
    for (const std::string_view p : parole) prova(p);
    return migliore;
}

std::optional<Stato> classe_di(std::string_view nome) {
    for (const Stato s : classi_avviso()) {
        if (compattatore::nome(s) == nome) return s;
    }
    return std::nullopt;
}

bool SceltaAvvisi::vuole(Stato classe) const {
    if (accesi.contains(classe)) return true;
    return !nessuno && !spenti.contains(classe);
}

}  // namespace compattatore
