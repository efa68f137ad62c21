/*
 * Builds the guide's table of entry kinds once and answers lookups on it. `testi_voce` gathers the
 * line texts, then the train texts, into one static vector. `tutti` indexes those texts by
 * `Genere` and, for each row of `generi()`, joins the row to its texts through `unisci`.
 * `tipi_voce` keeps the joined table in a static on its first call. The lookup functions walk that
 * table in order and return pointers into it.
 */
#include "guida/tipi_voce.hpp"

#include <array>

namespace compattatore::guida {

namespace {

// A row of the table with the guide's texts of its kind.
TipoVoce unisci(const DatiGenere& d, const TestiVoce* testi) {
    // Only the table's own columns are set here; `parole`, `nome`, `significato`, `campi` and
    // `esempio` start empty and are filled below.
    TipoVoce t{d.genere, d.parola_chiave, {}, d.sezione, d.confronto, {}, {}, {}, {}};
    // Empty words are skipped, so `parole` holds only words a field must contain.
    for (const std::string_view p : d.parole) {
        if (!p.empty()) t.parole.push_back(p);
    }
    // A kind with no texts keeps an empty name, meaning and example.
    if (testi != nullptr) {
        t.nome = testi->nome;
        t.significato = testi->significato;
        t.esempio = testi->esempio;
    }
    for (std::size_t i = 0; i < d.valori.size(); ++i) {
        // There is one `Campo` per value of the table row. Values past the end of the texts get an
        // empty `TestiValore`: with 3 values and 2 texts, the third value keeps its name and unit
        // but has no range, meaning, place or scenario.
        const TestiValore v = testi != nullptr && i < testi->valori.size() ? testi->valori[i] : TestiValore{};
        t.campi.push_back({d.valori[i].nome, d.valori[i].unita, v.intervallo, v.significato, v.dove, v.scenario});
    }
    return t;
}

std::vector<TipoVoce> tutti() {
    // Each slot starts as nullptr, so a kind without texts reaches `unisci` as nullptr. If a kind
    // has two texts, the later one wins.
    std::array<const TestiVoce*, numero_generi> per_genere{};
    // These pointers into `testi_voce()`'s static vector stay valid for the whole program.
    for (const TestiVoce& t : testi_voce()) per_genere[static_cast<std::size_t>(t.genere)] = &t;
    std::vector<TipoVoce> v;
    // The output follows the order of `generi()`, not the order of the texts.
    for (const DatiGenere& d : generi()) v.push_back(unisci(d, per_genere[static_cast<std::size_t>(d.genere)]));
    return v;
}

}  // namespace

const std::vector<TestiVoce>& testi_voce() {
    // The lambda runs once, on the first call.
    static const std::vector<TestiVoce> tutti = [] {
        std::vector<TestiVoce> v = testi_linea();
        // The train texts are moved in after the line texts, so the line kinds come first.
        for (TestiVoce& t : testi_treno()) v.push_back(std::move(t));
        return v;
    }();
    return tutti;
}

const std::vector<TipoVoce>& tipi_voce() {
    // Built on the first call and never changed afterwards, so the pointers returned by
    // `tipo_per_parola` and `tipo_per_nome` stay valid.
    static const std::vector<TipoVoce> tabella = tutti();
    return tabella;
}

const std::vector<Intestazione>& intestazioni() {
    // Line headers come first, then train headers. "[generale]" and "[fine]" each appear twice and
    // are told apart only by the `linea` flag.
    static const std::vector<Intestazione> tabella = {
        {"[generale]", true,
         {"Apre la sezione generale della linea; tutto quello che la precede è ignorato.",
          "Opens the line's general section; everything before it is ignored."}},
        {"[curve]", true,
         {"Chiude la sezione generale; da qui in poi la parte degli elementi. Di solito vi stanno le curve.",
          "Ends the general section; from here on the feature part. The curves usually stand here."}},
        {"[pendenze]", true, {"Solo un titolo: le pendenze.", "A title only: the gradients."}},
        {"[montagne]", true, {"Solo un titolo: le zone di montagna.", "A title only: the mountain zones."}},
        {"[cartelli]", true,
         {"Solo un titolo: i cartelli delle velocità massime.", "A title only: the maximum-speed boards."}},
        {"[indicazioni]", true, {"Solo un titolo: i cartelli con testo.", "A title only: the indication boards."}},
        {"[fine]", true,
         {"L'ultima riga: assorbe il campo finale, che il lettore non interpreta mai.",
          "The last line: it absorbs the final field, which the reader never interprets."}},
        {"[generale]", false,
         {"Apre la descrizione del treno; tutto quello che la precede è ignorato.",
          "Opens the train description; everything before it is ignored."}},
        {"[aderenze]", false, {"Solo un titolo: il profilo di aderenza.", "A title only: the adhesion profile."}},
        {"[vel_limite]", false,
         {"Solo un titolo: il profilo delle velocità limite.", "A title only: the speed-limit profile."}},
        {"[stazioni]", false, {"Solo un titolo: le stazioni.", "A title only: the stations."}},
        {"[rallentamenti]", false, {"Solo un titolo: i rallentamenti.", "A title only: the slowdowns."}},
        {"[segnali]", false, {"Solo un titolo: i segnali.", "A title only: the signals."}},
        {"[codici]", false, {"Solo un titolo: i punti di codice.", "A title only: the code points."}},
        {"[fine]", false,
         {"L'ultima riga: assorbe il campo finale, che il lettore non interpreta mai.",
          "The last line: it absorbs the final field, which the reader never interprets."}},
    };
    return tabella;
}

bool campo_testo(const TipoVoce& t, std::size_t i) {
    // An index past the kind's values is not a text.
    if (i >= t.campi.size()) return false;
    const std::string_view n = t.campi[i].nome;
    return n == "nome" || n == "testo";
}

const TipoVoce* tipo_per_parola(std::string_view campo, Parte parte) {
    for (const TipoVoce& t : tipi_voce()) {
        // Parts are compared through `lettura_di`, so the two train parts match each other. The
        // first kind in table order whose words the field holds is returned.
        if (lettura_di(t.parte) == lettura_di(parte) && prende(dati(t.genere), campo)) return &t;
    }
    return nullptr;
}

const TipoVoce* tipo_per_nome(std::string_view parola_chiave) {
    // The keyword must match exactly; the first match in table order wins.
    for (const TipoVoce& t : tipi_voce()) {
        if (t.parola_chiave == parola_chiave) return &t;
    }
    return nullptr;
}

std::string significato_completo(const Campo& c, Lingua lingua) {
    std::string r(c.significato.in(lingua));
    // For a scenario of "0, 1200", the result is the meaning followed by "; in the embedded
    // scenario: 0, 1200".
    if (!c.scenario.empty()) {
        r += Testo{"; nello scenario incluso: ", "; in the embedded scenario: "}.in(lingua);
        r += c.scenario;
    }
    return r;
}

std::string_view nome_parte(Parte parte, Lingua lingua) {
    switch (parte) {
        case Parte::linea_generale:
            return Testo{"linea, sezione generale", "line, general section"}.in(lingua);
        case Parte::linea_elementi:
            return Testo{"linea, parte degli elementi", "line, feature part"}.in(lingua);
        case Parte::treno_generale:
            return Testo{"treno, dati generali", "train, general data"}.in(lingua);
        case Parte::treno_elementi:
            return Testo{"treno, profili ed elementi", "train, profiles and features"}.in(lingua);
    }
    // Reached only for a value outside the four named parts; it gives an empty view.
    return {};
}

}  // namespace compattatore::guida
