#include "confronto/lati.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "confronto/messaggi.hpp"
#include "compilati/file_scenario.hpp"
#include "platform/ingresso.hpp"
#include "verifica/limite.hpp"
#include "pacchi/pacco.hpp"
#include "decompila/decompila.hpp"
#include "formato/nomi_file.hpp"
#include "model/windows_1252.hpp"

namespace compattatore::confronto {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void rifiuta(Messaggio m) { throw FileIllegibile(std::move(m)); }

// A train to read: its number and its file.
struct Treno {
    std::string numero;
    fs::path file;
};

void ordina_servizi(Lato& l, const std::string& dove) {
    std::sort(l.servizi.begin(), l.servizi.end(),
              [](const Servizio& a, const Servizio& b) { return pacchi::prima_per_numero(a.numero, b.numero); });
    for (std::size_t i = 1; i < l.servizi.size(); ++i) {
        if (l.servizi[i].numero == l.servizi[i - 1].numero) {
            rifiuta(Messaggio(messaggi::confronto_due_servizi, dove, Messaggio::citato(l.servizi[i].numero)));
        }
    }
}

// A line description and its trains (none: the line alone). The line is
// read with each train, as the compile reads it; its entries are taken once.
// The names, from the files' names, are taken as the compiled files hold them.
Lato da_descrizioni(const std::string& nome_file_percorso, const fs::path& linea, const std::vector<Treno>& treni) {
    const std::string percorso = nome_nel_formato(nome_file_percorso).byte;
    Lato l;
    l.nome_percorso = percorso;
    l.file_linea = linea.string();
    const std::string testo_linea = leggi_ingresso(linea, verifica::massimo_testo);
    TestiDaLeggere t{testo_linea, {}, linea.string(), {}, percorso, {}};
    if (treni.empty()) l.linea = leggi_voci(t).linea;
    for (const Treno& treno : treni) {
        const std::string testo = leggi_ingresso(treno.file, verifica::massimo_testo);
        t.treno = testo;
        t.nome_treno = treno.file.string();
        const std::string numero = nome_nel_formato(treno.numero).byte;
        t.numero_treno = numero;
        VociLette v = leggi_voci(t);
        if (l.servizi.empty()) l.linea = std::move(v.linea);
        l.servizi.push_back(Servizio{numero, treno.file.string(), std::move(v.treno)});
    }
    ordina_servizi(l, linea.parent_path().string());
    return l;
}

// One service's compiled files, decompiled: its entry file, the track file
// beside it, and the plan file of its route when it is there.
decompila::Decompilato decompila_servizio(const fs::path& voci, fs::path& plan_letto) {
    fs::path percorso = voci;
    percorso.replace_extension(".dat");
    std::error_code ec;
    if (!fs::exists(percorso, ec)) rifiuta(Messaggio(messaggi::confronto_manca_accanto, voci.string(), percorso.string()));
    decompila::Tabelle t;
    t.voci = compilati::carica_voci(voci);
    const NomiGara nomi{t.voci[indice_voce::linea].nome, t.voci[indice_voce::treno].nome};
    t.percorso = compilati::carica_percorso(percorso, nomi);
    if (!nome_non_valido(nomi.nome_percorso)) {
        const fs::path plan = voci.parent_path() / nome_file(File::planimetria, utf8_da_1252(nomi.nome_percorso), nomi.numero_treno);
        if (fs::is_regular_file(plan, ec)) {
            t.planimetria = compilati::carica_planimetria(plan);
            plan_letto = plan;
        }
    }
    decompila::Decompilato d = decompila::decompila(t);
    if (!d.esatto()) rifiuta(Messaggio(messaggi::confronto_non_decompilato, voci.string(), d.problemi.front()));
    return d;
}

// Compiled files, one side per route: a folder may hold both directions'
// files, each service with its own route's plan file. The routes in the
// order their first entry file comes.
std::vector<Lato> da_compilati(const std::vector<fs::path>& file_voci) {
    std::vector<Lato> lati;
    std::map<std::string, std::size_t> per_percorso;
    for (const fs::path& v : file_voci) {
        fs::path plan;
        const decompila::Decompilato d = decompila_servizio(v, plan);
        TestiDaLeggere t{d.linea, d.treno, v.string(), v.string(), d.nome_percorso, d.numero_treno};
        VociLette lette = leggi_voci(t);
        for (VoceLetta& x : lette.linea) x.riga = 0;
        for (VoceLetta& x : lette.treno) x.riga = 0;
        const auto [it, nuovo] = per_percorso.try_emplace(d.nome_percorso, lati.size());
        if (nuovo) {
            Lato l;
            l.compilato = true;
            l.nome_percorso = d.nome_percorso;
            // The line's changes belong to the route's plan file, when
            // there is one, not to a service's entry file.
            l.file_linea = plan.empty() ? v.string() : plan.string();
            l.linea = std::move(lette.linea);
            lati.push_back(std::move(l));
        }
        lati[it->second].servizi.push_back(Servizio{d.numero_treno, v.string(), std::move(lette.treno)});
    }
    if (lati.empty()) lati.emplace_back().compilato = true;
    const std::string dove = file_voci.empty() ? std::string() : file_voci.front().parent_path().string();
    for (Lato& l : lati) ordina_servizi(l, dove);
    return lati;
}

// A pack folder through the pack reader, one side per direction, each
// service read with its own direction's line; or the compiled files of its
// services when it holds no line description. A fault of the pack is the
// reader's ErrorePacco.
std::vector<Lato> da_pacco(const fs::path& cartella) {
    const std::vector<fs::path> voci = pacchi::voci_compilate(cartella);
    if (!voci.empty()) return da_compilati(voci);
    const pacchi::Pacco p = pacchi::leggi_pacco(cartella);
    std::vector<Treno> andata, ritorno;
    for (const pacchi::Servizio& s : p.servizi) {
        (s.ritorno && p.ritorno ? ritorno : andata).push_back({s.numero, s.descrizione});
    }
    std::vector<Lato> lati{da_descrizioni(p.percorso, p.linea, andata)};
    if (p.ritorno) lati.push_back(da_descrizioni(p.ritorno->percorso, p.ritorno->linea, ritorno));
    return lati;
}

}  // namespace

std::vector<Lato> carica_lati(const fs::path& p) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return da_pacco(p);
    verifica_ingresso(p);
    const std::string nome = p.filename().string();
    if (const std::optional<std::string> percorso = percorso_da_linea(nome)) return {da_descrizioni(*percorso, p, {})};
    if (nome.ends_with("-.txt")) {
        const std::optional<Identita> id = identita_da_treno(nome);
        if (!id) rifiuta(Messaggio(messaggi::confronto_nome_treno, p.string()));
        const fs::path linea = p.parent_path() / nome_file(File::descrizione_linea, id->nome_percorso, "");
        if (!fs::exists(linea, ec)) rifiuta(Messaggio(messaggi::confronto_manca_accanto, p.string(), linea.string()));
        return {da_descrizioni(id->nome_percorso, linea, {Treno{id->numero_treno, p}})};
    }
    if (nome.ends_with(".txt")) rifiuta(Messaggio(messaggi::confronto_lato_sconosciuto, p.string()));
    const TipoFile tipo = compilati::tipo_di(p);
    if (tipo == TipoFile::voci) return da_compilati({p});
    if (tipo == TipoFile::percorso) return da_compilati({voci_accanto(p)});
    rifiuta(Messaggio(messaggi::confronto_lato_sconosciuto, p.string()));
}

}  // namespace compattatore::confronto
