#include "decompila/rovescia.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "decompila/analisi.hpp"
#include "decompila/curve.hpp"
#include "decompila/messaggi.hpp"
#include "decompila/ritorno.hpp"
#include "decompila/scrivi_descrizioni.hpp"
#include "decompila/specchio.hpp"
#include "formato/segni.hpp"
#include "model/windows_1252.hpp"
#include "readers/generi.hpp"

namespace compattatore::decompila {

namespace {

using dettaglio::n;

// The names the compiles in memory give the scenario: they reach no file.
constexpr const char* nome_prova = "Prova";
constexpr const char* numero_prova = "1";
// The train the line is compiled with: none of its entries reaches a cell.
constexpr std::string_view treno_vuoto = "[generale]\r\n";

// A line of the text the reader skips: the words of a note in Italian, the
// language of the format's keywords, in Windows-1252, with no comma (which
// would end a field) and an en dash for a hyphen. As a comment ("- ...") it stands in the general
// section; before "[generale]" it is plain words, which the reader skips
// and the check names as not read.
std::string parole(const Messaggio& m) {
    std::string r;
    const std::string t = m.in(Lingua::it);
    for (std::size_t i = 0; i < t.size();) {
        char32_t punto = static_cast<unsigned char>(t[i]);
        const std::size_t l = static_cast<unsigned char>(t[i]) < 0x80 ? 1 : sequenza_utf8(t, i, &punto);
        const int b = l == 0 ? -1 : byte_1252(punto);
        const char c = b < 0 ? '?' : static_cast<char>(b);
        // A hyphen would make the check take the line for a comment field.
        r += c == ',' ? ';' : c == '-' ? '\x96' : c;
        i += l == 0 ? 1 : l;
    }
    return r;
}

class Rovescio {
public:
    explicit Rovescio(const Scenario& s)
        : s_(s),
          lunghezza_(s.voci[indice_voce::parametri_treno].fine),
          k_(cella_specchio(lunghezza_)),
          ultima_(static_cast<std::int64_t>(s.percorso.size()) - 1) {}

    Rovesciato esegui(std::string_view originale);

private:
    const Cella& avanti(std::int64_t c) const { return s_.percorso[static_cast<std::size_t>(c)]; }
    void nota(Messaggio m) { note_.push_back(std::move(m)); }

    Sezione generale(std::string_view originale);
    Sezione curve();
    Sezione pendenze();
    Sezione montagne();
    Sezione cartelli();
    Sezione indicazioni();

