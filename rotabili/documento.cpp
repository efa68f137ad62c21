#include "rotabili/documento.hpp"

#include <algorithm>

#define TOML_EXCEPTIONS 1
#include <toml++/toml.h>

#include "rotabili/annidamento.hpp"
#include "rotabili/testo_toml.hpp"
#include "rotabili/messaggi.hpp"

namespace compattatore::rotabili {

namespace {

using nlohmann::json;
using Posizioni = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;

std::string escapa(std::string_view chiave) {  // a key as a JSON pointer token
    std::string s;
    for (const char c : chiave) {
        if (c == '~') s += "~0";
        else if (c == '/') s += "~1";
        else s += c;
    }
    return s;
}

json da_nodo(const toml::node& n, const std::string& p, Posizioni& pos, Posizioni& chiavi) {
    const auto& inizio = n.source().begin;
    if (inizio.line > 0) pos[p] = {inizio.line, inizio.column};
    if (const auto* t = n.as_table()) {
        json o = json::object();
        for (const auto& [k, v] : *t) {
            const std::string chiave = da_toml(k.str());
            const std::string q = p + "/" + escapa(chiave);
            if (k.source().begin.line > 0) chiavi[q] = {k.source().begin.line, k.source().begin.column};
            o[chiave] = da_nodo(v, q, pos, chiavi);
        }
        return o;
    }
    if (const auto* a = n.as_array()) {
        json l = json::array();
        for (std::size_t i = 0; i < a->size(); ++i) l.push_back(da_nodo(*a->get(i), p + "/" + std::to_string(i), pos, chiavi));
        return l;
    }
    if (const auto* s = n.as_string()) return json(da_toml(s->get()));
    if (const auto* i = n.as_integer()) return json(i->get());
    if (const auto* d = n.as_floating_point()) return json(d->get());
    if (const auto* b = n.as_boolean()) return json(b->get());
    return json(nullptr);  // dates and times: no value of this format takes one
}

// The line and column of a byte offset of the text.
std::pair<std::int64_t, std::int64_t> riga_colonna(const std::string& testo, std::size_t offset) {
    offset = std::min(offset, testo.size());
    std::int64_t riga = 1, colonna = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (testo[i] == '\n') {
            ++riga;
            colonna = 1;
        } else {
            ++colonna;
        }
    }
    return {riga, colonna};
}

std::string luogo_di(const std::string& nome, std::pair<std::int64_t, std::int64_t> rc) {
    return nome + ":" + std::to_string(rc.first) + ":" + std::to_string(rc.second);
}

}  // namespace

std::string Documento::luogo(const std::string& p) const {
    for (std::string q = p;; q.erase(q.rfind('/'))) {
        if (const auto it = posizioni.find(q); it != posizioni.end()) return luogo_di(nome, it->second);
        if (q.empty()) return nome;
    }
}

std::string Documento::luogo_chiave(const std::string& p) const {
    if (const auto it = chiavi.find(p); it != chiavi.end()) return luogo_di(nome, it->second);
    return luogo(p);
}

Documento leggi_documento(const std::string& nome, const std::string& testo, bool toml) {
    Documento d;
    d.nome = nome;
    const std::size_t oltre = toml ? oltre_profondita_toml(testo) : oltre_profondita_json(testo);
    if (oltre != std::string::npos) {
        throw Errore(Messaggio(messaggi::rotabile_troppo_annidato, luogo_di(nome, riga_colonna(testo, oltre)),
                               profondita_documento));
    }
    if (toml) {
        if (const std::size_t fuori = fuori_ascii_toml(testo); fuori != std::string::npos) {
            throw Errore(Messaggio(messaggi::rotabile_fuori_ascii, luogo_di(nome, riga_colonna(testo, fuori))));
        }
        const TestoPerToml per_parser = per_toml(testo);
        if (per_parser.riservato != std::string::npos) {
            throw Errore(Messaggio(messaggi::rotabile_carattere_riservato, luogo_di(nome, riga_colonna(testo, per_parser.riservato))));
        }
        try {
            const toml::table t = toml::parse(per_parser.testo, nome);
            d.radice = da_nodo(t, "", d.posizioni, d.chiavi);
        } catch (const toml::parse_error& e) {
            const auto& b = e.source().begin;
            throw Errore(Messaggio(messaggi::rotabile_sintassi, luogo_di(nome, {b.line, b.column}), da_toml(e.description())));
        }
        return d;
    }
    try {
        d.radice = json::parse(testo);
    } catch (const json::parse_error& e) {
        // The library counts the byte it stopped at from 1.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        std::string cosa = e.what();
        if (const auto p = cosa.find("parse error"); p != std::string::npos) cosa.erase(0, p);
        throw Errore(Messaggio(messaggi::rotabile_sintassi, luogo_di(nome, riga_colonna(testo, offset)), cosa));
    } catch (const json::exception& e) {  // a number past the doubles, say
        std::string cosa = e.what();
        if (const auto p = cosa.find("] "); p != std::string::npos) cosa.erase(0, p + 2);
        throw Errore(Messaggio(messaggi::rotabile_sintassi, nome, cosa));
    }
    // The JSON library keeps the last of two members of one key; TOML refuses
    // the second, and so does this reader.
    ScansioneJson s = scandisci_json(testo);
    if (const ChiaveRipetuta& r = s.ripetuta; r.posizione != std::string::npos) {
        throw Errore(
            Messaggio(messaggi::rotabile_chiave_ripetuta, luogo_di(nome, riga_colonna(testo, r.posizione)), r.chiave));
    }
    d.posizioni = std::move(s.posizioni);
    d.chiavi = std::move(s.chiavi);
    return d;
}

}  // namespace compattatore::rotabili
