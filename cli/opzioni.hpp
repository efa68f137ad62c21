// The option rows shared by several commands, and the typed values a command
// receives from them. A shared row is written once, here, so that an option
// means the same in every command that takes it; above all the report group,
// which every command that prints a compile's report takes whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argomenti.hpp"
#include "cli/messaggi.hpp"
#include "cli/stampa_rapporto.hpp"
#include "controlli/controlli.hpp"
#include "corsa/da_scenario.hpp"
#include "corsa/materiale.hpp"

namespace compattatore::cli {

inline constexpr std::string_view lingue[] = {"it", "en"};  // in the order of Lingua
inline constexpr std::string_view colori[] = {"auto", "always", "never"};  // in the order of Colore
inline constexpr std::string_view codifiche[] = {"windows-1252", "utf-8"};

// The refusal of a -W value: a warning class, no-CLASS, all, no-all, error or no-error.
std::optional<Messaggio> verifica_avviso(std::string_view valore);

// The language of what a command says; the front end also takes it before
// the command.
inline constexpr Opzione opzione_lingua =
    Opzione(nome_lingua, "", "LANG", messaggi::aiuto_opz_lingua).tra(lingue, messaggi::uso_lingua_sconosciuta);
inline constexpr Opzione opzione_sorveglia("--watch", "", "", messaggi::aiuto_opz_sorveglia);

// The rolling stock of the run and of its checks: a preset name, FILE or
// FILE#ID; the refusal of a reference with no file, or no entry after its '#'.
std::optional<Messaggio> verifica_rotabile(std::string_view valore);
inline constexpr Opzione opzione_rotabile = Opzione("--rolling-stock", "", "REF", messaggi::aiuto_opz_rotabile)
                                                .file()
                                                .o_nomi(corsa::nomi_preset)
                                                .vagliata(verifica_rotabile);

// The identity of a pair of descriptions.
inline constexpr Opzione opzione_percorso("--route", "", "NAME", messaggi::aiuto_opz_percorso);
inline constexpr Opzione opzione_treno("--train", "", "NUMBER", messaggi::aiuto_opz_treno);

// The train's run: its recovery margin and dwell (run, plot, view, and the
// run's checks of compile, check and build).
inline constexpr Opzione opzione_margine =
    Opzione("--margin", "", "PCT", messaggi::aiuto_opz_margine).tra_numeri(0, 100, messaggi::uso_margine);
inline constexpr Opzione opzione_sosta =
    Opzione("--dwell", "", "S", messaggi::aiuto_opz_sosta).tra_numeri(0, 86400, messaggi::uso_sosta);

// The report group: the options of every command that prints a compile's
// report, in the order of its help.
inline constexpr Opzione opzione_json(nome_json, "", "", messaggi::aiuto_opz_json_rapporto);
inline constexpr Opzione opzione_sarif = Opzione("--sarif", "", "FILE", messaggi::aiuto_opz_sarif).file(".sarif");
inline constexpr Opzione opzione_max_errori =
    Opzione("--max-errors", "", "N", messaggi::aiuto_opz_max_errori).da_a(1, INT32_MAX, messaggi::uso_max_errori);
inline constexpr Opzione opzione_colore =
    Opzione("--color", "", "WHEN", messaggi::aiuto_opz_colore).tra(colori, messaggi::uso_colore);
inline constexpr Opzione opzione_avvisi =
    Opzione("", "-W", "CLASS", messaggi::aiuto_opz_avvisi).classe(verifica_avviso);
inline constexpr Opzione opzione_senza_avvisi("", "-w", "", messaggi::aiuto_opz_senza_avvisi);
inline constexpr Opzione opzione_silenzio("", "-q", "", messaggi::aiuto_opz_silenzio);
inline constexpr Opzione opzione_codifica =
    Opzione("--input-encoding", "", "ENC", messaggi::aiuto_opz_codifica).tra(codifiche, messaggi::uso_codifica);

inline constexpr Opzione opzioni_rapporto[] = {opzione_json,         opzione_sarif,    opzione_max_errori,
                                               opzione_colore,       opzione_avvisi,   opzione_senza_avvisi,
                                               opzione_silenzio,     opzione_codifica, opzione_lingua};
// The group of the commands that print no report: the language alone.
inline constexpr Opzione opzioni_lingua[] = {opzione_lingua};

// The refusals reported when --max-errors is not given.
inline constexpr std::int32_t massimo_errori_normale = 20;

// The route name and train number, when given.
struct OpzioniIdentita {
    std::optional<std::string> percorso;
    std::optional<std::string> treno;
};

// The report group's values.
struct OpzioniRapporto {
    bool json = false;
    std::optional<std::string> sarif;
    std::int32_t massimo_errori = massimo_errori_normale;
    Colore colore = Colore::auto_;
    SceltaAvvisi avvisi;
    bool utf8 = false;  // --input-encoding utf-8
    bool silenzio = false;  // -q
    Lingua lingua = Lingua::en;
    // --rolling-stock, of the run's checks; none: the pack's manifest beside
    // the train description, else the built-in default.
    std::optional<std::string> rotabile;
    double sosta = corsa::sosta_normale_s;  // --dwell, of the run's checks
    double margine = corsa::margine_normale_percento;  // --margin, of the run's checks
};

OpzioniIdentita identita_scelta(const Argomenti& a);
// The same from the parser's result, in the run's language l.
OpzioniRapporto rapporto_scelto(const Argomenti& a, Lingua l);

// The report of a compile as o asks: the SARIF log when asked, then the JSON
// document on out (esito its exit status) or the text on err. True when the
// text was printed.
// The one line of a command that succeeded, m, on out: only when out is a
// terminal (the caller's uscita_su_terminale()) and not silenzio (-q), so
// that a script or a pipe reads nothing but what it asked for.
void stampa_esito(std::ostream& out, const Messaggio& m, Lingua l, bool silenzio, bool terminale);

// The files a command wrote, for that line: their names, comma-separated.
Messaggio nomi_scritti(const std::vector<std::string>& percorsi);

bool stampa_rapporto(const Rapporto& r, const OpzioniRapporto& o, std::string_view comando, int esito,
                     std::ostream& out, std::ostream& err);

}  // namespace compattatore::cli
