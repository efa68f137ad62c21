#include "confronto/confronta.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "confronto/messaggi.hpp"
#include "confronto/parole.hpp"
#include "pacchi/pacco.hpp"

namespace compattatore::confronto {

namespace {

bool unica(Genere g) {
    switch (g) {
        case Genere::lunghezza:
        case Genere::sfondo_uno:
        case Genere::sfondo_due:
        case Genere::sfondo_tre:
        case Genere::ripetizione:
        case Genere::vetture:
        case Genere::massa_frenata:
        case Genere::sabbia:
        case Genere::orologio: return true;
        default: return false;
    }
}

// The identity of an entry: its kind, then its position (none for a general
// value), or its name for a station; then its rank among those alike.
struct Chiave {
    Genere genere = Genere::nessuno;
    std::int64_t posizione = 0;
    std::string_view nome;
    std::size_t rango = 0;
    std::size_t indice = 0;  // in its list

    auto tupla() const { return std::tie(genere, posizione, nome, rango); }
};

std::int64_t posizione_di(const VoceLetta& v) {
    if (unica(v.genere) || v.genere == Genere::stazione) return 0;
    return v.numeri.empty() ? 0 : v.numeri.front();
}

std::vector<Chiave> chiavi(const std::vector<VoceLetta>& voci) {
    std::vector<Chiave> k(voci.size());
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const VoceLetta& v = voci[i];
        k[i] = Chiave{v.genere, posizione_di(v), v.genere == Genere::stazione ? std::string_view(v.testo) : "", 0, i};
    }
    // Stable: those alike keep the order of the text, and are ranked by it.
    std::stable_sort(k.begin(), k.end(), [](const Chiave& a, const Chiave& b) { return a.tupla() < b.tupla(); });
    for (std::size_t i = 1; i < k.size(); ++i) {
        if (k[i].genere == k[i - 1].genere && k[i].posizione == k[i - 1].posizione && k[i].nome == k[i - 1].nome) {
            k[i].rango = k[i - 1].rango + 1;
        }
    }
    return k;
}

bool uguali(const VoceLetta& a, const VoceLetta& b) {
    return a.numeri == b.numeri && a.testo == b.testo && !(a.genere == Genere::curva && !cambi(a, b, 0).empty());
}

// One part being compared: the line, or one service.
class Parte {
public:
    // percorso: the route named in front of the line's changes, when a side
    // holds both directions (empty: "line:" alone).
    Parte(std::vector<Differenza>& fuori, std::string servizio, std::string file_a, std::string file_b,
          std::string percorso)
        : fuori_(fuori),
          servizio_(std::move(servizio)),
          file_a_(std::move(file_a)),
          file_b_(std::move(file_b)),
          percorso_(std::move(percorso)) {}

    void confronta(const std::vector<VoceLetta>& a, const std::vector<VoceLetta>& b);

private:
    std::string dove(const std::string& file, const VoceLetta* v) const {
        return v == nullptr || v->riga == 0 ? file : file + ":" + std::to_string(v->riga);
    }
    void metti(Cambio c, const VoceLetta* a, const VoceLetta* b, Messaggio m) {
        Differenza d;
        d.cambio = c;
        d.servizio = servizio_;
        const VoceLetta* una = a != nullptr ? a : b;  // one side at least
        if (una != nullptr) d.genere = una->genere;
        d.prima = a;
        d.dopo = b;
        d.dove_prima = a != nullptr ? dove(file_a_, a) : std::string();
        d.dove_dopo = b != nullptr ? dove(file_b_, b) : std::string();
        if (!servizio_.empty()) {
            d.testo = Messaggio(messaggi::confronto_servizio, Messaggio::citato(servizio_), std::move(m));
        } else if (!percorso_.empty()) {
            d.testo = Messaggio(messaggi::confronto_linea_di, Messaggio::citato(percorso_), std::move(m));
        } else {
            d.testo = Messaggio(messaggi::confronto_linea, std::move(m));
        }
        fuori_.push_back(std::move(d));
    }
    void aggiunta(const VoceLetta& b);
    void tolta(const VoceLetta& a);
    void cambiata(const VoceLetta& a, const VoceLetta& b);
    void stazione(const VoceLetta& a, const VoceLetta& b);
    void rinomina(std::vector<const VoceLetta*>& tolte, std::vector<const VoceLetta*>& aggiunte);

