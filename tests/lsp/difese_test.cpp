// The language server against hostile or careless input: JSON nested without
// end (as a process, since the fault was the process dying), URIs that would
// open another file than the one they show, a train that names no route, and
// lines of characters the files cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/profondita.hpp"
#include "lsp/server.hpp"
#include "lsp/testo.hpp"
#include "lsp/trama.hpp"
#include "tests/support/protocollo.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/processo.hpp"

namespace compattatore::lsp {
namespace {

using nlohmann::json;

using prova::msg;

using prova::messaggi;

const std::string inizia =
    msg({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});

json apri(const std::string& uri, const std::string& testo, const std::string& id = "plaintext") {
    return {{"jsonrpc", "2.0"},
            {"method", "textDocument/didOpen"},
            {"params", {{"textDocument", {{"uri", uri}, {"languageId", id}, {"version", 1}, {"text", testo}}}}}};
}

std::string annidato(std::size_t profondita, char apre, char chiude) {
    return std::string(profondita, apre) + std::string(profondita, chiude);
}

// A request whose params nest `profondita` objects (or arrays) deep.
std::string profondo(std::size_t profondita, bool oggetti) {
    std::string p;
    if (oggetti) {
        for (std::size_t i = 0; i < profondita; ++i) p += "{\"a\":";
        p += "0" + std::string(profondita, '}');
    } else {
        p = annidato(profondita, '[', ']');
    }
    return incornicia(R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":)" + p + "}");
}

TEST(DifeseLsp, LaProfonditaSiContaFuoriDalleStringhe) {
    struct Caso {
        const char* nome;
        std::string json;
        bool entro;
    };
    const Caso casi[] = {
        {"at the limit", annidato(profondita_json, '[', ']'), true},
        {"one past it", annidato(profondita_json + 1, '{', '}'), false},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", true},
        {"an escaped quote does not end the string", R"(["\"[[[[", 1])" + annidato(profondita_json, '[', ']'), true},
        {"closers without openers", std::string(1000, ']') + annidato(profondita_json + 1, '[', ']'), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(entro_profondita(c.json), c.entro);
    }
}

// The server as the editor runs it: messages on standard input, answers on
// standard output, the exit status after "exit".
TEST(DifeseLsp, UnMessaggioAnnidatoSenzaFineERifiutatoEIlServerVaAvanti) {
    struct Caso {
        const char* nome;
        std::string prima;  // what comes before the deep message
        std::string messaggio;
    };
    const Caso casi[] = {
        {"100,000 objects in params, before initialize", "", profondo(100000, true)},
        {"100,000 objects in params", inizia, profondo(100000, true)},
        {"100,000 arrays in params", inizia, profondo(100000, false)},
        {"a bare array 1,000,000 deep", inizia, incornicia(annidato(1000000, '[', ']'))},
    };
    prova::CartellaTemporanea dir;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string dopo = (c.prima.empty() ? inizia : std::string()) +
                                 msg({{"jsonrpc", "2.0"}, {"id", 3}, {"method", "shutdown"}}) +
                                 msg({{"jsonrpc", "2.0"}, {"method", "exit"}});
        {
            std::ofstream f(dir / "in", std::ios::binary);
            f << c.prima << c.messaggio << dopo;
        }
        const std::string comando = prova::tra_apici(COMPATTATORE_CLI_EXE) + " lsp <" + prova::tra_apici((dir / "in").string()) +
                                    " >" + prova::tra_apici((dir / "out").string()) + " 2>/dev/null";
        const int grezzo = std::system(comando.c_str());
        ASSERT_TRUE(WIFEXITED(grezzo)) << "the server died";
        EXPECT_EQ(WEXITSTATUS(grezzo), 0);
        std::ifstream f(dir / "out", std::ios::binary);
        const std::vector<json> out = messaggi(std::string(std::istreambuf_iterator<char>(f), {}));
        bool rifiutato = false, spento = false;
        for (const json& m : out) {
            if (m.contains("error") && m["id"].is_null()) {
                rifiutato = true;
                EXPECT_EQ(m["error"]["code"], -32700);
                EXPECT_NE(m["error"]["message"].get<std::string>().find("deeper than"), std::string::npos);
            }
            spento = spento || (m.value("id", json()) == 3 && m.contains("result"));
        }
        EXPECT_TRUE(rifiutato);
        EXPECT_TRUE(spento);
    }
}

// Every path the server asks the disk for.
struct Letture {
    std::vector<std::string> percorsi;
    LeggiFile lettore() {
        return [this](const std::filesystem::path& p) -> std::optional<std::string> {
            percorsi.push_back(p.generic_string());
            return std::nullopt;
        };
    }
};

TEST(DifeseLsp, UnUriCheNonPuoNominareIlSuoFileERifiutatoENonAperto) {
    struct Caso {
        const char* uri;
        bool rifiutato;
    };
    const Caso casi[] = {
        {"file:///etc/passwd%00/R_1-.txt", true},
        {"file:///scen%0A/R_1-.txt", true},
        {"file:///scen/R%1F_1-.txt", true},
        {"file:///scen/R%7f_1-.txt", true},
        {"file:///scen/R\x01_1-.txt", true},
        {"file:///scen%20a/R_1-.txt", false},
        {"file:///scen/R%C3%A8_1-.txt", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(leggi_uri(c.uri).rifiutato, c.rifiutato);
        Letture letture;
        Server s(letture.lettore());
        s.ricevi(inizia);
        const std::vector<json> aperto = messaggi(s.ricevi(msg(apri(c.uri, "[generale]\r\n[fine]\r\n"))));
        const std::vector<json> hover = messaggi(s.ricevi(msg(
            {{"jsonrpc", "2.0"}, {"id", 2}, {"method", "textDocument/hover"},
             {"params", {{"textDocument", {{"uri", c.uri}}}, {"position", {{"line", 0}, {"character", 0}}}}}})));
        ASSERT_EQ(aperto.size(), 1u);
        ASSERT_EQ(hover.size(), 1u);
        if (c.rifiutato) {
            EXPECT_TRUE(letture.percorsi.empty()) << letture.percorsi.front();
            EXPECT_EQ(aperto[0]["method"], "window/showMessage");
            EXPECT_EQ(aperto[0]["params"]["type"], 1);
            EXPECT_EQ(hover[0]["error"]["code"], -32602);
        } else {
            ASSERT_EQ(letture.percorsi.size(), 1u);
            EXPECT_TRUE(letture.percorsi[0].ends_with("_linea.txt")) << letture.percorsi[0];
            EXPECT_EQ(aperto[0]["method"], "textDocument/publishDiagnostics");
            EXPECT_TRUE(hover[0].contains("result"));
        }
    }
}

// The line beside a train is the one its file name gives, and only that one:
// a train known by the editor's language id alone reads nothing.
TEST(DifeseLsp, LaLineaAccantoSoloDalNomeDelFile) {
    struct Caso {
        const char* uri;
        const char* id;
        std::vector<std::string> letti;
    };
    const Caso casi[] = {
        {"file:///scen/R_5-.txt", "plaintext", {"/scen/R_linea.txt"}},
        {"file:///scen/A_B_5-.txt", "plaintext", {"/scen/A_B_linea.txt"}},
        {"file:///scen/treno.txt", "compattatore-treno", {}},
        {"file:///scen/_5-.txt", "compattatore-treno", {}},
        {"file:///scen/R_-.txt", "compattatore-treno", {}},
        {"untitled:R_5-.txt", "compattatore-treno", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.uri);
        Letture letture;
        Server s(letture.lettore());
        s.ricevi(inizia);
        const std::vector<json> out = messaggi(s.ricevi(msg(apri(c.uri, "[generale]\r\n[fine]\r\n", c.id))));
        EXPECT_EQ(letture.percorsi, c.letti);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["method"], "textDocument/publishDiagnostics");
    }
}

// The columns of the Windows-1252 text in the editor's units, against a sum
// from the line's start, around the index's stops: one-, two-, three- and
// four-byte characters and a malformed byte, lines of every end.
TEST(DifeseLsp, LeColonneIndicizzateSonoQuelleContateDallInizio) {
    struct Pezzo {
        const char* byte;
        std::int64_t utf16, utf8;
    };
    const Pezzo pezzi[] = {{"a", 1, 1}, {"\xc3\xa8", 1, 2}, {"\xe2\x82\xac", 1, 3}, {"\xf0\x9f\x98\x80", 2, 4}, {"\xff", 1, 1}};
    struct Riga {
        int caratteri;
        const char* fine;
    };
    const Riga forma[] = {{400, "\r\n"}, {200, "\n"}, {0, "\r"}, {130, "\r"}, {64, ""}};
    std::string testo;
    std::vector<std::vector<const Pezzo*>> righe_attese;
    for (const Riga& r : forma) {
        righe_attese.emplace_back();
        for (int i = 0; i < r.caratteri; ++i) {
            const Pezzo& p = pezzi[(i * 7 + i / 3) % 5];
            testo += p.byte;
            righe_attese.back().push_back(&p);
        }
        testo += r.fine;
    }
    const std::vector<std::size_t> righe = inizi_righe(testo);
    ASSERT_EQ(righe.size(), righe_attese.size());
    const Colonne colonne(testo, righe);
    for (const Codifica c : {Codifica::utf16, Codifica::utf8}) {
        for (std::size_t r = 0; r < righe.size(); ++r) {
            std::int64_t atteso = 0;
            for (std::size_t colonna = 0; colonna <= righe_attese[r].size() + 70; ++colonna) {
                ASSERT_EQ(colonne.carattere(testo, righe, static_cast<std::int64_t>(r), static_cast<std::int64_t>(colonna), c),
                          atteso)
                    << r << ":" << colonna;
                if (colonna < righe_attese[r].size()) {
                    atteso += c == Codifica::utf16 ? righe_attese[r][colonna]->utf16 : righe_attese[r][colonna]->utf8;
                }
            }
        }
    }
}

// The diagnostics published for a line description of one line.
json diagnostiche_della_riga(const std::string& riga) {
    Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
    s.ricevi(inizia);
    return messaggi(s.ricevi(msg(apri("file:///scen/R_linea.txt", riga)))).at(0)["params"]["diagnostics"];
}

// Characters with no Windows-1252 byte: the first ones each at its own
// column, however far along its line, and the rest counted in one closing
// diagnostic at the first of them left out, so that a long line of them
// does not make an answer of one diagnostic a character (20 MB for 100,000).
TEST(DifeseLsp, ICaratteriSenzaByteSonoElencatiFinoAlLimite) {
    const auto ripeti = [](int n, const std::string& c) {
        std::string r;
        for (int i = 0; i < n; ++i) r += c;
        return r;
    };
    const std::string a = "\xe3\x81\x82";  // U+3042, one UTF-16 unit
    struct Caso {
        const char* nome;
        std::string riga;
        std::int64_t primo;        // the column of the first
        std::size_t elencati;      // diagnostics of one character each
        std::int64_t altri;        // the count of the closing one; 0: none
    };
    const Caso casi[] = {
        {"as many as listed", ripeti(20, a), 0, 20, 0},
        {"one more", ripeti(21, a), 0, 20, 1},
        {"a long line of them", ripeti(40000, a), 0, 20, 39980},
        {"far along the line", ripeti(40000, "x") + ripeti(3, a), 40000, 3, 0},
    };
    for (const Caso& x : casi) {
        SCOPED_TRACE(x.nome);
        const json d = diagnostiche_della_riga(x.riga);
        std::size_t n = 0;
        for (; n < d.size() && d[n]["message"].get<std::string>().find("U+3042") != std::string::npos; ++n) {
            const std::int64_t c = x.primo + static_cast<std::int64_t>(n);
            EXPECT_EQ(d[n]["range"]["start"], (json{{"line", 0}, {"character", c}}));
            EXPECT_EQ(d[n]["range"]["end"], (json{{"line", 0}, {"character", c + 1}}));
        }
        EXPECT_EQ(n, x.elencati);
        const bool chiusa = n < d.size() && d[n]["message"].get<std::string>().find(" more character") != std::string::npos;
        ASSERT_EQ(chiusa, x.altri > 0) << d.dump(1).substr(0, 2000);
        if (!chiusa) continue;
        EXPECT_EQ(d[n]["message"], x.altri == 1 ? "1 more character with no Windows-1252 byte is not listed"
                                                : std::to_string(x.altri) + " more characters with no Windows-1252 byte are not listed");
        EXPECT_EQ(d[n]["range"]["start"], (json{{"line", 0}, {"character", x.primo + 20}}));
        EXPECT_EQ(d[n]["severity"], 1);
    }
}

}  // namespace
}  // namespace compattatore::lsp
