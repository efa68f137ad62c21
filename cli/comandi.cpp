#include "cli/comandi.hpp"

#include "cli/messaggi.hpp"

// The commands, in the order of the general help: one name each, whose row
// `extern const Comando comando_NAME` is defined in cli/comandi/comando_NAME.cpp
// (or beside a command it shares its code with).
#define COMPATTATORE_COMANDI(X) \
    X(compile)                  \
    X(check)                    \
    X(build)                    \
    X(export)                   \
    X(inspect)                  \
    X(plot)                     \
    X(view)                     \
    X(run)                      \
    X(decompile)                \
    X(reverse)                  \
    X(fmt)                      \
    X(diff)                     \
    X(lsp)                      \
    X(explain)

namespace compattatore::cli {

#define COMPATTATORE_DICHIARA(nome) extern const Comando comando_##nome;
#define COMPATTATORE_INDIRIZZO(nome) &comando_##nome,
COMPATTATORE_COMANDI(COMPATTATORE_DICHIARA)

namespace {

// The column where a command's summary starts in the general help, after two
// blanks of indent.
constexpr std::size_t colonna_sintesi = 21;
// The width the usage lines are filled to.
constexpr std::size_t larghezza_uso = 80;

constexpr const Comando* tabella[]{COMPATTATORE_COMANDI(COMPATTATORE_INDIRIZZO)};

}  // namespace

std::span<const Comando* const> comandi() { return tabella; }

const Comando* comando_di(std::string_view nome) {
    for (const Comando* c : tabella) {
        if (c->nome == nome) return c;
    }
    return nullptr;
}

std::vector<const Opzione*> opzioni_di(const Comando& c) {
    std::vector<const Opzione*> r;
    for (const Opzione& o : c.opzioni) r.push_back(&o);
    for (const Opzione& o : c.gruppo) r.push_back(&o);
    return r;
}

std::string sinossi(const Comando& c, Lingua l) {
    std::vector<std::string_view> forme;
    for (std::string_view u = c.uso.empty() ? c.forma : c.uso; !u.empty();) {
        const std::size_t fine = u.find('\n');
        forme.push_back(u.substr(0, fine));
        u = fine == std::string_view::npos ? std::string_view{} : u.substr(fine + 1);
    }
    const std::string testa = std::string(messaggi::aiuto_uso.in(l)) + "compattatore-cli ";
    const std::string rientro(testa.size() + c.nome.size() + 1, ' ');
    std::string r = testa + std::string(forme.front());
    std::size_t riga = r.size();  // the length of the line being filled
    for (const Opzione* o : opzioni_di(c)) {
        const std::string chiave(o->chiave());
        bool nominata = false;
        for (const std::string_view f : forme) {
            nominata = nominata || (std::string(f) + ' ').find(' ' + chiave + ' ') != std::string::npos;
        }
        if (nominata) continue;
        std::string voce = "[" + chiave;
        if (!o->interruttore()) (voce += ' ') += o->valore;
        voce += ']';
        if (riga + 1 + voce.size() > larghezza_uso) {
            (r += '\n') += rientro;
            riga = rientro.size();
        } else {
            r += ' ';
            ++riga;
        }
        r += voce;
        riga += voce.size();
    }
    for (std::size_t i = 1; i < forme.size(); ++i) {
        ((r += '\n') += std::string(messaggi::aiuto_uso.in(l).size(), ' ')).append("compattatore-cli ").append(forme[i]);
    }
    return r + '\n';
}

std::string aiuto_di(const Comando& c, Lingua l) {
    std::string r = sinossi(c, l) + '\n' + std::string(c.testa.in(l));
    if (const std::vector<const Opzione*> o = opzioni_di(c); !o.empty()) (r += '\n') += aiuto_opzioni(o, l);
    if (!c.coda.in(l).empty()) (r += '\n') += c.coda.in(l);
    return r;
}

std::string aiuto_generale(Lingua l) {
    std::string r(messaggi::aiuto_generale_testa.in(l));
    for (const Comando* c : tabella) {
        std::string riga = "  " + std::string(c->forma);
        riga += std::string(riga.size() < colonna_sintesi + 2 ? colonna_sintesi + 2 - riga.size() : 1, ' ');
        (r += riga).append(c->sintesi.in(l)) += '\n';
    }
    r += messaggi::aiuto_generale_coda.in(l);
    return r;
}

}  // namespace compattatore::cli
