#include "lsp/controllo.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "formato/messaggi.hpp"
#include "lsp/messaggi.hpp"
#include "model/campata.hpp"
#include "model/windows_1252.hpp"
#include "servizio/servizio.hpp"
#include "verifica/coppia.hpp"

namespace compattatore::lsp {

namespace {

using nlohmann::json;

constexpr int errore = 1;
constexpr int avviso = 2;

json diagnostica(json intervallo, int gravita, std::string messaggio, std::optional<int> codice = std::nullopt) {
    json d{{"range", std::move(intervallo)}, {"severity", gravita}, {"source", "compattatore"},
           {"message", std::move(messaggio)}};
    if (codice) d["code"] = *codice;
    return d;
}

json inizio_documento() { return {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}; }

// Where each line of the line description begins, found once, so that a
// note in it is placed at its field's column in the unit negotiated.
class RigheDellaLinea {
public:
    explicit RigheDellaLinea(const LineaDelTreno* linea) {
        if (linea == nullptr || !linea->testo) return;
        testo_ = *linea->testo;
        inizi_.push_back(0);
        for (std::size_t i = 0; i < testo_.size(); ++i) {
            if (testo_[i] == '\n') inizi_.push_back(i + 1);
        }
    }
    // The 0-based character of 1-based byte column colonna on 1-based line
    // riga; 0 when the text does not hold it.
    std::int64_t carattere(std::int64_t riga, std::int64_t colonna, Codifica c) const {
        if (riga < 1 || colonna < 1 || static_cast<std::size_t>(riga) > inizi_.size()) return 0;
        const std::size_t da = inizi_[static_cast<std::size_t>(riga - 1)];
        const std::size_t n = std::min(static_cast<std::size_t>(colonna - 1), testo_.size() - da);
        const std::string_view prima = testo_.substr(da, n);
        // A Windows-1252 byte is one UTF-16 unit; in UTF-8 it takes its own length.
        return static_cast<std::int64_t>(c == Codifica::utf8 ? utf8_da_1252(prima).size() : prima.size());
    }

private:
    std::string_view testo_;
    std::vector<std::size_t> inizi_;
};

// The other entries a diagnostic points at (the holder of a cell it found
// taken), as relatedInformation: at their field in d's own text, at their
// field in the line description when that is open, and otherwise as a line
// of the message naming file and line.
void correlati(json& r, const Documento& d, const Diagnostica& x, const LineaDelTreno* linea,
               const RigheDellaLinea* righe, Codifica c, Lingua l) {
    json altri = json::array();
    for (const Correlato& k : x.correlati) {
        const std::int64_t riga = k.dove.luogo.riga - 1;
        const bool qui = d.genere && (*d.genere == Descrizione::linea) == (k.dove.sorgente == Sorgente::linea);
        if (qui) {
            Diagnostica campo;
            campo.riga = k.dove.luogo.riga;
            campo.colonna = k.dove.luogo.colonna;
            campo.colonna_fine = k.colonna_fine;
            altri.push_back({{"location", {{"uri", d.uri}, {"range", intervallo_campo(d, campo, c)}}},
                             {"message", k.messaggio.in(l)}});
        } else if (linea != nullptr && !linea->uri.empty()) {
            const std::int64_t da = righe ? righe->carattere(k.dove.luogo.riga, k.dove.luogo.colonna, c) : 0;
            const std::int64_t a = righe && k.colonna_fine > k.dove.luogo.colonna
                                       ? righe->carattere(k.dove.luogo.riga, k.colonna_fine, c)
                                       : da;
            const json inizio{{"line", riga}, {"character", da}}, fine{{"line", riga}, {"character", a}};
            altri.push_back({{"location", {{"uri", linea->uri}, {"range", {{"start", inizio}, {"end", fine}}}}},
                             {"message", k.messaggio.in(l)}});
        } else {
            const std::string dove = utf8_da_1252(linea != nullptr ? linea->nome : std::string()) + ":" +
                                     std::to_string(k.dove.luogo.riga);
            r["message"] = r["message"].get<std::string>() + "\n" + dove + ": " + k.messaggio.in(l);
        }
    }
    if (!altri.empty()) r["relatedInformation"] = std::move(altri);
}

// The train the tool would run for the document's file: the rolling stock
// and the dwells of the pack's manifest beside it, else the default.
// `scelto` holds the rolling stock the pair points to. A manifest or rolling
// stock that cannot be read (which the tool refuses) leaves the default in
// force: its words are returned, to be shown, never passed over.
std::optional<Messaggio> corsa_del_documento(const Documento& d, servizio::MaterialeScelto& scelto,
                                             verifica::Coppia& coppia) {
    const std::filesystem::path file = d.percorso.value_or(std::filesystem::path());
    servizio::SceltaCorsa soste;
    std::optional<Messaggio> guasto;
    try {
        scelto = servizio::scegli_materiale(std::nullopt, file);
        servizio::soste_dal_manifesto(soste, file);
    } catch (const Errore& e) {
        guasto = e.messaggio();
        soste = servizio::SceltaCorsa{};
        scelto = servizio::scegli_materiale(std::nullopt, {});
    }
    coppia.materiale = &scelto.materiale;
    coppia.controlli_corsa.nome_materiale = scelto.nome();
    coppia.controlli_corsa.sosta = soste.sosta;
    coppia.controlli_corsa.soste_stazioni = std::move(soste.soste_stazioni);
    return guasto;
}

json del_nucleo(const Documento& d, const Diagnostica& x, Codifica c, Lingua l, const LineaDelTreno* linea = nullptr,
               const RigheDellaLinea* righe = nullptr) {
    json intervallo = x.riga > 0 ? intervallo_campo(d, x, c) : inizio_documento();
    std::string testo = x.messaggio.in(l);
    if (x.cella) testo += " (" + campata_cella(*x.cella).in(l) + ")";
    json r = diagnostica(std::move(intervallo), x.avviso() ? avviso : errore, std::move(testo));
    // A status by its number, a class of the checks by its name.
    if (x.numero() != 0) r["code"] = x.numero();
    else r["code"] = std::string(nome(x.stato));
    for (const Messaggio& n : x.note) r["message"] = r["message"].get<std::string>() + "\n" + n.in(l);
    correlati(r, d, x, linea, righe, c, l);
    return r;
}

// A numbered error stop of the compile, as the tool reports it: at the
// field of the entry that took the slot when it is in d, else at d's start
// with that entry as its related information; nothing without a stop.
void arresto(json& r, const Documento& d, const verifica::Verifica& v, Codifica c, Lingua l,
             const LineaDelTreno* linea = nullptr, const RigheDellaLinea* righe = nullptr) {
    if (v.esito.arresto == Stato::nessuno) return;
    Diagnostica x;
    x.stato = v.esito.arresto;
    x.messaggio = Messaggio(v.esito.arresto == Stato::marchio_occupato ? messaggi::lsp_arresto_marchio
                                                                        : messaggi::lsp_arresto_codice,
                            numero(v.esito.arresto));
    if (const std::optional<Correlato>& o = v.esito.occupante) {
        const bool qui = d.genere && (*d.genere == Descrizione::linea) == (o->dove.sorgente == Sorgente::linea);
        if (qui) {
            x.riga = o->dove.luogo.riga;
            x.colonna = o->dove.luogo.colonna;
            x.colonna_fine = o->colonna_fine;
            x.note.push_back(o->messaggio);
        } else {
            x.correlati.push_back(*o);
        }
    }
    r.push_back(del_nucleo(d, x, c, l, linea, righe));
}

std::string codice_u(char32_t c) {
    char b[16];
    // Cannot truncate: at most 8 hex digits fit the buffer.
    static_cast<void>(std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c)));
    return b;
}

}  // namespace

