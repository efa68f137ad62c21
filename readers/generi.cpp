#include "readers/generi.hpp"

#include <algorithm>
#include <string>


namespace compattatore {

namespace {

constexpr std::string_view permille = "\u2030";

constexpr ValoreVoce v_lunghezza[] = {{"lunghezza", "m"}};
constexpr ValoreVoce v_progressiva[] = {{"inizio", "m"}, {"fine", "m"}, {"posizione", ""}};
constexpr ValoreVoce v_sfondo[] = {{"sfondo", ""}};
constexpr ValoreVoce v_ripetizione[] = {{"inizio", "m"}, {"fine", "m"}};
constexpr ValoreVoce v_pendenza[] = {{"posizione", "m"}, {"pendenza", permille}};
constexpr ValoreVoce v_curva[] = {{"inizio", "m"}, {"lunghezza", "m"}};
constexpr ValoreVoce v_montagna[] = {{"inizio", "m"}, {"fine", "m"}, {"tipo", ""}};
constexpr ValoreVoce v_indicatori[] = {
    {"posizione", "m"},    {"velocita_a_s", "km/h"}, {"velocita_b_s", "km/h"}, {"velocita_c_s", "km/h"},
    {"strisce_s", ""},     {"velocita_a_d", "km/h"}, {"velocita_b_d", "km/h"}, {"velocita_c_d", "km/h"},
    {"strisce_d", ""}};
constexpr ValoreVoce v_cartello[] = {{"posizione", "m"}, {"testo", ""}};
constexpr ValoreVoce v_vetture[] = {{"vetture", ""}};
constexpr ValoreVoce v_massa_frenata[] = {{"massa_frenata", "%"}};
constexpr ValoreVoce v_sabbia[] = {{"sabbia", ""}};
constexpr ValoreVoce v_orologio[] = {{"ore", "h"}, {"minuti", "min"}, {"secondi", "s"}};
constexpr ValoreVoce v_velocita[] = {{"posizione", "m"}, {"velocita", "km/h"}};
constexpr ValoreVoce v_aderenza[] = {{"posizione", "m"}, {"aderenza", ""}};
constexpr ValoreVoce v_stazione[] = {
    {"posizione", "m"}, {"tipo", ""},   {"lunghezza", "m"}, {"prolunga", ""},  {"opzione_d", ""}, {"opzione_c", ""},
    {"dato_a", ""},     {"dato_b", ""}, {"opzione_a", ""},  {"dato_c", ""},    {"dato_d", ""},    {"dato_e", ""},
    {"opzione_b", ""},  {"ore", "h"},   {"minuti", "min"},  {"secondi", "s"},  {"nome", ""}};
constexpr ValoreVoce v_segnale[] = {{"posizione", "m"}, {"sx", ""}, {"s1", ""}, {"s2", ""}, {"s3", ""}, {"rapp", ""},
                                    {"dx", ""},         {"d1", ""}, {"d2", ""}, {"d3", ""}, {"tempo", ""}};
constexpr ValoreVoce v_rallentamento[] = {{"posizione", "m"}, {"velocita", "km/h"}, {"lunghezza", "m"},
                                          {"f_tt", ""},       {"f_ta", ""},          {"d_v", ""}};
constexpr ValoreVoce v_abbattimento[] = {{"posizione", "m"}, {"valore", ""}};

char minuscola(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

using enum Genere;
using enum Sezione;
constexpr Confronto esatto = Confronto::esatto;
constexpr Confronto libero = Confronto::senza_maiuscole;

// The table. `prova` follows the readers: the general section tests the
// progressives from the third to the first, the backgrounds from the first
// to the third; the train reader tests its kinds in an order of its own.
constexpr DatiGenere tabella[] = {
    {lunghezza, linea_generale, 0, libero, {"lunghezza", "percorso"}, "lunghezza percorso",
     {"lunghezza percorso", ""}, v_lunghezza},
    {progressiva_uno, linea_generale, 3, esatto, {"progressiva", "uno"}, "progressiva chilometrica uno",
     {"progressiva chilometrica uno", ""}, v_progressiva},
    {progressiva_due, linea_generale, 2, esatto, {"progressiva", "due"}, "progressiva chilometrica due",
     {"progressiva chilometrica due", ""}, v_progressiva},
    {progressiva_tre, linea_generale, 1, esatto, {"progressiva", "tre"}, "progressiva chilometrica tre",
     {"progressiva chilometrica tre", ""}, v_progressiva},
    {sfondo_uno, linea_generale, 4, esatto, {"sfondo", "uno"}, "sfondo uno", {"sfondo uno", ""}, v_sfondo},
    {sfondo_due, linea_generale, 5, esatto, {"sfondo", "due"}, "sfondo due", {"sfondo due", ""}, v_sfondo},
    {sfondo_tre, linea_generale, 6, esatto, {"sfondo", "tre"}, "sfondo tre", {"sfondo tre", ""}, v_sfondo},
    {ripetizione, linea_generale, 7, esatto, {"ripetizione", "segnali"}, "ripetizione segnali",
     {"ripetizione segnali 4 codici", ""}, v_ripetizione},

    {pendenza, linea_elementi, 0, libero, {"pendenza", ""}, "pendenza", {"pendenza", ""}, v_pendenza},
    {curva, linea_elementi, 1, libero, {"curva", ""}, "curva", {"curvad", "curvas"}, v_curva},
    {montagna, linea_elementi, 2, libero, {"montagna", ""}, "montagna", {"montagna", ""}, v_montagna},
    {indicatori, linea_elementi, 3, libero, {"indicatori_v", ""}, "indicatori_vmax", {"indicatori_vmax", ""},
     v_indicatori},
    {cartello, linea_elementi, 4, libero, {"cartello", "indicat"}, "cartello_indicatore",
     {"cartello_indicatore", ""}, v_cartello},

    {vetture, treno_generale, 1, libero, {"vetture", ""}, "numero vetture", {"numero vetture", ""}, v_vetture},
    {massa_frenata, treno_generale, 0, libero, {"frenata", "massa"}, "percentuale massa frenata",
     {"percentuale massa frenata", ""}, v_massa_frenata},
    {sabbia, treno_generale, 5, libero, {"sabbia", ""}, "sabbia", {"sabbia", ""}, v_sabbia},
    {orologio, treno_generale, 4, libero, {"orologio", ""}, "orologio", {"orologio", ""}, v_orologio},

    {velocita, treno_elementi, 2, libero, {"velocit", ""}, "velocita", {"velocita", ""}, v_velocita},
    {aderenza, treno_elementi, 3, libero, {"aderenza", ""}, "aderenza", {"aderenza", ""}, v_aderenza},
    {stazione, treno_elementi, 9, libero, {"stazione", ""}, "stazione", {"stazione", ""}, v_stazione},
    {segnale, treno_elementi, 6, libero, {"segnale", ""}, "segnale", {"segnale", ""}, v_segnale},
    {rallentamento, treno_elementi, 7, libero, {"rallentamento", ""}, "rallentamento", {"rallentamento", ""},
     v_rallentamento},
    {abbattimento, treno_elementi, 8, libero, {"abbattimento", ""}, "abbattimento", {"abbattimento", ""},
     v_abbattimento},
};
static_assert(std::size(tabella) == numero_generi - 1, "one row per kind");

constexpr bool in_ordine() {
    for (std::size_t i = 0; i < std::size(tabella); ++i) {
        if (static_cast<std::size_t>(tabella[i].genere) != i + 1) return false;
    }
    return true;
}
static_assert(in_ordine(), "the rows follow Genere");

constexpr bool entrano() {
    std::size_t n[3] = {};
    for (const DatiGenere& d : tabella) ++n[static_cast<std::size_t>(lettura_di(d.sezione))];
    return n[0] <= GeneriCampo::massimo && n[1] <= GeneriCampo::massimo && n[2] <= GeneriCampo::massimo;
}
static_assert(entrano(), "a field may be every kind of its reader");

constexpr bool parole_minuscole() {
    for (const DatiGenere& d : tabella) {
        for (const std::string_view p : d.parole) {
            for (const char c : p) {
                if (c >= 'A' && c <= 'Z') return false;
            }
        }
    }
    return true;
}
static_assert(parole_minuscole(), "the words are sought in a field folded to lower case");

// What dati gives for no kind: no words, no values.
constexpr DatiGenere senza_genere{nessuno, linea_generale, 0, esatto, {"", ""}, "", {"", ""}, {}};

// Per reader, its rows in the order of its tests, worked out at compile time:
// the reading asks for them once per keyword field.
struct Prove {
    std::array<std::array<const DatiGenere*, GeneriCampo::massimo>, 3> righe{};
    std::array<std::size_t, 3> n{};
};

constexpr Prove ordina_prove() {
    Prove p;
    for (std::size_t l = 0; l < 3; ++l) {
        for (std::size_t prova = 0; prova < std::size(tabella); ++prova) {
            for (const DatiGenere& d : tabella) {
                if (static_cast<std::size_t>(lettura_di(d.sezione)) == l && d.prova == prova) p.righe[l][p.n[l]++] = &d;
            }
        }
    }
    return p;
}

constexpr Prove tutte_le_prove = ordina_prove();

}  // namespace

bool contiene_esatto(std::string_view campo, std::string_view parola) {
    return campo.find(parola) != std::string_view::npos;
}

bool contiene(std::string_view campo, std::string_view parola) {
    if (parola.empty()) return true;
    if (campo.size() < parola.size()) return false;
    const auto it = std::search(campo.begin(), campo.end(), parola.begin(), parola.end(),
                                [](char a, char b) { return minuscola(a) == minuscola(b); });
    return it != campo.end();
}

std::span<const DatiGenere> generi() { return tabella; }

const DatiGenere& dati(Genere g) {
    const std::size_t i = static_cast<std::size_t>(g);
    return i >= 1 && i <= std::size(tabella) ? tabella[i - 1] : senza_genere;
}

bool prende(const DatiGenere& d, std::string_view campo) {
    for (const std::string_view p : d.parole) {
        if (p.empty()) continue;
        if (!(d.confronto == Confronto::esatto ? contiene_esatto(campo, p) : contiene(campo, p))) return false;
    }
    return true;
}

std::span<const DatiGenere* const> prove(Lettura lettura) {
    const std::size_t l = static_cast<std::size_t>(lettura);
    return std::span<const DatiGenere* const>(tutte_le_prove.righe[l].data(), tutte_le_prove.n[l]);
}

GeneriCampo riconosci(std::string_view campo, Lettura lettura) {
    // The field is folded to lower case once, and each word sought in it
    // with a plain search: the words are lower case (checked above), so this
    // is the case-free test of contiene.
    char corto[128];
    std::string lungo;
    std::string_view minuscolo;
    if (campo.size() <= sizeof corto) {
        for (std::size_t i = 0; i < campo.size(); ++i) corto[i] = minuscola(campo[i]);
        minuscolo = std::string_view(corto, campo.size());
    } else {
        lungo.reserve(campo.size());
        for (const char c : campo) lungo += minuscola(c);
        minuscolo = lungo;
    }
    GeneriCampo r;
    for (const DatiGenere* d : prove(lettura)) {
        const std::string_view dove = d->confronto == Confronto::esatto ? campo : minuscolo;
        bool tutte = true;
        for (const std::string_view p : d->parole) {
            if (!p.empty() && dove.find(p) == std::string_view::npos) {
                tutte = false;
                break;
            }
        }
        if (tutte) r.aggiungi(d->genere);
    }
    return r;
}

}  // namespace compattatore