    const Scenario& s_;
    std::int32_t lunghezza_;
    std::int64_t k_;       // the line's last cell: cell c is cell k_ - c the other way
    std::int64_t ultima_;  // the track's last cell
    std::set<std::int64_t> prese_;  // cells a board of the reversed line takes
    std::vector<Messaggio> note_;
};

// The kilometric progressives of the text as written, line by line: they are
// copied, not mirrored.
std::vector<std::string> progressive_scritte(std::string_view t) {
    std::vector<std::string> righe;
    bool generale = false;
    while (!t.empty()) {
        std::size_t f = t.find_first_of("\r\n");
        const std::string_view r = t.substr(0, f);
        t = f == std::string_view::npos ? std::string_view{} : t.substr(f + (t.substr(f, 2) == "\r\n" ? 2 : 1));
        const std::string_view campo = r.substr(0, r.find(','));
        if (!generale) {
            generale = campo.find("[generale]") != std::string_view::npos;
            continue;
        }
        if (campo.find('[') != std::string_view::npos && campo.find(']') != std::string_view::npos &&
            campo.find('-') == std::string_view::npos) {
            break;
        }
        for (const Genere g : riconosci(campo, Lettura::linea_generale)) {
            if (g == Genere::progressiva_uno || g == Genere::progressiva_due || g == Genere::progressiva_tre) {
                righe.emplace_back(r);
                break;
            }
        }
    }
    return righe;
}

Sezione Rovescio::generale(std::string_view originale) {
    Sezione s{"[generale]", {}};
    s.righe.push_back(Riga::di_voce("lunghezza percorso", {n(lunghezza_)}));
    const std::vector<std::string> progressive = progressive_scritte(originale);
    if (!progressive.empty()) {
        s.righe.push_back(Riga::come_sta("- " + parole(Messaggio(messaggi::rovescia_progressive))));
        for (const std::string& r : progressive) s.righe.push_back(Riga::come_sta(r));
    }
    const Voce& linea = s_.voci[indice_voce::linea];
    s.righe.push_back(Riga::di_voce("sfondo uno", {n(linea.inizio)}));
    s.righe.push_back(Riga::di_voce("sfondo due", {n(linea.posizione)}));
    s.righe.push_back(Riga::di_voce("sfondo tre", {n(linea.fine)}));
    const Voce& r = s_.voci[indice_voce::treno];
    const std::string chiave = r.posizione == 9 ? "ripetizione segnali 9 codici" : "ripetizione segnali 4 codici";
    std::int64_t inizio = r.inizio;
    std::int64_t fine = r.fine;
    if (r.fine != 0) {
        const std::int64_t a = std::int64_t{lunghezza_} - r.fine;
        const std::int64_t b = std::int64_t{lunghezza_} - r.inizio;
        if (a >= 0 && a % 50 == 0 && b % 50 == 0 && a < b) {
            inizio = a;
            fine = b;
        } else {
            nota(Messaggio(messaggi::rovescia_ripetizione_copiata, r.inizio, r.fine));
        }
    }
    s.righe.push_back(Riga::di_voce(chiave, {n(inizio), n(fine)}));
    return s;
}

// The turns of the plan, mirrored (specchio.hpp).
Sezione Rovescio::curve() {
    Sezione s{"[curve]", {}};
    std::vector<Curva> tagliate;
    const std::vector<Curva> rovesciate = curve_specchiate(trova_curve(s_.planimetria).curve, lunghezza_, &tagliate);
    for (const Curva& c : tagliate) {
        nota(Messaggio(messaggi::rovescia_curva_fuori, c.chiave(), c.inizio, c.lunghezza, lunghezza_));
    }
    for (const Curva& c : rovesciate) s.righe.push_back(Riga::di_voce(c.chiave(), {n(c.inizio), n(c.lunghezza)}));
    return s;
}

// Cell by cell the negated gradient of the mirrored cell, at its changes.
Sezione Rovescio::pendenze() {
    Sezione s{"[pendenze]", {}};
    const auto valore = [&](std::int64_t c) { return std::int64_t{pendenza_specchiata(s_.percorso, k_, c)} - 100; };
    s.righe.push_back(Riga::di_voce("pendenza", {"0", n(valore(0))}));
    for (std::int64_t c = 1; c <= k_; ++c) {
        if (valore(c) != valore(c - 1)) s.righe.push_back(Riga::di_voce("pendenza", {n(50 * c), n(valore(c))}));
    }
    // The gradient written into the run-on past the line has no mirror.
    for (std::int64_t c = std::max<std::int64_t>(k_ + 1, 1); c <= ultima_ - 3; ++c) {
        if (avanti(c).pendenza != avanti(c - 1).pendenza) {
            nota(Messaggio(messaggi::rovescia_pendenza_fuori, 50 * c, std::int64_t{avanti(c).pendenza} - 100, k_));
            break;
        }
    }
    return s;
}

// The zone types and markers of the line's cells, mirrored, as the zones
// the decompiler finds for them: on a track whose cells hold what the
// reversed line's boards put there, so that a marker a board takes is no
// gap in its chain.
Sezione Rovescio::montagne() {
    Tabelle t;
    t.percorso.resize(s_.percorso.size());
    for (std::int64_t c = 0; c <= std::min(k_, ultima_); ++c) {
        const Cella& a = avanti(k_ - c);
        Cella& r = t.percorso[static_cast<std::size_t>(c)];
        r.montagna = a.montagna;
        if (a.tipo == tipo_cella::segnale_montagna) r.tipo = tipo_cella::segnale_montagna;
    }
    for (const std::int64_t c : prese_) t.percorso[static_cast<std::size_t>(c)].tipo = tipo_cella::cartello;
    for (std::int64_t c = std::max<std::int64_t>(k_ + 1, 0); c <= ultima_; ++c) {
        if (avanti(c).montagna != 0 || avanti(c).tipo == tipo_cella::segnale_montagna) {
            nota(Messaggio(messaggi::rovescia_montagna_fuori, 50 * c));
            break;
        }
    }
    std::vector<Messaggio> problemi;
    Sezione s = dettaglio::Analisi(t).solo_montagne(problemi);
    for (Messaggio& m : problemi) nota(std::move(m));
    return s;
}

// Each speed board starts a stretch that runs to the next board (the last
// one to the line's end): the other way, the stretch begins where it ended.
Sezione Rovescio::cartelli() {
    Sezione s{"[cartelli]", {}};
    std::vector<std::int64_t> celle;
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        if (avanti(c).tipo != tipo_cella::indicatore_v_max) continue;
        if (c > k_) {
            nota(Messaggio(messaggi::rovescia_cartello_fuori, 50 * (c - 1)));
            continue;
        }
        celle.push_back(c);
    }
    std::vector<Riga> righe;
    for (std::size_t i = 0; i < celle.size(); ++i) {
        const std::int64_t fine = i + 1 < celle.size() ? celle[i + 1] : k_ + 1;
        const std::int64_t r = k_ - fine + 1;
        if (r <= cella_marchio) {
            nota(Messaggio(messaggi::rovescia_cartello_iniziale, 50 * (celle[i] - 1), std::min<std::int64_t>(50 * fine, lunghezza_)));
            continue;
        }
        prese_.insert(r);
        righe.push_back(dettaglio::riga_indicatore(r, avanti(celle[i])));
    }
    if (!celle.empty()) nota(Messaggio(messaggi::rovescia_tratto_senza_cartello, 50 * (k_ - celle.front() + 1)));
    std::reverse(righe.begin(), righe.end());
    s.righe = std::move(righe);
    return s;
}

// Text boards on the mirrored cells, their texts in the order of the text.
Sezione Rovescio::indicazioni() {
    Sezione s{"[indicazioni]", {}};
    std::vector<Riga> righe;
    std::vector<std::int64_t> scritte;
    for (std::int64_t c = 0; c <= ultima_; ++c) {
        const Cella& x = avanti(c);
        if (x.tipo != tipo_cella::cartello) continue;
        const std::int64_t slot = x.valore_1;
        if (slot < 0 || slot > indice_voce::primo_cartello) continue;
        const std::string& testo = s_.voci[static_cast<std::size_t>(slot)].nome;
        const std::int64_t r = k_ - c;
        if (c > k_ || r <= cella_marchio || prese_.contains(r)) {
            const Modello& perche = c > k_                 ? messaggi::rovescia_indicazione_fuori
                                    : r <= cella_marchio ? messaggi::rovescia_indicazione_iniziale
                                                           : messaggi::rovescia_indicazione_presa;
            nota(Messaggio(perche, 50 * (c - 1), Messaggio::citato(utf8_da_1252(testo))));
            continue;
        }
        scritte.push_back(r);
        righe.push_back(Riga::di_voce("cartello_indicatore", {n(50 * (r - 1))}, testo));
    }
    prese_.insert(scritte.begin(), scritte.end());
    std::reverse(righe.begin(), righe.end());
    s.righe = std::move(righe);
    return s;
}

Rovesciato Rovescio::esegui(std::string_view originale) {
    Descrizione d;
    d.sezioni.push_back({});
    d.sezioni.push_back(generale(originale));
    d.sezioni.push_back(curve());
    d.sezioni.push_back(pendenze());
    // The boards first: the zones' markers are read around the cells they take.
    Sezione cartelli_ = cartelli();
    Sezione indicazioni_ = indicazioni();
    d.sezioni.push_back(montagne());
    d.sezioni.push_back(std::move(cartelli_));
    d.sezioni.push_back(std::move(indicazioni_));
    d.sezioni.push_back({"[fine]", {}});
    // Before "[generale]" the reader skips every line: the notes go there.
    std::vector<Riga>& testa = d.sezioni.front().righe;
    testa.push_back(Riga::come_sta(parole(Messaggio(messaggi::rovescia_intestazione))));
    for (const Messaggio& m : note_) testa.push_back(Riga::come_sta(parole(Messaggio(messaggi::rovescia_da_rivedere, m))));
    Rovesciato r;
    r.linea = scrivi_descrizione(d);
    r.note = std::move(note_);
    return r;
}

// The reasons a compile of a line gives no description: its refusals and stops.
std::vector<Messaggio> rifiuti(const Compilato& c) {
    std::vector<Messaggio> r;
    for (const Diagnostica& d : c.scenario.diagnostiche) {
        if (!d.avviso()) r.push_back(Messaggio(messaggi::decompila_rifiutati, d.numero(), d.messaggio));
    }
    if (c.arresto != Stato::nessuno) r.push_back(Messaggio(messaggi::decompila_arresto, numero(c.arresto)));
    if (c.percorso_assente) r.push_back(Messaggio(messaggi::decompila_percorso_assente));
    return r;
}

}  // namespace

Rovesciato rovescia(std::string_view linea) {
    Rovesciato r;
    const Compilato avanti = compila_testi(linea, treno_vuoto, nome_prova, numero_prova, 1);
    r.problemi = rifiuti(avanti);
    if (!r.problemi.empty()) {
        r.problemi.insert(r.problemi.begin(), Messaggio(messaggi::rovescia_linea_rifiutata));
        return r;
    }
    r = Rovescio(avanti.scenario).esegui(linea);
    // The text is proven: it compiles, and its gradients are the mirrored ones.
    const Compilato indietro = compila_testi(r.linea, treno_vuoto, nome_prova, numero_prova, 1);
    r.problemi = rifiuti(indietro);
    if (!r.problemi.empty()) {
        r.problemi.insert(r.problemi.begin(), Messaggio(messaggi::rovescia_risultato_rifiutato));
        r.linea.clear();
    }
    return r;
}

}  // namespace compattatore::decompila
