// The check of one open document: the check of its description (a train
// with the line of its route) by the shared step (verifica/coppia.hpp), its
// problems as protocol diagnostics, each with the range of the field that
// caused it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/documento.hpp"
#include "model/diagnostica.hpp"
#include "model/messaggio.hpp"
#include "verifica/limite.hpp"

namespace compattatore::lsp {

using verifica::massimo_testo;

// The line description a train is checked against.
struct LineaDelTreno {
    std::string nome;              // its file name, for the messages
    std::optional<std::string_view> testo;  // Windows-1252; nullopt when neither open nor on disk
    std::string uri;               // its document's, when open in the editor; empty otherwise
    // When there is none: the route of another line description open in the
    // train's folder or beside it on disk, which the train's name misspells.
    std::optional<std::string> altro_percorso;
};

// Characters with no Windows-1252 byte listed one by one, as many as the
// tool's report lists by default; the rest are counted in one more
// diagnostic, at the first of them left out.
inline constexpr std::size_t massimo_intraducibili = 20;

// The diagnostics array of a publishDiagnostics for d, in the client's language.
nlohmann::json diagnostiche(const Documento& d, const LineaDelTreno& linea, Codifica c, Lingua l);

// One diagnostic of d's own text (a conflict found among a pack's services)
// as the array holds it: at its field, with its class as its code.
nlohmann::json diagnostica_di(const Documento& d, const Diagnostica& x, Codifica c, Lingua l);
// The same for an error of no class or status (no code): the two lines of a
// pack that do not mirror each other.
nlohmann::json errore_di(const Documento& d, const Diagnostica& x, Codifica c, Lingua l);

// The diagnostics of such an array that carry a status or class of the
// catalogue (their "code"), for the hover.
std::vector<Segnalazione> segnalazioni_di(const nlohmann::json& diagnostiche);

// The protocol range of the field of a diagnostic of d's text, from its
// column to the end the check placed (the start alone when it has none).
nlohmann::json intervallo_campo(const Documento& d, const Diagnostica& x, Codifica c);

nlohmann::json posizione_json(const Documento& d, std::int64_t riga, std::int64_t colonna_1252, Codifica c);

}  // namespace compattatore::lsp
