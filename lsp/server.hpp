// The language server of the two descriptions, as pure message handling:
// bytes of the protocol in, bytes of the protocol out. The shell feeds it
// whatever arrived on standard input and writes what it returns.
//
// Each method has its handler in one table, notifications and requests
// apart, as the tool's commands do.
//
// Checks are coalesced: all messages that arrived together are handled
// first, and each document that changed is checked once, at its latest
// version, before ricevi() returns. Requests that read a document answer
// from its latest text. A train description of a route pack's folder also
// shows the conflicts reported at it among the pack's services: a change to
// one of the pack's descriptions re-checks its open services, and the
// pack's conflicts are found once for them all.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/campi.hpp"
#include "lsp/testo.hpp"
#include "lsp/trama.hpp"
#include "lsp/uri.hpp"
#include "model/diagnostica.hpp"
#include "model/messaggio.hpp"

namespace compattatore::lsp {

// Reads a description from disk (Windows-1252 bytes); nullopt when absent.
using LeggiFile = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// The file as it is on disk, up to the largest description the readers take.
std::optional<std::string> leggi_da_disco(const std::filesystem::path& p);

struct Documento;

class Server {
public:
    // lingua: the language of what the server says, until the client's
    // initialize names its own locale ("it", "it-IT", "en-US" ...).
    explicit Server(LeggiFile leggi = leggi_da_disco, Lingua lingua = Lingua::en);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Handles every complete message in what has arrived so far.
    std::string ricevi(std::string_view byte);

    bool terminato() const { return terminato_; }
    // The exit status the process ends with after "exit": 0 after a shutdown.
    int uscita() const { return chiuso_ ? 0 : 1; }

private:
    // One message being handled: its parameters, its id (null for a
    // notification) and the bytes answered so far.
    struct Chiamata;
    using Gestore = void (Server::*)(const Chiamata&);

    void gestisci(std::string_view corpo, std::string& uscita);
    void gestisci_richiesta(const std::string& metodo, const Chiamata& ch);
    void controlla_in_attesa(std::string& uscita);
    void segna_rotta(Documento& d);
    // The text of the line a train is checked against: its open copy, or
    // the file beside the train (kept in da_disco); nullopt when neither.
    // uri is set to the open copy's.
    std::optional<std::string> altra_linea(const Documento& treno) const;
    std::optional<std::string_view> linea_del_treno(const Documento& treno, std::optional<std::string>& da_disco,
                                                    std::string& uri);
    const Documento* documento_di(const Chiamata& ch) const;
    // The conflicts of the pack in cartella (none when it is not one), by
    // the train description each is reported at, from the open texts.
    std::map<std::filesystem::path, std::vector<Diagnostica>> conflitti_di(const std::filesystem::path& cartella);
    // A description's text: its open copy, else its file; none when neither.
    std::optional<std::string> testo_del_membro(const std::filesystem::path& p);

    // The notifications.
    static Gestore notifica(std::string_view metodo);
    void esci(const Chiamata& ch);
    void apri(const Chiamata& ch);
    void cambia(const Chiamata& ch);
    void chiudi(const Chiamata& ch);
    // The requests.
    static Gestore richiesta(std::string_view metodo);
    void inizializza(const Chiamata& ch);
    void spegni(const Chiamata& ch);
    void passa_sopra(const Chiamata& ch);
    void completa(const Chiamata& ch);
    void elenca_simboli(const Chiamata& ch);
    void suggerisci(const Chiamata& ch);
    void formatta(const Chiamata& ch);

    LeggiFile leggi_;
    Trama trama_;
    std::map<std::string, std::unique_ptr<Documento>> documenti_;
    Codifica codifica_ = Codifica::utf16;
    Lingua lingua_ = Lingua::en;
    bool iniziato_ = false;
    bool chiuso_ = false;
    bool terminato_ = false;
    bool snippet_ = false;
    bool gerarchia_ = false;
};

}  // namespace compattatore::lsp
