#include "cli/disegni.hpp"

#include <cmath>
#include <filesystem>
#include <vector>

#include "cli/opzioni_carica.hpp"
#include "cli/cli.hpp"
#include "compilati/file_scenario.hpp"
#include "cli/ingressi.hpp"
#include "cli/messaggi.hpp"
#include "servizio/servizio.hpp"
#include "formato/file_percorso.hpp"
#include "formato/file_planimetria.hpp"
#include "formato/file_voci.hpp"
#include "formato/percorso_utf8.hpp"

namespace compattatore::cli {

using disegno::OpzioniDisegno;

namespace {

void verifica(std::string_view comando, const OpzioniVista& o) {
    const std::string c(comando);
    const bool da_compilati = o.da_file;
    if (!o.uscita) {
        throw ErroreUso(c, Messaggio(messaggi::uso_vuole_uscita, c, comando == "view" ? ".html" : ".svg"));
    }
    if (da_compilati && o.ingressi.size() != 3) throw ErroreUso(c, Messaggio(messaggi::uso_da_file_tre, c));
    if (!da_compilati && o.ingressi.size() != 2) throw ErroreUso(c, Messaggio(messaggi::uso_vuole_linea_treno, c));
    if (da_compilati && (o.identita.percorso || o.identita.treno)) {
        throw ErroreUso(c, Messaggio(messaggi::uso_percorso_con_da_file));
    }
    // The report and the drawing cannot share standard output.
    if (o.rapporto.json && *o.uscita == "-") throw ErroreUso(c, Messaggio(messaggi::uso_json_e_uscita_standard));
    // The drawing is never written over one of its inputs, nor where a
    // folder stands; nor is the SARIF log, nor the two over each other.
    std::vector<std::filesystem::path> ingressi = percorsi_utf8(o.ingressi);
    if (o.corsa.rotabile) {
        if (const auto m = file_del_rotabile(*o.corsa.rotabile)) ingressi.push_back(*m);
    }
    if (o.rapporto.sarif) verifica_uscita(percorso_utf8(*o.rapporto.sarif), ingressi);
    if (*o.uscita != "-") {
        verifica_uscita(percorso_utf8(*o.uscita), ingressi);
        if (o.rapporto.sarif) verifica_uscite_distinte({percorso_utf8(*o.uscita), percorso_utf8(*o.rapporto.sarif)});
    }
}

template <class T>
T decodificato(const std::filesystem::path& p, Decodifica<T> d) {
    if (!d) throw FileIllegibile(Messaggio(messaggi::cli_file_e_causa, p.string(), d.errore().messaggio));
    return std::move(d.tabella());
}

// The three compiled files in any order, each told by its content as inspect
// tells it, and read (within its kind's limit) as soon as it is told.
void carica_compilati(const std::vector<std::string>& ingressi, std::string_view comando, Disegnabile& d) {
    std::optional<std::filesystem::path> file[3];
    std::string byte[3];
    // By kind, in the order of TipoFile.
    const Modello* secondo[3] = {&messaggi::uso_secondo_planimetria, &messaggi::uso_secondo_voci,
                                 &messaggi::uso_secondo_percorso};
    const Modello* manca[3] = {&messaggi::uso_manca_planimetria, &messaggi::uso_manca_voci,
                               &messaggi::uso_manca_percorso};
    for (const std::string& f : ingressi) {
        const TipoFile t = compilati::tipo_di(f);
        const auto k = static_cast<std::size_t>(t);
        if (file[k]) {
            throw ErroreUso(std::string(comando), Messaggio(*secondo[k], f, file[k]->string()));
        }
        file[k] = f;
        byte[k] = compilati::leggi_binario(f, t);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (!file[k]) throw ErroreUso(std::string(comando), Messaggio(*manca[k], comando));
    }
    constexpr auto p = static_cast<std::size_t>(TipoFile::planimetria);
    constexpr auto v = static_cast<std::size_t>(TipoFile::voci);
    constexpr auto c = static_cast<std::size_t>(TipoFile::percorso);
    d.planimetria = decodificato(*file[p], decodifica_planimetria(byte[p]));
    d.voci = decodificato(*file[v], decodifica_voci(byte[v]));
    d.percorso = decodificato(*file[c], decodifica_percorso(byte[c], NomiGara{d.voci[indice_voce::linea].nome,
                                                                              d.voci[indice_voce::treno].nome}));
}

// The train's run over the tables of d; says on err when there is none.
void corri(Disegnabile& d, const corsa::Materiale& m, const SceltaCorsa& o, std::string_view comando, Lingua l,
           std::ostream& err) {
    disegno::corri(d, m, o);
    if (!d.marcia.fatta()) {
        err << "compattatore-cli: " << comando << ": "
            << Messaggio(messaggi::cli_corsa_non_disegnata, d.marcia.errore).in(l) << '\n';
    }
}

}  // namespace

OpzioniVista leggi_vista(const Argomenti& a, Lingua l, const Opzione& uscita, const Opzione& da_file) {
    return OpzioniVista{a.posizionali,        a.testo(uscita),       identita_scelta(a), a.ha(da_file),
                        a.metri(opzione_da),  a.metri(opzione_a),    rapporto_scelto(a, l), scelta_corsa(a)};
}

std::optional<Disegnabile> carica_disegnabile(std::string_view comando, const OpzioniVista& v, std::ostream& out,
                                              std::ostream& err, int& esito, Rapporto* rapporto_copiato) {
    verifica(comando, v);
    // One train for the run and the checks: the one asked for, else the
    // manifest's beside the train description, else the default.
    const std::string treno = v.da_file || v.ingressi.size() < 2 ? std::string() : v.ingressi[1];
    const corsa::Materiale materiale = servizio::scegli_materiale(v.corsa.rotabile, treno).materiale;
    SceltaCorsa scelta = v.corsa;
    servizio::soste_dal_manifesto(scelta, treno);
    OpzioniRapporto rapporto = v.rapporto;
    rapporto.rotabile = v.corsa.rotabile;
    rapporto.sosta = v.corsa.sosta;
    rapporto.margine = v.corsa.margine;
    OpzioniDisegno o;
    o.da = v.da;
    o.a = v.a;
    if (o.da && o.a && *o.a <= *o.da) throw ErroreUso(std::string(comando), Messaggio(messaggi::uso_a_dopo_da));
    Disegnabile d;
    if (v.da_file) {
        carica_compilati(v.ingressi, comando, d);
        d.opzioni = o;
        d.esito = esito_pulito;
        corri(d, materiale, scelta, comando, v.rapporto.lingua, err);
        return d;
    }
    Compilazione c = carica_descrizioni(comando, v.ingressi[0], v.ingressi[1], v.identita, rapporto, 1);
    const int esito_disegno = !c.tabelle_complete() || c.rapporto.rifiutato ? esito_rifiutato : esito_pulito;
    const bool testo = stampa_rapporto(c.rapporto, v.rapporto, comando, esito_disegno, out, err);
    if (rapporto_copiato) *rapporto_copiato = c.rapporto;
    if (!c.tabelle_complete()) {
        if (testo) err << "compattatore-cli: " << Messaggio(messaggi::cli_niente_da_disegnare).in(c.rapporto.lingua) << '\n';
        esito = esito_rifiutato;
        return std::nullopt;
    }
    // The banner is part of the drawing, which never depends on the language.
    for (const Diagnostica& g : c.rapporto.diagnostiche) {
        if (g.avviso()) continue;
        o.avviso = (c.rapporto.rifiutato ? "Refused, drawn as far as it was read: " : "Problems found: ") +
                   riga_diagnostica(c.rapporto, g, Lingua::en);
        break;
    }
    if (o.avviso.empty() && !c.rapporto.diagnostiche.empty()) {
        o.avviso = "Warnings: " + riga_diagnostica(c.rapporto, c.rapporto.diagnostiche.front(), Lingua::en);
    }
    d.planimetria = std::move(c.scenario.planimetria);
    d.voci = c.scenario.voci;
    d.percorso = std::move(c.scenario.percorso);
    d.opzioni = o;
    d.nome_linea = v.ingressi[0];
    d.nome_treno = v.ingressi[1];
    // The texts as compiled, which the record's offsets point into.
    d.testo_linea = std::move(c.rapporto.testo_linea);
    d.testo_treno = std::move(c.rapporto.testo_treno);
    d.registro = std::move(c.registro);
    d.esito = esito_disegno;
    corri(d, materiale, scelta, comando, v.rapporto.lingua, err);
    return d;
}

}  // namespace compattatore::cli