    std::vector<Differenza>& fuori_;
    std::string servizio_, file_a_, file_b_, percorso_;
};

void Parte::aggiunta(const VoceLetta& b) {
    const Messaggio g = nome_genere(b.genere);
    if (b.genere == Genere::stazione) {
        const std::int64_t p = b.numeri.empty() ? 0 : b.numeri.front();
        metti(Cambio::aggiunta, nullptr, &b,
              Messaggio(messaggi::confronto_stazione_aggiunta, Messaggio::citato(b.testo), metri(p), orario(b, 13)));
    } else if (unica(b.genere)) {
        metti(Cambio::aggiunta, nullptr, &b, Messaggio(messaggi::confronto_generale_aggiunta, g, riassunto(b, 0)));
    } else {
        metti(Cambio::aggiunta, nullptr, &b,
              Messaggio(messaggi::confronto_aggiunta, g, metri(posizione_di(b)), riassunto(b, 1)));
    }
}

void Parte::tolta(const VoceLetta& a) {
    const Messaggio g = nome_genere(a.genere);
    if (a.genere == Genere::stazione) {
        const std::int64_t p = a.numeri.empty() ? 0 : a.numeri.front();
        metti(Cambio::tolta, &a, nullptr,
              Messaggio(messaggi::confronto_stazione_tolta, Messaggio::citato(a.testo), metri(p), orario(a, 13)));
    } else if (unica(a.genere)) {
        metti(Cambio::tolta, &a, nullptr, Messaggio(messaggi::confronto_generale_tolta, g, riassunto(a, 0)));
    } else {
        metti(Cambio::tolta, &a, nullptr, Messaggio(messaggi::confronto_tolta, g, metri(posizione_di(a)), riassunto(a, 1)));
    }
}

// A station's changes: its position, its time, and the rest.
void Parte::stazione(const VoceLetta& a, const VoceLetta& b) {
    const Messaggio nome = Messaggio::citato(b.testo);
    const auto x = [](const VoceLetta& v, std::size_t i) { return i < v.numeri.size() ? v.numeri[i] : 0; };
    if (x(a, 0) != x(b, 0)) {
        metti(Cambio::cambiata, &a, &b, Messaggio(messaggi::confronto_stazione_spostata, nome, metri(x(a, 0)), metri(x(b, 0))));
    }
    if (x(a, 13) != x(b, 13) || x(a, 14) != x(b, 14) || x(a, 15) != x(b, 15)) {
        metti(Cambio::cambiata, &a, &b, Messaggio(messaggi::confronto_orario, nome, orario(a, 13), orario(b, 13)));
    }
    VoceLetta senza_nome = b;
    senza_nome.testo = a.testo;
    const std::vector<Messaggio> resto = cambi(a, senza_nome, 1, {13, 14, 15});
    if (!resto.empty()) metti(Cambio::cambiata, &a, &b, Messaggio(messaggi::confronto_stazione_cambiata, nome, elenco(resto)));
}

void Parte::cambiata(const VoceLetta& a, const VoceLetta& b) {
    const Messaggio g = nome_genere(b.genere);
    if (b.genere == Genere::stazione) {
        stazione(a, b);
    } else if (unica(b.genere)) {
        metti(Cambio::cambiata, &a, &b, Messaggio(messaggi::confronto_generale_cambiata, g, elenco(cambi(a, b, 0))));
    } else if ((b.genere == Genere::pendenza || b.genere == Genere::velocita || b.genere == Genere::aderenza) &&
               a.numeri.size() == 2 && b.numeri.size() == 2) {
        metti(Cambio::cambiata, &a, &b,
              Messaggio(messaggi::confronto_profilo_cambiato, g, metri(b.numeri[0]), valore(b.genere, 1, a.numeri[1]),
                        valore(b.genere, 1, b.numeri[1])));
    } else {
        metti(Cambio::cambiata, &a, &b,
              Messaggio(messaggi::confronto_cambiata, g, metri(posizione_di(b)), elenco(cambi(a, b, 1))));
    }
}

// Stations gone by their name and stations new by theirs, at the same
// position: renamed. Both lists sorted by position and merged.
void Parte::rinomina(std::vector<const VoceLetta*>& tolte, std::vector<const VoceLetta*>& aggiunte) {
    const auto p = [](const VoceLetta* v) { return v->numeri.empty() ? 0 : v->numeri.front(); };
    const auto per_posizione = [&](const VoceLetta* a, const VoceLetta* b) { return p(a) < p(b); };
    std::stable_sort(tolte.begin(), tolte.end(), per_posizione);
    std::stable_sort(aggiunte.begin(), aggiunte.end(), per_posizione);
    std::size_t i = 0, j = 0;
    while (i < tolte.size() && j < aggiunte.size()) {
        if (p(tolte[i]) < p(aggiunte[j])) {
            ++i;
        } else if (p(aggiunte[j]) < p(tolte[i])) {
            ++j;
        } else {
            const VoceLetta& a = *tolte[i];
            const VoceLetta& b = *aggiunte[j];
            metti(Cambio::rinominata, &a, &b,
                  Messaggio(messaggi::confronto_stazione_rinominata, metri(p(&a)), Messaggio::citato(a.testo),
                            Messaggio::citato(b.testo)));
            stazione(a, b);
            tolte[i++] = nullptr;
            aggiunte[j++] = nullptr;
        }
    }
}

// A general value at its default (every number 0, no text), a kilometric
// progressive at 0 from 0 m (a line that defines none compiles to these), or
// a profile's entry of 0 at 0 m (the reader's value before a profile's first
// entry): what the reader takes when no author wrote it, and what a
// decompiled text writes out.
bool predefinita(const VoceLetta& v) {
    const bool profilo = v.genere == Genere::pendenza || v.genere == Genere::velocita || v.genere == Genere::aderenza;
    const bool progressiva = v.genere == Genere::progressiva_uno || v.genere == Genere::progressiva_due ||
                             v.genere == Genere::progressiva_tre;
    return (unica(v.genere) || profilo || progressiva) && v.testo.empty() &&
           std::ranges::all_of(v.numeri, [](std::int64_t x) { return x == 0; });
}

// The curves as geometry: runs of curves each starting where the one before
// ends, with one class and side, read as one curve from its first start to
// its last end. A curve in a run that the other side has whole is no change,
// however it is cut into entries.
struct Arco {
    std::int64_t inizio = 0, fine = 0;
    std::string parola;
    std::vector<std::size_t> voci;  // the entries of the run
    auto tupla() const { return std::tie(inizio, fine, parola); }
};

std::vector<Arco> archi(const std::vector<VoceLetta>& voci) {
    std::vector<std::size_t> curve;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (voci[i].genere == Genere::curva && voci[i].numeri.size() >= 2) curve.push_back(i);
    }
    std::ranges::stable_sort(curve, {}, [&](std::size_t i) { return voci[i].numeri[0]; });
    std::vector<Arco> r;
    for (const std::size_t i : curve) {
        const VoceLetta& v = voci[i];
        const std::string parola = minuscole(v.parola);
        if (!r.empty() && r.back().fine == v.numeri[0] && r.back().parola == parola && v.numeri[1] > 0) {
            r.back().fine += v.numeri[1];
            r.back().voci.push_back(i);
        } else {
            r.push_back(Arco{v.numeri[0], v.numeri[0] + v.numeri[1], parola, {i}});
        }
    }
    std::ranges::sort(r, {}, &Arco::tupla);
    return r;
}

