// compile and check: one pair of descriptions through the core, the report,
// and (compile only) the binary files.
#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/opzioni_carica.hpp"
#include "cli/cli.hpp"
#include "cli/comandi.hpp"
#include "cli/esercizio_pacco.hpp"
#include "cli/esiti.hpp"
#include "cli/occupazione_pacco.hpp"
#include "cli/rapporto_pacco.hpp"
#include "cli/versi_pacco.hpp"
#include "costruzione/costruzione.hpp"
#include "pacchi/pacco.hpp"
#include "cli/ingressi.hpp"
#include "cli/lingua.hpp"
#include "cli/messaggi.hpp"
#include "cli/testo.hpp"
#include "cli/sorveglia.hpp"
#include "formato/file_binari.hpp"
#include "formato/nomi_file.hpp"
#include "formato/percorso_utf8.hpp"
#include "formato/file_percorso.hpp"
#include "formato/file_planimetria.hpp"
#include "formato/file_voci.hpp"
#include "platform/ambiente_file.hpp"
#include "platform/blocco_cartella.hpp"
#include "platform/insieme_file.hpp"
#include "platform/terminale.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;

constexpr Opzione opzione_uscita = Opzione("", "-o", "DIR", messaggi::aiuto_opz_cartella_uscita).cartella();
constexpr Opzione opzione_senza_planimetria("--no-plan", "", "", messaggi::aiuto_opz_senza_planimetria);
constexpr Opzione opzione_prosegui("--keep-going", "", "", messaggi::aiuto_opz_prosegui_compile);

constexpr Opzione opzioni_compile[] = {
    opzione_uscita,  opzione_percorso,  opzione_treno,   opzione_senza_planimetria,
    opzione_prosegui, opzione_sorveglia, opzione_rotabile, opzione_margine, opzione_sosta,
};
constexpr Opzione opzioni_check[] = {opzione_percorso, opzione_treno, opzione_senza_planimetria, opzione_sorveglia,
                                     opzione_rotabile, opzione_margine, opzione_sosta};

// The options of compile and check (check writes nothing, so takes no -o
// and no --keep-going).
struct OpzioniCompile {
    std::vector<std::string> ingressi;  // LINE TRAIN, counted by the command
    fs::path cartella;
    OpzioniIdentita identita;
    bool con_planimetria = true;
    bool prosegui = false;
    OpzioniRapporto rapporto;
};

OpzioniCompile leggi_compile(const Argomenti& a, Lingua l) {
    return OpzioniCompile{a.posizionali, percorso_utf8(a.testo(opzione_uscita).value_or(".")), identita_scelta(a),
                          !a.ha(opzione_senza_planimetria), a.ha(opzione_prosegui), rapporto_scelto(a, l)};
}

// The names of the binary files a compile writes.
std::vector<std::string> nomi_binari(const Identita& id, bool con_planimetria) {
    std::vector<std::string> nomi;
    const std::string percorso = nome_per_file(id.nome_percorso);
    const std::string treno = nome_per_file(id.numero_treno);
    for (const File f : tipi_binari(con_planimetria)) nomi.push_back(nome_file(f, percorso, treno));
    return nomi;
}

// Writes the plan (when there is one), entry and track files into cartella
// as one set: all three are written before any is replaced. The folder is
// locked meanwhile, as the program locks its own, so that two runs writing
// into one folder at once leave the set of one of them, not a mix.
void scrivi_binari(const Scenario& s, const fs::path& cartella, Rapporto& r) {
    const std::vector<FileInsieme> binari = file_binari(s);
    const BloccoCartella blocco(cartella);
    sostituisci_insieme(cartella, binari);
    for (const FileInsieme& f : binari) r.file_scritti.push_back((cartella / percorso_utf8(f.nome)).string());
}

