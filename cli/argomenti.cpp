#include "cli/argomenti.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "cli/messaggi.hpp"

namespace compattatore::cli {

namespace {

// The column where an option's help text starts, after two blanks of indent.
constexpr std::size_t colonna_aiuto = 17;

const Opzione* trova(std::span<const std::span<const Opzione>> gruppi, std::string_view parola) {
    for (const std::span<const Opzione> g : gruppi) {
        for (const Opzione& o : g) {
            if (parola == o.nome || (!o.breve.empty() && parola == o.breve)) return &o;
        }
    }
    return nullptr;
}

bool e_aiuto(std::string_view x) { return x == "--help" || x == "-h"; }

std::optional<std::int64_t> intero_di(std::string_view v) {
    std::int64_t n = 0;
    const auto [fine, errore] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (errore != std::errc{} || fine != v.data() + v.size()) return std::nullopt;
    return n;
}

std::optional<double> decimale_di(const std::string& v) {
    char* fine = nullptr;
    const double k = std::strtod(v.c_str(), &fine);
    if (v.empty() || fine != v.c_str() + v.size() || !std::isfinite(k)) return std::nullopt;
    return k;
}

std::optional<std::size_t> indice_di(const Opzione& o, std::string_view v) {
    for (std::size_t i = 0; i < o.scelte.size(); ++i) {
        if (o.scelte[i] == v) return i;
    }
    return std::nullopt;
}

// The refusal of a value by its row; empty when the row takes it.
std::optional<Messaggio> rifiuto_di(const Opzione& o, const std::string& v) {
    bool buono = true;
    switch (o.tipo) {
        case Tipo::testo:
        case Tipo::cartella:
            break;
        case Tipo::file:
            buono = !v.empty();  // no file has an empty name
            break;
        case Tipo::intero: {
            const std::optional<std::int64_t> n = intero_di(v);
            buono = n && *n >= o.minimo && *n <= o.massimo;
            break;
        }
        case Tipo::scelta:
            buono = indice_di(o, v).has_value();
            break;
        case Tipo::chilometri:
        case Tipo::numero: {
            const std::optional<double> k = decimale_di(v);
            buono = k && *k >= static_cast<double>(o.minimo) && *k <= static_cast<double>(o.massimo);
            break;
        }
        case Tipo::classe:
            break;
    }
    if (buono) return o.verifica != nullptr ? o.verifica(v) : std::nullopt;
    return Messaggio(o.rifiuto != nullptr ? *o.rifiuto : messaggi::uso_valore_rifiutato, v, o.chiave());
}

// The parse of one run: the result, and the first fault met.
struct Analisi {
    std::string_view comando;
    Argomenti r;
    std::optional<Messaggio> errore;  // the first fault's words
    Riga* riga;

    void rifiuta(Messaggio m) {
        if (!errore) errore.emplace(std::move(m));
    }
    void metti(const Opzione& o, std::string v) {
        if (std::optional<Messaggio> no = rifiuto_di(o, v)) {
            rifiuta(std::move(*no));
            return;
        }
        if (riga != nullptr && o.nome == nome_lingua) riga->lingua = v;
        r.valori[std::string(o.chiave())].push_back(std::move(v));
    }
};

}  // namespace

bool Argomenti::ha(const Opzione& o) const { return flag.contains(o.chiave()) || valori.contains(o.chiave()); }

std::optional<std::string> Argomenti::testo(const Opzione& o) const {
    const auto it = valori.find(o.chiave());
    if (it == valori.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

std::vector<std::string> Argomenti::tutti(const Opzione& o) const {
    const auto it = valori.find(o.chiave());
    return it == valori.end() ? std::vector<std::string>{} : it->second;
}

std::optional<std::int64_t> Argomenti::intero(const Opzione& o) const {
    const std::optional<std::string> v = testo(o);
    return v ? intero_di(*v) : std::nullopt;
}

std::optional<std::size_t> Argomenti::scelta(const Opzione& o) const {
    const std::optional<std::string> v = testo(o);
    return v ? indice_di(o, *v) : std::nullopt;
}

std::optional<double> Argomenti::metri(const Opzione& o) const {
    const std::optional<std::string> v = testo(o);
    const std::optional<double> k = v ? decimale_di(*v) : std::nullopt;
    if (!k) return std::nullopt;
    return *k * 1000;
}

std::optional<double> Argomenti::numero(const Opzione& o) const {
    const std::optional<std::string> v = testo(o);
    return v ? decimale_di(*v) : std::nullopt;
}

Argomenti analizza_argomenti(std::string_view comando, std::span<const std::span<const Opzione>> gruppi,
                             const std::vector<std::string>& a, std::size_t da, Riga* riga) {
    Analisi s{comando, {}, std::nullopt, riga};
    bool solo_posizionali = false;
    for (std::size_t i = da; i < a.size(); ++i) {
        const std::string& x = a[i];
        if (solo_posizionali || x.size() < 2 || x[0] != '-') {
            s.r.posizionali.push_back(x);
            continue;
        }
        if (x == "--") {
            solo_posizionali = true;
            continue;
        }
        if (e_aiuto(x)) {
            s.r.aiuto = true;
            continue;
        }
        const std::size_t uguale = x.rfind("--", 0) == 0 ? x.find('=') : std::string::npos;
        const std::string parola = x.substr(0, uguale);
        const Opzione* o = trova(gruppi, parola);
        // A short option's value may follow it in the same word.
        const Opzione* breve = o == nullptr && x[1] != '-' ? trova(gruppi, x.substr(0, 2)) : nullptr;
        if (breve != nullptr && !breve->interruttore()) {
            s.metti(*breve, x.substr(2));
            continue;
        }
        if (o == nullptr) {
            s.rifiuta(Messaggio(messaggi::uso_opzione_sconosciuta, parola));
        } else if (o->interruttore()) {
            if (uguale != std::string::npos) s.rifiuta(Messaggio(messaggi::uso_opzione_senza_valore, parola));
            if (riga != nullptr && o->nome == nome_json) riga->json = true;
            s.r.flag.insert(std::string(o->chiave()));
        } else if (uguale != std::string::npos) {
            s.metti(*o, x.substr(uguale + 1));
        } else if (i + 1 < a.size()) {
            s.metti(*o, a[++i]);
        } else {
            s.rifiuta(Messaggio(messaggi::uso_opzione_vuole_valore, parola));
        }
    }
    if (s.errore) throw ErroreUso(std::string(comando), std::move(*s.errore));
    return std::move(s.r);
}

Argomenti analizza_argomenti(std::string_view comando, std::span<const Opzione> opzioni,
                             const std::vector<std::string>& a, std::size_t da, Riga* riga) {
    const std::span<const Opzione> gruppi[] = {opzioni};
    return analizza_argomenti(comando, gruppi, a, da, riga);
}

std::string aiuto_opzioni(std::span<const Opzione* const> opzioni, Lingua l) {
    std::string r;
    for (const Opzione* o : opzioni) {
        std::string forma(o->breve.empty() ? o->nome : o->breve);
        if (!o->breve.empty() && !o->nome.empty()) forma += ", " + std::string(o->nome);
        if (!o->interruttore()) (forma += ' ') += o->valore;
        r += "  " + forma;
        r += std::string(forma.size() < colonna_aiuto ? colonna_aiuto - forma.size() : 1, ' ');
        for (const char c : o->aiuto.in(l)) {
            r += c;
            if (c == '\n') r += std::string(2 + colonna_aiuto, ' ');
        }
        r += '\n';
    }
    return r;
}

}  // namespace compattatore::cli
