#include "lsp/server.hpp"

#include <fstream>
#include <system_error>
#include <vector>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "formato/nomi_file.hpp"
#include "lsp/controllo.hpp"
#include "lsp/documento.hpp"
#include "lsp/messaggi.hpp"
#include "lsp/pacco.hpp"
#include "lsp/profondita.hpp"
#include "lsp/richieste.hpp"
#include "model/suggerimento.hpp"

namespace compattatore::lsp {

using nlohmann::json;

struct Server::Chiamata {
    const json& parametri;
    const json& id;
    std::string& uscita;
};

namespace {

namespace errore {
constexpr int analisi = -32700;         // ParseError
constexpr int richiesta = -32600;       // InvalidRequest
constexpr int metodo = -32601;          // MethodNotFound
constexpr int parametri = -32602;       // InvalidParams
constexpr int non_iniziato = -32002;    // ServerNotInitialized
}  // namespace errore

// A request whose parameters do not have the protocol's shape.
struct ParametriErrati : Errore {
    using Errore::Errore;
};

void scrivi(std::string& uscita, const json& messaggio) {
    uscita += incornicia(messaggio.dump(-1, ' ', false, json::error_handler_t::replace));
}

void rispondi(std::string& uscita, const json& id, json risultato) {
    scrivi(uscita, {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(risultato)}});
}

void rifiuta(std::string& uscita, const json& id, int codice, const Messaggio& messaggio, Lingua l) {
    scrivi(uscita, {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", codice}, {"message", messaggio.in(l)}}}});
}

void pubblica(std::string& uscita, json parametri) {
    scrivi(uscita, {{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", std::move(parametri)}});
}

const json& campo(const json& j, const char* nome) {
    if (!j.is_object() || !j.contains(nome)) throw ParametriErrati(Messaggio(messaggi::lsp_manca, nome));
    return j.at(nome);
}

std::string testo_di(const json& j, const char* nome) {
    const json& x = campo(j, nome);
    if (!x.is_string()) throw ParametriErrati(Messaggio(messaggi::lsp_non_stringa, nome));
    return x.get<std::string>();
}

std::int64_t intero_di(const json& j, const char* nome) {
    const json& x = campo(j, nome);
    if (!x.is_number_integer()) throw ParametriErrati(Messaggio(messaggi::lsp_non_intero, nome));
    return x.get<std::int64_t>();
}

Posizione posizione_di(const json& j) { return {intero_di(j, "line"), intero_di(j, "character")}; }

// A member of an object when it is of the kind asked (json::is_string ...);
// nullptr otherwise.
const json* membro(const json& j, const char* nome, bool (json::*di_tipo)() const noexcept) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(nome);
    return it != j.end() && ((*it).*di_tipo)() ? &*it : nullptr;
}

bool vero(const json& j, std::initializer_list<const char*> strada) {
    const json* x = &j;
    for (const char* k : strada) {
        if (!x->is_object() || !x->contains(k)) return false;
        x = &x->at(k);
    }
    return x->is_boolean() && x->get<bool>();
}

json capacita(Codifica c) {
    return {{"positionEncoding", c == Codifica::utf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"hoverProvider", true},
            {"completionProvider", {{"triggerCharacters", json::array({"["})}}},
            {"documentSymbolProvider", true},
            {"inlayHintProvider", true},
            {"documentFormattingProvider", true}};
}

template <typename G>
G cerca(std::initializer_list<std::pair<std::string_view, G>> tabella, std::string_view metodo) {
    for (const auto& [nome, g] : tabella) {
        if (nome == metodo) return g;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> leggi_da_disco(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::string r;
    char b[65536];
    while (f.read(b, sizeof b) || f.gcount() > 0) {
        r.append(b, static_cast<std::size_t>(f.gcount()));
        if (r.size() > massimo_testo) break;  // over the readers' limit: no need for the rest
    }
    return r;
}

Server::Server(LeggiFile leggi, Lingua lingua) : leggi_(std::move(leggi)), lingua_(lingua) {}
Server::~Server() = default;

std::string Server::ricevi(std::string_view byte) {
    std::string uscita;
    trama_.aggiungi(byte);
    while (!terminato_) {
        std::optional<Pezzo> p = trama_.prossimo();
        if (!p) break;
        if (p->genere == Pezzo::Genere::intestazione_guasta) {
            rifiuta(uscita, nullptr, errore::analisi, Messaggio(messaggi::lsp_intestazione_malformata, p->corpo), lingua_);
            continue;
        }
        gestisci(p->corpo, uscita);
    }
    if (!terminato_) controlla_in_attesa(uscita);
    return uscita;
}

Server::Gestore Server::notifica(std::string_view metodo) {
    return cerca<Gestore>({{"exit", &Server::esci},
                           {"textDocument/didOpen", &Server::apri},
                           {"textDocument/didChange", &Server::cambia},
                           {"textDocument/didClose", &Server::chiudi}},
                          metodo);
}

Server::Gestore Server::richiesta(std::string_view metodo) {
    return cerca<Gestore>({{"initialize", &Server::inizializza},
                           {"shutdown", &Server::spegni},
                           {"textDocument/hover", &Server::passa_sopra},
                           {"textDocument/completion", &Server::completa},
                           {"textDocument/documentSymbol", &Server::elenca_simboli},
                           {"textDocument/inlayHint", &Server::suggerisci},
                           {"textDocument/formatting", &Server::formatta}},
                          metodo);
}

void Server::gestisci(std::string_view corpo, std::string& uscita) {
    // Nesting is refused before a value is built: building, copying and
    // freeing a value each go as deep as it nests.
    if (!entro_profondita(corpo)) {
        rifiuta(uscita, nullptr, errore::analisi, Messaggio(messaggi::lsp_troppo_annidato, profondita_json), lingua_);
        return;
    }
    json m = json::parse(corpo, nullptr, false);
    if (m.is_discarded()) {
        rifiuta(uscita, nullptr, errore::analisi, Messaggio(messaggi::lsp_non_json), lingua_);
        return;
    }
    if (!m.is_object()) {
        rifiuta(uscita, nullptr, errore::richiesta, Messaggio(messaggi::lsp_non_oggetto), lingua_);
        return;
    }
    const bool con_id = m.contains("id");
    const json id = con_id ? m["id"] : json(nullptr);
    if (con_id && !id.is_string() && !id.is_number_integer() && !id.is_null()) {
        rifiuta(uscita, nullptr, errore::richiesta, Messaggio(messaggi::lsp_id_non_valido), lingua_);
        return;
    }
    if (!m.contains("method")) {
        if (con_id) return;  // a response to a request of ours: there are none to match
        rifiuta(uscita, nullptr, errore::richiesta, Messaggio(messaggi::lsp_senza_metodo_ne_id), lingua_);
        return;
    }
    if (!m["method"].is_string()) {
        if (con_id) rifiuta(uscita, id, errore::richiesta, Messaggio(messaggi::lsp_metodo_non_stringa), lingua_);
        return;
    }
    const std::string metodo = m["method"].get<std::string>();
    const json parametri = m.contains("params") ? std::move(m["params"]) : json::object();
    const Chiamata ch{parametri, id, uscita};
    try {
        if (con_id) {
            gestisci_richiesta(metodo, ch);
            return;
        }
        // A notification: exit at any time; the others once initialized and
        // before shutdown; any other is ignored.
        const Gestore g = notifica(metodo);
        if (g != nullptr && (g == &Server::esci || (iniziato_ && !chiuso_))) (this->*g)(ch);
    } catch (const ParametriErrati& e) {
        if (con_id) rifiuta(uscita, id, errore::parametri, e.messaggio(), lingua_);
    } catch (const json::exception& e) {
        if (con_id) rifiuta(uscita, id, errore::parametri, Messaggio::letterale(e.what()), lingua_);
    }
}

void Server::gestisci_richiesta(const std::string& metodo, const Chiamata& ch) {
    const Gestore g = richiesta(metodo);
    if (g == &Server::inizializza) {
        if (iniziato_) rifiuta(ch.uscita, ch.id, errore::richiesta, Messaggio(messaggi::lsp_gia_iniziato), lingua_);
        else inizializza(ch);
    } else if (!iniziato_) {
        rifiuta(ch.uscita, ch.id, errore::non_iniziato, Messaggio(messaggi::lsp_non_iniziato), lingua_);
    } else if (chiuso_) {
        rifiuta(ch.uscita, ch.id, errore::richiesta, Messaggio(messaggi::lsp_chiuso), lingua_);
    } else if (g == nullptr) {
        rifiuta(ch.uscita, ch.id, errore::metodo, Messaggio(messaggi::lsp_metodo_sconosciuto, metodo), lingua_);
    } else {
        (this->*g)(ch);
    }
}

// ---- notifications ----------------------------------------------------------

void Server::esci(const Chiamata&) { terminato_ = true; }

void Server::apri(const Chiamata& ch) {
    const json& td = campo(ch.parametri, "textDocument");
    auto d = std::make_unique<Documento>();
    d->uri = testo_di(td, "uri");
    const UriLetto u = leggi_uri(d->uri);
    if (u.rifiutato) {
        // Not opened: the client is told, since a notification has no answer.
        scrivi(ch.uscita, {{"jsonrpc", "2.0"},
                           {"method", "window/showMessage"},
                           {"params", {{"type", 1}, {"message", Messaggio(messaggi::lsp_uri_rifiutato, d->uri).in(lingua_)}}}});
        return;
    }
    d->percorso = u.percorso;
    const json* versione = membro(td, "version", &json::is_number_integer);
    d->versione = versione ? versione->get<std::int64_t>() : 0;
    const json* id = membro(td, "languageId", &json::is_string);
    identifica(*d, id ? id->get<std::string>() : "");
    d->imposta(testo_di(td, "text"));
    segna_rotta(*d);
    documenti_[d->uri] = std::move(d);
}

void Server::cambia(const Chiamata& ch) {
    const std::string uri = testo_di(campo(ch.parametri, "textDocument"), "uri");
    auto it = documenti_.find(uri);
    if (it == documenti_.end()) return;
    Documento& d = *it->second;
    const json& cambi = campo(ch.parametri, "contentChanges");
    if (!cambi.is_array()) return;
    for (const json& c : cambi) {
        const std::string nuovo = testo_di(c, "text");
        if (c.contains("range")) {
            const json& r = c["range"];
            std::size_t da = offset_utf8(d.utf8, d.righe, posizione_di(campo(r, "start")), codifica_);
            std::size_t a = offset_utf8(d.utf8, d.righe, posizione_di(campo(r, "end")), codifica_);
            if (a < da) std::swap(a, da);
            std::string t = d.utf8;
            t.replace(da, a - da, nuovo);
            d.imposta(std::move(t));
        } else {
            d.imposta(nuovo);
        }
    }
    const json* versione = membro(ch.parametri["textDocument"], "version", &json::is_number_integer);
    if (versione) d.versione = versione->get<std::int64_t>();
    segna_rotta(d);
}

void Server::chiudi(const Chiamata& ch) {
    const std::string uri = testo_di(campo(ch.parametri, "textDocument"), "uri");
    auto it = documenti_.find(uri);
    if (it == documenti_.end()) return;
    std::unique_ptr<Documento> d = std::move(it->second);
    documenti_.erase(it);
    // Its diagnostics go with it; trains of a closed line fall back to the file.
    pubblica(ch.uscita, {{"uri", uri}, {"diagnostics", json::array()}});
    segna_rotta(*d);
}

// ---- requests ---------------------------------------------------------------

void Server::inizializza(const Chiamata& ch) {
    iniziato_ = true;
    const json& p = ch.parametri;
    const json vuoto = json::object();
    const json* cap = membro(p, "capabilities", &json::is_object);
    if (cap == nullptr) cap = &vuoto;
    codifica_ = Codifica::utf16;
    const json* generale = membro(*cap, "general", &json::is_object);
    const json* codifiche = generale ? membro(*generale, "positionEncodings", &json::is_array) : nullptr;
    if (codifiche) {
        for (const json& e : *codifiche) {
            if (e == "utf-8") codifica_ = Codifica::utf8;
        }
    }
    if (const json* locale = membro(p, "locale", &json::is_string)) {
        const std::string l = locale->get<std::string>();
        if (l.starts_with("it")) lingua_ = Lingua::it;
        else if (l.starts_with("en")) lingua_ = Lingua::en;
    }
    snippet_ = vero(*cap, {"textDocument", "completion", "completionItem", "snippetSupport"});
    gerarchia_ = vero(*cap, {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"});
    rispondi(ch.uscita, ch.id, {{"capabilities", capacita(codifica_)}, {"serverInfo", {{"name", "compattatore-cli lsp"}}}});
}

void Server::spegni(const Chiamata& ch) {
    chiuso_ = true;
    rispondi(ch.uscita, ch.id, nullptr);
}

const Documento* Server::documento_di(const Chiamata& ch) const {
    const std::string uri = testo_di(campo(ch.parametri, "textDocument"), "uri");
    if (leggi_uri(uri).rifiutato) throw ParametriErrati(Messaggio(messaggi::lsp_uri_rifiutato, uri));
    auto it = documenti_.find(uri);
    return it == documenti_.end() ? nullptr : it->second.get();
}

void Server::passa_sopra(const Chiamata& ch) {
    const Documento* d = documento_di(ch);
    rispondi(ch.uscita, ch.id, d ? hover(*d, posizione_di(campo(ch.parametri, "position")), codifica_, lingua_) : json(nullptr));
}

void Server::completa(const Chiamata& ch) {
    const Documento* d = documento_di(ch);
    rispondi(ch.uscita, ch.id, d ? completamento(*d, snippet_, lingua_) : json(nullptr));
}

void Server::elenca_simboli(const Chiamata& ch) {
    const Documento* d = documento_di(ch);
    rispondi(ch.uscita, ch.id, d ? simboli(*d, codifica_, gerarchia_, lingua_) : json(nullptr));
}

void Server::suggerisci(const Chiamata& ch) {
    const Documento* d = documento_di(ch);
    const json& r = campo(ch.parametri, "range");
    const std::int64_t prima = intero_di(campo(r, "start"), "line");
    const std::int64_t ultima = intero_di(campo(r, "end"), "line");
    rispondi(ch.uscita, ch.id, d ? suggerimenti(*d, prima, ultima, codifica_, lingua_) : json(nullptr));
}

void Server::formatta(const Chiamata& ch) {
    const Documento* d = documento_di(ch);
    rispondi(ch.uscita, ch.id, d ? formattazione(*d, codifica_) : json(nullptr));
}

// ---- checks -----------------------------------------------------------------

void Server::segna_rotta(Documento& d) {
    d.da_controllare = true;
    if (!d.dal_nome || !d.percorso) return;
    // A change to the line re-checks the open trains of its route; a change
    // to a description re-checks the open trains of its folder, the services
    // of a pack (of either direction) whose conflicts it may change.
    const std::filesystem::path cartella = d.percorso->parent_path();
    for (auto& [uri, t] : documenti_) {
        const bool stesso_pacco = t->genere == Descrizione::treno && t->dal_nome && t->percorso &&
                                  t->percorso->parent_path() == cartella;
        // The other line of a pack of both directions is compared with this one.
        const bool altra_linea = d.genere == Descrizione::linea && t->genere == Descrizione::linea && t->percorso &&
                                 t->percorso->parent_path() == cartella;
        if (stesso_pacco || altra_linea || (d.genere == Descrizione::linea && linea_accanto(*t) == d.percorso)) {
            t->da_controllare = true;
        }
    }
}

std::optional<std::string> Server::testo_del_membro(const std::filesystem::path& p) {
    // The open copy wins over the file.
    const std::filesystem::path n = p.lexically_normal();
    for (const auto& [uri, d] : documenti_) {
        if (d->percorso && d->percorso->lexically_normal() == n) return d->testo.byte;
    }
    return leggi_(p);
}

std::map<std::filesystem::path, std::vector<Diagnostica>> Server::conflitti_di(const std::filesystem::path& cartella) {
    return conflitti_del_pacco(cartella, [&](const std::filesystem::path& p) { return testo_del_membro(p); });
}

std::optional<std::string_view> Server::linea_del_treno(const Documento& treno, std::optional<std::string>& da_disco,
                                                        std::string& uri) {
    const std::optional<std::filesystem::path> p = linea_accanto(treno);
    if (!p) return std::nullopt;
    for (auto& [u, l] : documenti_) {
        if (l->genere == Descrizione::linea && l->percorso == p) {
            uri = u;
            return std::string_view(l->testo.byte);
        }
    }
    da_disco = leggi_(*p);
    if (!da_disco) return std::nullopt;
    return std::string_view(*da_disco);
}

std::optional<std::string> Server::altra_linea(const Documento& treno) const {
    if (treno.genere != Descrizione::treno || !treno.dal_nome || !treno.percorso) return std::nullopt;
    const std::filesystem::path cartella = treno.percorso->parent_path();
    std::vector<std::string> percorsi;
    for (const auto& [u, l] : documenti_) {
        if (l->genere == Descrizione::linea && l->dal_nome && l->percorso && l->percorso->parent_path() == cartella)
            percorsi.push_back(l->nome_percorso);
    }
    std::error_code ec;
    if (!cartella.empty()) {
        for (std::filesystem::directory_iterator i(cartella, ec), fine; !ec && i != fine; i.increment(ec)) {
            if (std::optional<std::string> p = percorso_da_linea(i->path().filename().string())) percorsi.push_back(*p);
        }
    }
    std::erase(percorsi, treno.nome_percorso);
    // The nearest route to the misspelt one; the only one, when none is near.
    if (std::optional<std::string> p = piu_vicino(treno.nome_percorso, percorsi)) return p;
    if (percorsi.size() == 1) return percorsi.front();
    return std::nullopt;
}

void Server::controlla_in_attesa(std::string& uscita) {
    // The conflicts of each pack with a train to check, found once for all of them.
    std::map<std::filesystem::path, std::map<std::filesystem::path, std::vector<Diagnostica>>> pacchi;
    for (auto& [uri, d] : documenti_) {
        if (!d->da_controllare) continue;
        d->da_controllare = false;
        LineaDelTreno linea;
        std::optional<std::string> da_disco;
        if (d->genere == Descrizione::treno) {
            linea.nome = nome_file(File::descrizione_linea, d->nome_percorso, "");
            linea.testo = linea_del_treno(*d, da_disco, linea.uri);
            if (!linea.testo) linea.altro_percorso = altra_linea(*d);
        }
        json ds = diagnostiche(*d, linea, codifica_, lingua_);
        if (d->genere == Descrizione::treno && d->dal_nome && d->percorso) {
            const std::filesystem::path cartella = d->percorso->parent_path();
            auto p = pacchi.find(cartella);
            if (p == pacchi.end()) p = pacchi.emplace(cartella, conflitti_di(cartella)).first;
            const auto c = p->second.find(d->percorso->lexically_normal());
            if (c != p->second.end()) {
                for (const Diagnostica& x : c->second) ds.push_back(diagnostica_di(*d, x, codifica_, lingua_));
            }
        }
        if (d->genere == Descrizione::linea && d->dal_nome && d->percorso) {
            const auto testo = [&](const std::filesystem::path& p) { return testo_del_membro(p); };
            if (const std::optional<Diagnostica> x = versi_del_pacco(d->percorso->parent_path(), *d->percorso, testo)) {
                ds.push_back(errore_di(*d, *x, codifica_, lingua_));
            }
        }
        d->segnalazioni = segnalazioni_di(ds);
        json p{{"uri", uri}, {"diagnostics", std::move(ds)}};
        p["version"] = d->versione;
        pubblica(uscita, std::move(p));
    }
}

}  // namespace compattatore::lsp
