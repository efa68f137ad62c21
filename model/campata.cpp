#include "model/campata.hpp"

#include "model/cella.hpp"
#include "model/messaggi.hpp"

namespace compattatore {

std::string cifre_raggruppate(std::int64_t n) {
    // The digits of the magnitude, last first, taken without negating n
    // (whose magnitude may not fit).
    const bool negativo = n < 0;
    std::string s;
    for (int i = 0; i == 0 || n != 0; ++i) {
        if (i > 0 && i % 3 == 0) s += ',';
        const std::int64_t r = n % 10;
        s += static_cast<char>('0' + (r < 0 ? -r : r));
        n /= 10;
    }
    if (negativo) s += '-';
    return {s.rbegin(), s.rend()};
}

Messaggio campata_cella(std::int64_t cella) {
    const std::int64_t da = cella * metri_cella;
    return Messaggio(messaggi::modello_campata_cella, cella, cifre_raggruppate(da),
                     cifre_raggruppate(da + metri_cella - 1));
}

}  // namespace compattatore