// Marks the entries of the runs both sides have alike, to be left out.
void archi_uguali(const std::vector<VoceLetta>& a, const std::vector<VoceLetta>& b, std::vector<bool>& via_a,
                  std::vector<bool>& via_b) {
    const std::vector<Arco> x = archi(a), y = archi(b);
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        // A merge of two sorted lists, each indexed by its own counter.
        // cppcheck-suppress mismatchingContainers
        if (x[i].tupla() < y[j].tupla()) {
            ++i;
        // cppcheck-suppress mismatchingContainers
        } else if (y[j].tupla() < x[i].tupla()) {
            ++j;
        } else {
            for (const std::size_t k : x[i++].voci) via_a[k] = true;
            for (const std::size_t k : y[j++].voci) via_b[k] = true;
        }
    }
}

void Parte::confronta(const std::vector<VoceLetta>& a, const std::vector<VoceLetta>& b) {
    std::vector<bool> via_a(a.size()), via_b(b.size());
    archi_uguali(a, b, via_a, via_b);
    std::vector<Chiave> ka = chiavi(a), kb = chiavi(b);
    std::erase_if(ka, [&](const Chiave& k) { return via_a[k.indice]; });
    std::erase_if(kb, [&](const Chiave& k) { return via_b[k.indice]; });
    std::vector<const VoceLetta*> tolte, aggiunte;
    std::size_t i = 0, j = 0;
    while (i < ka.size() || j < kb.size()) {
        // Each key indexes the entries of its own side: ka those of a, kb those of b.
        // cppcheck-suppress mismatchingContainers
        if (j == kb.size() || (i < ka.size() && ka[i].tupla() < kb[j].tupla())) {
            tolte.push_back(&a[ka[i++].indice]);
        // cppcheck-suppress mismatchingContainers
        } else if (i == ka.size() || kb[j].tupla() < ka[i].tupla()) {
            aggiunte.push_back(&b[kb[j++].indice]);
        } else {
            const VoceLetta& x = a[ka[i++].indice];
            const VoceLetta& y = b[kb[j++].indice];
            if (!uguali(x, y)) cambiata(x, y);
        }
    }
    std::vector<const VoceLetta*> stazioni_tolte, stazioni_aggiunte;
    for (const VoceLetta* v : tolte) {
        if (v->genere == Genere::stazione) stazioni_tolte.push_back(v);
    }
    for (const VoceLetta* v : aggiunte) {
        if (v->genere == Genere::stazione) stazioni_aggiunte.push_back(v);
    }
    rinomina(stazioni_tolte, stazioni_aggiunte);
    for (const VoceLetta* v : tolte) {
        if (v->genere != Genere::stazione && !predefinita(*v)) tolta(*v);
    }
    for (const VoceLetta* v : stazioni_tolte) {
        if (v != nullptr) tolta(*v);
    }
    for (const VoceLetta* v : aggiunte) {
        if (v->genere != Genere::stazione && !predefinita(*v)) aggiunta(*v);
    }
    for (const VoceLetta* v : stazioni_aggiunte) {
        if (v != nullptr) aggiunta(*v);
    }
}

