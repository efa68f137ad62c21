// compattatore-cli diff OLD NEW [--json]: what changed between two versions
// of a scenario, in the author's terms; diff --textconv FILE: the text git
// shows for a scenario file.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli.hpp"
#include "cli/comandi.hpp"
#include "confronto/confronta.hpp"
#include "confronto/lati.hpp"
#include "confronto/messaggi.hpp"
#include "confronto/textconv.hpp"
#include "cli/lingua.hpp"
#include "cli/messaggi.hpp"
#include "cli/testo.hpp"
#include "formato/percorso_utf8.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr Opzione opzione_json_diff = opzione_json.detta(messaggi::aiuto_opz_json_diff);
constexpr Opzione opzione_textconv("--textconv", "", "", messaggi::aiuto_opz_textconv);
constexpr Opzione opzioni_diff[] = {opzione_json_diff, opzione_textconv};

struct OpzioniDiff {
    std::vector<std::string> file;
    bool json = false;
    bool textconv = false;
    Lingua lingua = Lingua::en;
};

OpzioniDiff leggi_diff(const Argomenti& a, Lingua l) {
    OpzioniDiff o{a.posizionali, a.ha(opzione_json_diff), a.ha(opzione_textconv), l};
    if (o.textconv ? (o.file.size() != 1 || o.json) : o.file.size() != 2) {
        throw ErroreUso("diff", Messaggio(messaggi::uso_diff));
    }
    return o;
}

// An entry's values by their names, for tools.
Json valori(const confronto::VoceLetta* v, const std::string& dove) {
    if (v == nullptr) return nullptr;
    Json j;
    j["at"] = utf8_da_nome(dove);
    j["keyword"] = utf8_da_1252(v->parola);
    Json x = Json::object();
    const auto nomi = dati(v->genere).valori;
    for (std::size_t i = 0; i < v->numeri.size(); ++i) {
        x[i < nomi.size() ? std::string(nomi[i].nome) : "#" + std::to_string(i + 1)] = v->numeri[i];
    }
    if (!v->testo.empty() && !nomi.empty()) x[std::string(nomi.back().nome)] = utf8_da_1252(v->testo);
    j["values"] = std::move(x);
    return j;
}

void stampa_json(const OpzioniDiff& o, const std::vector<confronto::Differenza>& d, int esito, std::ostream& out) {
    Json j;
    j["format"] = 2;
    j["command"] = "diff";
    j["exit_status"] = esito;
    j["old"] = utf8_da_nome(o.file[0]);
    j["new"] = utf8_da_nome(o.file[1]);
    Json cambi = Json::array();
    for (const confronto::Differenza& x : d) {
        Json c;
        c["change"] = confronto::nome_cambio(x.cambio);
        c["service"] = x.servizio.empty() ? Json(nullptr) : Json(utf8_da_1252(x.servizio));
        c["kind"] = x.genere == Genere::nessuno ? Json(nullptr) : Json(std::string(dati(x.genere).parola_chiave));
        c["old"] = x.prima != nullptr ? valori(x.prima, x.dove_prima)
                   : x.dove_prima.empty() ? Json(nullptr) : Json{{"at", utf8_da_nome(x.dove_prima)}};
        c["new"] = x.dopo != nullptr ? valori(x.dopo, x.dove_dopo)
                   : x.dove_dopo.empty() ? Json(nullptr) : Json{{"at", utf8_da_nome(x.dove_dopo)}};
        c["message"] = x.testo.in(o.lingua);
        cambi.push_back(std::move(c));
    }
    j["changes"] = std::move(cambi);
    j["error"] = nullptr;
    out << j.dump() << '\n';
}

int esegui_diff(const OpzioniDiff& o, std::ostream& out, std::ostream&) {
    if (o.textconv) {
        out << confronto::testo_canonico(percorso_utf8(o.file[0]));
        return esito_pulito;
    }
    const std::vector<confronto::Lato> vecchio = confronto::carica_lati(percorso_utf8(o.file[0]));
    const std::vector<confronto::Lato> nuovo = confronto::carica_lati(percorso_utf8(o.file[1]));
    const std::vector<confronto::Differenza> d = confronto::confronta(vecchio, nuovo);
    const int esito = d.empty() ? esito_pulito : esito_rifiutato;
    if (o.json) {
        stampa_json(o, d, esito, out);
    } else {
        for (const confronto::Differenza& x : d) {
            // The new side's place, but for a change whose old side has a
            // line and whose new side has none (a compiled file): the old
            // text then shows where it belongs.
            const bool riga_prima = x.prima != nullptr && x.prima->riga != 0;
            const bool riga_dopo = x.dopo != nullptr && x.dopo->riga != 0;
            const std::string& dove = x.dove_dopo.empty() || (riga_prima && !riga_dopo) ? x.dove_prima : x.dove_dopo;
            out << utf8_da_nome(dove) << ": " << x.testo.in(o.lingua) << '\n';
        }
    }
    return esito;
}

}  // namespace

extern const Comando comando_diff{
    "diff",
    "diff OLD NEW",
    messaggi::aiuto_diff_sintesi,
    opzioni_diff,
    opzioni_lingua,
    messaggi::aiuto_diff_testa,
    messaggi::aiuto_diff_coda,
    prepara<OpzioniDiff, leggi_diff, esegui_diff>,
    Posizionali::scenari,
    "diff OLD NEW\ndiff --textconv FILE",
};

}  // namespace compattatore::cli
