#include "pacchi/manifesto.hpp"

#include <algorithm>
#include <array>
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

constexpr std::string_view chiavi_radice[] = {"route",    "output", "rolling-stock",  "dwell",
                                              "stations", "services", "line", "blocking-times", "occupancy"};
constexpr std::string_view chiavi_linea[] = {"double-track"};
constexpr std::string_view chiavi_servizio[] = {"rolling-stock", "dwell", "stations"};
constexpr std::string_view chiavi_stazione[] = {"dwell"};
constexpr std::string_view chiavi_stazione_pacco[] = {"dwell", "tracks"};
// The most tracks a station may be given.
constexpr std::int64_t binari_massimi = 99;

// A figure of [blocking-times] or [occupancy]: its key, where it goes, the
// range it is taken in (a check of what can be meant, not a railway figure)
// and its unit.
template <class T>
struct Cifra {
    std::string_view chiave;
    std::optional<double> T::*campo;
    double minimo, massimo;
    std::string_view unita;
};
using CifraBlocco = Cifra<TempiBloccoManifesto>;
constexpr CifraBlocco cifre_blocco[] = {
    {"setup-plain-line", &TempiBloccoManifesto::preparazione_linea_s, 0, 600, "s"},
    {"setup-over-points", &TempiBloccoManifesto::preparazione_deviatoi_s, 0, 600, "s"},
    {"sight", &TempiBloccoManifesto::avvistamento_s, 0, 600, "s"},
    {"approach", &TempiBloccoManifesto::preavviso_m, 0, 10000, "m"},
    {"approach-without-signals", &TempiBloccoManifesto::avvistamento_senza_segnali_m, 0, 10000, "m"},
    {"start-reservation", &TempiBloccoManifesto::riserva_partenza_s, 0, 600, "s"},
    {"release-plain-line", &TempiBloccoManifesto::rilascio_linea_s, 0, 600, "s"},
    {"release-over-points", &TempiBloccoManifesto::rilascio_deviatoi_s, 0, 600, "s"},
    {"overlap", &TempiBloccoManifesto::sovrapposizione_m, 0, 2000, "m"},
    {"terminus-dwell", &TempiBloccoManifesto::sosta_capolinea_s, 0, 86400, "s"},
};
using CifraOccupazione = Cifra<OccupazioneManifesto>;
constexpr CifraOccupazione cifre_occupazione[] = {
    {"buffer", &OccupazioneManifesto::buffer_s, 0, 86400, "s"},
    {"single-track", &OccupazioneManifesto::binario_unico_s, 0, 86400, "s"},
    {"maintenance", &OccupazioneManifesto::manutenzione_s, 0, 86400, "s"},
    {"window", &OccupazioneManifesto::finestra_s, 60, 86400, "s"},
    {"peak-limit", &OccupazioneManifesto::limite_ora_percento, 1, 100, "%"},
    {"day-limit", &OccupazioneManifesto::limite_giorno_percento, 1, 100, "%"},
};

template <class T, std::size_t N, std::size_t M = N>
constexpr std::array<std::string_view, M> chiavi_di(const Cifra<T> (&cifre)[N]) {
    std::array<std::string_view, M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = cifre[i].chiave;
    return out;
}
constexpr auto chiavi_blocco = chiavi_di(cifre_blocco);
constexpr auto chiavi_occupazione = [] {
    auto out = chiavi_di<OccupazioneManifesto, std::size(cifre_occupazione), std::size(cifre_occupazione) + 1>(
        cifre_occupazione);
    out.back() = "source";
    return out;
}();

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

    // A table of figures, each a number within its range; [occupancy] also
    // takes its source (fonte given), which every limit needs.
    template <class T, std::size_t N>
    void cifre(const toml::key& k, const toml::node& v, const Cifra<T> (&tabella)[N],
               std::span<const std::string_view> ammesse, T& out, std::string* fonte = nullptr) const {
        const auto* t = v.as_table();
        if (t == nullptr) throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_tabella, luogo(v.source()), rotabili::da_toml(k.str())));
        const toml::key* limite = nullptr;
        for (auto&& [c, x] : *t) {
            if (fonte && c.str() == "source") {
                *fonte = testo(c, x);
                continue;
            }
            const std::string_view nome = c.str();
            const Cifra<T>* f = std::find_if(std::begin(tabella), std::end(tabella),
                                             [&](const Cifra<T>& q) { return q.chiave == nome; });
            if (f == std::end(tabella)) ignota(c, ammesse);
            const std::optional<double> n = x.is_number() ? x.template value<double>() : std::nullopt;
            if (!n || !(*n >= f->minimo && *n <= f->massimo)) {
                throw ErrorePacco(Messaggio(messaggi::manifesto_cifra, luogo(x.source()), f->chiave,
                                            static_cast<std::int64_t>(f->minimo),
                                            static_cast<std::int64_t>(f->massimo), f->unita));
            }
            out.*(f->campo) = *n;
            if (f->unita == "%" && limite == nullptr) limite = &c;
        }
        if (limite && fonte && fonte->find_first_not_of(" \t") == std::string::npos) {
            throw ErrorePacco(Messaggio(messaggi::manifesto_limite_senza_fonte, luogo(limite->source()), std::string(limite->str())));
        }
    }

    // [line]: where the line is double track, "all" or a list of stretches
    // each named by its two end stations.
    void linea(const toml::key& k, const toml::node& v) {
        const auto* t = v.as_table();
        if (t == nullptr) throw ErrorePacco(Messaggio(messaggi::manifesto_vuole_tabella, luogo(v.source()), rotabili::da_toml(k.str())));
        for (auto&& [c, x] : *t) {
            if (c.str() != "double-track") ignota(c, chiavi_linea);
            if (const auto* s = x.as_string(); s && s->get() == "all") {
                p_.doppio_ovunque = true;
                continue;
            }
            const auto* tratte = x.as_array();
            if (tratte == nullptr) throw ErrorePacco(Messaggio(messaggi::manifesto_doppio_binario, luogo(x.source())));
            for (const toml::node& e : *tratte) {
                const auto* coppia = e.as_array();
                if (!coppia || coppia->size() != 2 || !(*coppia)[0].is_string() || !(*coppia)[1].is_string()) {
                    throw ErrorePacco(Messaggio(messaggi::manifesto_doppio_binario, luogo(e.source())));
                }
                TrattaManifesto d{rotabili::da_toml((*coppia)[0].as_string()->get()),
                                  rotabili::da_toml((*coppia)[1].as_string()->get()), luogo((*coppia)[0].source()),
                                  luogo((*coppia)[1].source())};
                if (d.da == d.a) throw ErrorePacco(Messaggio(messaggi::manifesto_tratta_una_stazione, d.luogo_a, d.da));
                p_.doppio_binario.push_back(std::move(d));
            }
        }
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
            } else if (k.str() == "line") {
                linea(k, v);
            } else if (k.str() == "blocking-times") {
                cifre(k, v, cifre_blocco, chiavi_blocco, p_.tempi_blocco);
            } else if (k.str() == "occupancy") {
                cifre(k, v, cifre_occupazione, chiavi_occupazione, p_.occupazione, &p_.occupazione.fonte);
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
