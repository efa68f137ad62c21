#include "costruzione/costruzione.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "corsa/da_scenario.hpp"
#include "formato/file_binari.hpp"
#include "formato/nomi_file.hpp"
#include "model/cella.hpp"
#include "platform/blocco_cartella.hpp"
#include "platform/ingresso.hpp"
#include "platform/messaggi.hpp"
#include "platform/insieme_file.hpp"
#include "platform/temporanei.hpp"
#include "formato/percorso_utf8.hpp"
#include "platform/uscite.hpp"
#include "verifica/limite.hpp"

#ifndef COMPATTATORE_VERSIONE
#define COMPATTATORE_VERSIONE "0"
#endif

namespace compattatore::costruzione {

using caricamento::Compilazione;
using caricamento::compila_testi;

namespace fs = std::filesystem;

namespace {

using Chiave = std::tuple<Stato, std::int32_t, std::int32_t>;

// What changes the bytes written or whether a service is refused: the input
// encoding and the warnings asked for (-Werror refuses on them).
std::string chiave_opzioni(const caricamento::Parametri& r) {
    std::string k = r.utf8 ? "utf-8" : "windows-1252";
    const SceltaAvvisi& a = r.avvisi;
    k += a.nessuno ? ";w" : ";";
    k += a.come_errori ? ";Werror" : ";";
    for (const auto* elenco : {&a.spenti, &a.accesi}) {
        k += ';';
        for (const Stato s : *elenco) (k += ',') += std::to_string(static_cast<int>(s));
    }
    // The dwell and the margin change the timetable's warnings (the default adds nothing,
    // so that a record written before stays good).
    if (r.sosta != corsa::sosta_normale_s) k += ";dwell=" + std::to_string(r.sosta);
    if (r.margine != corsa::margine_normale_percento) k += ";margin=" + std::to_string(r.margine);
    return k;
}

Riepilogo riepilogo_di(const Scenario& s, const Rapporto& r) {
    Riepilogo q;
    for (const Cella& c : s.percorso) {
        if (c.tipo != tipo_cella::fermata || c.valore_1 <= 0 || c.valore_1 >= numero_voci) continue;
        const std::int32_t orario = s.voce(c.valore_1).orario;
        ++q.stazioni;
        if (!q.primo) q.primo = orario;
        q.ultimo = orario;
    }
    for (const Diagnostica& d : r.diagnostiche) ++(d.avviso() ? q.avvisi : q.errori);
    return q;
}

// Keeps the diagnostics of r that tieni accepts, the first-refusal mark kept in place.
template <class F>
void filtra(Rapporto& r, F tieni) {
    std::vector<Diagnostica> restano;
    std::size_t dopo = r.dopo_il_primo;
    for (std::size_t i = 0; i < r.diagnostiche.size(); ++i) {
        if (tieni(r.diagnostiche[i])) {
            restano.push_back(std::move(r.diagnostiche[i]));
        } else if (i < r.dopo_il_primo) {
            --dopo;
        }
    }
    r.diagnostiche = std::move(restano);
    r.dopo_il_primo = std::min(dopo, r.diagnostiche.size());
}

// Writes the set in cartella, each file's hash taken on its way; their records.
std::vector<std::pair<std::string, FileRegistrato>> scrivi(const fs::path& cartella, std::vector<FileInsieme> insieme) {
    std::vector<std::pair<std::string, FileRegistrato>> r(insieme.size());
    for (std::size_t i = 0; i < insieme.size(); ++i) {
        r[i].first = insieme[i].nome;
        insieme[i].contenuto = [&f = r[i].second, c = std::move(insieme[i].contenuto)](Uscita& u) {
            UscitaImpronta h(u);
            c(h);
            f.impronta = h.valore();
            f.dimensione = h.dimensione();
        };
    }
    sostituisci_insieme(cartella, insieme);
    for (auto& [nome, f] : r) f.bollo = bollo_di(cartella / percorso_utf8(nome)).value_or("");
    return r;
}

// Runs fai(0) to fai(n - 1) on up to lavori threads, the signals that end a
// run held back meanwhile (threads started here inherit the mask).
template <class F>
void in_parallelo(std::size_t n, unsigned lavori, F fai) {
    const SegnaliTrattenuti trattenuti;
    std::atomic<std::size_t> prossimo{0};
    const auto lavora = [&] {
        for (std::size_t i = prossimo++; i < n; i = prossimo++) fai(i);
    };
    std::vector<std::thread> fili;
    const std::size_t quanti = std::min<std::size_t>(std::max(lavori, 1U), n);
    for (std::size_t k = 1; k < quanti; ++k) fili.emplace_back(lavora);
    lavora();
    for (std::thread& f : fili) f.join();
}

struct Ingressi {
    std::string linea;
    std::vector<std::string> treni;
    std::uint64_t impronta_linea = 0;
    std::vector<std::uint64_t> impronte_treni;
};

Ingressi leggi_ingressi(const Pacco& p) {
    Ingressi i;
    verifica_ingresso(p.linea);
    i.linea = leggi_ingresso(p.linea, verifica::massimo_testo);
    i.impronta_linea = impronta(i.linea);
    for (const Servizio& s : p.servizi) {
        verifica_ingresso(s.descrizione);
        i.treni.push_back(leggi_ingresso(s.descrizione, verifica::massimo_testo));
        i.impronte_treni.push_back(impronta(i.treni.back()));
    }
    return i;
}

// One build's state, shared read-only by the threads but for each service's own slot.
struct Lavoro {
    const Pacco& p;
    const ParametriCostruzione& o;
    const Ingressi& in;
    const fs::path& cartella;
    std::set<Chiave> della_linea;                  // what the line's check reported
    std::vector<ServizioRegistrato> registrati;    // each service's new record, when built clean
    std::vector<std::vector<std::pair<std::string, FileRegistrato>>> scritti;
    bool scrive = true;  // false: a check, each service compiled and reported, nothing written