json posizione_json(const Documento& d, std::int64_t riga, std::int64_t colonna, Codifica c) {
    return {{"line", riga}, {"character", d.colonne.carattere(d.utf8, d.righe, riga, colonna, c)}};
}

json intervallo_campo(const Documento& d, const Diagnostica& x, Codifica c) {
    const std::int64_t r = x.riga - 1;
    const std::int64_t da = x.colonna > 0 ? x.colonna - 1 : 0;
    const std::int64_t a = x.colonna_fine > x.colonna ? x.colonna_fine - 1 : da;
    return {{"start", posizione_json(d, r, da, c)}, {"end", posizione_json(d, r, a, c)}};
}

namespace {

// The characters of the document that have no Windows-1252 byte, each an
// error, up to massimo_intraducibili of them and then how many more.
void senza_byte_1252(json& r, const Documento& d, Codifica c, Lingua l) {
    const std::vector<Intraducibile>& senza_byte = d.testo.intraducibili;
    for (std::size_t i = 0; i < senza_byte.size(); ++i) {
        const Intraducibile& x = senza_byte[i];
        json intervallo{{"start", posizione_json(d, x.riga, x.colonna, c)},
                        {"end", posizione_json(d, x.riga, x.colonna + 1, c)}};
        if (i == massimo_intraducibili) {
            const std::size_t altri = senza_byte.size() - i;
            const Messaggio quanti = altri == 1 ? Messaggio(messaggi::lsp_altro_senza_byte_1252)
                                                : Messaggio(messaggi::lsp_altri_senza_byte_1252, altri);
            r.push_back(diagnostica(std::move(intervallo), errore, quanti.in(l)));
            break;
        }
        const Messaggio chi = x.carattere == 0xFFFFFFFF ? Messaggio(messaggi::lsp_byte_malformato)
                                                  : Messaggio(messaggi::lsp_carattere, codice_u(x.carattere));
        r.push_back(diagnostica(std::move(intervallo), errore, Messaggio(messaggi::lsp_senza_byte_1252, chi).in(l)));
    }
}

}  // namespace

