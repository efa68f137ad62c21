#include "pacchi/pacco.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "formato/messaggi.hpp"
#include "formato/nomi_file.hpp"
#include "pacchi/manifesto.hpp"
#include "pacchi/messaggi.hpp"

namespace compattatore::pacchi {

namespace fs = std::filesystem;

namespace {

// The digits a train number begins with, without the zeros in front.
std::string_view cifre_iniziali(std::string_view n) {
    std::size_t i = 0;
    while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) ++i;
    std::string_view c = n.substr(0, i);
    while (c.size() > 1 && c.front() == '0') c.remove_prefix(1);
    return c;
}

}  // namespace

bool prima_per_numero(std::string_view a, std::string_view b) {
    const std::string_view ca = cifre_iniziali(a), cb = cifre_iniziali(b);
    if (ca.empty() != cb.empty()) return !ca.empty();  // a number before a name
    if (ca.size() != cb.size()) return ca.size() < cb.size();
    if (ca != cb) return ca < cb;
    return a < b;
}

namespace {

constexpr std::string_view fine_linea = "_linea.txt";
constexpr std::string_view fine_treno = "-.txt";

// A file name as the folder compares it: without case on Windows.
std::string piega(std::string n) {
#ifdef _WIN32
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    return n;
}

// An entry of the pack's folder: its path, and whether it is a regular file
// (links followed).
struct Voce {
    fs::path p;
    bool regolare = false;
};

// The entries of the folder, by the byte order of their names.
std::vector<Voce> voci_della_cartella(const fs::path& cartella) {
    std::error_code ec;
    if (!fs::exists(cartella, ec)) throw ErrorePacco(Messaggio(messaggi::pacco_assente, cartella.string()));
    if (!fs::is_directory(cartella, ec)) {
        throw ErrorePacco(Messaggio(messaggi::pacco_non_cartella, cartella.string()));
    }
    std::vector<Voce> voci;
    fs::directory_iterator it(cartella, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code e;
        voci.push_back(Voce{it->path(), it->is_regular_file(e)});
    }
    if (ec) throw ErrorePacco(Messaggio(messaggi::pacco_illeggibile, cartella.string(), ec.message()));
    std::sort(voci.begin(), voci.end(),
              [](const Voce& a, const Voce& b) { return a.p.filename().string() < b.p.filename().string(); });
    return voci;
}

// The regular files of the folder (links followed), by the byte order of their names.
std::vector<fs::path> file_della_cartella(const fs::path& cartella) {
    std::vector<fs::path> file;
    for (const Voce& v : voci_della_cartella(cartella)) {
        if (v.regolare) file.push_back(v.p);
    }
    return file;
}

// What a member that is not a regular file is, in a message's words.
const Modello& cosa_e(const fs::path& f) {
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(f, ec);
    if (fs::is_symlink(s) && !fs::exists(fs::status(f, ec))) return messaggi::pacco_membro_link_rotto;
    if (fs::is_directory(fs::status(f, ec))) return messaggi::pacco_membro_cartella;
    return messaggi::pacco_membro_speciale;
}

// Whether dentro, resolved, lies inside the folder radice (resolved already).
bool dentro(const fs::path& radice, const fs::path& f) {
    std::error_code ec;
    const fs::path r = fs::canonical(f, ec);
    if (ec) return false;
    const auto [a, b] = std::mismatch(radice.begin(), radice.end(), r.begin(), r.end());
    static_cast<void>(b);
    return a == radice.end();
}

// A member of the pack (the line, a train description, the manifest) is a
// regular file that resolves inside the pack: the pack never reads, nor
// quotes, a file outside itself through a link.
void verifica_membro(const Voce& v, const fs::path& radice) {
    if (!v.regolare) {
        throw ErrorePacco(Messaggio(messaggi::pacco_membro_non_file, v.p.string(), Messaggio(cosa_e(v.p))));
    }
    if (!dentro(radice, v.p)) {
        std::error_code ec;
        throw ErrorePacco(Messaggio(messaggi::pacco_membro_fuori, v.p.string(), fs::canonical(v.p, ec).string()));
    }
}

// The route of a line description's name; nullopt for any other name.
std::optional<std::string> percorso_di_linea(const fs::path& f) {
    const std::string nome = f.filename().string();
    if (!nome.ends_with(fine_linea)) return std::nullopt;
    std::optional<std::string> percorso = percorso_da_linea(nome);
    if (!percorso || percorso->empty()) return std::nullopt;
    return percorso;
}

// The route of the opposite direction: "B_A" for "A_B", split at its one
// "_"; none for a route without exactly one.
std::optional<std::string> rovescio_di(const std::string& percorso) {
    const std::size_t i = percorso.find('_');
    if (i == std::string::npos || percorso.find('_', i + 1) != std::string::npos) return std::nullopt;
    return percorso.substr(i + 1) + "_" + percorso.substr(0, i);
}

// The line descriptions among file: one, or the two of one route's two
// directions, the first in the byte order of the names the forward one.
void trova_linea(Pacco& p, const std::vector<Voce>& voci, const fs::path& radice) {
    for (const Voce& v : voci) {
        const fs::path& f = v.p;
        const std::optional<std::string> percorso = percorso_di_linea(f);
        if (!percorso) continue;
        verifica_membro(v, radice);
        if (!p.linea.empty()) {
            if (p.ritorno || rovescio_di(p.percorso) != percorso) {
                throw ErrorePacco(Messaggio(messaggi::pacco_linee_non_opposte, f.string(), p.linea.string(), *percorso,
                                            p.percorso));
            }
        }
        if (auto perche = nome_non_valido(*percorso)) {
            throw ErrorePacco(Messaggio(messaggi::uso_nome_percorso_non_valido, *percorso, *perche));
        }
        if (p.linea.empty()) {
            p.linea = f;
            p.percorso = *percorso;
        } else {
            p.ritorno = Direzione{*percorso, f};
        }
    }
    if (p.linea.empty()) {
        throw ErrorePacco(Messaggio(messaggi::pacco_senza_linea, p.cartella.string()));
    }
}

// The service of a train description of one of the pack's routes, or none.
std::optional<Servizio> servizio_di_file(const Pacco& p, const fs::path& f) {
    const std::string nome = f.filename().string();
    for (const bool ritorno : {false, true}) {
        if (ritorno && !p.ritorno) break;
        const std::string& percorso = ritorno ? p.ritorno->percorso : p.percorso;
        if (auto numero = treno_da_descrizione(nome, percorso)) {
            return Servizio{*numero, f, std::nullopt, false, std::nullopt, {}, ritorno};
        }
    }
    return std::nullopt;
}

// The train descriptions among file: those of the pack's route, and a refusal
// of one of another route.
void trova_treni(Pacco& p, const std::vector<Voce>& voci, const fs::path& radice) {
    for (const Voce& v : voci) {
        const fs::path& f = v.p;
        const std::string nome = f.filename().string();
        if (!nome.ends_with(fine_treno) || nome.ends_with(fine_linea)) continue;
        if (std::optional<Servizio> s = servizio_di_file(p, f)) {
            if (auto perche = nome_non_valido(s->numero)) {
                throw ErrorePacco(Messaggio(messaggi::uso_nome_treno_non_valido, s->numero, *perche));
            }
            verifica_membro(v, radice);
            // Its entry and track files must not take the plan file's name.
            const std::string& percorso = direzione_di(p, *s).percorso;
            const std::string piano = piega(nome_file(File::planimetria, percorso, ""));
            for (const File u : {File::voci, File::percorso}) {
                if (const std::string n = nome_file(u, percorso, s->numero); piega(n) == piano) {
                    throw ErrorePacco(Messaggio(messaggi::pacco_treno_come_piano, f.string(), s->numero, n));
                }
            }
            p.servizi.push_back(std::move(*s));
        } else if (auto altra = identita_da_treno(nome)) {
            throw ErrorePacco(
                Messaggio(messaggi::nomi_percorso_diverso, f.string(), altra->nome_percorso, p.percorso));
        }
    }
    if (p.servizi.empty()) {
        throw ErrorePacco(Messaggio(messaggi::pacco_senza_treni, p.cartella.string(), p.percorso));
    }
    std::stable_sort(p.servizi.begin(), p.servizi.end(),
                     [](const Servizio& a, const Servizio& b) { return prima_per_numero(a.numero, b.numero); });
    // A number names one service: the manifest's [services."N"] and the
    // output files name it alone.
    for (std::size_t i = 1; i < p.servizi.size(); ++i) {
        const Servizio& a = p.servizi[i - 1];
        const Servizio& b = p.servizi[i];
        // The sort is stable: a's file comes first in the byte order of the names.
        if (a.numero == b.numero) {
            throw ErrorePacco(Messaggio(messaggi::pacco_numero_due_versi, b.descrizione.string(), b.numero,
                                        a.descrizione.string()));
        }
    }
}

}  // namespace

