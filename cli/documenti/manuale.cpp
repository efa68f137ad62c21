#include "cli/documenti/documenti.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/comandi.hpp"

namespace compattatore::cli {

namespace {

// The parts of the page that no table holds.
constexpr std::string_view pagina_testa = R"roff(.SH NAME
compattatore-cli \- compile, check and inspect train-driving scenarios
.SH SYNOPSIS
.B compattatore-cli
.RB [ \-\-lang
.IR LANG ]
.I COMMAND
.RI [ OPTIONS ]
.RI [ ARGUMENTS ]
.br
.B compattatore-cli
.BR \-\-help " | " \-\-version
.SH DESCRIPTION
.B compattatore-cli
compiles the line description and the train description of a scenario into
the three files the simulator loads: the plan file
.IR ROUTE _linea.dat,
the entry file
.IR ROUTE _ NUMBER .sim
and the track file
.IR ROUTE _ NUMBER .dat.
It uses the same core as the program that writes the built-in scenario, so
the files it writes are the program's, byte for byte.
It reports every problem of the descriptions with its file, line and column,
and its status number.
.PP
The descriptions are Windows-1252 text with CR LF line ends.
A line description is named
.IR ROUTE _linea.txt
and a train description
.IR ROUTE _ NUMBER \-.txt;
the route name and the train number come from these names, or from
.B \-\-route
and
.BR \-\-train .
.PP
Every command takes
.BR \-\-help " (" \-h )
and prints its own help.
An option's value may follow it as the next word or after
.BR = ;
.B \-\-
ends the options.
.SH GLOBAL OPTIONS
)roff";

constexpr std::string_view pagina_globali = R"roff(.TP
.B \-\-help
Show the list of commands.
.TP
.B \-\-version
Show the version.
.TP
.BI \-\-lang " LANG"
Before
.IR COMMAND :
the language of the texts,
.B it
or
.BR en .
A command's own
.B \-\-lang
takes precedence.
.SH COMMANDS
)roff";

constexpr std::string_view pagina_coda = R"roff(.SH EXIT STATUS
.TP
.B 0
The scenario compiled clean (or the command did what it was asked).
.TP
.B 1
A description was refused (also by a warning under
.BR \-Werror ),
a numbered error stop occurred, or
.B fmt \-\-check
found a file not formatted.
.TP
.B 2
A usage error, a file-system error, or a damaged compiled file.
.SH ENVIRONMENT
.TP
.BR LC_ALL ", " LC_MESSAGES ", " LANG
Without
.BR \-\-lang ,
the first of these that is set and not empty chooses the language of the
texts: a value that starts with
.B it
gives Italian, any other English.
On Windows, when none is set, the user's interface language chooses.
The default is English.
The files the commands write never depend on the language; the data that
.B inspect
prints, the drawings of
.B plot
and the pages of
.B view
are in English.
.TP
.B NO_COLOR
When set and not empty,
.B \-\-color auto
gives no colour.
.SH FILES
.TP
.IR PREFIX /share/bash\-completion/completions/compattatore\-cli
Completion of commands, options and files for bash.
.TP
.IR PREFIX /share/compattatore/editors/
The editor integration: the extension for Visual Studio Code and the
snippet that starts the language server in Neovim.
.SH EXAMPLES
Start from the built-in scenario, check it and compile it:
.PP
.RS
.nf
compattatore\-cli export scenario
cd scenario
compattatore\-cli check "Valmora PR_Valmora PF_linea.txt" "Valmora PR_Valmora PF_5286\-.txt"
compattatore\-cli compile "Valmora PR_Valmora PF_linea.txt" "Valmora PR_Valmora PF_5286\-.txt" \-o out
.fi
.RE
.PP
Read about a status in Italian:
.PP
.RS
.nf
compattatore\-cli explain 16 \-\-lang it
.fi
.RE
.SH SEE ALSO
The format of the descriptions:
.I docs/format.md
(English) and
.I docs/formato.md
(Italian) in the sources.
)roff";

