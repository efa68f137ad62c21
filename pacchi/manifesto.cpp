#include "pacchi/manifesto.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <toml++/toml.h>

#include "corsa/materiale.hpp"
#include "formato/percorso_utf8.hpp"
#include "model/suggerimento.hpp"
#include "pacchi/messaggi.hpp"
#include "platform/ingresso.hpp"
#include "rotabili/annidamento.hpp"
#include "rotabili/testo_toml.hpp"
#include "rotabili/rotabili.hpp"

namespace compattatore::pacchi {

namespace fs = std::filesystem;

namespace {

// A manifest is a few lines; anything larger is not one.
constexpr std::uintmax_t massimo_manifesto = 1 << 20;

constexpr std::string_view chiavi_radice[] = {"route", "output", "rolling-stock", "dwell", "stations", "services"};
constexpr std::string_view chiavi_servizio[] = {"rolling-stock", "dwell", "stations"};
constexpr std::string_view chiavi_stazione[] = {"dwell"};
constexpr std::string_view chiavi_stazione_pacco[] = {"dwell", "tracks"};
// The most tracks a station may be given.
constexpr std::int64_t binari_massimi = 99;

std::string elenco(std::span<const std::string_view> nomi) {
    std::string s;
    for (const std::string_view n : nomi) (s += s.empty() ? "" : ", ") += n;
    return s;
}
// The longest dwell: a day.
constexpr double sosta_massima_s = 86400;

class Lettore {
public:
    Lettore(Pacco& p, const fs::path& file) : p_(p), file_(file.string()) {}

    std::string luogo(const toml::source_region& r) const {
        return file_ + ":" + std::to_string(r.begin.line) + ":" + std::to_string(r.begin.column);
    }

    [[noreturn]] void ignota(const toml::key& k, std::span<const std::string_view> ammesse) const {
        const std::string chiave = rotabili::da_toml(k.str());
        throw ErrorePacco(Messaggio(messaggi::manifesto_chiave_ignota, luogo(k.source()), chiave, elenco(ammesse),
                                    forse(chiave, ammesse)));
    }

    // The text of a value, or a refusal naming the key.
    std::string testo(const toml::key& k, const toml::node& v) const {
        const auto* s = v.as_string();
        if (s == nullptr) throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_testo, luogo(v.source()), rotabili::da_toml(k.str())));
        return rotabili::da_toml(s->get());
    }

    // A rolling stock as run takes it: a preset, or a file (read here, as run
    // would read it) named from the pack's folder.
    // Each reference is read once, however many services name it.
    std::string materiale(const toml::key& k, const toml::node& v) {
        std::string r = testo(k, v);
        for (const std::string_view n : corsa::nomi_preset) {
            if (r == n) return r;
        }
        const rotabili::Riferimento rif = rotabili::dividi_riferimento(r);
        const fs::path file = p_.cartella / percorso_utf8(rif.file);
        std::string assoluto = file.string();
        if (r.find('#') != std::string::npos) (assoluto += '#') += rif.voce;
        if (!letti_.insert(assoluto).second) return assoluto;
        try {
            static_cast<void>(rotabili::leggi_materiale(assoluto));
        } catch (const std::exception& e) {
            throw ErrorePacco(Messaggio(messaggi::manifesto_materiale, luogo(v.source()), r, messaggio_di(e)));
        }
        if (std::find(p_.materiali.begin(), p_.materiali.end(), file) == p_.materiali.end()) {
            p_.materiali.push_back(file);
        }
        return assoluto;
    }