Pacco leggi_pacco(const fs::path& cartella) {
    Pacco p;
    p.cartella = cartella;
    const std::vector<Voce> voci = voci_della_cartella(cartella);
    std::error_code ec;
    const fs::path radice = fs::canonical(cartella, ec);
    if (ec) throw ErrorePacco(Messaggio(messaggi::pacco_illeggibile, cartella.string(), ec.message()));
    trova_linea(p, voci, radice);
    trova_treni(p, voci, radice);
    for (const Voce& v : voci) {
        if (v.p.filename() != nome_manifesto) continue;
        verifica_membro(v, radice);
        applica_manifesto(p, v.p);
    }
    return p;
}

std::vector<fs::path> voci_compilate(const fs::path& cartella) {
    std::vector<fs::path> voci;
    for (const fs::path& f : file_della_cartella(cartella)) {
        if (percorso_di_linea(f)) return {};
        if (tipo_da_nome(f) == TipoFile::voci) voci.push_back(f);
    }
    return voci;
}

Direzione direzione_di(const Pacco& p, const Servizio& s) {
    if (s.ritorno && p.ritorno) return *p.ritorno;
    return Direzione{p.percorso, p.linea};
}

std::vector<fs::path> ingressi_di(const Pacco& p) {
    std::vector<fs::path> r = {p.linea};
    if (p.ritorno) r.push_back(p.ritorno->linea);
    for (const Servizio& s : p.servizi) r.push_back(s.descrizione);
    if (p.manifesto) r.push_back(*p.manifesto);
    r.insert(r.end(), p.materiali.begin(), p.materiali.end());
    return r;
}

const Servizio* servizio_di(const Pacco& p, std::string_view numero) {
    for (const Servizio& s : p.servizi) {
        if (s.numero == numero) return &s;
    }
    return nullptr;
}

}  // namespace compattatore::pacchi
