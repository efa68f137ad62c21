#include "model/suggerimento.hpp"

#include <algorithm>
#include <vector>

#include "model/messaggi.hpp"

namespace compattatore {

std::size_t distanza_modifiche(std::string_view a, std::string_view b, std::size_t limite) {
    const std::size_t oltre = limite + 1;
    const std::size_t scarto = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (scarto > limite) return oltre;
    // Three rows of the table: two back (for a swap), one back, this one.
    std::vector<std::size_t> due(b.size() + 1), una(b.size() + 1), ora(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) una[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        ora[0] = i;
        std::size_t minimo_riga = ora[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t costo = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t d = std::min({una[j] + 1, ora[j - 1] + 1, una[j - 1] + costo});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d = std::min(d, due[j - 2] + 1);
            ora[j] = d;
            minimo_riga = std::min(minimo_riga, d);
        }
        if (minimo_riga > limite) return oltre;
        std::swap(due, una);
        std::swap(una, ora);
    }
    return std::min(una[b.size()], oltre);
}

namespace {

template <class S>
std::optional<std::string> vicino(std::string_view scritto, std::span<const S> candidati) {
    std::optional<std::string> migliore;
    std::size_t distanza_migliore = 0;
    for (const S& c : candidati) {
        const std::string_view v(c);
        if (v == scritto) return std::nullopt;
        const std::size_t limite = std::max<std::size_t>(1, std::max(v.size(), scritto.size()) / 3);
        const std::size_t d = distanza_modifiche(scritto, v, limite);
        if (d > limite || (migliore && d >= distanza_migliore)) continue;
        migliore = std::string(v);
        distanza_migliore = d;
    }
    return migliore;
}

template <class S>
Messaggio forse_di(std::string_view scritto, std::span<const S> candidati) {
    const std::optional<std::string> v = vicino(scritto, candidati);
    return v ? Messaggio(messaggi::modello_forse, *v) : Messaggio();
}

}  // namespace

std::optional<std::string> piu_vicino(std::string_view scritto, std::span<const std::string> candidati) {
    return vicino(scritto, candidati);
}
std::optional<std::string> piu_vicino(std::string_view scritto, std::span<const std::string_view> candidati) {
    return vicino(scritto, candidati);
}
Messaggio forse(std::string_view scritto, std::span<const std::string> candidati) {
    return forse_di(scritto, candidati);
}
Messaggio forse(std::string_view scritto, std::span<const std::string_view> candidati) {
    return forse_di(scritto, candidati);
}

}  // namespace compattatore
