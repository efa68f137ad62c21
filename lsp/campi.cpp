/*
 * Gives the editor its views of the guide's table. It filters kinds and section headers by
 * description, decides inline field naming by the number of values, and takes the completion
 * keyword from the kind's example line.
 */
#include "lsp/campi.hpp"

namespace compattatore::lsp {

namespace {

// Entries with at least this many values have them named inline.
constexpr std::size_t valori_lunghi = 6;

}  // namespace

bool della_descrizione(const guida::TipoVoce& t, Descrizione d) {
    // Both line parts count as the line description; every other part counts as the train
    // description.
    const bool linea = t.parte == guida::Parte::linea_generale || t.parte == guida::Parte::linea_elementi;
    return linea == (d == Descrizione::linea);
}

// With 6 values a kind's fields are named inline; with 5 they are not.
bool nomina_campi(const guida::TipoVoce& t) { return t.campi.size() >= valori_lunghi; }

std::string_view parola_da_scrivere(const guida::TipoVoce& t) {
    const std::string_view e = t.esempio;
    // For the example "ripetizione segnali 4 codici, …" this gives "ripetizione segnali 4 codici".
    // An example with no comma, including an empty one, falls back to `parola_chiave`.
    const std::size_t virgola = e.find(',');
    return virgola == std::string_view::npos ? t.parola_chiave : e.substr(0, virgola);
}

std::vector<const guida::Intestazione*> intestazioni(Descrizione d) {
    std::vector<const guida::Intestazione*> r;
    for (const guida::Intestazione& h : guida::intestazioni()) {
        // The pointers point into the guide's static table and keep its order.
        if (h.linea == (d == Descrizione::linea)) r.push_back(&h);
    }
    return r;
}

}  // namespace compattatore::lsp