// The place of a difference in the output: general values first, then by
// position (a station's own), then by kind.
std::tuple<bool, std::int64_t, Genere> ordine(const Differenza& d) {
    const VoceLetta* v = d.dopo != nullptr ? d.dopo : d.prima;
    if (v == nullptr) return {false, 0, Genere::nessuno};
    const std::int64_t p = v->numeri.empty() ? 0 : v->numeri.front();
    return {!unica(v->genere), unica(v->genere) ? 0 : p, v->genere};
}

void confronta_parte(std::vector<Differenza>& fuori, const std::string& servizio, const std::string& file_a,
                     const std::string& file_b, const std::vector<VoceLetta>& a, const std::vector<VoceLetta>& b,
                     const std::string& percorso = {}) {
    const std::size_t da = fuori.size();
    Parte(fuori, servizio, file_a, file_b, percorso).confronta(a, b);
    std::stable_sort(fuori.begin() + static_cast<std::ptrdiff_t>(da), fuori.end(),
                     [](const Differenza& x, const Differenza& y) { return ordine(x) < ordine(y); });
}

Differenza di_servizio(Cambio c, const Servizio& s, Messaggio m) {
    Differenza d;
    d.cambio = c;
    d.servizio = s.numero;
    (c == Cambio::servizio_aggiunto ? d.dove_dopo : d.dove_prima) = s.file;
    d.testo = std::move(m);
    return d;
}

// The order of lati.cpp: by number.
bool prima(const Servizio& x, const Servizio& y) { return pacchi::prima_per_numero(x.numero, y.numero); }

void confronta_servizi(std::vector<Differenza>& fuori, const Lato& a, const Lato& b) {
    if (a.servizi.size() == 1 && b.servizi.size() == 1) {
        const Servizio& x = a.servizi.front();
        const Servizio& y = b.servizi.front();
        if (x.numero != y.numero) {
            Differenza d = di_servizio(Cambio::servizio_rinumerato, x,
                                       Messaggio(messaggi::confronto_servizio_rinumerato, Messaggio::citato(x.numero),
                                                 Messaggio::citato(y.numero)));
            d.dove_dopo = y.file;
            fuori.push_back(std::move(d));
        }
        confronta_parte(fuori, y.numero, x.file, y.file, x.voci, y.voci);
        return;
    }
    std::size_t i = 0, j = 0;
    while (i < a.servizi.size() || j < b.servizi.size()) {
        if (j == b.servizi.size() || (i < a.servizi.size() && prima(a.servizi[i], b.servizi[j]))) {
            const Servizio& x = a.servizi[i++];
            fuori.push_back(di_servizio(Cambio::servizio_tolto, x,
                                        Messaggio(messaggi::confronto_servizio_tolto, Messaggio::citato(x.numero),
                                                  x.voci.size())));
        } else if (i == a.servizi.size() || prima(b.servizi[j], a.servizi[i])) {
            const Servizio& y = b.servizi[j++];
            fuori.push_back(di_servizio(Cambio::servizio_aggiunto, y,
                                        Messaggio(messaggi::confronto_servizio_aggiunto, Messaggio::citato(y.numero),
                                                  y.voci.size())));
        } else {
            const Servizio& x = a.servizi[i++];
            const Servizio& y = b.servizi[j++];
            confronta_parte(fuori, y.numero, x.file, y.file, x.voci, y.voci);
        }
    }
}