    void compila(std::size_t i, EsitoServizio& e);
};

void Lavoro::compila(std::size_t i, EsitoServizio& e) {
    const Servizio& s = p.servizi[i];
    Compilazione c = compila_testi(Identita{p.percorso, s.numero}, p.linea.string(), s.descrizione.string(),
                                   in.linea, in.treni[i], o.compilazione, 0);
    // The line's own findings were told once, by its check.
    filtra(c.rapporto, [&](const Diagnostica& d) {
        return d.sorgente != Sorgente::linea || !della_linea.contains(Chiave{d.stato, d.riga, d.colonna});
    });
    const bool linea_citata = std::any_of(c.rapporto.diagnostiche.begin(), c.rapporto.diagnostiche.end(),
                                          [](const Diagnostica& d) { return d.sorgente == Sorgente::linea; });
    if (!linea_citata) c.rapporto.testo_linea = std::string();
    e.riepilogo = riepilogo_di(c.scenario, c.rapporto);
    if (!c.pulita()) {
        e.stato = StatoServizio::rifiutato;
        e.rapporto = std::move(c.rapporto);
        return;
    }
    if (!scrive) {
        e.stato = StatoServizio::compilato;
        e.rapporto = std::move(c.rapporto);
        return;
    }
    try {
        scritti[i] = scrivi(cartella, file_binari(c.scenario));
        e.stato = StatoServizio::compilato;
        ServizioRegistrato r{in.impronte_treni[i], {}, e.riepilogo};
        for (const auto& [nome, f] : scritti[i]) {
            r.file.push_back(nome);
            c.rapporto.file_scritti.push_back((cartella / percorso_utf8(nome)).string());
        }
        registrati[i] = std::move(r);
    } catch (const std::exception& guasto) {
        e.stato = StatoServizio::guasto;
        e.guasto = messaggio_di(guasto);
        scritti[i].clear();
    }
    e.rapporto = std::move(c.rapporto);
}

}  // namespace

namespace {

// The services the record vouches for: the line and the input as recorded, every output intact.
std::vector<bool> da_compilare(const Pacco& p, const Ingressi& in, const Storico& vecchio, const fs::path& cartella,
                               bool linea_uguale, EsitoCostruzione& e) {
    std::vector<bool> r(p.servizi.size(), true);
    for (std::size_t i = 0; i < p.servizi.size(); ++i) {
        const std::string& numero = p.servizi[i].numero;
        e.servizi[i].numero = numero;
        const auto it = vecchio.servizi.find(numero);
        if (!linea_uguale || it == vecchio.servizi.end() || it->second.ingresso != in.impronte_treni[i]) continue;
        const std::vector<std::string>& file = it->second.file;
        if (file.empty() || !std::all_of(file.begin(), file.end(), [&](const std::string& f) {
                return file_intatto(vecchio, cartella, f);
            })) {
            continue;
        }
        r[i] = false;
        e.servizi[i].stato = StatoServizio::invariato;
        e.servizi[i].riepilogo = it->second.riepilogo;
    }
    return r;
}

// The line checked alone, with its plan; its findings are the line's only.
Compilazione controlla_linea(const Pacco& p, const Ingressi& in, const caricamento::Parametri& o) {
    Compilazione l = compila_testi(Identita{p.percorso, "0"}, p.linea.string(), std::string(), in.linea,
                                   std::string(), o, 1);
    filtra(l.rapporto, [](const Diagnostica& d) { return d.sorgente == Sorgente::linea; });
    l.rapporto.testo_treno.clear();
    l.rapporto.percorso_treno.clear();
    const bool errore = std::any_of(l.rapporto.diagnostiche.begin(), l.rapporto.diagnostiche.end(),
                                    [&](const Diagnostica& d) { return !d.avviso() || o.avvisi.come_errori; });
    l.rapporto.rifiutato = errore || !l.tabelle_complete();
    return l;
}

// The new record: what the old one vouches for still, with what was written now.
Storico nuovo_storico(const Pacco& p, const Storico& vecchio, bool linea_uguale, const Lavoro& w,
                      const EsitoCostruzione& e) {
    Storico s;
    s.versione = COMPATTATORE_VERSIONE;
    s.opzioni = impronta(chiave_opzioni(w.o.compilazione));
    s.linea = w.in.impronta_linea;
    const std::string piano = nome_file(File::planimetria, nome_per_file(p.percorso), "");
    if (const auto it = vecchio.file.find(piano); it != vecchio.file.end()) s.file.insert(*it);
    for (std::size_t i = 0; i < p.servizi.size(); ++i) {
        const std::string& numero = p.servizi[i].numero;
        const StatoServizio stato = e.servizi[i].stato;
        if (stato == StatoServizio::compilato) {
            s.servizi[numero] = w.registrati[i];
            for (const auto& f : w.scritti[i]) s.file.insert_or_assign(f.first, f.second);
            continue;
        }
        // A refused service's previous files stay, as recorded, while the line is the same.
        const auto it = vecchio.servizi.find(numero);
        if (stato == StatoServizio::guasto || !linea_uguale || it == vecchio.servizi.end()) continue;
        s.servizi.insert(*it);
        for (const std::string& f : it->second.file) {
            if (const auto g = vecchio.file.find(f); g != vecchio.file.end()) s.file.insert(*g);
        }
    }
    return s;
}

void scrivi_storico(const fs::path& cartella, const Pacco& p, const Storico& s, EsitoCostruzione& e) {
    const std::string testo = testo_storico(s);
    sostituisci_insieme(cartella, {FileInsieme{nome_storico(p), [&](Uscita& u) { u.scrivi(testo.data(), testo.size()); }}});
    e.file_scritti.push_back((cartella / percorso_utf8(nome_storico(p))).string());
}

// A file name as the folder compares it: without case on Windows.
std::string piega(std::string n) {
#ifdef _WIN32
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    return n;
}

// No output replaces an input, nor another output (the plan file, say, under
// a service's name).
void verifica_uscite(const Pacco& p, const fs::path& cartella, const std::vector<std::string>& nomi) {
    std::map<std::string, const std::string*> visti;
    for (const std::string& n : nomi) {
        const auto [it, nuovo] = visti.emplace(piega(n), &n);
        if (!nuovo) throw Errore(Messaggio(messaggi::cli_uscita_doppia, (cartella / n).string(), (cartella / *it->second).string()));
    }
    std::vector<fs::path> uscite;
    uscite.reserve(nomi.size());
    for (const std::string& n : nomi) uscite.push_back(cartella / n);
    std::vector<fs::path> ingressi = {p.linea};
    for (const Servizio& s : p.servizi) ingressi.push_back(s.descrizione);
    ingressi.insert(ingressi.end(), p.altri_ingressi.begin(), p.altri_ingressi.end());
    verifica_non_ingressi(uscite, ingressi);
}

}  // namespace

bool EsitoCostruzione::guasto() const {
    return std::any_of(servizi.begin(), servizi.end(),
                       [](const EsitoServizio& s) { return s.stato == StatoServizio::guasto; });
}

bool EsitoCostruzione::rifiutato() const {
    return linea_rifiutata || std::any_of(servizi.begin(), servizi.end(), [](const EsitoServizio& s) {
               return s.stato == StatoServizio::rifiutato;
           });
}

std::string nome_storico(const Pacco& p) { return p.percorso + ".build-record"; }

EsitoCostruzione controlla(const Pacco& p, const caricamento::Parametri& o, unsigned lavori) {
    const Ingressi in = leggi_ingressi(p);
    EsitoCostruzione e;
    e.servizi.resize(p.servizi.size());
    for (std::size_t i = 0; i < p.servizi.size(); ++i) e.servizi[i].numero = p.servizi[i].numero;
    Compilazione l = controlla_linea(p, in, o);
    e.linea_rifiutata = l.rapporto.rifiutato;
    e.linea = std::move(l.rapporto);
    if (e.linea_rifiutata) return e;
    const ParametriCostruzione oc{{}, lavori, true, o};
    const fs::path nessuna;
    Lavoro w{p, oc, in, nessuna, {}, std::vector<ServizioRegistrato>(p.servizi.size()), {}, false};
    for (const Diagnostica& d : e.linea->diagnostiche) w.della_linea.insert(Chiave{d.stato, d.riga, d.colonna});
    l = Compilazione{};
    const unsigned quanti = lavori != 0 ? lavori : std::max(1U, std::thread::hardware_concurrency());
    in_parallelo(p.servizi.size(), quanti, [&](std::size_t i) {
        try {
            w.compila(i, e.servizi[i]);
        } catch (const std::exception& guasto) {  // nothing may leave a thread
            e.servizi[i].stato = StatoServizio::guasto;
            e.servizi[i].guasto = messaggio_di(guasto);
        }
    });
    return e;
}

EsitoCostruzione costruisci(const Pacco& p, const ParametriCostruzione& o) {
    const fs::path& cartella = o.uscita;
    const std::string percorso = nome_per_file(p.percorso);
    const std::string piano = nome_file(File::planimetria, percorso, "");
    std::vector<std::string> nomi = {piano, nome_storico(p)};
    for (const Servizio& s : p.servizi) {
        nomi.push_back(nome_file(File::voci, percorso, nome_per_file(s.numero)));
        nomi.push_back(nome_file(File::percorso, percorso, nome_per_file(s.numero)));
    }
    verifica_nomi(cartella, nomi);
    verifica_uscite(p, cartella, nomi);
    const Ingressi in = leggi_ingressi(p);
    crea_cartella_uscita(cartella);
    const BloccoCartella blocco(cartella);
    prepara_insiemi(cartella, nomi);  // the folder listed once, not once per set

    Storico vecchio = o.forza ? Storico{} : carica_storico(cartella, nome_storico(p));
    if (vecchio.versione != COMPATTATORE_VERSIONE || vecchio.opzioni != impronta(chiave_opzioni(o.compilazione))) {
        vecchio = Storico{};
    }
    const bool linea_uguale = vecchio.linea == in.impronta_linea;
    const bool piano_intatto = linea_uguale && file_intatto(vecchio, cartella, piano);
    EsitoCostruzione e;
    e.servizi.resize(p.servizi.size());
    const std::vector<bool> quali = da_compilare(p, in, vecchio, cartella, linea_uguale, e);
    if (piano_intatto && std::none_of(quali.begin(), quali.end(), [](bool b) { return b; })) return e;

    Compilazione l = controlla_linea(p, in, o.compilazione);
    e.linea_rifiutata = l.rapporto.rifiutato;
    if (e.linea_rifiutata) {
        for (EsitoServizio& s : e.servizi) s.stato = StatoServizio::rifiutato;
        e.linea = std::move(l.rapporto);
        return e;  // nothing written: the record still tells what the folder holds
    }
    Lavoro w{p, o, in, cartella, {}, std::vector<ServizioRegistrato>(p.servizi.size()), {}, true};
    w.scritti.resize(p.servizi.size());
    for (const Diagnostica& d : l.rapporto.diagnostiche) w.della_linea.insert(Chiave{d.stato, d.riga, d.colonna});
    Storico base = vecchio;
    if (!piano_intatto) {
        const auto f = scrivi(cartella, {file_binari(l.scenario).front()});
        base.file.insert_or_assign(f.front().first, f.front().second);
        e.planimetria_scritta = true;
        e.file_scritti.push_back((cartella / percorso_utf8(piano)).string());
    }
    e.linea = std::move(l.rapporto);
    l = Compilazione{};  // the plan is written: its memory goes before the services'
    std::vector<std::size_t> indici;
    for (std::size_t i = 0; i < quali.size(); ++i) {
        if (quali[i]) indici.push_back(i);
    }
    const unsigned lavori = o.lavori != 0 ? o.lavori : std::max(1U, std::thread::hardware_concurrency());
    in_parallelo(indici.size(), lavori, [&](std::size_t k) {
        EsitoServizio& s = e.servizi[indici[k]];
        try {
            w.compila(indici[k], s);
        } catch (const std::exception& guasto) {  // nothing may leave a thread
            s.stato = StatoServizio::guasto;
            s.guasto = messaggio_di(guasto);
        }
    });
    for (std::size_t i : indici) {
        for (const auto& f : w.scritti[i]) e.file_scritti.push_back((cartella / percorso_utf8(f.first)).string());
    }
    scrivi_storico(cartella, p, nuovo_storico(p, base, linea_uguale, w, e), e);
    return e;
}

}  // namespace compattatore::costruzione
