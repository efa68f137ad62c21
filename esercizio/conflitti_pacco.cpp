#include "esercizio/conflitti_pacco.hpp"

#include <algorithm>
#include <map>
#include <span>

#include "circolazione/da_scenario.hpp"
#include "esercizio/messaggi.hpp"
#include "model/classe.hpp"
#include "model/suggerimento.hpp"
#include "model/windows_1252.hpp"
#include "pacchi/messaggi.hpp"
#include "readers/generi.hpp"
#include "servizio/servizio.hpp"

namespace compattatore::esercizio {

namespace {

namespace cz = compattatore::circolazione;

// The values of a "stazione" entry: its position first, its time at 13 to 15.
constexpr std::size_t valori_stazione = 17;
constexpr std::size_t ore_stazione = 13;

// One service on the line: its pack index, its run, and for each of its
// stations (by name) the place of its time fields and its written metre.
struct Corso {
    std::size_t indice = 0;
    cz::ServizioScenario servizio;
    struct Campo {
        std::int32_t riga = 0, colonna = 0, colonna_fine = 0;
        std::int32_t posizione = 0;
    };
    std::map<std::string, Campo> campi;  // by station name
};

// The station entries of the train as the reader took them, in order: the
// values of each (empty when the record holds none).
std::vector<std::span<const CampoLetto>> stazioni_lette(const Registro& r) {
    std::vector<std::span<const CampoLetto>> out;
    const std::vector<CampoLetto>& c = r.campi;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].sorgente != Sorgente::treno || c[i].ruolo != Ruolo::chiave || c[i].genere != Genere::stazione) continue;
        std::size_t j = i + 1;
        while (j < c.size() && c[j].ruolo == Ruolo::valore) ++j;
        out.push_back(std::span<const CampoLetto>(c).subspan(i + 1, j - i - 1));
        i = j - 1;
    }
    return out;
}

// The time fields of each stopping station of the run, by name: the entry
// of voce k is the k-th station entry read, when its position agrees.
void colloca_stazioni(Corso& c, const Scenario& s, const corsa::CorsaScenario& cs, const Registro* r) {
    const std::vector<std::span<const CampoLetto>> lette = r ? stazioni_lette(*r) : std::vector<std::span<const CampoLetto>>{};
    for (const corsa::Stazione& st : cs.stazioni) {
        const auto k = static_cast<std::size_t>(st.indice);
        if (k >= s.voci.size()) continue;
        Corso::Campo campo;
        campo.posizione = s.voci[k].posizione;
        if (k >= 1 && k <= lette.size()) {
            const std::span<const CampoLetto> v = lette[k - 1];
            if (v.size() >= valori_stazione && v[0].valore == campo.posizione) {
                const CampoLetto& ore = v[ore_stazione];
                const CampoLetto& secondi = v[ore_stazione + 2];
                campo.riga = ore.riga;
                campo.colonna = ore.colonna;
                campo.colonna_fine = secondi.riga == ore.riga ? secondi.colonna_fine() : ore.colonna_fine();
            }
        }
        c.campi.emplace(st.nome, campo);
    }
}

// The service's run with its margin, as run and check make it.
Corso corso_di(std::size_t indice, const ServizioDelPacco& p, const SceltaEsercizio& o) {
    const Scenario& s = *p.scenario;
    const servizio::MaterialeScelto m = servizio::scegli_materiale(o.rotabile, p.treno);
    servizio::SceltaCorsa scelta;
    scelta.margine = o.margine;
    scelta.sosta = o.sosta;
    servizio::soste_dal_manifesto(scelta, p.treno);
    const servizio::CorsaOrario c = servizio::corri_scenario(s, m.materiale, scelta, true);
    Corso out;
    out.indice = indice;
    out.servizio = cz::servizio_da_scenario(s, c.scenario, c.treno, c.veloce, scelta.margine, p.verso);
    colloca_stazioni(out, s, c.scenario, p.registro);
    return out;
}