// One direction against the same direction; percorso as for Parte.
void confronta_verso(std::vector<Differenza>& fuori, const Lato& a, const Lato& b, const std::string& percorso) {
    if (a.nome_percorso != b.nome_percorso) {
        Differenza d;
        d.cambio = Cambio::percorso;
        d.dove_prima = a.file_linea;
        d.dove_dopo = b.file_linea;
        d.testo = Messaggio(messaggi::confronto_percorso, Messaggio::citato(a.nome_percorso),
                            Messaggio::citato(b.nome_percorso));
        fuori.push_back(std::move(d));
    }
    confronta_parte(fuori, "", a.file_linea, b.file_linea, a.linea, b.linea, percorso);
    confronta_servizi(fuori, a, b);
}

// A direction on one side only: its route, then each of its services, as
// a service on one side only is reported.
void verso_solo(std::vector<Differenza>& fuori, const Lato& l, bool aggiunto) {
    Differenza d;
    d.cambio = aggiunto ? Cambio::percorso_aggiunto : Cambio::percorso_tolto;
    (aggiunto ? d.dove_dopo : d.dove_prima) = l.file_linea;
    d.testo = Messaggio(aggiunto ? messaggi::confronto_percorso_aggiunto : messaggi::confronto_percorso_tolto,
                        Messaggio::citato(l.nome_percorso), l.linea.size(), l.servizi.size());
    fuori.push_back(std::move(d));
    for (const Servizio& s : l.servizi) {
        const Cambio c = aggiunto ? Cambio::servizio_aggiunto : Cambio::servizio_tolto;
        fuori.push_back(di_servizio(c, s,
                                    Messaggio(aggiunto ? messaggi::confronto_servizio_aggiunto
                                                       : messaggi::confronto_servizio_tolto,
                                              Messaggio::citato(s.numero), s.voci.size())));
    }
}

}  // namespace

std::vector<Differenza> confronta(const Lato& a, const Lato& b) {
    std::vector<Differenza> fuori;
    confronta_verso(fuori, a, b, "");
    return fuori;
}

std::vector<Differenza> confronta(const std::vector<Lato>& a, const std::vector<Lato>& b) {
    if (a.size() == 1 && b.size() == 1) return confronta(a.front(), b.front());
    // Directions matched by their route's name: a side holds two at most.
    std::vector<Differenza> fuori;
    std::vector<bool> presi(b.size());
    for (const Lato& x : a) {
        const auto y = std::ranges::find(b, x.nome_percorso, &Lato::nome_percorso);
        if (y == b.end()) {
            verso_solo(fuori, x, false);
        } else {
            presi[static_cast<std::size_t>(y - b.begin())] = true;
            confronta_verso(fuori, x, *y, x.nome_percorso);
        }
    }
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (!presi[j]) verso_solo(fuori, b[j], true);
    }
    return fuori;
}

const char* nome_cambio(Cambio c) {
    switch (c) {
        case Cambio::aggiunta: return "added";
        case Cambio::tolta: return "removed";
        case Cambio::cambiata: return "changed";
        case Cambio::rinominata: return "renamed";
        case Cambio::servizio_aggiunto: return "service-added";
        case Cambio::servizio_tolto: return "service-removed";
        case Cambio::servizio_rinumerato: return "service-renumbered";
        case Cambio::percorso: return "route-renamed";
        case Cambio::percorso_aggiunto: return "route-added";
        case Cambio::percorso_tolto: return "route-removed";
    }
    return "changed";
}

}  // namespace compattatore::confronto
