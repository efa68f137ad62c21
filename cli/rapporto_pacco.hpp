// The report of a route pack, shared by build and check PACK: the line's
// report, each service's, then the conflicts among them, as text, as one
// JSON document, or merged into one SARIF log.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/esercizio_pacco.hpp"
#include "cli/opzioni.hpp"
#include "costruzione/costruzione.hpp"

namespace compattatore::cli {

// A time of day as a timetable shows it: 13:41, or 13:41:30 with seconds; "-" for none.
std::string orario(const std::optional<std::int32_t>& s);

// One SARIF log of every report, in order: the runs' rules merged by id.
std::string sarif_unito(const std::vector<const Rapporto*>& rapporti);

// One SARIF log of every report of e and x: the runs' rules merged by id.
std::string sarif_pacco(const costruzione::EsitoCostruzione& e, const EsercizioPacco& x);

// Every report of e and x as text on err, then the services that could not be written.
void stampa_testi_pacco(const costruzione::EsitoCostruzione& e, const EsercizioPacco& x, const OpzioniRapporto& o,
                        std::ostream& err);

// One JSON document of comando ("build" or "check"): the line's report, each
// service's summary and report, the conflicts, the files written; scrive:
// whether the services were written (build) or only checked (check), which
// names a clean service's result ("built" or "checked") and gives
// "plan_written" (build only).
void stampa_json_pacco(std::string_view comando, bool scrive, const costruzione::EsitoCostruzione& e,
                       const EsercizioPacco& x, int esito, Lingua l, std::ostream& out);

}  // namespace compattatore::cli
