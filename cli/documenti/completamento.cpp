#include "cli/documenti/documenti.hpp"

#include <map>
#include <string>
#include <vector>

#include "cli/comandi.hpp"

namespace compattatore::cli {

namespace {

constexpr std::string_view script_testa = R"sh(# bash completion of compattatore-cli: the commands, each command's options,
# their values and the files each command takes. Made from the tool's tables
# when it is built; installed as share/bash-completion/completions/compattatore-cli.

# The warning classes -W takes: the classes without a status number, less
# those that refuse a scenario, and "error".
_compattatore_cli_avvisi() {
  compattatore-cli explain --list 2>/dev/null |
    awk '$1 == "-" && $2 != "encoding-unmappable" && $2 != "train-without-general" && $2 != "text-too-long" { print $2 }'
  echo error
}

)sh";

constexpr std::string_view script_corpo = R"sh(
_compattatore_cli() {
  local cur prev opzione comando i
  cur="${COMP_WORDS[COMP_CWORD]}"
  prev="${COMP_WORDS[COMP_CWORD-1]}"

  # The command: the first word that is not a global option or its value.
  comando=""
  i=1
  while (( i < COMP_CWORD )); do
    case "${COMP_WORDS[i]}" in
      --lang) (( i += 2 )); continue ;;
      -*) (( i += 1 )); continue ;;
      *) comando="${COMP_WORDS[i]}"; break ;;
    esac
  done

  # "--color=al" comes as the words "--color" "=" "al".
  opzione=$prev
  if [[ "$cur" == "=" ]]; then
    cur=""
  elif [[ "$prev" == "=" ]] && (( COMP_CWORD >= 2 )); then
    opzione="${COMP_WORDS[COMP_CWORD-2]}"
  fi

  _compattatore_cli_valore "$comando" "$opzione" && return

  if [[ -z "$comando" ]]; then
    if [[ "$cur" == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "--help --version --lang" -- "$cur")
    else
      mapfile -t COMPREPLY < <(compgen -W "$(_compattatore_cli_comandi)" -- "$cur")
    fi
    return
  fi

  # A class joined to -W: -Worder, -Wno-order, -Werror.
  if [[ "$cur" == -W* ]] && [[ " $(_compattatore_cli_opzioni "$comando") " == *" -W "* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "-W $(_compattatore_cli_avvisi | sed 'p; s/^/no-/' | sed 's/^/-W/')" -- "$cur")
    return
  fi
  if [[ "$cur" == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_compattatore_cli_opzioni "$comando")" -- "$cur")
    return
  fi

  local argomenti
  argomenti=$(_compattatore_cli_posizionali "$comando")
  # The compiled files, in place of the descriptions.
  for (( i = 1; i < COMP_CWORD; i++ )); do
    [[ "${COMP_WORDS[i]}" == --from-files ]] && argomenti=compilati
  done

  case "$argomenti" in
    descrizioni)
      mapfile -t COMPREPLY < <(compgen -f -X '!*.txt' -- "$cur"; compgen -d -- "$cur") ;;
    compilati)
      mapfile -t COMPREPLY < <(compgen -f -X '!*.dat' -- "$cur"; compgen -f -X '!*.sim' -- "$cur"; compgen -d -- "$cur") ;;
    cartella)
      mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
    scenari)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
    stati)
      mapfile -t COMPREPLY < <(compgen -W "$(compattatore-cli explain --list 2>/dev/null | awk '{ print ($1 == "-" ? "" : $1), $2 }')" -- "$cur") ;;
    *)
      COMPREPLY=() ;;
  esac
}

complete -o filenames -F _compattatore_cli compattatore-cli
)sh";

std::string_view nome_posizionali(Posizionali p) {
    switch (p) {
        case Posizionali::descrizioni: return "descrizioni";
        case Posizionali::compilati: return "compilati";
        case Posizionali::cartella: return "cartella";
        case Posizionali::stati: return "stati";
        case Posizionali::scenari: return "scenari";
        case Posizionali::nessuno: break;
    }
    return "nessuno";
}

