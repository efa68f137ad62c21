// The report of a route pack, shared by build and check PACK: each
// direction's line report and its services', then the conflicts among them,
// as text, as one JSON document, or merged into one SARIF log; and what each
// direction of a pack compiles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/esercizio_pacco.hpp"
#include "cli/opzioni.hpp"
#include "costruzione/costruzione.hpp"
#include "pacchi/pacco.hpp"

namespace compattatore::cli {

// One direction of a pack built or checked: its route, line and outcome.
struct Costruito {
    std::string percorso;
    std::filesystem::path linea;
    costruzione::EsitoCostruzione e;
};

// What each direction of p compiles (the forward one first): its services,
// and every other file of the pack protected as an input.
std::vector<costruzione::Pacco> da_costruire_di(const pacchi::Pacco& p);

// Whether a direction's line was refused; whether a service could not be
// written; whether a line or a service was refused.
bool linea_rifiutata(const std::vector<Costruito>& v);
bool guasto(const std::vector<Costruito>& v);
bool rifiutato(const std::vector<Costruito>& v);

// The two directions of p differ (versi_diversi): the difference on err, or
// as the JSON document of comando's error, and a line on out; the exit
// status, refused.
int versi_rifiutati(std::string_view comando, const Messaggio& m, const OpzioniRapporto& o, std::ostream& out,
                    std::ostream& err);

// A time of day as a timetable shows it: 13:41, or 13:41:30 with seconds; "-" for none.
std::string orario(const std::optional<std::int32_t>& s);

// One SARIF log of every report, in order: the runs' rules merged by id.
std::string sarif_unito(const std::vector<const Rapporto*>& rapporti);

// One SARIF log of every report of v and x: the runs' rules merged by id.
std::string sarif_pacco(const std::vector<Costruito>& v, const EsercizioPacco& x);

// Every report of v and x as text on err, then the services that could not be written.
void stampa_testi_pacco(const std::vector<Costruito>& v, const EsercizioPacco& x, const OpzioniRapporto& o,
                        std::ostream& err);

// One JSON document of comando ("build" or "check"): each direction's line
// report ("line", and "return_line" for a pack of both directions), each
// service's summary and report, the conflicts, the occupancy, the files
// written; scrive: whether the services were written (build) or only
// checked (check), which names a clean service's result ("built" or
// "checked") and gives "plan_written" (build only).
void stampa_json_pacco(std::string_view comando, bool scrive, const std::vector<Costruito>& v,
                       const pacchi::Pacco& p, const EsercizioPacco& x, int esito, Lingua l, std::ostream& out);

// What build and check PACK do once each direction is compiled: the
// conflicts among the services, once the lines are good; the SARIF log
// when asked; the JSON document, or the reports as text then riepilogo's
// summary and the occupancy on out. Returns the exit status: a service not
// written, else a refusal (-Werror included), else clean.
int riporta_pacco(std::string_view comando, bool scrive, const std::vector<Costruito>& v, const pacchi::Pacco& p,
                  const OpzioniRapporto& o, const std::function<void(const EsercizioPacco&)>& riepilogo,
                  std::ostream& out, std::ostream& err);

}  // namespace compattatore::cli