// The code point of the UTF-8 sequence at s[i], moving i past it.
std::uint32_t carattere(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    const int seguenti = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    std::uint32_t c = seguenti == 0 ? b : b & (0x3Fu >> seguenti);
    for (int k = 0; k < seguenti && i < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return c;
}

std::vector<std::string_view> righe(std::string_view testo) {
    std::vector<std::string_view> r;
    while (!testo.empty()) {
        const std::size_t fine = testo.find('\n');
        r.push_back(testo.substr(0, fine));
        testo = fine == std::string_view::npos ? std::string_view{} : testo.substr(fine + 1);
    }
    return r;
}

// A help text as roff: its first block (the usage lines) and every indented
// line as they are, the rest filled; a blank line starts a paragraph.
void blocco(std::string& r, std::string_view testo, bool con_uso) {
    bool uso = con_uso, fisso = false, vuoto = true;
    for (const std::string_view riga : righe(testo)) {
        if (riga.empty()) {
            if (fisso) r += uso ? ".fi\n" : ".fi\n.RE\n";
            fisso = uso = false;
            if (!vuoto) r += ".PP\n";
            vuoto = true;
            continue;
        }
        const bool rientrata = uso || riga.starts_with("  ");
        if (rientrata != fisso) r += rientrata ? (uso ? ".nf\n" : ".RS\n.nf\n") : ".fi\n.RE\n";
        fisso = rientrata;
        r += in_roff(rientrata && !uso ? riga.substr(2) : riga) + '\n';
        vuoto = false;
    }
    if (fisso) r += uso ? ".fi\n" : ".fi\n.RE\n";
}

void opzione(std::string& r, const Opzione& o) {
    std::string forma = in_roff(o.breve.empty() ? o.nome : o.breve);
    if (!o.breve.empty() && !o.nome.empty()) forma += ", " + in_roff(o.nome);
    r += ".TP\n";
    r += o.interruttore() ? ".B " + forma : ".BI \"" + forma + "\" \" " + std::string(o.valore) + "\"";
    std::string aiuto(o.aiuto.en);
    for (char& c : aiuto) {
        if (c == '\n') c = ' ';
    }
    r += '\n' + in_roff(aiuto) + '\n';
}

void sezione(std::string& r, const Comando& c) {
    const std::size_t spazio = c.forma.find(' ');
    r += ".SS \"" + in_roff(c.forma.substr(0, spazio));
    if (spazio != std::string_view::npos) r += " \\fI" + in_roff(c.forma.substr(spazio + 1)) + "\\fP";
    r += "\"\n";
    blocco(r, sinossi(c, Lingua::en) + '\n' + std::string(c.testa.en), true);
    for (const Opzione* o : opzioni_di(c)) opzione(r, *o);
    if (!c.coda.en.empty()) {
        r += ".PP\n";
        blocco(r, c.coda.en, false);
    }
}

}  // namespace

std::string in_roff(std::string_view testo) {
    std::string r;
    for (std::size_t i = 0; i < testo.size();) {
        const char c = testo[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            char codice[16];
            static_cast<void>(
                std::snprintf(codice, sizeof codice, "\\[u%04X]", static_cast<unsigned>(carattere(testo, i))));
            r += codice;
            continue;
        }
        ++i;
        if ((c == '.' || c == '\'') && (r.empty() || r.back() == '\n')) r += "\\&";
        if (c == '\\') r += "\\e";
        else if (c == '-') r += "\\-";
        else r += c;
    }
    return r;
}

std::string manuale(std::string_view versione) {
    std::string r = ".TH COMPATTATORE-CLI 1 \"\" \"compattatore " + std::string(versione) + "\" \"User Commands\"\n";
    r += pagina_testa;
    r += pagina_globali;
    for (const Comando* c : comandi()) sezione(r, *c);
    r += pagina_coda;
    return r;
}

}  // namespace compattatore::cli
