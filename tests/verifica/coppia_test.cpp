// The shared check of a pair of texts: where each field ends, the values it
// names, the further refusals, and the editor placing a diagnostic where the
// tool does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/server.hpp"
#include "lsp/trama.hpp"
#include "model/classe.hpp"
#include "verifica/campo.hpp"
#include "verifica/coppia.hpp"

namespace compattatore::verifica {
namespace {

TEST(VerificaCoppia, LaFineDelCampoSecondoLaRegolaDelLettore) {
    const std::string testo =
        "stazione,   85975  , 12\r\n"
        "nome,  Valmora P.F.   ,x\r\n"
        "-3,4\n"
        "a\rbb\r\n"
        "numero vetture,2   -- a comment\r\n"
        "coda";
    struct Caso {
        const char* nome;
        std::int32_t riga, colonna, fine_data, fine;
    };
    const Caso casi[] = {
        {"a number ends at a blank", 1, 13, 0, 18},
        {"a text runs to the comma, without the blanks before it", 2, 8, 0, 20},
        {"a negative number ends at the comma", 3, 1, 0, 3},
        {"a line ended by CR alone", 4, 1, 0, 2},
        {"a number with a comment after it in its field", 6, 16, 0, 17},
        {"a text field runs to the line end", 6, 1, 0, 15},
        {"the last line, with no line end", 7, 1, 0, 5},
        {"an empty field has no end", 2, 23, 0, 0},
        {"a column past the line", 1, 40, 0, 0},
        {"a column on the line end", 3, 5, 0, 0},
        {"a line past the text", 9, 1, 0, 0},
        {"no line", 0, 3, 0, 0},
        {"the reader's own end is kept", 1, 13, 15, 15},
    };
    const Righe righe(testo);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Diagnostica d;
        d.riga = c.riga;
        d.colonna = c.colonna;
        d.colonna_fine = c.fine_data;
        colloca(d, righe);
        EXPECT_EQ(d.colonna_fine, c.fine);
    }
}

const std::string linea_buona = "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";
// A station without its name: its last value is taken from the next line.
const std::string treno_senza_nome =
    "[generale]\r\nvelocita, 0, 100\r\nstazione, 5000, 1, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0\r\n"
    "sabbia, 1\r\n[fine]\r\n";

const Diagnostica* dalla_riga_dopo(const std::vector<Diagnostica>& v) {
    for (const Diagnostica& d : v) {
        if (d.stato == classe::testo_dalla_riga_dopo) return &d;
    }
    return nullptr;
}

// The tool and the editor both name the values of a short entry, and the
// editor's range is the field the tool marks.
TEST(VerificaCoppia, IValoriDiUnaVoceCortaSonoNominatiPerLoStrumentoEPerLEditor) {
    Coppia c;
    c.identita = {"R", "5"};
    c.linea = linea_buona;
    c.treno = treno_senza_nome;
    const Verifica v = verifica(c);
    const Diagnostica* d = dalla_riga_dopo(v.scenario.diagnostiche);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->note.empty());
    const std::string nota = d->note.front().in(Lingua::en);
    EXPECT_NE(nota.find("\"stazione\" takes 17 values: posizione, "), std::string::npos) << nota;
    EXPECT_NE(nota.find("the one taken from the next line is `nome`"), std::string::npos) << nota;