// The words of o's scelte, separated by blanks.
std::string parole_di(const Opzione& o) {
    std::string parole;
    for (const std::string_view s : o.scelte) (parole += parole.empty() ? "" : " ") += s;
    return parole;
}

// What completes the value of o: one line of the script.
std::string valore_di(const Opzione& o) {
    const std::string riempi = "mapfile -t COMPREPLY < <(";
    switch (o.tipo) {
        case Tipo::scelta:
            return riempi + "compgen -W \"" + parole_di(o) + "\" -- \"$cur\")";
        case Tipo::classe:
            return riempi + "compgen -W \"$(_compattatore_cli_avvisi | sed 'p; s/^/no-/')\" -- \"$cur\")";
        case Tipo::file:
            // A preset name in place of a file.
            if (!o.scelte.empty()) {
                return riempi + "compgen -W \"" + parole_di(o) + "\" -- \"$cur\"; compgen -f -- \"$cur\")";
            }
            if (o.estensione.empty()) return riempi + "compgen -f -- \"$cur\")";
            return riempi + "compgen -f -X '!*" + std::string(o.estensione) + "' -- \"$cur\"; compgen -d -- \"$cur\")";
        case Tipo::cartella:
            return riempi + "compgen -d -- \"$cur\")";
        case Tipo::testo:
        case Tipo::intero:
        case Tipo::chilometri:
        case Tipo::numero:
            break;
    }
    return "COMPREPLY=()";
}

// The case pattern of an option of a command: "COMMAND OPTION".
std::string modello(std::string_view comando, std::string_view opzione) {
    std::string r;
    r.reserve(comando.size() + opzione.size() + 3);
    r += '"';
    r.append(comando);
    r += ' ';
    r.append(opzione);
    r += '"';
    return r;
}

// The completion of an option's value: "COMMAND OPTION" patterns grouped by
// what completes them (the global --lang has no command).
std::string funzione_valori() {
    std::map<std::string, std::vector<std::string>> casi;
    casi[valore_di(opzione_lingua)].push_back(modello("", opzione_lingua.nome));
    for (const Comando* c : comandi()) {
        for (const Opzione* o : opzioni_di(*c)) {
            if (o->interruttore()) continue;
            for (const std::string_view forma : {o->nome, o->breve}) {
                if (!forma.empty()) casi[valore_di(*o)].push_back(modello(c->nome, forma));
            }
        }
    }
    std::string r = "# Completes the value of option $2 of command $1; false when $2 takes none.\n"
                    "_compattatore_cli_valore() {\n  case \"$1 $2\" in\n";
    for (const auto& [azione, forme] : casi) {
        r += "    ";
        for (std::size_t i = 0; i < forme.size(); ++i) (r += i ? "|" : "") += forme[i];
        r += ")\n      " + azione + " ;;\n";
    }
    return r + "    *) return 1 ;;\n  esac\n}\n";
}

}  // namespace

std::string completamento() {
    std::string r(script_testa);
    r += "# The commands.\n_compattatore_cli_comandi() {\n  echo \"";
    for (const Comando* c : comandi()) (r += c == comandi().front() ? "" : " ") += c->nome;
    r += "\"\n}\n\n# The options of command $1.\n_compattatore_cli_opzioni() {\n  case \"$1\" in\n";
    for (const Comando* c : comandi()) {
        (r += "    ") += std::string(c->nome) + ") echo \"";
        for (const Opzione* o : opzioni_di(*c)) (r += std::string(o->chiave())) += ' ';
        r += "--help\" ;;\n";
    }
    r += "  esac\n}\n\n# What the positionals of command $1 are.\n_compattatore_cli_posizionali() {\n  case \"$1\" in\n";
    for (const Comando* c : comandi()) {
        (r += "    ") += std::string(c->nome) + ") echo " + std::string(nome_posizionali(c->posizionali)) + " ;;\n";
    }
    r += "  esac\n}\n\n";
    r += funzione_valori();
    r += script_corpo;
    return r;
}

}  // namespace compattatore::cli