// What a run that succeeded did, in one line: the files written and where,
// or that the check found no problem; the warnings reported, counted.
Messaggio esito_di(const Rapporto& r, const fs::path& cartella, bool scrivi) {
    std::int64_t avvisi = 0;
    for (const Diagnostica& d : r.diagnostiche) avvisi += d.avviso() ? 1 : 0;
    const std::string dove = utf8_da_nome(cartella.string());
    if (scrivi) {
        return avvisi == 0 ? Messaggio(messaggi::esito_scritti, nomi_scritti(r.file_scritti), dove)
                           : Messaggio(messaggi::esito_scritti_con_avvisi, nomi_scritti(r.file_scritti), dove, avvisi);
    }
    return avvisi == 0 ? Messaggio(messaggi::esito_nessun_problema) : Messaggio(messaggi::esito_solo_avvisi, avvisi);
}

int compila_o_verifica(std::string_view comando, bool scrivi, const OpzioniCompile& o, std::ostream& out,
                       std::ostream& err) {
    if (o.ingressi.size() != 2) throw ErroreUso(std::string(comando), Messaggio(messaggi::uso_vuole_linea_treno, comando));
    const fs::path& cartella = o.cartella;
    const bool con_planimetria = o.con_planimetria;
    std::vector<fs::path> ingressi = {percorso_utf8(o.ingressi[0]), percorso_utf8(o.ingressi[1])};
    if (o.rapporto.rotabile) {
        if (const auto m = file_del_rotabile(*o.rapporto.rotabile)) ingressi.push_back(*m);
    }
    const std::optional<std::string>& sarif = o.rapporto.sarif;
    if (sarif) verifica_uscita(percorso_utf8(*sarif), ingressi);
    // A name the folder cannot hold is refused before anything is read or written.
    // So is an output that would replace one of the inputs, or another output.
    const auto verifica = [&](const Identita& id) {
        const std::vector<std::string> nomi = nomi_binari(id, con_planimetria);
        verifica_nomi(cartella, nomi);
        std::vector<fs::path> uscite;
        uscite.reserve(nomi.size() + 1);
        for (const std::string& n : nomi) uscite.push_back(cartella / percorso_utf8(n));
        for (const fs::path& u : uscite) verifica_non_ingresso(u, ingressi);
        if (sarif) uscite.push_back(percorso_utf8(*sarif));
        verifica_uscite_distinte(uscite);
    };
    Compilazione c = carica_descrizioni(comando, o.ingressi[0], o.ingressi[1], o.identita, o.rapporto,
                                        con_planimetria ? 1 : 0,
                                        scrivi ? std::function<void(const Identita&)>(verifica) : nullptr);
    const bool scrivibile = c.tabelle_complete() && (!c.rapporto.rifiutato || o.prosegui);
    if (scrivi && scrivibile) {
        crea_cartella_uscita(cartella);
        scrivi_binari(c.scenario, cartella, c.rapporto);
    }
    const int esito = c.pulita() ? esito_pulito : esito_rifiutato;
    const bool testo = stampa_rapporto(c.rapporto, o.rapporto, comando, esito, out, err);
    if (testo && scrivi && !scrivibile) {
        err << "compattatore-cli: " << Messaggio(messaggi::cli_nessun_file_scritto).in(c.rapporto.lingua) << '\n';
    }
    if (testo && esito == esito_pulito && (!scrivi || !c.rapporto.file_scritti.empty())) {
        stampa_esito(out, esito_di(c.rapporto, cartella, scrivi), c.rapporto.lingua, o.rapporto.silenzio,
                     uscita_su_terminale());
    }
    return esito;
}

int esegui_compile(const OpzioniCompile& o, std::ostream& out, std::ostream& err) {
    return compila_o_verifica("compile", true, o, out, err);
}

// Whether the inputs are one folder: a route pack to check.
bool un_pacco(const std::vector<std::string>& ingressi) {
    return ingressi.size() == 1 && fs::is_directory(percorso_utf8(ingressi[0]));
}

