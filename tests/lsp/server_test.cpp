// The language server's message handling, in process: a table of exchanges
// (messages sent, what the answer must hold), and the behaviours that need a
// sequence (coalescing, line and train pairing, encodings, framing).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "describe/dati_linea.hpp"
#include "describe/dati_treno.hpp"
#include "lsp/server.hpp"
#include "model/stato.hpp"
#include "lsp/trama.hpp"
#include "tests/support/cartella_temporanea.hpp"
#include "tests/support/protocollo.hpp"

namespace compattatore::lsp {
namespace {

using nlohmann::json;

// Spaces are written as %20, so the server's path for this document decodes to "/scen/Valmora
// PR_Valmora PF_linea.txt", the key the Disco entries below use.
const std::string uri_linea = "file:///scen/Valmora%20PR_Valmora%20PF_linea.txt";
// The name shares the line's route, "Valmora PR_Valmora PF", before the service number; without a
// line of that route open or on disk, the train's diagnostic names the line's file and the train
// is not checked.
const std::string uri_treno = "file:///scen/Valmora%20PR_Valmora%20PF_5286-.txt";

// Files "on disk" for the server: none unless a test puts some there.
struct Disco {
    // Keyed by the path's generic_string, so a lookup only hits an entry written with forward
    // slashes and exactly the decoded path, spaces included.
    std::map<std::string, std::string> file;
    // The closure captures this, not a copy: the Disco must outlive any Server given the reader,
    // and entries added later are seen at the next read.
    LeggiFile lettore() {
        return [this](const std::filesystem::path& p) -> std::optional<std::string> {
            auto it = file.find(p.generic_string());
            // An absent key reads as a missing file, which the server takes as no line on disk.
            if (it == file.end()) return std::nullopt;
            return it->second;
        };
    }
};

using prova::msg;
// Every request goes through here, with params defaulting to an empty object so the server always
// sees a "params" member.
json richiesta(int id, const std::string& metodo, json parametri = json::object()) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", metodo}, {"params", std::move(parametri)}};
}
// Without an id the server sends no response; its effect shows only in what it publishes or in
// later answers.
json notifica(const std::string& metodo, json parametri = json::object()) {
    return {{"jsonrpc", "2.0"}, {"method", metodo}, {"params", std::move(parametri)}};
}
// The version given here comes back in publishDiagnostics, as the check of version 4 in
// UnErroreDelTrenoHaIlCampoComeIntervallo relies on.
json apri(const std::string& uri, const std::string& testo, int versione = 1) {
    return notifica("textDocument/didOpen",
                    {{"textDocument", {{"uri", uri}, {"languageId", "plaintext"}, {"version", versione}, {"text", testo}}}});
}
// A single content change with text and no range replaces the whole document; the incremental form
// with a range is built by hand in CambiIncrementaliNellaCodificaConcordata.
json cambia(const std::string& uri, const std::string& testo, int versione) {
    return notifica("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", versione}}},
                                               {"contentChanges", json::array({{{"text", testo}}})}});
}
// Initialize always uses id 1, so the other requests use 2 or more and their answers can be told
// apart.
json inizia(json capacita = json::object()) { return richiesta(1, "initialize", {{"capabilities", std::move(capacita)}}); }

using prova::messaggi;

// All messages are framed by msg and joined into one buffer, so the server gets them in a single
// ricevi call, which is what lets the burst test see one publication. The result holds every
// message written back, answers and notifications alike.
std::vector<json> scambia(Server& s, const std::vector<json>& m) {
    std::string b;
    for (const json& x : m) b += msg(x);
    return messaggi(s.ricevi(b));
}

// A message with "method" can also carry an id, so it is not taken as the answer. The pointer
// points into m, so it is valid only while m lives; nullptr means no answer with that id.
const json* risposta(const std::vector<json>& m, int id) {
    for (const json& x : m) {
        if (x.contains("id") && x["id"] == id && !x.contains("method")) return &x;
    }
    return nullptr;
}

// Returns the params of each publication for the uri, in the order sent; checking its size is how
// the tests prove one publication per exchange for a document.
std::vector<json> pubblicati(const std::vector<json>& m, const std::string& uri) {
    std::vector<json> r;
    for (const json& x : m) {
        if (x.value("method", "") == "textDocument/publishDiagnostics" && x["params"]["uri"] == uri) r.push_back(x["params"]);
    }
    return r;
}

// Only the first occurrence of da is replaced, and da must be in the built-in train text: if find
// gives npos, replace throws std::out_of_range.
std::string treno_con(std::string_view da, std::string_view a) {
    std::string t = testo_treno();
    t.replace(t.find(da), da.size(), a);
    return t;
}

// --- The table: each case sends its messages after initialize and checks
// the answer to request 2 (or, with id 0, that nothing at all is answered).
struct Caso {
    // Shown by SCOPED_TRACE when a check of the case fails.
    const char* nome;
    // Sent after initialize and initialized, in this order, in the same buffer.
    std::vector<json> messaggi;
    // Called with the answer to id 2, whose presence the table test asserts first.
    std::function<void(const json& risposta)> verifica;
};

// Always id 2, the id the table looks for; line and character are zero-based, counted in the
// encoding the server chose at initialize.
json hover_a(int riga, int carattere, const std::string& uri = uri_treno) {
    return richiesta(2, "textDocument/hover",
                     {{"textDocument", {{"uri", uri}}}, {"position", {{"line", riga}, {"character", carattere}}}});
}

// A small line: the same keyword in the general section and after it, and a
// gradient.
const std::string linea_piccola =
    "[generale]\r\nlunghezza percorso, 10000\r\nsfondo uno, 1\r\n[curve]\r\nsfondo uno, 1\r\n"
    "[pendenze]\r\npendenza, 1500, 8\r\nripetizione segnali 4 codici, 0, 0\r\n[fine]\r\n";

// The id is a parameter because UnTestoGiaFormattatoNonHaModifiche sends two formatting requests,
// 2 and 3, to one server.
json formatta_richiesta(int id, const std::string& uri) {
    return richiesta(id, "textDocument/formatting",
                     {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 4}, {"insertSpaces", true}}}});
}

// Used where the hover must not be null; the callers search the value with find, so text around
// the expected parts can change without breaking them.
std::string valore_hover(const json& r) { return r["result"]["contents"]["value"].get<std::string>(); }