json diagnostiche(const Documento& d, const LineaDelTreno& linea, Codifica c, Lingua l) {
    json r = json::array();
    senza_byte_1252(r, d, c, l);
    if (!d.genere) return r;
    if (d.testo.byte.size() > massimo_testo) {
        r.push_back(diagnostica(inizio_documento(), errore, Messaggio(messaggi::lsp_testo_troppo_grande).in(l)));
        return r;
    }
    verifica::Coppia coppia;
    coppia.identita = {d.nome_percorso, d.numero_treno.empty() ? std::string("0") : d.numero_treno};
    coppia.scrivi_linea = 1;
    if (*d.genere == Descrizione::linea) {
        coppia.linea = d.testo.byte;
        const verifica::Verifica v = verifica::verifica(coppia);
        for (const std::vector<Diagnostica>* elenco : {&v.scenario.diagnostiche, &v.avvisi}) {
            for (const Diagnostica& x : *elenco) {
                if (x.sorgente == Sorgente::linea) r.push_back(del_nucleo(d, x, c, l));
            }
        }
        arresto(r, d, v, c, l);
        return r;
    }
    if (!linea.testo && linea.altro_percorso) {
        const std::string nome = d.percorso ? d.percorso->filename().string() : std::string();
        r.push_back(diagnostica(inizio_documento(), avviso,
                                Messaggio(messaggi::nomi_percorso_diverso, nome, d.nome_percorso, *linea.altro_percorso)
                                    .in(l)));
        return r;
    }
    if (!linea.testo) {
        r.push_back(diagnostica(inizio_documento(), avviso,
                                Messaggio(messaggi::lsp_linea_assente, utf8_da_1252(linea.nome)).in(l)));
        return r;
    }
    if (linea.testo->size() > massimo_testo) {
        r.push_back(diagnostica(inizio_documento(), avviso,
                                Messaggio(messaggi::lsp_linea_troppo_grande, utf8_da_1252(linea.nome)).in(l)));
        return r;
    }
    coppia.linea = *linea.testo;
    coppia.treno = d.testo.byte;
    servizio::MaterialeScelto scelto;
    if (const std::optional<Messaggio> guasto = corsa_del_documento(d, scelto, coppia)) {
        r.push_back(diagnostica(inizio_documento(), avviso,
                                Messaggio(messaggi::lsp_manifesto_guasto, *guasto, scelto.nome()).in(l)));
    }
    // The rolling stock's figures outside the range of stock in service: its
    // file is not open here, so they stand at the start of the document.
    for (const Messaggio& a : scelto.materiale.avvisi) r.push_back(diagnostica(inizio_documento(), avviso, a.in(l)));
    const verifica::Verifica v = verifica::verifica(coppia);
    const RigheDellaLinea righe(linea.uri.empty() ? nullptr : &linea);
    for (const Diagnostica& x : v.scenario.diagnostiche) {
        if (x.sorgente == Sorgente::linea) {
            if (x.avviso()) continue;
            std::string dove;
            if (x.riga > 0) ((dove += ':') += std::to_string(x.riga)).append(":").append(std::to_string(x.colonna));
            r.push_back(diagnostica(inizio_documento(), avviso,
                                    Messaggio(messaggi::lsp_linea_rifiutata, utf8_da_1252(linea.nome), dove, x.messaggio).in(l),
                                    x.numero()));
        } else {
            r.push_back(del_nucleo(d, x, c, l, &linea, &righe));
        }
    }
    for (const Diagnostica& x : v.avvisi) {
        if (x.sorgente == Sorgente::treno) r.push_back(del_nucleo(d, x, c, l, &linea, &righe));
    }
    arresto(r, d, v, c, l, &linea, &righe);
    return r;
}

json diagnostica_di(const Documento& d, const Diagnostica& x, Codifica c, Lingua l) { return del_nucleo(d, x, c, l); }

json errore_di(const Documento& d, const Diagnostica& x, Codifica c, Lingua l) {
    json r = diagnostica(x.riga > 0 ? intervallo_campo(d, x, c) : inizio_documento(), errore, x.messaggio.in(l));
    return r;
}

std::vector<Segnalazione> segnalazioni_di(const json& diagnostiche) {
    const auto posizione = [](const json& x) {
        return Posizione{x.value("line", std::int64_t{0}), x.value("character", std::int64_t{0})};
    };
    std::vector<Segnalazione> r;
    for (const json& x : diagnostiche) {
        const auto codice = x.find("code");
        if (codice == x.end()) continue;
        const VoceCatalogo* v = nullptr;
        if (codice->is_number_integer()) v = cerca(stato_di(codice->get<std::int32_t>()).value_or(Stato::nessuno));
        if (codice->is_string()) v = cerca(codice->get<std::string>());
        if (v == nullptr) continue;
        const json& i = x.at("range");
        r.push_back({posizione(i.at("start")), posizione(i.at("end")), v->stato});
    }
    return r;
}

}  // namespace compattatore::lsp