    // The output folder: inside the pack, however it is spelled.
    fs::path uscita(const toml::node& v, const std::string& u) const {
        const fs::path relativa = percorso_utf8(u).lexically_normal();
        const bool risale = !relativa.empty() && *relativa.begin() == "..";
        bool fuori = relativa.is_absolute() || relativa.has_root_name() || relativa.has_root_directory() || risale;
        if (!fuori) {
            std::error_code ec;
            const fs::path radice = fs::canonical(p_.cartella, ec);
            const fs::path dove = fs::weakly_canonical(p_.cartella / relativa, ec);
            const auto fine = std::mismatch(radice.begin(), radice.end(), dove.begin(), dove.end()).first;
            fuori = ec || fine != radice.end();
        }
        if (fuori) throw ErrorePacco(Messaggio(messaggi::manifesto_uscita_fuori, luogo(v.source()), u));
        return p_.cartella / percorso_utf8(u);
    }

    // A dwell in seconds, whole or not, from 0 to a day.
    double sosta(const toml::node& v) const {
        const std::optional<double> s = v.value<double>();
        if (!s || !(*s >= 0 && *s <= sosta_massima_s)) {
            throw ErrorePacco(Messaggio(messaggi::manifesto_sosta, luogo(v.source())));
        }
        return *s;
    }

    // A number of tracks, whole, from 1 to binari_massimi.
    std::int32_t binari(const toml::node& v) const {
        const std::optional<std::int64_t> n = v.is_integer() ? v.value<std::int64_t>() : std::nullopt;
        if (!n || *n < 1 || *n > binari_massimi) throw ErrorePacco(Messaggio(messaggi::manifesto_binari, luogo(v.source())));
        return static_cast<std::int32_t>(*n);
    }

    // A table of stations by name, each with its dwell; the pack's (binari
    // given) also with its tracks.
    std::map<std::string, double> stazioni(const toml::key& k, const toml::node& v,
                                           std::map<std::string, std::int32_t>* tracce = nullptr) const {
        const auto* t = v.as_table();
        if (t == nullptr) throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_tabella, luogo(v.source()), rotabili::da_toml(k.str())));
        std::map<std::string, double> r;
        for (auto&& [nome, dati] : *t) {
            const auto* d = dati.as_table();
            if (d == nullptr) {
                throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_tabella, luogo(dati.source()), rotabili::da_toml(nome.str())));
            }
            for (auto&& [c, x] : *d) {
                if (c.str() == "dwell") r[rotabili::da_toml(nome.str())] = sosta(x);
                else if (c.str() == "tracks" && tracce) (*tracce)[rotabili::da_toml(nome.str())] = binari(x);
                else if (tracce) ignota(c, chiavi_stazione_pacco);
                else ignota(c, chiavi_stazione);
            }
        }
        return r;
    }

    void servizi(const toml::node& v) {
        const auto* t = v.as_table();
        if (t == nullptr) throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_tabella, luogo(v.source()), "services"));
        for (auto&& [numero, dati] : *t) {
            Servizio* s = nullptr;
            for (Servizio& c : p_.servizi) {
                if (c.numero == rotabili::da_toml(numero.str())) s = &c;
            }
            if (s == nullptr) {
                std::vector<std::string> numeri;
                for (const Servizio& c : p_.servizi) numeri.push_back(c.numero);
                const std::string scritto = rotabili::da_toml(numero.str());
                throw ErrorePacco(Messaggio(messaggi::manifesto_servizio_ignoto, luogo(numero.source()), scritto,
                                            p_.percorso + "_" + scritto + "-.txt", forse(scritto, numeri)));
            }
            const auto* d = dati.as_table();
            if (d == nullptr) {
                throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_tabella, luogo(dati.source()), rotabili::da_toml(numero.str())));
            }
            for (auto&& [k, x] : *d) {
                if (k.str() == "rolling-stock") {
                    s->materiale = materiale(k, x);
                    s->materiale_proprio = true;
                } else if (k.str() == "dwell") {
                    s->sosta = sosta(x);
                } else if (k.str() == "stations") {
                    s->soste_stazioni = stazioni(k, x);
                } else {
                    ignota(k, chiavi_servizio);
                }
            }
        }
    }

    void leggi(const toml::table& radice) {
        std::optional<std::string> comune;
        std::optional<double> sosta_comune;
        std::map<std::string, double> stazioni_comuni;
        for (auto&& [k, v] : radice) {
            if (k.str() == "route") {
                if (const std::string r = testo(k, v); p_.ritorno && r == p_.ritorno->percorso) {
                    inverti_versi();
                } else if (r != p_.percorso) {
                    throw ErrorePacco(
                        Messaggio(messaggi::manifesto_percorso_diverso, luogo(v.source()), r, p_.linea.string()));
                }
            } else if (k.str() == "output") {
                const std::string u = testo(k, v);
                if (u.empty()) throw ErrorePacco(Messaggio(messaggi::manifesto_uscita_vuota, luogo(v.source())));
                p_.uscita = uscita(v, u);
            } else if (k.str() == "rolling-stock") {
                comune = materiale(k, v);
            } else if (k.str() == "dwell") {
                sosta_comune = sosta(v);
            } else if (k.str() == "stations") {
                stazioni_comuni = stazioni(k, v, &p_.binari_stazioni);
            } else if (k.str() == "services") {
                servizi(v);
            } else {
                ignota(k, chiavi_radice);
            }
        }
        // The pack's values where the service has none of its own.
        for (Servizio& s : p_.servizi) {
            if (!s.materiale) s.materiale = comune;
            if (!s.sosta) s.sosta = sosta_comune;
            s.soste_stazioni.insert(stazioni_comuni.begin(), stazioni_comuni.end());
        }
    }