// Built afresh on each call; the train text is read once and shared by the cases that need it.
std::vector<Caso> casi() {
    const std::string treno = testo_treno();
    // Params for the documentSymbol case.
    const json doc{{"textDocument", {{"uri", uri_treno}}}};
    return {
        {"hover on a station names its fields and what it marks",
         {apri(uri_treno, treno), hover_a(11, 12)},
         [](const json& r) {
             const std::string v = valore_hover(r);
             EXPECT_NE(v.find("**stazione**"), std::string::npos) << v;
             EXPECT_NE(v.find("**stazione**: station"), std::string::npos) << v;
             EXPECT_NE(v.find("**posizione**: 85950 m (position of the station; multiple of 50 (status 8)"),
                       std::string::npos) << v;
             EXPECT_NE(v.find("- tipo: 12 (station kind"), std::string::npos) << v;
             // The zone, stop cell and approach mark all come from the station at 85950 m; the
             // mark 81 on cell 1720, 86,000–86,049 m, is the one the overwrite test later covers
             // with a signal.
             EXPECT_NE(v.find("Zone from 85,800 m to 86,100 m"), std::string::npos) << v;
             EXPECT_NE(v.find("Stops at cell 1721"), std::string::npos) << v;
             EXPECT_NE(v.find("81 on cell 1720"), std::string::npos) << v;
             // The entry's hour and minute fields are shown as a clock with seconds.
             EXPECT_NE(v.find("Time 13:41:00"), std::string::npos) << v;
             EXPECT_EQ(r["result"]["range"]["start"], (json{{"line", 11}, {"character", 0}}));
         }},
        {"hover on a value the format only stores says so, with the scenario's values and its bytes",
         {apri(uri_treno, treno), hover_a(11, 30)},
         [](const json& r) {
             const std::string v = valore_hover(r);
             EXPECT_NE(v.find("**prolunga**: 0 (stored only: the compiler carries it to the file without using it; "
                              "in the embedded scenario: 0, 1; 0 to 255; entry file: `prolunga` (offset 13, 1 byte))"),
                       std::string::npos) << v;
         }},
        {"hover on a signal gives its cell, aspects and approach marks",
         {apri(uri_treno, treno), hover_a(15, 3)},
         [](const json& r) {
             const std::string v = valore_hover(r);
             // The metre of a signal's cell is the signal's, as inspect names it.
             EXPECT_NE(v.find("On cell 1733, 86,650–86,699 m"), std::string::npos) << v;
             EXPECT_NE(v.find("Aspects 20, 30, 0"), std::string::npos) << v;
             EXPECT_NE(v.find("61 on cell 1731, 62 on cell 1729, 63 on cell 1727, 64 on cell 1725"), std::string::npos) << v;
             // A signal's time is given in seconds, not as a clock.
             EXPECT_NE(v.find("Time 238 s"), std::string::npos) << v;
         }},
        {"hover on the clock reads blank-separated numbers",
         {apri(uri_treno, treno), hover_a(4, 2)},
         [](const json& r) { EXPECT_NE(valore_hover(r).find("Starts at 13:40:45"), std::string::npos) << valore_hover(r); }},
        {"hover on a gradient gives its cell and metre",
         {apri(uri_linea, linea_piccola), hover_a(6, 3, uri_linea)},
         [](const json& r) {
             const std::string v = valore_hover(r);
             EXPECT_NE(v.find("**pendenza**: gradient (line, feature part)"), std::string::npos) << v;
             EXPECT_NE(v.find("Gradient 8 \u2030 from 1,500 m, cell 30, 1,500–1,549 m."), std::string::npos) << v;
         }},
        {"hover on a general entry in the general section explains it",
         {apri(uri_linea, linea_piccola), hover_a(2, 3, uri_linea)},
         [](const json& r) { EXPECT_NE(valore_hover(r).find("**sfondo uno**"), std::string::npos) << r; }},
        {"hover on a general entry past the general section is null, as the reader ignores it",
         {apri(uri_linea, linea_piccola), hover_a(4, 3, uri_linea)},
         [](const json& r) { EXPECT_TRUE(r["result"].is_null()) << r; }},
        {"hover off any entry is null",
         {apri(uri_treno, treno + "\r\n\r\n"), hover_a(19, 0)},
         [](const json& r) { EXPECT_TRUE(r["result"].is_null()) << r; }},
        {"completion offers the train's keywords and headers",
         {apri(uri_treno, treno), richiesta(2, "textDocument/completion", {{"textDocument", {{"uri", uri_treno}}}, {"position", {{"line", 0}, {"character", 0}}}})},
         [](const json& r) {
             // Items are indexed by label, so each check reads one item; of two items with one
             // label only the last is kept.
             std::map<std::string, json> per_nome;
             for (const json& e : r["result"]["items"]) per_nome[e["label"]] = e;
             ASSERT_TRUE(per_nome.count("segnale"));
             // The placeholders number the fields in entry order, from posizione to tempo; they
             // can only be sent as a snippet because the client in the table declares
             // snippetSupport.
             EXPECT_EQ(per_nome["segnale"]["insertText"],
                       "segnale, ${1:posizione}, ${2:sx}, ${3:s1}, ${4:s2}, ${5:s3}, ${6:rapp}, ${7:dx}, ${8:d1}, ${9:d2}, ${10:d3}, ${11:tempo}");
             EXPECT_EQ(per_nome["segnale"]["detail"], "signal");
             // 2 is the LSP InsertTextFormat for a snippet.
             EXPECT_EQ(per_nome["segnale"]["insertTextFormat"], 2);
             // Section headers are offered too, brackets included.
             EXPECT_TRUE(per_nome.count("[stazioni]"));
             EXPECT_FALSE(per_nome.count("pendenza")) << "a line entry offered in a train";
         }},
        {"completion in a line writes a keyword the reader accepts",
         {apri(uri_linea, linea_piccola), richiesta(2, "textDocument/completion", {{"textDocument", {{"uri", uri_linea}}}, {"position", {{"line", 0}, {"character", 0}}}})},
         [](const json& r) {
             std::map<std::string, json> per_nome;
             // Indexed the same way as in the train case; the line's items are the only ones
             // checked here.
             for (const json& e : r["result"]["items"]) per_nome[e["label"]] = e;
             ASSERT_TRUE(per_nome.count("ripetizione segnali"));
             // Without its digit the keyword is refused (no code system).
             EXPECT_EQ(per_nome["ripetizione segnali"]["insertText"], "ripetizione segnali 4 codici, ${1:inizio}, ${2:fine}");
             // A choice placeholder lets the editor pick one of the listed letters, then one of
             // the listed digits, both joined to the keyword with no separator.
             EXPECT_EQ(per_nome["curva"]["insertText"], "curva${1|s,d|}${2|1,2,3,4,5,6|}, ${3:inizio}, ${4:lunghezza}");
             EXPECT_FALSE(per_nome.count("stazione")) << "a train entry offered in a line";
         }},
        {"formatting gives the whole text in the canonical layout as one edit",
         {apri(uri_treno, treno), formatta_richiesta(2, uri_treno)},
         [](const json& r) {
             // One edit carrying the whole new text, not an edit per line.
             ASSERT_TRUE(r["result"].is_array()) << r;
             ASSERT_EQ(r["result"].size(), 1u);
             const json& e = r["result"][0];
             EXPECT_EQ(e["range"]["start"], (json{{"line", 0}, {"character", 0}}));
             // The text ends with a line end: the range ends on the empty line after it.
             EXPECT_EQ(e["range"]["end"], (json{{"line", 18}, {"character", 0}}));
             const std::string t = e["newText"];
             // The value is padded with blanks to a common column and the line ends with CR LF, as
             // the input does.
             EXPECT_NE(t.find("numero vetture,               2\r\n"), std::string::npos) << t;
             EXPECT_NE(t.find("VALMORA P.R."), std::string::npos) << t;
         }},
        {"formatting a text the files cannot hold is null",
         {apri(uri_treno, treno + "\u20ac\u0100\r\n"), formatta_richiesta(2, uri_treno)},
         [](const json& r) { EXPECT_TRUE(r["result"].is_null()) << r; }},
        {"document symbols: sections, stations by name, the signal by kilometre",
         {apri(uri_treno, treno), richiesta(2, "textDocument/documentSymbol", doc)},
         [](const json& r) {
             // Flattens the hierarchy, prefixing each child with two blanks, so the expected list
             // shows which section holds each symbol.
             std::vector<std::string> nomi;
             for (const json& s : r["result"]) {
                 nomi.push_back(s["name"]);
                 for (const json& f : s["children"]) nomi.push_back("  " + f["name"].get<std::string>());
             }
             // Stations are named by their name field and the signal by its position 86600 m as km
             // 86.600; sections without children still appear.
             const std::vector<std::string> attesi{"[generale]", "[aderenze]", "[vel_limite]", "[stazioni]", "  VALMORA P.R.",
                                                   "  VALMORA P.F.", "[rallentamenti]", "[segnali]", "  segnale km 86.600",
                                                   "[codici]", "[fine]"};
             EXPECT_EQ(nomi, attesi);
         }},
        {"inlay hints name the value fields of the long entries in the range",
         {apri(uri_treno, treno), richiesta(2, "textDocument/inlayHint", {{"textDocument", {{"uri", uri_treno}}},
                                                                          {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 11}, {"character", 0}}}}}})},
         [](const json& r) {
             ASSERT_EQ(r["result"].size(), 17u);  // one station, nothing for the short entries
             EXPECT_EQ(r["result"][0]["label"], "posizione:");
             // Each hint sits at the start of its value; character 12 is the same column the
             // position diagnostics use.
             EXPECT_EQ(r["result"][0]["position"], (json{{"line", 11}, {"character", 12}}));
             EXPECT_EQ(r["result"][16]["label"], "nome:");
         }},
        {"an unknown request is MethodNotFound",
         {richiesta(2, "textDocument/frobnicate")},
         [](const json& r) { EXPECT_EQ(r["error"]["code"], -32601); }},
        {"a request with malformed parameters is InvalidParams",
         {richiesta(2, "textDocument/hover", {{"textDocument", 7}})},
         [](const json& r) { EXPECT_EQ(r["error"]["code"], -32602); }},
        {"a request for a document not open is answered with null",
         {hover_a(0, 0)},
         [](const json& r) { EXPECT_TRUE(r["result"].is_null()); }},
        {"shutdown answers null; later requests are refused",
         {richiesta(3, "shutdown"), hover_a(0, 0)},
         [](const json& r) { EXPECT_EQ(r["error"]["code"], -32600); }},
    };
}