Diagnostica avviso_di(const Corso& dopo, const std::string& stazione, Messaggio m) {
    Diagnostica d;
    d.stato = classe::avviso_conflitto;
    d.sorgente = Sorgente::treno;
    d.messaggio = std::move(m);
    const auto campo = dopo.campi.find(stazione);
    if (campo != dopo.campi.end()) {
        d.posizione = campo->second.posizione;
        d.riga = campo->second.riga;
        d.colonna = campo->second.colonna;
        d.colonna_fine = campo->second.colonna_fine;
    }
    return d;
}

// The line's length as its description gives it: the forward services' line,
// else the return services' (the two directions have one length).
double lunghezza_della_linea(const std::vector<ServizioDelPacco>& s) {
    double l = 0;
    for (const cz::Verso v : {cz::Verso::andata, cz::Verso::ritorno}) {
        for (const ServizioDelPacco& x : s) {
            if (x.scenario && x.verso == v && x.scenario->voci.size() > indice_voce::parametri_treno) {
                l = std::max(l, static_cast<double>(x.scenario->voci[indice_voce::parametri_treno].fine));
            }
        }
        if (l > 0) break;
    }
    return l;
}

// Each service's signals and the stretch of its run, for their comparison.
std::vector<SegnaliServizio> segnali_di(const std::vector<Corso>& corsi, const std::vector<ServizioDelPacco>& s) {
    std::vector<SegnaliServizio> out;
    out.reserve(corsi.size());
    for (const Corso& c : corsi) {
        const cz::Servizio& z = c.servizio.servizio;
        SegnaliServizio x{c.indice, s[c.indice].verso, z.nome, 1, 0, z.segnali_m, s[c.indice].registro};
        if (!z.marcia.empty()) {
            x.da_m = z.marcia.front().posizione_m;
            x.a_m = z.marcia.back().posizione_m;
        }
        out.push_back(std::move(x));
    }
    return out;
}

// A warning of class "conflict" at the first station entry of the service's
// train description (none read: at no place).
Diagnostica al_servizio(const ServizioDelPacco& s, Messaggio m) {
    Diagnostica d;
    d.stato = classe::avviso_conflitto;
    d.sorgente = Sorgente::treno;
    d.messaggio = std::move(m);
    if (s.registro) {
        for (const std::span<const CampoLetto> v : stazioni_lette(*s.registro)) {
            if (v.empty()) continue;
            d.posizione = v[0].valore;
            d.riga = v[0].riga;
            d.colonna = v[0].colonna;
            d.colonna_fine = v[0].colonna_fine();
            break;
        }
    }
    return d;
}

// Why services are left out, as warnings (Esercizio::esclusi).
void avvisa_esclusi(Esercizio& out, const std::vector<ServizioDelPacco>& s, std::optional<std::size_t> primo) {
    for (const auto& [i, m] : out.senza_corsa) {
        const std::string nome = s[i].scenario ? s[i].scenario->numero_treno : std::string();
        out.esclusi.emplace_back(i, al_servizio(s[i], Messaggio(messaggi::esercizio_senza_corsa, Messaggio::citato(nome), m)));
    }
    if (out.linea_guasta && primo) {
        out.esclusi.emplace_back(*primo, al_servizio(s[*primo], Messaggio(messaggi::esercizio_linea_guasta, *out.linea_guasta)));
    }
}

