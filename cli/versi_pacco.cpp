#include "cli/versi_pacco.hpp"

#include <string>

#include "cli/messaggi.hpp"
#include "controlli/codifica.hpp"
#include "decompila/versi.hpp"
#include "platform/ingresso.hpp"
#include "verifica/limite.hpp"

namespace compattatore::cli {

namespace {

// A line's text as the compile reads it: Windows-1252, converted from UTF-8
// when asked (a character with no byte in it is the line's own refusal).
std::string testo_di(const std::filesystem::path& f, bool utf8) {
    std::string t = leggi_ingresso(f, verifica::massimo_testo);
    if (!utf8) return t;
    Conversione c = da_utf8_a_1252(t, Sorgente::linea);
    return std::move(c.testo);
}

}  // namespace

std::optional<Messaggio> versi_diversi(const pacchi::Pacco& p, bool utf8) {
    if (!p.ritorno) return std::nullopt;
    const std::optional<decompila::DifferenzaVersi> d =
        decompila::confronta_versi(testo_di(p.linea, utf8), testo_di(p.ritorno->linea, utf8));
    if (!d) return std::nullopt;
    return Messaggio(messaggi::versi_diversi, p.ritorno->linea.string(), d->riga, d->colonna, d->metro,
                     p.linea.string(), d->messaggio);
}

}  // namespace compattatore::cli