    using nlohmann::json;
    std::map<std::string, std::string> disco{{"/s/R_linea.txt", linea_buona}};
    lsp::Server s([&](const std::filesystem::path& p) -> std::optional<std::string> {
        auto it = disco.find(p.generic_string());
        return it == disco.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    s.ricevi(lsp::incornicia(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})"));
    const json apri{{"jsonrpc", "2.0"},
                    {"method", "textDocument/didOpen"},
                    {"params", {{"textDocument", {{"uri", "file:///s/R_5-.txt"}, {"version", 1}, {"text", treno_senza_nome}}}}}};
    lsp::Trama t;
    t.aggiungi(s.ricevi(lsp::incornicia(apri.dump())));
    const std::optional<lsp::Pezzo> p = t.prossimo();
    ASSERT_TRUE(p);
    const json pubblicato = json::parse(p->corpo);
    bool trovato = false;
    for (const json& x : pubblicato["params"]["diagnostics"]) {
        const std::string m = x["message"];
        if (m.find(nota) == std::string::npos) continue;
        trovato = true;
        EXPECT_EQ(x["range"]["start"], (json{{"line", d->riga - 1}, {"character", d->colonna - 1}}));
        const std::int32_t fine = d->colonna_fine > d->colonna ? d->colonna_fine : d->colonna;
        EXPECT_EQ(x["range"]["end"], (json{{"line", d->riga - 1}, {"character", fine - 1}}));
    }
    EXPECT_TRUE(trovato) << pubblicato.dump(1);
}

// A text that took the place of a missing last number is named as such; a
// malformed number anywhere else keeps the reader's words.
// The stop 1250 names the entry whose content took cell 1, at its field;
// a board one cell on leaves the slot free.
TEST(VerificaCoppia, LoStopDelMarchioNominaLaVoceCheHaPresoIlPosto) {
    const struct {
        const char* nome;
        const char* posizione;
        Stato arresto;
    } casi[] = {
        {"a speed board at 0 m lands on cell 1", "0", Stato::marchio_occupato},
        {"one at 24 m still does", "24", Stato::marchio_occupato},
        {"one at 50 m is on cell 2", "50", Stato::nessuno},
    };
    for (const auto& x : casi) {
        SCOPED_TRACE(x.nome);
        const std::string linea = "[generale]\r\nlunghezza percorso, 10000\r\n[curve]\r\nindicatori_vmax, " +
                                  std::string(x.posizione) + ", 60, 70, 75, 0, 0, 0, 0, 0\r\n[fine]\r\n";
        Coppia c;
        c.identita = {"R", "5"};
        c.linea = linea;
        c.treno = "[generale]\r\nvelocita, 0, 100\r\n[fine]\r\n";
        c.scrivi_linea = 1;
        const Verifica v = verifica(c);
        EXPECT_EQ(v.esito.arresto, x.arresto);
        if (x.arresto == Stato::nessuno) {
            EXPECT_FALSE(v.esito.occupante.has_value());
            continue;
        }
        ASSERT_TRUE(v.esito.occupante.has_value());
        const Correlato& o = *v.esito.occupante;
        EXPECT_EQ(o.dove.sorgente, Sorgente::linea);
        EXPECT_EQ(o.dove.luogo, (Luogo{4, 18}));
        EXPECT_EQ(o.colonna_fine, 18 + static_cast<std::int32_t>(std::string(x.posizione).size()));
        const std::string parole = o.messaggio.en();
        EXPECT_TRUE(parole.starts_with("this entry puts a speed board on cell 1, ")) << parole;
        EXPECT_TRUE(parole.ends_with("where the file mark goes: move it further along the line, off cell 1")) << parole;
        EXPECT_NE(o.messaggio.in(Lingua::it).find("dove va il marchio del file"), std::string::npos);
    }
}

TEST(VerificaCoppia, IlValoreMancanteENominato) {
    const std::string treno_testa = "[generale]\r\nvelocita, 0, 100\r\n";
    struct Caso {
        const char* nome;
        std::string linea, treno;
        Sorgente sorgente;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"a station without its seconds", linea_buona,
         treno_testa + "stazione, 5000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15, PRIMA\r\n[fine]\r\n", Sorgente::treno,
         "\"stazione\" on line 3 has 16 of its 17 values; `secondi` is missing, so `nome` was read as a number"},
        {"a text board without its position",
         "[generale]\r\nlunghezza percorso, 10000\r\n[indicazioni]\r\ncartello_indicatore, (A)\r\n[fine]\r\n",
         treno_testa + "[fine]\r\n", Sorgente::linea,
         "\"cartello_indicatore\" on line 4 has 1 of its 2 values; `posizione` is missing, so `testo` was read as a number"},
        {"a station with every value, its seconds mistyped", linea_buona,
         treno_testa + "stazione, 5000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, 8,15,x, PRIMA\r\n[fine]\r\n", Sorgente::treno,
         "malformed number at line 3, column 57"},
        {"a station one value short, a number mistyped before its end", linea_buona,
         treno_testa + "stazione, 5000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, x, 8,15, PRIMA\r\n[fine]\r\n", Sorgente::treno,
         "malformed number at line 3, column 49"},
    };
    for (const Caso& x : casi) {
        SCOPED_TRACE(x.nome);
        Coppia c;
        c.identita = {"R", "5"};
        c.linea = x.linea;
        c.treno = x.treno;
        const Verifica v = verifica(c);
        const Diagnostica* d = nullptr;
        for (const Diagnostica& y : v.scenario.diagnostiche) {
            if (y.stato == Stato::guasto_lettura) d = &y;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->sorgente, x.sorgente);
        EXPECT_EQ(d->messaggio.en(), x.messaggio);
        // The reader's own words stay, as a note, where the message changed.
        if (d->messaggio.en().starts_with("malformed")) continue;
        ASSERT_FALSE(d->note.empty());
        EXPECT_TRUE(d->note.front().en().starts_with("malformed number at line ")) << d->note.front();
    }
}

// Two boards on one cell, twice: the second refusal is found by reading
// again, up to the number asked for.
TEST(VerificaCoppia, GliAltriRifiutiFinoAlMassimo) {
    const std::string linea =
        "[generale]\r\nlunghezza percorso, 10000\r\n[fine]\r\ncartello_indicatore, 500, (A)\r\n"
        "cartello_indicatore, 510, (B)\r\ncartello_indicatore, 2000, (C)\r\ncartello_indicatore, 2010, (D)\r\n[fine]\r\n";
    struct Caso {
        std::int32_t massimo;
        std::size_t altri;
        bool omessi;
    };
    for (const Caso& x : {Caso{0, 0, false}, Caso{1, 0, true}, Caso{20, 1, false}}) {
        SCOPED_TRACE(x.massimo);
        Coppia c;
        c.identita = {"R", "5"};
        c.linea = linea;
        c.treno = "[generale]\r\nvelocita, 0, 100\r\n[fine]\r\n";
        c.massimo_errori = x.massimo;
        const Verifica v = verifica(c);
        EXPECT_TRUE(v.rifiutata());
        ASSERT_EQ(v.altri_rifiuti.size(), x.altri);
        EXPECT_EQ(v.altri_omessi, x.omessi);
        if (x.altri > 0) {
            EXPECT_EQ(v.altri_rifiuti[0].riga, 7);
            EXPECT_GT(v.altri_rifiuti[0].colonna_fine, v.altri_rifiuti[0].colonna);  // placed too
        }
    }
}

}  // namespace
}  // namespace compattatore::verifica