// The stretches of double track the choice names, on l: each stretch between
// its two stations, in either order. Linear in the stations and the
// stretches named.
void segna_doppio(cz::Linea& l, const SceltaEsercizio& o) {
    const std::size_t n = l.stazioni.size();
    l.doppio_binario.assign(n > 0 ? n - 1 : 0, o.doppio_ovunque ? 1 : 0);
    if (o.doppio_binario.empty()) return;
    std::map<std::string, std::size_t> indice;
    std::vector<std::string> nomi;
    std::string elenco;
    for (std::size_t i = 0; i < n; ++i) {
        nomi.push_back(utf8_da_nome(l.stazioni[i].nome));
        indice.emplace(nomi.back(), i);
        (elenco += elenco.empty() ? "" : ", ") += nomi.back();
    }
    const auto trova = [&](const std::string& nome, const std::string& luogo) {
        const auto i = indice.find(nome);
        if (i == indice.end()) {
            throw pacchi::ErrorePacco(Messaggio(messaggi::manifesto_stazione_ignota, luogo, nome, elenco, forse(nome, nomi)));
        }
        return i->second;
    };
    // +1 where a stretch of double track starts, −1 where it ends.
    std::vector<std::int64_t> passi(n + 1, 0);
    for (const pacchi::TrattaManifesto& t : o.doppio_binario) {
        const std::size_t a = trova(t.da, t.luogo_da), b = trova(t.a, t.luogo_a);
        ++passi[std::min(a, b)];
        --passi[std::max(a, b)];
    }
    std::int64_t aperte = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        aperte += passi[k];
        if (aperte > 0) l.doppio_binario[k] = 1;
    }
}

}  // namespace

namespace {

void metti(double& d, const std::optional<double>& v) {
    if (v) d = *v;
}

}  // namespace

SceltaEsercizio scelta_del_pacco(const pacchi::Pacco& p) {
    SceltaEsercizio s;
    s.binari = p.binari_stazioni;
    s.doppio_ovunque = p.doppio_ovunque;
    s.doppio_binario = p.doppio_binario;
    const pacchi::TempiBloccoManifesto& t = p.tempi_blocco;
    circolazione::Parametri& q = s.parametri;
    metti(q.preparazione_linea_s, t.preparazione_linea_s);
    metti(q.preparazione_deviatoi_s, t.preparazione_deviatoi_s);
    metti(q.avvistamento_s, t.avvistamento_s);
    metti(q.preavviso_m, t.preavviso_m);
    metti(q.avvistamento_senza_segnali_m, t.avvistamento_senza_segnali_m);
    metti(q.riserva_partenza_s, t.riserva_partenza_s);
    metti(q.rilascio_linea_s, t.rilascio_linea_s);
    metti(q.rilascio_deviatoi_s, t.rilascio_deviatoi_s);
    metti(q.sovrapposizione_fissa_m, t.sovrapposizione_m);
    metti(q.sosta_capolinea_s, t.sosta_capolinea_s);
    const pacchi::OccupazioneManifesto& u = p.occupazione;
    circolazione::ParametriCapacita& c = s.capacita;
    metti(c.buffer_s, u.buffer_s);
    metti(c.binario_unico_s, u.binario_unico_s);
    metti(c.manutenzione_s, u.manutenzione_s);
    metti(c.ora_s, u.finestra_s);
    // A limit is judged only with its source (the manifest refuses one without).
    if (!u.fonte.empty()) {
        metti(c.limite_ora_percento, u.limite_ora_percento);
        metti(c.limite_giorno_percento, u.limite_giorno_percento);
    }
    return s;
}