// Each case gets a fresh server whose reader finds nothing, so train documents are checked without
// a line; only the answer to id 2 is examined.
TEST(ServerLsp, TabellaDiRichieste) {
    for (const Caso& c : casi()) {
        SCOPED_TRACE(c.nome);
        Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
        // The client declares snippet completions and hierarchical symbols, which the completion
        // and symbol cases depend on, and no position encodings, so positions are in UTF-16.
        std::vector<json> m{inizia(json{{"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", true}}}}},
                                                          {"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}}}}}),
                            notifica("initialized")};
        m.insert(m.end(), c.messaggi.begin(), c.messaggi.end());
        const std::vector<json> out = scambia(s, m);
        // In the shutdown case id 3 is the shutdown, so the answer found here is the hover refused
        // after it.
        const json* r = risposta(out, 2);
        ASSERT_NE(r, nullptr);
        c.verifica(*r);
    }
}

TEST(ServerLsp, InizializzazioneECodificaDellePosizioni) {
    struct Riga {
        json capacita;
        const char* codifica;
    };
    // With no list the server answers utf-16; offered utf-16 alone it keeps it; offered utf-32
    // then utf-8 it answers utf-8, so the first entry of the client's list does not decide on its
    // own.
    for (const Riga& x : std::vector<Riga>{{json::object(), "utf-16"},
                                           {json{{"general", {{"positionEncodings", {"utf-16"}}}}}, "utf-16"},
                                           {json{{"general", {{"positionEncodings", {"utf-32", "utf-8"}}}}}, "utf-8"}}) {
        Server s;
        const auto out = scambia(s, {inizia(x.capacita)});
        ASSERT_NE(risposta(out, 1), nullptr);
        const json& cap = (*risposta(out, 1))["result"]["capabilities"];
        EXPECT_EQ(cap["positionEncoding"], x.codifica);
        // These providers are advertised whatever encoding is chosen.
        EXPECT_TRUE(cap["hoverProvider"]);
        EXPECT_TRUE(cap["documentFormattingProvider"]);
        EXPECT_TRUE(cap["inlayHintProvider"]);
    }
}

TEST(ServerLsp, PrimaDiInitializeLeRichiesteSonoRifiutate) {
    Server s;
    // The hover comes before initialize and is refused with -32002, ServerNotInitialized; the
    // didOpen after it produces no output at all, not even diagnostics.
    const auto out = scambia(s, {richiesta(5, "textDocument/hover"), apri(uri_treno, "x")});
    ASSERT_EQ(out.size(), 1u);  // the notification is dropped
    EXPECT_EQ(out[0]["error"]["code"], -32002);
}

TEST(ServerLsp, IngressiMalformati) {
    struct Riga {
        const char* nome;
        std::string byte;
        int codice;  // 0: nothing answered
    };
    // The rows built with incornicia carry a well-formed frame around a bad body; the others are a
    // bad header block with no body.
    const std::vector<Riga> righe{
        {"not JSON", incornicia("{nope"), -32700},
        {"JSON but not an object", incornicia("[1,2]"), -32600},
        {"neither method nor id", incornicia(R"({"jsonrpc":"2.0"})"), -32600},
        {"an id that is an object", incornicia(R"({"jsonrpc":"2.0","id":{},"method":"x"})"), -32600},
        {"a header without Content-Length", "Content-Type: x\r\n\r\n", -32700},
        {"a Content-Length that is not a number", "Content-Length: 1e3\r\n\r\n", -32700},
        {"a body larger than the server takes", "Content-Length: 99999999999\r\n\r\n", -32700},
        {"invalid UTF-8 in a string", incornicia("{\"jsonrpc\":\"2.0\",\"id\":9,\"method\":\"\xff\"}"), -32700},
        {"an unknown notification", incornicia(R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":1}})"), 0},
        {"a response from the client", incornicia(R"({"jsonrpc":"2.0","id":4,"result":null})"), 0},
        {"a notification with malformed parameters", incornicia(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":3})"), 0},
    };
    // A new server per row, initialized first, so each row's bytes are the only input of their own
    // ricevi call.
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.nome);
        Server s;
        scambia(s, {inizia()});
        // ricevi is called directly, so nothing but the row's bytes is in the buffer.
        const std::vector<json> out = messaggi(s.ricevi(r.byte));
        // Rows with code 0 expect silence: an unknown notification, a response from the client,
        // and a notification whose params are a number.
        if (r.codice == 0) {
            EXPECT_TRUE(out.empty());
        } else {
            ASSERT_EQ(out.size(), 1u);
            // In JSON-RPC -32700 is ParseError and -32600 InvalidRequest: unreadable bytes and
            // headers are parse errors, valid JSON of the wrong shape an invalid request.
            EXPECT_EQ(out[0]["error"]["code"], r.codice);
        }
        // The stream goes on: the next request is answered.
        const auto dopo = scambia(s, {richiesta(7, "shutdown")});
        // Even after the Content-Length of 99999999999 the server does not wait for that many
        // bytes: the null answer to the shutdown proves the framing is back in step.
        ASSERT_NE(risposta(dopo, 7), nullptr);
        EXPECT_TRUE((*risposta(dopo, 7))["result"].is_null());
    }
}

TEST(ServerLsp, MessaggiSpezzatiInPezziQualsiasi) {
    Server s;
    // Two framed messages, fed below one byte per ricevi call; the server must keep partial
    // headers and bodies between calls and answer each message once it is complete.
    const std::string b = msg(inizia()) + msg(richiesta(2, "shutdown"));
    std::string out;
    // The string_view covers the single char c and is used only during the call.
    for (const char c : b) out += s.ricevi(std::string_view(&c, 1));
    const auto m = messaggi(out);
    // Exactly two answers, initialize (id 1) and shutdown (id 2), in that order.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1]["id"], 2);
}

TEST(ServerLsp, ExitDopoShutdownEsceConZeroSenzaConUno) {
    // An exit after shutdown gives 0, an exit without it gives 1; all messages go in one buffer,
    // and the shutdown after exit, id 3, gets no answer although it arrives in the same ricevi
    // call.
    for (const bool chiudi : {true, false}) {
        Server s;
        std::vector<json> m{inizia()};
        if (chiudi) m.push_back(richiesta(2, "shutdown"));
        m.push_back(notifica("exit"));
        m.push_back(richiesta(3, "shutdown"));  // after exit: not handled
        const auto out = scambia(s, m);
        EXPECT_TRUE(s.terminato());
        EXPECT_EQ(s.uscita(), chiudi ? 0 : 1);
        EXPECT_EQ(risposta(out, 3), nullptr);
    }
}

TEST(ServerLsp, UnErroreDelTrenoHaIlCampoComeIntervallo) {
    Disco disco;
    // The line sits at the decoded path of uri_linea, so the train is checked against it.
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    scambia(s, {inizia()});
    // 85975 is not a multiple of 50; the version 4 must come back in the publication.
    auto out = scambia(s, {apri(uri_treno, treno_con("stazione,   85950", "stazione,   85975"), 4)});
    auto p = pubblicati(out, uri_treno);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["version"], 4);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
    const json& d = p[0]["diagnostics"][0];
    // The numeric code 8 matches the "(status 8)" the station hover shows; severity 1 is Error in
    // LSP.
    EXPECT_EQ(d["code"], 8);
    EXPECT_EQ(d["severity"], 1);
    // The station's position, the value refused.
    EXPECT_EQ(d["range"], (json{{"start", {{"line", 11}, {"character", 12}}}, {"end", {{"line", 11}, {"character", 17}}}}));
    EXPECT_NE(d["message"].get<std::string>().find("85975"), std::string::npos);

    // Fixed: the diagnostics are cleared.
    out = scambia(s, {cambia(uri_treno, testo_treno(), 5)});
    p = pubblicati(out, uri_treno);
    ASSERT_EQ(p.size(), 1u);
    // An empty diagnostics array must still be published, or the editor would go on showing the
    // old error.
    EXPECT_TRUE(p[0]["diagnostics"].empty());
}

