// compattatore-cli reverse LINE [-o DIR] [--route NAME]: the line description
// of the opposite direction.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cli/comandi.hpp"
#include "cli/ingressi.hpp"
#include "cli/lingua.hpp"
#include "cli/messaggi.hpp"
#include "cli/opzioni.hpp"
#include "cli/opzioni_carica.hpp"
#include "decompila/rovescia.hpp"
#include "formato/nomi_file.hpp"
#include "formato/percorso_utf8.hpp"
#include "platform/blocco_cartella.hpp"
#include "platform/insieme_file.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;

constexpr Opzione opzione_uscita = Opzione("", "-o", "DIR", messaggi::aiuto_opz_cartella_uscita).cartella();
constexpr Opzione opzione_percorso_opposto = opzione_percorso.detta(messaggi::aiuto_opz_percorso_opposto);
constexpr Opzione opzioni_reverse[] = {opzione_uscita, opzione_percorso_opposto};

struct OpzioniReverse {
    std::vector<std::string> file;
    std::optional<std::string> cartella;
    std::optional<std::string> percorso;
    Lingua lingua = Lingua::en;
};

OpzioniReverse leggi_reverse(const Argomenti& a, Lingua l) {
    return OpzioniReverse{a.posizionali, a.testo(opzione_uscita), a.testo(opzione_percorso_opposto), l};
}

// The route of the opposite direction: "B_A" for a line "A_B_linea.txt" (one
// underscore in its route), else the one --route gives.
std::string percorso_opposto(const OpzioniReverse& o) {
    if (o.percorso) return *o.percorso;
    std::string_view file = o.file.front();
    file = file.substr(file.find_last_of("/\\") + 1);
    if (const std::optional<std::string> nome = percorso_da_linea(file)) {
        const std::size_t u = nome->find('_');
        if (u != std::string::npos && u > 0 && u + 1 < nome->size() && nome->find('_', u + 1) == std::string::npos) {
            return nome->substr(u + 1) + "_" + nome->substr(0, u);
        }
    }
    throw ErroreUso("reverse", Messaggio(messaggi::uso_reverse_percorso, std::string(file)));
}

int esegui_reverse(const OpzioniReverse& o, std::ostream& out, std::ostream& err) {
    const Lingua l = o.lingua;
    if (o.file.size() != 1) throw ErroreUso("reverse", Messaggio(messaggi::uso_reverse));
    const fs::path linea = percorso_utf8(o.file.front());
    const std::string percorso = percorso_opposto(o);
    if (auto perche = nome_non_valido(percorso)) {
        throw ErroreUso("reverse", Messaggio(messaggi::uso_reverse_nome, percorso, *perche));
    }
    const fs::path dir = o.cartella ? percorso_utf8(*o.cartella) : fs::path(".");
    const std::string nome = percorso + "_linea.txt";
    // The input is never replaced, however the output's path is spelled.
    verifica_uscita(dir / percorso_utf8(nome), {linea});
    const std::string testo = leggi_ingresso(linea, massimo_descrizione);

    const decompila::Rovesciato r = decompila::rovescia(testo);
    for (const Messaggio& p : r.problemi) err << "compattatore-cli: " << p.in(l) << '\n';
    if (!r.scritto()) {
        err << "compattatore-cli: " << Messaggio(messaggi::cli_nessun_file_scritto).in(l) << '\n';
        return esito_rifiutato;
    }
    for (const Messaggio& n : r.note) {
        err << "compattatore-cli: " << Messaggio(messaggi::cli_nota_reverse, n).in(l) << '\n';
    }
    crea_cartella_uscita(dir);
    {
        const BloccoCartella blocco(dir);
        sostituisci_insieme(dir, {{nome, [&](Uscita& u) { u.scrivi(r.linea.data(), r.linea.size()); }}});
    }
    out << (dir / percorso_utf8(nome)).string() << '\n';
    return esito_pulito;
}

}  // namespace

extern const Comando comando_reverse{
    "reverse",
    "reverse LINE",
    messaggi::aiuto_reverse_sintesi,
    opzioni_reverse,
    opzioni_lingua,
    messaggi::aiuto_reverse_testa,
    Modello{},
    prepara<OpzioniReverse, leggi_reverse, esegui_reverse>,
    Posizionali::descrizioni,
};

}  // namespace compattatore::cli