private:
    // The manifest names the return route: it is the forward one.
    void inverti_versi() {
        std::swap(p_.percorso, p_.ritorno->percorso);
        std::swap(p_.linea, p_.ritorno->linea);
        for (Servizio& s : p_.servizi) s.ritorno = !s.ritorno;
    }

    Pacco& p_;
    std::string file_;
    std::set<std::string> letti_;  // the references read already
};

}  // namespace

void applica_manifesto(Pacco& p, const fs::path& file) {
    std::string testo;
    try {
        testo = leggi_ingresso(file, massimo_manifesto);
    } catch (const std::exception& e) {
        throw ErrorePacco(messaggio_di(e));
    }
    applica_testo_manifesto(p, file, testo);
}

void applica_testo_manifesto(Pacco& p, const fs::path& file, const std::string& testo) {
    Lettore l(p, file);
    if (const std::size_t oltre = rotabili::oltre_profondita_toml(testo); oltre != std::string::npos) {
        const std::string luogo = file.string() + ":" + rotabili::riga_colonna(testo, oltre);
        throw ErrorePacco(Messaggio(messaggi::manifesto_troppo_annidato, luogo, rotabili::profondita_documento));
    }
    if (const std::size_t fuori = rotabili::fuori_ascii_toml(testo); fuori != std::string::npos) {
        const std::string luogo = file.string() + ":" + rotabili::riga_colonna(testo, fuori);
        throw ErrorePacco(Messaggio(messaggi::manifesto_fuori_ascii, luogo));
    }
    // The parser never sees the characters it cannot take (rotabili/testo_toml.hpp).
    const rotabili::TestoPerToml per_parser = rotabili::per_toml(testo);
    if (per_parser.riservato != std::string::npos) {
        const std::string luogo = file.string() + ":" + rotabili::riga_colonna(testo, per_parser.riservato);
        throw ErrorePacco(Messaggio(messaggi::manifesto_carattere_riservato, luogo));
    }
    toml::table radice;
    try {
        radice = toml::parse(per_parser.testo, file.string());
    } catch (const toml::parse_error& e) {
        throw ErrorePacco(
            Messaggio(messaggi::manifesto_sintassi, l.luogo(e.source()), rotabili::da_toml(e.description())));
    }
    p.manifesto = file;
    l.leggi(radice);
}

}  // namespace compattatore::pacchi
