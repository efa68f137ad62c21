// build: every service of a route pack compiled against its line, the plan
// file written once, the report of each and a summary; only what changed since
// the last build is compiled again (costruzione/).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formato/percorso_utf8.hpp"
#include "cli/opzioni_carica.hpp"
#include "cli/comandi.hpp"
#include "cli/esiti.hpp"
#include "cli/esercizio_pacco.hpp"
#include "cli/ingressi.hpp"
#include "cli/messaggi.hpp"
#include "cli/occupazione_pacco.hpp"
#include "cli/rapporto_pacco.hpp"
#include "pacchi/pacco.hpp"
#include "cli/testo.hpp"
#include "cli/versi_pacco.hpp"
#include "costruzione/costruzione.hpp"
#include "formato/nomi_file.hpp"
#include "platform/ambiente_file.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;
using costruzione::EsitoCostruzione;
using costruzione::EsitoServizio;
using costruzione::StatoServizio;

constexpr Opzione opzione_uscita_build = Opzione("", "-o", "DIR", messaggi::aiuto_opz_cartella_pacco).cartella();
constexpr Opzione opzione_lavori = Opzione("", "-j", "N", messaggi::aiuto_opz_lavori).da_a(1, 256, messaggi::uso_lavori);
constexpr Opzione opzione_forza_build("--force", "", "", messaggi::aiuto_opz_forza_build);
constexpr Opzione opzioni_build[] = {opzione_uscita_build, opzione_lavori, opzione_forza_build, opzione_margine,
                                     opzione_sosta};

struct OpzioniBuild {
    std::vector<std::string> pacchi;  // PACK, counted by the command
    std::optional<std::string> cartella;
    unsigned lavori = 0;
    bool forza = false;
    OpzioniRapporto rapporto;
};

OpzioniBuild leggi_build(const Argomenti& a, Lingua l) {
    return OpzioniBuild{a.posizionali, a.testo(opzione_uscita_build),
                        static_cast<unsigned>(a.intero(opzione_lavori).value_or(0)), a.ha(opzione_forza_build),
                        rapporto_scelto(a, l)};
}

const Modello& parola_esito(StatoServizio s) {
    switch (s) {
        case StatoServizio::compilato: return messaggi::build_compilato;
        case StatoServizio::invariato: return messaggi::build_invariato;
        case StatoServizio::rifiutato: return messaggi::build_rifiutato;
        case StatoServizio::guasto: break;
    }
    return messaggi::build_guasto;
}

void stampa_riepilogo(const std::vector<Costruito>& v, Lingua l, std::ostream& out) {
    out << messaggi::build_intestazione.in(l) << '\n';
    std::size_t conta[4] = {};
    std::size_t servizi = 0;
    std::string non_scritti;
    const EsitoServizio* primo = nullptr;
    for (const Costruito& c : v) {
        for (const EsitoServizio& s : c.e.servizi) {
            const costruzione::Riepilogo& q = s.riepilogo;
            ++conta[static_cast<int>(s.stato)];
            ++servizi;
            if (primo == nullptr) primo = &s;
            out << s.numero << " | " << q.stazioni << " | " << orario(q.primo) << " | " << orario(q.ultimo) << " | "
                << q.avvisi << " | " << q.errori << " | " << parola_esito(s.stato).in(l) << '\n';
            if (s.stato == StatoServizio::rifiutato || s.stato == StatoServizio::guasto) {
                (non_scritti += non_scritti.empty() ? "" : ", ") += s.numero;
            }
        }
    }
    for (const Costruito& c : v) {
        const std::string piano = nome_file(File::planimetria, c.percorso, "");
        if (c.e.linea_rifiutata) out << Messaggio(messaggi::build_linea_rifiutata, c.linea.string()).in(l) << '\n';
        else out << Messaggio(c.e.planimetria_scritta ? messaggi::build_piano_scritto : messaggi::build_piano_invariato, piano).in(l) << '\n';
    }
    if (servizi == 1) {
        out << Messaggio(messaggi::build_totale_uno, Messaggio(parola_esito(primo->stato))).in(l);
    } else {
        out << Messaggio(messaggi::build_totale, servizi, conta[0], conta[1], conta[2] + conta[3]).in(l);
    }
    out << '\n';
    if (!non_scritti.empty()) out << Messaggio(messaggi::build_non_scritti, non_scritti).in(l) << '\n';
}

int esegui_build(const OpzioniBuild& o, std::ostream& out, std::ostream& err) {
    if (o.pacchi.size() != 1) throw ErroreUso("build", Messaggio(messaggi::uso_build_un_pacco));
    const pacchi::Pacco p = pacchi::leggi_pacco(percorso_utf8(o.pacchi[0]));
    const costruzione::ParametriCostruzione oc{
        o.cartella ? percorso_utf8(*o.cartella) : p.uscita.value_or(fs::path(".")), o.lavori, o.forza,
        parametri_di(o.rapporto)};
    if (const std::optional<Messaggio> d = versi_diversi(p, o.rapporto.utf8)) {
        return versi_rifiutati("build", *d, o.rapporto, out, err);
    }
    const std::vector<costruzione::Pacco> da_costruire = da_costruire_di(p);
    if (o.rapporto.sarif) {
        // The log replaces no file the build reads: the pack's, and the records.
        std::vector<fs::path> ingressi = pacchi::ingressi_di(p);
        for (const costruzione::Pacco& c : da_costruire) ingressi.push_back(oc.uscita / costruzione::nome_storico(c));
        verifica_uscita(percorso_utf8(*o.rapporto.sarif), {});
        verifica_non_ingressi({percorso_utf8(*o.rapporto.sarif)}, ingressi);
    }
    std::vector<Costruito> v;
    v.reserve(da_costruire.size());
    for (const costruzione::Pacco& c : da_costruire) v.push_back({c.percorso, c.linea, costruzione::costruisci(c, oc)});
    return riporta_pacco("build", true, v, p, o.rapporto,
                         [&](const EsercizioPacco&) { stampa_riepilogo(v, o.rapporto.lingua, out); }, out, err);
}

}  // namespace

extern const Comando comando_build{
    "build",
    "build PACK",
    messaggi::aiuto_build_sintesi,
    opzioni_build,
    opzioni_rapporto,
    messaggi::aiuto_build_testa,
    messaggi::aiuto_build_coda,
    prepara<OpzioniBuild, leggi_build, esegui_build>,
    Posizionali::cartella,
};

}  // namespace compattatore::cli