// The checks on meaning reach the editor too: a misspelt keyword, which the
// format skips in silence, is a warning at its field, named by its class.
TEST(ServerLsp, UnaParolaChiaveSbagliataEUnAvvisoDellaSuaClasse) {
    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    scambia(s, {inizia()});
    // Only the keyword is changed; the loop below picks the unknown-entry diagnostic among
    // whatever else is published.
    auto out = scambia(s, {apri(uri_treno, treno_con("stazione,   85950", "stazoine,   85950"), 1)});
    auto p = pubblicati(out, uri_treno);
    ASSERT_EQ(p.size(), 1u);
    bool trovato = false;
    for (const json& d : p[0]["diagnostics"]) {
        if (d["code"] != "unknown-entry") continue;
        trovato = true;
        EXPECT_EQ(d["severity"], 2);
        EXPECT_EQ(d["range"]["start"], (json{{"line", 11}, {"character", 0}}));
        // The message names the keyword class the misspelling belongs to, here stazione.
        EXPECT_NE(d["message"].get<std::string>().find("stazione"), std::string::npos) << d.dump();
    }
    EXPECT_TRUE(trovato) << p[0].dump(1);
}

// The run's checks are shown live: a last leg scheduled in one minute, which
// the train needs 119 s to run, is a timetable warning over the arrival time.
TEST(ServerLsp, UnaTappaTroppoCortaEUnAvvisoDOrario) {
    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    scambia(s, {inizia()});
    const std::string riga = "stazione,   87950,  4,  400,  1, 0, 1,  1,1,0,  2,1,1,    0,  13,46, 0, VALMORA P.F.";
    // "13,46, 0" is 8 characters, so the expected range runs from da to da + 8; "13,42, 0" has the
    // same length, so the column holds after the edit.
    const int da = static_cast<int>(riga.find("13,46, 0"));
    // The previous station's time is 13:41:00, as its hover shows, so arriving at 13:42 leaves 60
    // s for the leg instead of 300 s.
    auto out = scambia(s, {apri(uri_treno, treno_con("13,46, 0", "13,42, 0"), 1)});
    auto p = pubblicati(out, uri_treno);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0].dump(1);
    const json& d = p[0]["diagnostics"][0];
    EXPECT_EQ(d["code"], "timetable");
    EXPECT_EQ(d["severity"], 2);
    EXPECT_EQ(d["range"], (json{{"start", {{"line", 12}, {"character", da}}}, {"end", {{"line", 12}, {"character", da + 8}}}}));
    const std::string m = d["message"].get<std::string>();
    // Durations from the run are given with one decimal.
    EXPECT_NE(m.find("is scheduled 60 s, shorter than its minimum running time of 117.1 s"), std::string::npos) << m;

    // Given back its five minutes, the leg draws nothing.
    out = scambia(s, {cambia(uri_treno, testo_treno(), 2)});
    p = pubblicati(out, uri_treno);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0]["diagnostics"].empty()) << p[0].dump(1);
}

// The train is the one the tool would run: a pack's manifest beside the
// document's file names emu, so the warning gives emu's minimum, as run and
// check do (114.1 s, against the default's 117.1 s), and names it.
// What the server publishes for the train of the built-in scenario, with a
// leg too short for any train, opened from a folder that holds its line and
// a pack's manifest of the text given.
std::vector<json> pubblicato_accanto_al_manifesto(const std::string& manifesto) {
    // The manifest is written only to the folder on disk, not into disco, while the line is both
    // on disk and in disco under the folder's path, so the reader finds it beside the document.
    prova::CartellaTemporanea dir;
    const std::string cartella = dir.percorso().generic_string();
    // The same short leg as in UnaTappaTroppoCorta, so a timetable warning is expected.
    const std::string treno = treno_con("13,46, 0", "13,42, 0");
    prova::scrivi_tutto(dir / "Valmora PR_Valmora PF_linea.txt", testo_linea());
    prova::scrivi_tutto(dir / "Valmora PR_Valmora PF_5286-.txt", treno);
    prova::scrivi_tutto(dir / "pacco.toml", manifesto);
    Disco disco;
    disco.file[cartella + "/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    scambia(s, {inizia()});
    // The folder path goes in unencoded; only the spaces of the file name are written as %20.
    const std::string uri = "file://" + cartella + "/Valmora%20PR_Valmora%20PF_5286-.txt";
    // Only the train is opened; publications for any other uri are dropped.
    return pubblicati(scambia(s, {apri(uri, treno)}), uri);
}

TEST(ServerLsp, IlTrenoDelManifestoAccantoAlDocumento) {
    // A manifest naming the emu preset.
    const auto p = pubblicato_accanto_al_manifesto("rolling-stock = \"emu\"\n");
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0].dump(1);
    const std::string m = p[0]["diagnostics"][0]["message"].get<std::string>();
    // emu's minimum, 114.1 s, differs from the 117.1 s of the default train, which shows the
    // manifest was used.
    EXPECT_NE(m.find("shorter than its minimum running time of 114.1 s"), std::string::npos) << m;
    EXPECT_NE(m.find("(rolling stock emu)"), std::string::npos) << m;
}

// A manifest beside the document that cannot be used is said at the start of
// the document, naming the fault and the train the checks then take; the
// timetable is still checked, with the default.
TEST(ServerLsp, UnManifestoGuastoAccantoAlDocumentoESegnalato) {
    // Each case's words must appear in the manifest's diagnostic: the parse failure, the unknown
    // preset's name or the missing file's name.
    const struct {
        const char* cosa;
        std::string manifesto;
        std::string parole;
    } casi[] = {
        {"not TOML", "rolling-stock = \n", "not TOML"},
        {"an unknown preset", "rolling-stock = \"emv\"\n", "emv"},
        {"a rolling-stock file that is not there", "rolling-stock = \"manca.toml\"\n", "manca.toml"},
    };
    for (const auto& x : casi) {
        SCOPED_TRACE(x.cosa);
        const auto p = pubblicato_accanto_al_manifesto(x.manifesto);
        ASSERT_EQ(p.size(), 1u);
        // Two diagnostics: the manifest's first, then the timetable warning for the short leg.
        ASSERT_EQ(p[0]["diagnostics"].size(), 2u) << p[0].dump(1);
        const json& d = p[0]["diagnostics"][0];
        const std::string m = d["message"].get<std::string>();
        EXPECT_EQ(d["severity"], 2) << m;
        EXPECT_EQ(d["range"]["start"]["line"], 0) << m;
        EXPECT_NE(m.find(x.parole), std::string::npos) << m;
        EXPECT_NE(m.find("the default, loco-coaches"), std::string::npos) << m;
        const std::string orario = p[0]["diagnostics"][1]["message"].get<std::string>();
        // The timetable warning names the train used instead, so the check still ran.
        EXPECT_NE(orario.find("the default, loco-coaches"), std::string::npos) << orario;
    }
}