namespace {

// The work of conflitti_del_pacco, but for the warnings of the services left out.
Esercizio calcola(const std::vector<ServizioDelPacco>& s, const SceltaEsercizio& o) {
    Esercizio out;
    std::vector<Corso> corsi;
    double lunghezza = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!s[i].scenario) continue;
        try {
            corsi.push_back(corso_di(i, s[i], o));
        } catch (const Errore& e) {
            out.senza_corsa.emplace_back(i, e.messaggio());
            continue;
        }
        const Scenario& sc = *s[i].scenario;
        // The axis is the line's length, without the run-on past its end: a
        // return service's metre x is the forward line's metre length − x.
        lunghezza = std::max(lunghezza, static_cast<double>(sc.lunghezza_estesa - prolungamento));
        if (!corsi.back().servizio.servizio.marcia.empty())
            lunghezza = std::max(lunghezza, corsi.back().servizio.servizio.marcia.back().posizione_m);
    }
    if (corsi.empty()) return out;
    // Both directions: the axis is the line as its description gives it, a
    // return service's metre x the axis metre length - x (the mirror rule of
    // the line of the opposite direction), so that the stations of both fall
    // on the same metres.
    if (std::any_of(s.begin(), s.end(), [](const ServizioDelPacco& x) { return x.scenario && x.verso == cz::Verso::ritorno; })) {
        lunghezza = lunghezza_della_linea(s);
    }
    if (o.segnali) out.segnali = avvisi_segnali(segnali_di(corsi, s));
    std::vector<cz::ServizioScenario> sul_asse;
    std::vector<cz::Servizio> servizi;
    sul_asse.reserve(corsi.size());
    servizi.reserve(corsi.size());
    for (const Corso& c : corsi) {
        sul_asse.push_back(c.servizio);
        servizi.push_back(c.servizio.servizio);
    }
    cz::Linea linea = cz::linea_di(lunghezza, sul_asse);
    for (cz::StazioneLinea& st : linea.stazioni) {
        const auto b = o.binari.find(utf8_da_nome(st.nome));
        if (b != o.binari.end()) st.binari = b->second;
    }
    segna_doppio(linea, o);
    cz::Circolazione c;
    try {
        c = cz::analizza(linea, servizi, o.parametri);
    } catch (const Errore& e) {
        out.linea_guasta = e.messaggio();
        return out;
    }
    out.sezioni.resize(s.size());
    for (std::size_t k = 0; k < corsi.size() && k < c.sezioni.size(); ++k) {
        for (cz::Sezione x : c.sezioni[k]) {
            x.da_m = cz::sull_asse(linea, servizi[k].verso, x.da_m);
            x.a_m = cz::sull_asse(linea, servizi[k].verso, x.a_m);
            out.sezioni[corsi[k].indice].push_back(x);
        }
    }
    out.capacita = cz::capacita(linea, servizi, c.sezioni, o.capacita, o.parametri);
    for (const Corso& x : corsi) {
        out.servizi.push_back(x.servizio.servizio.nome);
        out.indici.push_back(x.indice);
    }
    if (!o.conflitti) c.conflitti.clear();
    for (const cz::Conflitto& x : c.conflitti) {
        const Corso& prima = corsi[static_cast<std::size_t>(x.primo)];
        const Corso& dopo = corsi[static_cast<std::size_t>(x.secondo)];
        const std::string stazione =
            x.stazione >= 0 && static_cast<std::size_t>(x.stazione) < linea.stazioni.size()
                ? linea.stazioni[static_cast<std::size_t>(x.stazione)].nome
                : std::string();
        out.conflitti.push_back({prima.indice, dopo.indice, avviso_di(dopo, stazione, cz::descrivi(x, linea, servizi)),
                                 x.risorsa.da_m, x.risorsa.a_m, x.da_s, x.a_s});
    }
    out.linea = std::move(linea);
    return out;
}

}  // namespace

Esercizio conflitti_del_pacco(const std::vector<ServizioDelPacco>& s, const SceltaEsercizio& o) {
    Esercizio out = calcola(s, o);
    if (!o.conflitti) return out;
    // The first service with a run carries the warning of a line that cannot be read.
    std::optional<std::size_t> primo;
    for (std::size_t i = 0; i < s.size() && !primo; ++i) {
        const bool senza = std::any_of(out.senza_corsa.begin(), out.senza_corsa.end(),
                                       [&](const auto& x) { return x.first == i; });
        if (s[i].scenario && !senza) primo = i;
    }
    avvisa_esclusi(out, s, primo);
    return out;
}

}  // namespace compattatore::esercizio
