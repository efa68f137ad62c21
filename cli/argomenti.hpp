// The tool's one argument parser. Each command declares its options in a
// table, one row each with the kind of its value; the parser turns the words
// after the command into positionals, flags and values, and checks every
// value against its row before the command runs: an unknown option, a
// missing value or a value its row refuses is a usage error that names the
// option and the value. Adding an option to a command is adding one row:
// the parser, the command's --help, the manual page and the bash completion
// all read it.
//
// Accepted forms: "--name", "-n", "--name VALUE", "--name=VALUE", "-n VALUE",
// "-nVALUE" (so "-Werror" is -W with "error");
// "--" ends the options (every later word is a positional); "-" alone is a
// positional. "--help" or "-h" anywhere before "--" asks for the help.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/messaggio.hpp"

namespace compattatore::cli {

// What an option's value is; a row without a value name is a flag.
enum class Tipo : std::uint8_t {
    testo,       // any word (a route name, a train number)
    file,        // a file to read or write
    cartella,    // a folder
    intero,      // a whole number from minimo to massimo
    scelta,      // one of the row's scelte
    chilometri,  // a kilometre from minimo to massimo, with decimals
    classe,      // a word the row's verifica accepts (-W CLASS); may be repeated
    numero,      // a number from minimo to massimo, with decimals
};

// One row of an option table. Made as Opzione(nome, breve, valore, aiuto)
// (a flag when valore is empty, else a free word), then given its kind:
// Opzione(...).tra(scelte, rifiuto), .da_a(...), .in_chilometri(...), ...
struct Opzione {
    std::string_view nome;         // "--route"
    std::string_view breve;        // "-o", or empty
    std::string_view valore;       // the value's name in the help ("NAME"); empty for a flag
    Modello aiuto;                 // the help text; "\n" starts an indented line
    Tipo tipo = Tipo::testo;
    // scelta: the values, in the order of their enum; file: the names it
    // takes besides a file (offered by the completion).
    std::span<const std::string_view> scelte;
    std::int64_t minimo = 0, massimo = 0;      // intero, chilometri, numero
    // The usage error for a value the row refuses: {0} the value, {1} the option.
    const Modello* rifiuto = nullptr;
    // The refusal of a value its kind takes, empty when it is accepted (the
    // whole check of a classe).
    std::optional<Messaggio> (*verifica)(std::string_view valore) = nullptr;
    std::string_view estensione;  // file: the extension the completion offers (".svg")

    constexpr Opzione(std::string_view n, std::string_view b, std::string_view v, const Modello& a)
        : nome(n), breve(b), valore(v), aiuto(a) {}

    constexpr Opzione tra(std::span<const std::string_view> s, const Modello& r) const {
        Opzione o = *this;
        o.tipo = Tipo::scelta;
        o.scelte = s;
        o.rifiuto = &r;
        return o;
    }
    constexpr Opzione da_a(std::int64_t da, std::int64_t a, const Modello& r) const {
        Opzione o = *this;
        o.tipo = Tipo::intero;
        o.minimo = da;
        o.massimo = a;
        o.rifiuto = &r;
        return o;
    }
    constexpr Opzione in_chilometri(std::int64_t da, std::int64_t a, const Modello& r) const {
        Opzione o = da_a(da, a, r);
        o.tipo = Tipo::chilometri;
        return o;
    }
    constexpr Opzione tra_numeri(std::int64_t da, std::int64_t a, const Modello& r) const {
        Opzione o = da_a(da, a, r);
        o.tipo = Tipo::numero;
        return o;
    }
    constexpr Opzione classe(std::optional<Messaggio> (*v)(std::string_view)) const {
        Opzione o = *this;
        o.tipo = Tipo::classe;
        o.verifica = v;
        return o;
    }
    constexpr Opzione file(std::string_view e = {}) const {
        Opzione o = *this;
        o.tipo = Tipo::file;
        o.estensione = e;
        return o;
    }
    // A file row that also takes the names n (a preset in place of a file).
    constexpr Opzione o_nomi(std::span<const std::string_view> n) const {
        Opzione o = *this;
        o.scelte = n;
        return o;
    }
    // The same row with a further check of the values its kind takes.
    constexpr Opzione vagliata(std::optional<Messaggio> (*v)(std::string_view)) const {
        Opzione o = *this;
        o.verifica = v;
        return o;
    }
    constexpr Opzione cartella() const {
        Opzione o = *this;
        o.tipo = Tipo::cartella;
        return o;
    }
    // The same option with another help text (a command's own words for it).
    constexpr Opzione detta(const Modello& a) const {
        Opzione o = *this;
        o.aiuto = a;
        return o;
    }

    constexpr bool interruttore() const { return valore.empty(); }
    // The name the option is known by: its long name, else its short form.
    constexpr std::string_view chiave() const { return nome.empty() ? breve : nome; }
};

// The two options the front end itself reads, besides --help: the language
// of what a run says, and whether a usage or file error is told as JSON.
inline constexpr std::string_view nome_lingua = "--lang";
inline constexpr std::string_view nome_json = "--json";

// What the parser found, every value checked against its row. The values are
// read through the row they belong to.
struct Argomenti {
    std::vector<std::string> posizionali;
    std::set<std::string, std::less<>> flag;
    std::map<std::string, std::vector<std::string>, std::less<>> valori;  // every value of an option, in order
    bool aiuto = false;

    bool ha(const Opzione& o) const;
    // The last value given (a later one replaces an earlier one).
    std::optional<std::string> testo(const Opzione& o) const;
    // Every value given, in order.
    std::vector<std::string> tutti(const Opzione& o) const;
    std::optional<std::int64_t> intero(const Opzione& o) const;
    // The index of the value among the row's scelte.
    std::optional<std::size_t> scelta(const Opzione& o) const;
    // A kilometre, in metres.
    std::optional<double> metri(const Opzione& o) const;
    // A number with decimals.
    std::optional<double> numero(const Opzione& o) const;
};

// A usage error: printed as "compattatore-cli: WHAT" and a line that points
// to the command's help (the general help when comando is empty).
class ErroreUso : public Errore {
public:
    ErroreUso(std::string comando, Messaggio cosa) : Errore(std::move(cosa)), comando_(std::move(comando)) {}
    const std::string& comando() const { return comando_; }

private:
    std::string comando_;
};

// What the front end needs to tell an error, learnt by the parser even when
// the words hold one: the last valid --lang and whether --json was asked.
struct Riga {
    std::optional<std::string> lingua;  // "it" or "en"
    bool json = false;
};

// Parses a[da...] against the rows of gruppi (in order). Throws ErroreUso for
// the first fault, after reading the rest of the words into riga.
Argomenti analizza_argomenti(std::string_view comando, std::span<const std::span<const Opzione>> gruppi,
                             const std::vector<std::string>& a, std::size_t da, Riga* riga = nullptr);

// The same, against one table.
Argomenti analizza_argomenti(std::string_view comando, std::span<const Opzione> opzioni,
                             const std::vector<std::string>& a, std::size_t da, Riga* riga = nullptr);

// The options section of a command's help: one line per option, the text in
// one column, in the language l.
std::string aiuto_opzioni(std::span<const Opzione* const> opzioni, Lingua l);

}  // namespace compattatore::cli