// The stop 1250 is shown as the tool shows it: in the line's document at
// the field of the board that took cell 1, in the train's with that board
// named by file and line (the line only on disk).
TEST(ServerLsp, LoStopDelMarchioIndicaLaVoceCheHaPresoLaCella) {
    std::string linea = testo_linea();
    const std::string da = "indicatori_vmax,  500,";
    const std::size_t dove = linea.find(da);
    ASSERT_NE(dove, std::string::npos);
    // A position of 0 m puts this board on cell 1, 50–99 m, which the expected message says the
    // file mark needs.
    linea.replace(dove, da.size(), "indicatori_vmax,  0,");
    // Zero-based line of the entry: the count of '\n' before it.
    const auto riga = static_cast<std::int64_t>(std::count(linea.begin(), linea.begin() + static_cast<std::ptrdiff_t>(dove), '\n'));
    // The entry's own column plus 18, the length of "indicatori_vmax,  ", lands on its value "0".
    const auto colonna = static_cast<std::int64_t>(dove - (linea.rfind('\n', dove) + 1)) + 18;
    const auto stop = [](const json& pubblicato) -> json {
        // The diagnostic is found by the number of Stato::marchio_occupato, the 1250 its message
        // opens with.
        for (const json& d : pubblicato["diagnostics"]) {
            if (d["code"] == compattatore::numero(compattatore::Stato::marchio_occupato)) return d;
        }
        return json();
    };
    const std::string parole = "this entry puts a speed board on cell 1, 50\u201399 m, where the file mark goes";

    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = linea;
    Server s(disco.lettore());
    scambia(s, {inizia()});
    // The line is only in disco, not open, so the train's message names the board as file:line,
    // one-based, hence riga + 1.
    auto p = pubblicati(scambia(s, {apri(uri_treno, testo_treno())}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    json d = stop(p[0]);
    ASSERT_FALSE(d.is_null()) << p[0].dump(1);
    // Severity 1, Error.
    EXPECT_EQ(d["severity"], 1);
    const std::string m = d["message"].get<std::string>();
    EXPECT_TRUE(m.starts_with("error 1250: the file-mark slots are already taken")) << m;
    EXPECT_NE(m.find("Valmora PR_Valmora PF_linea.txt:" + std::to_string(riga + 1) + ": " + parole), std::string::npos) << m;

    // Opening the line itself, the diagnostic sits at the board's value field in that document.
    p = pubblicati(scambia(s, {apri(uri_linea, linea)}), uri_linea);
    ASSERT_EQ(p.size(), 1u);
    d = stop(p[0]);
    ASSERT_FALSE(d.is_null()) << p[0].dump(1);
    EXPECT_EQ(d["range"]["start"], (json{{"line", riga}, {"character", colonna}}));
    EXPECT_NE(d["message"].get<std::string>().find(parole), std::string::npos) << d.dump();
}

// A refusal caused by another entry's cell points at that entry: in the same
// document at its field, in the line's open document at its field, and, with
// the line only on disk, by file and line in the message.
TEST(ServerLsp, IlRifiutoPerUnaCellaOccupataIndicaChiLaOccupa) {
    const std::string linea = testo_linea();
    // This board's position is 22050 m, where the train's signal is moved below, so both claim one
    // cell.
    const std::string tabellone = "cartello_indicatore,  22050,";
    const std::size_t dove = linea.find(tabellone);
    ASSERT_NE(dove, std::string::npos);
    const auto riga = static_cast<std::int64_t>(std::count(linea.begin(), linea.begin() + static_cast<std::ptrdiff_t>(dove), '\n'));
    // The expected wording places the board at 22050 m on cell 442, 22,100–22,149 m.
    const std::string parole = "this entry puts a text board on cell 442, 22,100–22,149 m";
    const std::string treno = treno_con("segnale,   86600", "segnale,   22050");
    const auto rifiuto = [](const json& pubblicato) -> json {
        for (const json& d : pubblicato["diagnostics"]) {
            // The refusal is picked by its numeric code 16.
            if (d["code"] == 16) return d;
        }
        return json();
    };

    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = linea;
    Server s(disco.lettore());
    scambia(s, {inizia()});
    auto p = pubblicati(scambia(s, {apri(uri_treno, treno)}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    json d = rifiuto(p[0]);
    ASSERT_FALSE(d.is_null()) << p[0].dump(1);
    // With the line only on disk there is no open document to point into, so the board is named in
    // the message and relatedInformation is absent.
    EXPECT_FALSE(d.contains("relatedInformation"));
    EXPECT_NE(d["message"].get<std::string>().find("Valmora PR_Valmora PF_linea.txt:" + std::to_string(riga + 1) + ": " + parole),
              std::string::npos) << d.dump();
    EXPECT_NE(d["message"].get<std::string>().find("(cell 442, 22,100–22,149 m)"), std::string::npos) << d.dump();

    // Opening the line re-checks the open train; the publication read is the train's.
    p = pubblicati(scambia(s, {apri(uri_linea, linea)}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    d = rifiuto(p[0]);
    ASSERT_FALSE(d.is_null()) << p[0].dump(1);
    // At the board's position field in the line's document.
    const std::size_t inizio_riga = linea.rfind('\n', dove) + 1;
    // Column of "22050" in the board entry; the related range covers its 5 characters.
    const auto colonna = static_cast<std::int64_t>(linea.find("22050", dove) - inizio_riga);
    const json da{{"line", riga}, {"character", colonna}}, a{{"line", riga}, {"character", colonna + 5}};
    EXPECT_EQ(d["relatedInformation"],
              (json::array({{{"location", {{"uri", uri_linea}, {"range", {{"start", da}, {"end", a}}}}},
                             {"message", parole}}})));

    // Two boards of the line on one cell: the first, at its position.
    std::string doppia = linea;
    // The new board at 22040 m goes in just before the existing one, taking line riga and pushing
    // the 22050 board down a line; the code 6 diagnostic is the one for boards on one cell.
    doppia.insert(dove, "cartello_indicatore,  22040, (B)\r\n");
    p = pubblicati(scambia(s, {cambia(uri_linea, doppia, 2)}), uri_linea);
    ASSERT_EQ(p.size(), 1u);
    // Reset, so the loop keeps the last code 6 diagnostic, if any.
    d = json();
    for (const json& x : p[0]["diagnostics"]) {
        if (x["code"] == 6) d = x;
    }
    ASSERT_FALSE(d.is_null()) << p[0].dump(1);
    EXPECT_EQ(d["relatedInformation"][0]["location"]["uri"], uri_linea);
    EXPECT_EQ(d["relatedInformation"][0]["location"]["range"],
              (json{{"start", {{"line", riga}, {"character", 22}}}, {"end", {{"line", riga}, {"character", 27}}}}));
}

// A signal moved among the approach marks of the station at 85950 m: the
// warning at the signal points at the station's position field, in the same
// document, with what the station had put on the first cell written over.
TEST(ServerLsp, LAvvisoDiSovrascritturaIndicaLaVoceSovrascritta) {
    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    scambia(s, {inizia()});
    // Moved from 86600 m to 86050 m, among the marks of the station at 85950 m.
    const std::string treno = treno_con("segnale,   86600", "segnale,   86050");
    const auto p = pubblicati(scambia(s, {apri(uri_treno, treno)}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    json d;
    for (const json& x : p[0]["diagnostics"]) {
        if (x["code"] == "overwrite") d = x;
    }
    ASSERT_FALSE(d.is_null()) << p[0].dump(1);
    EXPECT_EQ(d["range"]["start"], (json{{"line", 15}, {"character", 11}}));
    ASSERT_EQ(d["relatedInformation"].size(), 1u) << d.dump(1);
    const json& n = d["relatedInformation"][0];
    EXPECT_EQ(n["location"]["uri"], uri_treno);
    EXPECT_EQ(n["location"]["range"],
              (json{{"start", {{"line", 11}, {"character", 12}}}, {"end", {{"line", 11}, {"character", 17}}}}));
    // Cell 1720, 86,000–86,049 m, is where the station's approach mark 81 stands, as its hover
    // reports.
    EXPECT_EQ(n["message"], "this entry puts its approach mark 81 on cell 1720, 86,000–86,049 m");
    // The station's line is given only by the related location.
    EXPECT_EQ(d["message"].get<std::string>().find("line 12"), std::string::npos) << "the note is not repeated in words";
}

// A train with no station is warned at its heading; hovering a diagnostic
// shows its class's explanation from the catalogue, above the entry's own
// hover, and no more once it is fixed.
TEST(ServerLsp, IlPassaggioSuUnaDiagnosticaNeMostraLaSpiegazione) {
    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    scambia(s, {inizia()});
    auto p = pubblicati(scambia(s, {apri(uri_treno, "[generale]\r\nvelocita, 0, 100\r\n[fine]\r\n", 1)}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0].dump(1);
    const json& d = p[0]["diagnostics"][0];
    EXPECT_EQ(d["code"], "no-station");
    EXPECT_EQ(d["severity"], 2);
    EXPECT_EQ(d["range"], (json{{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 10}}}}));

    // (0,4) falls inside the diagnostic's range, so the hover starts with the catalogue text:
    // class, severity and title, a blank line, then how to fix it.
    const std::string sulla_testa = valore_hover(*risposta(scambia(s, {hover_a(0, 4)}), 2));
    EXPECT_EQ(sulla_testa.rfind("**no-station** (warning): a train description with no station\n\n", 0), 0u) << sulla_testa;
    EXPECT_NE(sulla_testa.find("How to fix it: Add the train's stations"), std::string::npos) << sulla_testa;
    EXPECT_EQ(risposta(scambia(s, {hover_a(1, 4)}), 2)->at("result").dump().find("no-station"), std::string::npos);

    // A refusal, by its number: the explanation comes before the entry's hover.
    scambia(s, {cambia(uri_treno, treno_con("stazione,   85950", "stazione,   85975"), 2)});
    // (11,14) is inside the refused position field, characters 12 to 17, so the refusal's
    // explanation is shown there.
    const std::string sul_rifiuto = valore_hover(*risposta(scambia(s, {hover_a(11, 14)}), 2));
    // A numbered class gives its number before its name.
    EXPECT_EQ(sul_rifiuto.rfind("**8 station-position-not-multiple-of-50** (error): ", 0), 0u) << sul_rifiuto;
    EXPECT_NE(sul_rifiuto.find("**stazione**"), std::string::npos) << sul_rifiuto;

    scambia(s, {cambia(uri_treno, testo_treno(), 3)});
    // Once fixed, the same position's hover no longer carries the explanation.
    EXPECT_EQ(valore_hover(*risposta(scambia(s, {hover_a(11, 14)}), 2)).find("station-position"), std::string::npos);
}

TEST(ServerLsp, UnTrenoSenzaLineaLoDice) {
    // The reader finds nothing and no line is opened, so the only diagnostic is about the missing
    // line.
    Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
    scambia(s, {inizia()});
    const auto p = pubblicati(scambia(s, {apri(uri_treno, testo_treno())}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
    // The file name is the one built from the train's route.
    EXPECT_NE(p[0]["diagnostics"][0]["message"].get<std::string>().find("Valmora PR_Valmora PF_linea.txt"), std::string::npos);
}

// A train whose name misspells its line's route: the route is named, whether
// the line is open in the editor or lies beside the train on disk.
TEST(ServerLsp, UnPercorsoSbagliatoNelNomeDelTrenoLoDice) {
    prova::CartellaTemporanea dir;
    const std::string cartella = dir.percorso().generic_string();
    // Written with the route spelt right, while the train's name has Fontebrunna.
    std::ofstream(dir / "Fontebruna_linea.txt") << testo_linea();
    // The reader given to the server finds nothing, so in the first case the line is known only as
    // an open document, in the second only among the real files of the folder.
    const struct {
        const char* cosa;
        std::string uri_treno;
        std::string uri_linea;  // open in the editor; "" for none
    } casi[] = {
        {"the line open", "file:///scen/Fontebrunna_6407-.txt", "file:///scen/Fontebruna_linea.txt"},
        {"the line on disk", "file://" + cartella + "/Fontebrunna_6407-.txt", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
        scambia(s, {inizia()});
        // The line is opened before the train, so the train's check can see it.
        if (!c.uri_linea.empty()) scambia(s, {apri(c.uri_linea, testo_linea())});
        const auto p = pubblicati(scambia(s, {apri(c.uri_treno, testo_treno())}), c.uri_treno);
        ASSERT_EQ(p.size(), 1u);
        ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0];
        // The message starts with the train's file name and quotes both routes.
        EXPECT_EQ(p[0]["diagnostics"][0]["message"],
                  "Fontebrunna_6407-.txt: the train description's route \"Fontebrunna\" differs from the line's "
                  "\"Fontebruna\"");
    }
}

TEST(ServerLsp, LaCopiaApertaDellaLineaVinceSulDiscoEUnSuoCambioRicontrollaIlTreno) {
    Disco disco;
    disco.file["/scen/Valmora PR_Valmora PF_linea.txt"] = testo_linea();
    Server s(disco.lettore());
    // The train is first checked against the line in disco; that publication is not looked at.
    scambia(s, {inizia(), apri(uri_treno, testo_treno())});
    // A line of 80 km, open in the editor: its last curves run past it, so
    // the train is not read; the train says so.
    std::string corta = testo_linea();
    // The first "93000" in the line becomes 80000, shortening it to 80 km.
    corta.replace(corta.find("93000"), 5, "80000");
    auto out = scambia(s, {apri(uri_linea, corta)});
    // The line gets its own publication.
    ASSERT_EQ(pubblicati(out, uri_linea).size(), 1u);
    auto p = pubblicati(out, uri_treno);
    // A change to an open line publishes for the open train too.
    ASSERT_EQ(p.size(), 1u) << "the open train is re-checked";
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0];
    // 103 is the code compared; its warning says the train is not checked.
    EXPECT_EQ(p[0]["diagnostics"][0]["code"], 103);
    EXPECT_EQ(p[0]["diagnostics"][0]["severity"], 2);
    EXPECT_NE(p[0]["diagnostics"][0]["message"].get<std::string>().find("not checked"), std::string::npos);
    // Closed, the line on disk counts again.
    out = scambia(s, {notifica("textDocument/didClose", {{"textDocument", {{"uri", uri_linea}}}})});
    // After closing, the line in disco is used again and the train's diagnostics clear.
    p = pubblicati(out, uri_treno);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0]["diagnostics"].empty()) << p[0];
}

TEST(ServerLsp, UnaRafficaDiCambiVieneControllataUnaVoltaSola) {
    Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
    scambia(s, {inizia(), apri(uri_linea, testo_linea())});
    std::vector<json> raffica;
    // 98 full changes, versions 2 to 99, all with the unchanged line, then version 100 with a
    // 2,000,000 m length, all sent in one buffer.
    for (int v = 2; v < 100; ++v) raffica.push_back(cambia(uri_linea, testo_linea(), v));
    raffica.push_back(cambia(uri_linea, "[generale]\r\nlunghezza percorso, 2000000\r\n[fine]\r\n", 100));
    const auto p = pubblicati(scambia(s, raffica), uri_linea);
    // One publication only, for the last version: the changes in one buffer are checked once.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["version"], 100);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
    // The only diagnostic is for the last text, code 1.
    EXPECT_EQ(p[0]["diagnostics"][0]["code"], 1);
}

TEST(ServerLsp, UnTestoGiaFormattatoNonHaModifiche) {
    Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
    scambia(s, {inizia(), apri(uri_linea, testo_linea())});
    // The built-in line is not in the layout yet, so the first formatting gives one edit.
    const auto risposte = scambia(s, {formatta_richiesta(2, uri_linea)});
    const json* prima = risposta(risposte, 2);
    ASSERT_NE(prima, nullptr);
    ASSERT_EQ((*prima)["result"].size(), 1u) << *prima;
    const std::string formattato = (*prima)["result"][0]["newText"];
    // The formatted text is sent as version 2 and formatted again in the same buffer.
    const auto dopo = scambia(s, {cambia(uri_linea, formattato, 2), formatta_richiesta(3, uri_linea)});
    const json* r = risposta(dopo, 3);
    ASSERT_NE(r, nullptr);
    // An empty array, not null: formatting worked and found nothing to change.
    EXPECT_EQ((*r)["result"], json::array());
    // The formatted line still compiles clean, with the embedded line's only
    // warnings: the board at 21,900 m whose side-d 105 km/h spills into side s.
    const auto p = pubblicati(dopo, uri_linea);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 2u) << p[0];
    // Both warnings are from the embedded line and survive formatting unchanged.
    for (const json& d : p[0]["diagnostics"]) {
        EXPECT_EQ(d["code"], "values");
        EXPECT_NE(d["message"].get<std::string>().find("105 km/h cannot be kept apart from side s"), std::string::npos);
    }
}

TEST(ServerLsp, CambiIncrementaliNellaCodificaConcordata) {
    // "è" is one UTF-16 unit and two UTF-8 bytes; "😀" two units and four bytes.
    struct Riga {
        json capacita;
        int carattere;  // where the "x" after the two characters starts
    };
    // By default positions are UTF-16, so 1 + 2 = 3 units come before the "x"; negotiating utf-8
    // makes it 2 + 4 = 6 bytes.
    for (const Riga& x : std::vector<Riga>{{json::object(), 3}, {json{{"general", {{"positionEncodings", {"utf-8"}}}}}, 6}}) {
        Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
        scambia(s, {inizia(x.capacita)});
        const std::string uri = "file:///scen/R_linea.txt";
        // The second line holds the two characters of the comment above, then "x".
        auto out = scambia(s, {apri(uri, "[generale]\r\n\xc3\xa8\xf0\x9f\x98\x80x\r\n")});
        auto p = pubblicati(out, uri);
        ASSERT_EQ(p.size(), 1u);
        // The emoji has no Windows-1252 byte: reported at its place.
        bool trovato = false;
        for (const json& d : p[0]["diagnostics"]) {
            if (d["message"].get<std::string>().find("U+1F600") == std::string::npos) continue;
            trovato = true;
            // The emoji's range is its own width: units 1 to 3 in UTF-16, bytes 2 to 6 in UTF-8.
            EXPECT_EQ(d["range"]["start"], (json{{"line", 1}, {"character", x.carattere == 3 ? 1 : 2}}));
            EXPECT_EQ(d["range"]["end"], (json{{"line", 1}, {"character", x.carattere}}));
        }
        EXPECT_TRUE(trovato) << p[0];
        // Replace the "x" with a length entry: the editor's position in its unit.
        json r{{"start", {{"line", 1}, {"character", x.carattere}}}, {"end", {{"line", 1}, {"character", x.carattere + 1}}}};
        out = scambia(s, {notifica("textDocument/didChange",
                                   {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                    {"contentChanges", json::array({{{"range", r}, {"text", ",\r\nlunghezza percorso, 2000000"}}})}})});
        p = pubblicati(out, uri);
        ASSERT_EQ(p.size(), 1u);
        bool lunghezza = false;
        // Code 1 is the same diagnostic the burst test expects for 2,000,000 m, so its presence
        // shows the entry was inserted.
        for (const json& d : p[0]["diagnostics"]) lunghezza = lunghezza || d["code"] == 1;
        EXPECT_TRUE(lunghezza) << p[0];
    }
}

TEST(ServerLsp, UnDocumentoDiTrentaMegaNonFermaIlServer) {
    Server s([](const std::filesystem::path&) { return std::optional<std::string>(); });
    scambia(s, {inizia()});
    // A length entry and a [pendenze] header, then filler lines.
    std::string grande = "[generale]\r\nlunghezza percorso, 1000000\r\n[pendenze]\r\n";
    while (grande.size() < std::size_t{30} * 1024 * 1024) grande += "- a comment line that the reader skips, 1, 2, 3, 4\r\n";
    // At least 30 × 1024 × 1024 = 31,457,280 bytes and a shutdown in one buffer: the server must
    // check the document, publish once and still answer.
    const auto out = scambia(s, {apri("file:///scen/G_linea.txt", grande), richiesta(2, "shutdown")});
    EXPECT_EQ(pubblicati(out, "file:///scen/G_linea.txt").size(), 1u);
    EXPECT_NE(risposta(out, 2), nullptr);
}

// With an Italian locale the server says everything in Italian: its own
// diagnostics, the hover (the guide's words and its own), its protocol errors.
TEST(ServerLsp, ConLocaleItalianoParlaItaliano) {
    Disco disco;
    Server s(disco.lettore());
    // The locale goes in initialize's params, not in the capabilities.
    scambia(s, {richiesta(1, "initialize", {{"capabilities", json::object()}, {"locale", "it-IT"}})});

    // A train without its line.
    auto p = pubblicati(scambia(s, {apri(uri_treno, testo_treno())}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
    // The whole message, in Italian.
    EXPECT_EQ(p[0]["diagnostics"][0]["message"],
              "nessuna descrizione della linea Valmora PR_Valmora PF_linea.txt è aperta o accanto a questo file: il "
              "treno non è controllato");

    // A line the train runs past: refused, and the train not checked past it.
    std::string corta = testo_linea();
    // The same shortened line as in LaCopiaApertaDellaLinea; the train is refused past its end.
    corta.replace(corta.find("93000"), 5, "80000");
    p = pubblicati(scambia(s, {apri(uri_linea, corta)}), uri_treno);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0];
    const std::string rifiutata = p[0]["diagnostics"][0]["message"];
    // The message starts with the line's file name and ends with the Italian for not checked past
    // it.
    EXPECT_EQ(rifiutata.rfind("la descrizione della linea Valmora PR_Valmora PF_linea.txt:", 0), 0u) << rifiutata;
    EXPECT_TRUE(rifiutata.ends_with("): il treno non è controllato oltre")) << rifiutata;

    // The hover of a gradient.
    scambia(s, {notifica("textDocument/didClose", {{"textDocument", {{"uri", uri_linea}}}}), apri(uri_linea, linea_piccola)});
    const auto out = scambia(s, {hover_a(6, 3, uri_linea)});
    ASSERT_NE(risposta(out, 2), nullptr);
    const std::string v = valore_hover(*risposta(out, 2));
    EXPECT_NE(v.find("Pendenza 8 \u2030 da 1,500 m, cella 30, 1,500–1,549 m."), std::string::npos) << v;
    // No English word is left in the hover.
    EXPECT_EQ(v.find("Gradient"), std::string::npos) << v;

    // A protocol error.
    const auto errore = scambia(s, {richiesta(3, "textDocument/nessuno")});
    ASSERT_NE(risposta(errore, 3), nullptr);
    // The error's message is Italian too and carries the method's name.
    EXPECT_EQ((*risposta(errore, 3))["error"]["message"], "metodo sconosciuto: textDocument/nessuno");
}

TEST(ServerLsp, UriDiFile) {
    // %20 is decoded to a space.
    EXPECT_EQ(percorso_di_uri("file:///a%20b/c_linea.txt"), std::filesystem::path("/a b/c_linea.txt"));
    // The host part is dropped, leaving the path.
    EXPECT_EQ(percorso_di_uri("file://host/x"), std::filesystem::path("/x"));
    // A scheme other than file has no path.
    EXPECT_EQ(percorso_di_uri("untitled:Untitled-1"), std::nullopt);
    // An escape whose digits are not hex is kept as written.
    EXPECT_EQ(percorso_di_uri("file:///bad%zz"), std::filesystem::path("/bad%zz"));
}

}  // namespace
}  // namespace compattatore::lsp

namespace compattatore::lsp {
namespace {

// A train of a route pack shows the conflicts reported at it among the
// pack's services, found from the open texts: a pack of two services on a
// 10 km line, 102 on disk half an hour after 101; opened with 102 one
// minute behind, 102 gets the conflict at its time of PRIMA; changed back,
// the conflict is cleared. 101, open too, is re-checked and gets none.
TEST(ServerLsp, IConflittiDelPaccoAlServizioAperto) {
    // Two stations, PRIMA at 2000 m and SECONDA at 8000 m, with times written as hours,minutes.
    const auto treno = [](const std::string& partenza, const std::string& arrivo) {
        return "[generale]\r\nnumero vetture, 3\r\nvelocita, 0, 100\r\naderenza, 0, 90\r\n"
               "stazione, 2000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + partenza + ",0, PRIMA\r\n"
               "stazione, 8000, 12, 300, 0, 0, 0, 1,1,0, 3,1,1, 1, " + arrivo + ",0, SECONDA\r\n[fine]\r\n";
    };
    prova::CartellaTemporanea dir;
    const std::string cartella = dir.percorso().generic_string();
    // A flat 10 km line in the same folder, so both services are checked against it.
    prova::scrivi_tutto(dir / "Prova_linea.txt",
                        "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n");
    // On disk 101 runs 8:15 to 8:25 and 102 8:45 to 8:55.
    prova::scrivi_tutto(dir / "Prova_101-.txt", treno("8,15", "8,25"));
    prova::scrivi_tutto(dir / "Prova_102-.txt", treno("8,45", "8,55"));
    const std::string uri_101 = "file://" + cartella + "/Prova_101-.txt";
    const std::string uri_102 = "file://" + cartella + "/Prova_102-.txt";
    // Keeps only the conflict diagnostics.
    const auto conflitti = [](const json& pubblicato) {
        std::vector<json> r;
        for (const json& d : pubblicato["diagnostics"]) {
            if (d.value("code", json()) == "conflict") r.push_back(d);
        }
        return r;
    };
    // Default-constructed: the services and the line are found among the real files of the folder.
    Server s;
    scambia(s, {inizia()});
    // 101 opened with its disk text; 102 on disk is half an hour later, so no conflict.
    auto p = pubblicati(scambia(s, {apri(uri_101, treno("8,15", "8,25"))}), uri_101);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(conflitti(p[0]).empty()) << p[0];

    // The open text wins over the file: 102 one minute behind 101.
    auto out = scambia(s, {apri(uri_102, treno("8,16", "8,26"))});
    p = pubblicati(out, uri_102);
    ASSERT_EQ(p.size(), 1u);
    const std::vector<json> c = conflitti(p[0]);
    ASSERT_FALSE(c.empty()) << p[0];
    EXPECT_EQ(c[0]["severity"], 2);
    EXPECT_EQ(c[0]["range"]["start"], (json{{"line", 4}, {"character", 51}})) << c[0];
    const std::string m = c[0]["message"].get<std::string>();
    EXPECT_EQ(m.rfind("service 102 conflicts with service 101", 0), 0u) << m;
    EXPECT_NE(m.find("between PRIMA and SECONDA"), std::string::npos) << m;
    // 101 is re-checked as well; the conflict is reported at 102 only.
    p = pubblicati(out, uri_101);
    ASSERT_EQ(p.size(), 1u) << "the other open service is re-checked";
    EXPECT_TRUE(conflitti(p[0]).empty()) << p[0];

    // Half an hour later again: the conflict is cleared.
    p = pubblicati(scambia(s, {cambia(uri_102, treno("8,45", "8,55"), 2)}), uri_102);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(conflitti(p[0]).empty()) << p[0];
}

// A pack of both directions: each service checked against its own
// direction's line, and a change to a service of one direction re-checks the
// open services of the other, which its conflicts may name.
TEST(ServerLsp, IConflittiTraLeDueDirezioni) {
    prova::CartellaTemporanea dir;
    // The pack is copied, so the test works on a copy; COMPATTATORE_SORGENTI gives the sources'
    // root.
    std::filesystem::copy(std::filesystem::path(COMPATTATORE_SORGENTI) / "tests" / "cli" / "pacco_due_versi", dir / "pack");
    const std::string cartella = (dir / "pack").generic_string();
    const std::string uri_1003 = "file://" + cartella + "/Rivalta_Lago_1003-.txt";
    const std::string uri_2004 = "file://" + cartella + "/Lago_Rivalta_2004-.txt";
    const std::string t1003 = prova::leggi_tutto(dir / "pack" / "Rivalta_Lago_1003-.txt");
    std::string t2004 = prova::leggi_tutto(dir / "pack" / "Lago_Rivalta_2004-.txt");
    const auto conflitti = [](const std::vector<json>& p) {
        std::vector<std::string> r;
        for (const json& x : p) {
            for (const json& d : x["diagnostics"]) {
                if (d.value("code", json()) == "conflict") r.push_back(d["message"].get<std::string>());
            }
        }
        return r;
    };
    Server s;
    scambia(s, {inizia()});
    // 1003 opened first; its publication is not looked at.
    scambia(s, {apri(uri_1003, t1003)});
    // 2004 with its file text: no conflict between the directions.
    const std::vector<json> pulito = pubblicati(scambia(s, {apri(uri_2004, t2004)}), uri_2004);
    ASSERT_EQ(pulito.size(), 1u);
    EXPECT_TRUE(conflitti(pulito).empty()) << pulito[0];
    // 2004 six minutes later meets 1003 between Ponte and Borgo.
    for (const auto& [da, a] : std::vector<std::pair<std::string, std::string>>{
             {"8,24,0", "8,30,0"}, {"8,18,0", "8,24,0"}, {"8,12,0", "8,18,0"}, {"8,06,0", "8,12,0"}, {"8,00,0", "8,06,0"}}) {
        // find hits the first occurrence of the time.
        const std::size_t i = t2004.find(da);
        ASSERT_NE(i, std::string::npos) << da;
        t2004.replace(i, da.size(), a);
    }
    // The change to 2004 publishes for 2004 and re-checks the open 1003.
    const auto out = scambia(s, {cambia(uri_2004, t2004, 2)});
    std::vector<std::string> c = conflitti(pubblicati(out, uri_2004));
    const std::vector<std::string> c1003 = conflitti(pubblicati(out, uri_1003));
    c.insert(c.end(), c1003.begin(), c1003.end());
    // Counted over both documents: the conflict is reported once.
    ASSERT_EQ(c.size(), 1u) << "the conflict, at the later of the two";
    EXPECT_NE(c[0].find("service 1003"), std::string::npos) << c[0];
    EXPECT_NE(c[0].find("service 2004"), std::string::npos) << c[0];
    EXPECT_NE(c[0].find("between Ponte and Borgo"), std::string::npos) << c[0];
}

// The return line of a pack of both directions is compared with the forward
// one as build compares them: the first difference is an error at the
// return line's entry, and it goes when the line is mended.
TEST(ServerLsp, LaLineaDiRitornoConfrontataConLAndata) {
    prova::CartellaTemporanea dir;
    std::filesystem::copy(std::filesystem::path(COMPATTATORE_SORGENTI) / "tests" / "cli" / "pacco_due_versi", dir / "pack");
    const std::string uri = "file://" + (dir / "pack").generic_string() + "/Lago_Rivalta_linea.txt";
    const std::string buona = prova::leggi_tutto(dir / "pack" / "Lago_Rivalta_linea.txt");
    std::string guasta = buona;
    const std::size_t i = guasta.find("pendenza,  14000,  -8");
    ASSERT_NE(i, std::string::npos);
    // 21 is the length of "pendenza,  14000,  -8"; with -7 the return line no longer gives the
    // forward line's track the other way.
    guasta.replace(i, 21, "pendenza,  14000,  -7");
    // Picks diagnostics by their message text, over all the publications given.
    const auto versi = [](const std::vector<json>& p) {
        std::vector<json> r;
        for (const json& x : p) {
            for (const json& d : x["diagnostics"]) {
                if (d["message"].get<std::string>().find("the return line does not describe") != std::string::npos) r.push_back(d);
            }
        }
        return r;
    };
    Server s;
    scambia(s, {inizia()});
    // The return line as copied draws no such error.
    EXPECT_TRUE(versi(pubblicati(scambia(s, {apri(uri, buona)}), uri)).empty());
    const std::vector<json> e = versi(pubblicati(scambia(s, {cambia(uri, guasta, 2)}), uri));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["severity"], 1);
    EXPECT_EQ(e[0]["range"]["start"]["line"], 13) << e[0];
    // The message starts with the metre of the first difference and names the forward line's file.
    EXPECT_EQ(e[0]["message"].get<std::string>().rfind(
                  "at 14000 m: the return line does not describe the track of Rivalta_Lago_linea.txt the other way: ", 0),
              0u)
        << e[0];
    // Restoring the text, as version 3, clears the error.
    EXPECT_TRUE(versi(pubblicati(scambia(s, {cambia(uri, buona, 3)}), uri)).empty());
}

}  // namespace
}  // namespace compattatore::lsp