// The summary of a pack's check on out: the services checked, refused, and
// the conflicts; a refused line, and the refused services by number.
void riepilogo_pacco(const std::vector<Costruito>& v, const EsercizioPacco& x, Lingua l, std::ostream& out) {
    std::size_t servizi = 0, puliti = 0;
    std::string rifiutati;
    for (const Costruito& c : v) {
        if (c.e.linea_rifiutata) out << Messaggio(messaggi::check_linea_rifiutata, c.linea.string()).in(l) << '\n';
        for (const costruzione::EsitoServizio& s : c.e.servizi) {
            ++servizi;
            if (s.stato == costruzione::StatoServizio::compilato) ++puliti;
            else if (!c.e.linea_rifiutata) (rifiutati += rifiutati.empty() ? "" : ", ") += s.numero;
        }
    }
    out << Messaggio(messaggi::check_pacco_totale, servizi, puliti, servizi - puliti, x.esito.conflitti.size()).in(l)
        << '\n';
    if (!rifiutati.empty()) out << Messaggio(messaggi::check_rifiutati, rifiutati).in(l) << '\n';
}

// check PACK: every service checked against its direction's line as build
// compiles it, nothing written; the reports as build prints them, a summary
// and the occupancy of the line.
int controlla_pacco(const OpzioniCompile& o, std::ostream& out, std::ostream& err) {
    if (o.identita.percorso || o.identita.treno || !o.con_planimetria) {
        const char* opzione = o.identita.percorso ? "--route" : o.identita.treno ? "--train" : "--no-plan";
        throw ErroreUso("check", Messaggio(messaggi::uso_check_pacco_opzione, opzione));
    }
    const pacchi::Pacco p = pacchi::leggi_pacco(percorso_utf8(o.ingressi[0]));
    if (o.rapporto.sarif) {
        std::vector<fs::path> ingressi = pacchi::ingressi_di(p);
        if (o.rapporto.rotabile) {
            if (const auto m = file_del_rotabile(*o.rapporto.rotabile)) ingressi.push_back(*m);
        }
        verifica_uscita(percorso_utf8(*o.rapporto.sarif), {});
        verifica_non_ingressi({percorso_utf8(*o.rapporto.sarif)}, ingressi);
    }
    if (const std::optional<Messaggio> d = versi_diversi(p, o.rapporto.utf8)) {
        return versi_rifiutati("check", *d, o.rapporto, out, err);
    }
    const std::vector<costruzione::Pacco> da_controllare = da_costruire_di(p);
    std::vector<Costruito> v;
    v.reserve(da_controllare.size());
    for (const costruzione::Pacco& c : da_controllare) {
        v.push_back({c.percorso, c.linea, costruzione::controlla(c, parametri_di(o.rapporto))});
    }
    return riporta_pacco("check", false, v, p, o.rapporto,
                         [&](const EsercizioPacco& x) { riepilogo_pacco(v, x, o.rapporto.lingua, out); }, out, err);
}

int esegui_check(const OpzioniCompile& o, std::ostream& out, std::ostream& err) {
    if (un_pacco(o.ingressi)) return controlla_pacco(o, out, err);
    if (o.ingressi.size() != 2) throw ErroreUso("check", Messaggio(messaggi::uso_check));
    return compila_o_verifica("check", false, o, out, err);
}

// check's own prepara: a pack is not watched (its members are found by
// reading the folder).
Preparato prepara_check(const Argomenti& a, Lingua l) {
    if (a.ha(opzione_sorveglia) && un_pacco(a.posizionali)) {
        throw ErroreUso("check", Messaggio(messaggi::uso_check_pacco_sorveglia));
    }
    return prepara<OpzioniCompile, leggi_compile, esegui_check>(a, l);
}

}  // namespace

extern const Comando comando_compile{
    "compile",
    "compile LINE TRAIN",
    messaggi::aiuto_compile_sintesi,
    opzioni_compile,
    opzioni_rapporto,
    messaggi::aiuto_compile_testa,
    Modello{},
    prepara<OpzioniCompile, leggi_compile, esegui_compile>,
    Posizionali::descrizioni,
};

extern const Comando comando_check{
    "check",
    "check LINE TRAIN",
    messaggi::aiuto_check_sintesi,
    opzioni_check,
    opzioni_rapporto,
    messaggi::aiuto_check_testa,
    messaggi::aiuto_check_coda,
    prepara_check,
    Posizionali::descrizioni,
    "check LINE TRAIN\ncheck PACK",
};

}  // namespace compattatore::cli
