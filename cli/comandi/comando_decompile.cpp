// compattatore-cli decompile FILE... [-o DIR] [--keep-going] [-q]: compiled
// files back to the line and train descriptions that give them; the paths
// written are listed, but with -q.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formato/percorso_utf8.hpp"
#include "cli/opzioni_carica.hpp"
#include "cli/cli.hpp"
#include "cli/comandi.hpp"
#include "cli/ingressi.hpp"
#include "cli/lingua.hpp"
#include "cli/messaggi.hpp"
#include "platform/messaggi.hpp"
#include "compilati/file_scenario.hpp"
#include "model/windows_1252.hpp"
#include "decompila/decompila.hpp"
#include "formato/file_percorso.hpp"
#include "formato/file_planimetria.hpp"
#include "formato/file_voci.hpp"
#include "formato/nomi_file.hpp"
#include "platform/ambiente_file.hpp"
#include "platform/blocco_cartella.hpp"
#include "platform/insieme_file.hpp"

namespace compattatore::cli {

namespace {

namespace fs = std::filesystem;

constexpr Opzione opzione_uscita = Opzione("", "-o", "DIR", messaggi::aiuto_opz_cartella_uscita).cartella();
constexpr Opzione opzione_prosegui("--keep-going", "", "", messaggi::aiuto_opz_prosegui_decompile);
constexpr Opzione opzioni_decompile[] = {opzione_uscita, opzione_prosegui, opzione_silenzio};

struct OpzioniDecompile {
    std::vector<std::string> file;
    std::optional<std::string> cartella;
    bool prosegui = false;
    bool silenzio = false;
    Lingua lingua = Lingua::en;
};

OpzioniDecompile leggi_decompile(const Argomenti& a, Lingua l) {
    return OpzioniDecompile{a.posizionali, a.testo(opzione_uscita), a.ha(opzione_prosegui), a.ha(opzione_silenzio), l};
}

template <class T>
T decodificato(const fs::path& p, Decodifica<T> d) {
    if (!d) throw FileIllegibile(Messaggio(messaggi::cli_al_byte, p.string(), d.errore().offset, d.errore().messaggio));
    return std::move(d.tabella());
}

int esegui_decompile(const OpzioniDecompile& o, std::ostream& out, std::ostream& err) {
    const std::optional<std::string>& cartella = o.cartella;
    const bool prosegui = o.prosegui;
    const Lingua l = o.lingua;
    const std::string nessun_file = Messaggio(messaggi::cli_nessun_file_scritto).in(l);
    std::optional<fs::path> plan, voci, percorso;
    for (const std::string& f : o.file) {
        const std::optional<TipoFile> tipo = tipo_da_nome(percorso_utf8(f));
        std::optional<fs::path>* posto = !tipo ? nullptr
                                         : *tipo == TipoFile::planimetria ? &plan
                                         : *tipo == TipoFile::voci        ? &voci
                                                                          : &percorso;
        if (posto == nullptr) {
            throw ErroreUso("decompile", Messaggio(messaggi::uso_decompile_tipo, f));
        }
        if (posto->has_value()) throw ErroreUso("decompile", Messaggio(messaggi::uso_decompile_secondo, f));
        *posto = percorso_utf8(f);
    }
    if (!voci || !percorso) {
        throw ErroreUso("decompile", Messaggio(messaggi::uso_decompile_vuole));
    }
    // A file that cannot be read is a file-system error (exit 2); one that
    // reads but does not decode is reported below.
    const std::string byte_voci = compilati::leggi_binario(*voci, TipoFile::voci);
    const std::string byte_percorso = compilati::leggi_binario(*percorso, TipoFile::percorso);
    const std::optional<std::string> byte_plan = plan ? std::optional(compilati::leggi_binario(*plan, TipoFile::planimetria)) : std::nullopt;

    decompila::Tabelle t;
    try {
        t.voci = decodificato(*voci, decodifica_voci(byte_voci));
        const NomiGara nomi{t.voci[indice_voce::linea].nome, t.voci[indice_voce::treno].nome};
        t.percorso = decodificato(*percorso, decodifica_percorso(byte_percorso, nomi));
        if (plan) t.planimetria = decodificato(*plan, decodifica_planimetria(*byte_plan));
    } catch (const FileIllegibile& e) {
        err << "compattatore-cli: " << e.messaggio().in(l) << "\ncompattatore-cli: " << nessun_file << '\n';
        return esito_rifiutato;
    }
    for (const std::string* nome : {&t.voci[indice_voce::linea].nome, &t.voci[indice_voce::treno].nome}) {
        if (auto perche = nome_non_valido(*nome)) {
            err << "compattatore-cli: "
                << Messaggio(messaggi::cli_nome_registrato, voci->string(), Messaggio::citato(*nome), *perche).in(l)
                << "\ncompattatore-cli: " << nessun_file << '\n';
            return esito_rifiutato;
        }
    }

    const decompila::Decompilato d = decompila::decompila(t);
    for (const Messaggio& p : d.problemi) err << "compattatore-cli: " << p.in(l) << '\n';
    if (!d.esatto()) err << "compattatore-cli: " << Messaggio(messaggi::cli_nessuna_descrizione).in(l) << '\n';
    if (!d.esatto() && !prosegui) {
        err << "compattatore-cli: " << nessun_file << '\n';
        return esito_rifiutato;
    }
    const fs::path dir = cartella ? percorso_utf8(*cartella) : fs::path(".");
    // The texts' names come from the files (Windows-1252, named in UTF-8 as
    // every file is); neither may replace one of them, nor be a folder. The
    // two are written as one set.
    const std::vector<fs::path> ingressi = percorsi_utf8(o.file);
    const std::string nome_linea = utf8_da_1252(d.nome_percorso);
    const std::string nome_treno = nome_linea + "_" + utf8_da_1252(d.numero_treno);
    const std::vector<FileInsieme> testi = {
        {nome_linea + "_linea.txt", [&](Uscita& u) { u.scrivi(d.linea.data(), d.linea.size()); }},
        {nome_treno + "-.txt", [&](Uscita& u) { u.scrivi(d.treno.data(), d.treno.size()); }}};
    for (const FileInsieme& f : testi) verifica_uscita(dir / percorso_utf8(f.nome), ingressi);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        err << "compattatore-cli: " << Messaggio(messaggi::cli_non_crea, dir.string(), ec.message()).in(l) << '\n';
        return esito_uso;
    }
    {
        const BloccoCartella blocco(dir);
        sostituisci_insieme(dir, testi);
    }
    if (!o.silenzio) {
        for (const FileInsieme& f : testi) out << (dir / f.nome).string() << '\n';
    }
    return d.esatto() ? esito_pulito : esito_rifiutato;
}

}  // namespace

extern const Comando comando_decompile{
    "decompile",
    "decompile FILE...",
    messaggi::aiuto_decompile_sintesi,
    opzioni_decompile,
    opzioni_lingua,
    messaggi::aiuto_decompile_testa,
    Modello{},
    prepara<OpzioniDecompile, leggi_decompile, esegui_decompile>,
    Posizionali::compilati,
};

}  // namespace compattatore::cli
