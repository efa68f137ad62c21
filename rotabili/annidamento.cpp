#include "rotabili/annidamento.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace compattatore::rotabili {

namespace {

constexpr auto nessuno = std::string_view::npos;

// The byte after the TOML string that opens at i (a quote), or the newline
// that ends a single-line string left open, or the text's end.
std::size_t dopo_stringa_toml(std::string_view t, std::size_t i) {
    const char q = t[i];
    const bool base = q == '"';
    const std::string_view tre = base ? std::string_view("\"\"\"") : std::string_view("'''");
    if (t.substr(i, 3) == tre) {
        for (std::size_t j = i + 3; j < t.size(); ++j) {
            if (base && t[j] == '\\') {
                ++j;
            } else if (t.substr(j, 3) == tre) {
                // Up to two quotes before the closing three belong to the string.
                j += 3;
                for (int k = 0; k < 2 && j < t.size() && t[j] == q; ++k) ++j;
                return j;
            }
        }
        return t.size();
    }
    for (std::size_t j = i + 1; j < t.size(); ++j) {
        if (t[j] == '\n') return j;
        if (base && t[j] == '\\' && j + 1 < t.size() && t[j + 1] != '\n') {
            ++j;
        } else if (t[j] == q) {
            return j + 1;
        }
    }
    return t.size();
}

// A table header from its '[' at i: the levels it opens, and the byte after
// its closing bracket (or the newline that ends it unclosed). Any part of the
// header may name an array of tables, whose last table the rest goes into:
// two levels a part.
struct Intestazione {
    std::size_t livelli = 2;
    std::size_t fine = 0;
};

Intestazione intestazione(std::string_view t, std::size_t i) {
    Intestazione h;
    std::size_t j = i + 1;
    if (j < t.size() && t[j] == '[') ++j;  // an array of tables
    while (j < t.size() && t[j] != ']' && t[j] != '\n') {
        if (t[j] == '"' || t[j] == '\'') {
            j = dopo_stringa_toml(t, j);
            continue;
        }
        if (t[j] == '.') h.livelli += 2;
        ++j;
    }
    while (j < t.size() && t[j] == ']') ++j;
    h.fine = j;
    return h;
}

// The levels of a TOML text being scanned.
class Livelli {
public:
    std::size_t profondita() const { return intestazione_ + punti_ + somma_ + aperti_.size(); }
    bool in_parentesi() const { return !aperti_.empty(); }
    void nuova_intestazione(std::size_t n) {
        intestazione_ = n;
        punti_ = 0;
    }
    void fine_riga() { punti_ = 0; }
    void apri(bool tabella) { aperti_.push_back({tabella, 0}); }
    void chiudi() {
        if (aperti_.empty()) return;
        somma_ -= aperti_.back().punti;
        aperti_.pop_back();
    }
    // A comma: in an inline table, the next key starts.
    bool virgola() {
        if (aperti_.empty() || !aperti_.back().tabella) return false;
        somma_ -= aperti_.back().punti;
        aperti_.back().punti = 0;
        return true;
    }
    void punto() {
        if (aperti_.empty()) {
            ++punti_;
        } else {
            ++aperti_.back().punti;
            ++somma_;
        }
    }

private:
    struct Aperto {
        bool tabella;        // an inline table, or an array
        std::size_t punti;   // the dotted parts of its key being read
    };
    std::size_t intestazione_ = 0;  // the parts of the table header in force
    std::size_t punti_ = 0;         // the dotted parts of the line's key
    std::size_t somma_ = 0;         // the dotted parts inside brackets
    std::vector<Aperto> aperti_;
};

}  // namespace

std::size_t oltre_profondita_toml(std::string_view t, std::size_t massimo) {
    Livelli l;
    bool chiave = true;       // a key is being read, not a value
    bool inizio_riga = true;  // nothing but blanks so far on this line
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == ' ' || c == '\t' || c == '\r') continue;
        if (c == '\n') {
            if (!l.in_parentesi()) {
                l.fine_riga();
                chiave = inizio_riga = true;
            }
            continue;
        }
        const bool a_inizio = inizio_riga;
        inizio_riga = false;
        switch (c) {
            case '#':
                i = t.find('\n', i);
                if (i == nessuno) return nessuno;
                --i;
                inizio_riga = a_inizio;
                break;
            case '"':
            case '\'': i = dopo_stringa_toml(t, i) - 1; break;
            case '[':
                if (a_inizio && !l.in_parentesi()) {
                    const Intestazione h = intestazione(t, i);
                    if (h.livelli > massimo) return i;
                    l.nuova_intestazione(h.livelli);
                    i = h.fine - 1;
                    break;
                }
                l.apri(false);
                chiave = false;
                break;
            case '{':
                l.apri(true);
                chiave = true;
                break;
            case ']':
            case '}':
                l.chiudi();
                chiave = false;
                break;
            case ',':
                if (l.virgola()) chiave = true;
                break;
            case '=': chiave = false; break;
            case '.':
                if (chiave) l.punto();
                break;
            default: break;
        }
        if (l.profondita() > massimo) return i;
    }
    return nessuno;
}

std::size_t fuori_ascii_toml(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '#') {
            i = t.find('\n', i);
            if (i == nessuno) return nessuno;
        } else if (c == '"' || c == '\'') {
            // Only a string closed by its quote hides its bytes; one left open
            // is read on as if it were none, as the parser may.
            const std::size_t j = dopo_stringa_toml(t, i);
            if (j > i + 1 && j <= t.size() && t[j - 1] == c) i = j - 1;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            return i;
        }
    }
    return nessuno;
}

std::size_t oltre_profondita_json(std::string_view t, std::size_t massimo) {
    std::size_t profondita = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        switch (t[i]) {
            case '"':
                for (++i; i < t.size() && t[i] != '"'; ++i) {
                    if (t[i] == '\\') ++i;
                }
                break;
            case '[':
            case '{':
                if (++profondita > massimo) return i;
                break;
            case ']':
            case '}':
                if (profondita > 0) --profondita;
                break;
            default: break;
        }
    }
    return nessuno;
}

namespace {

// A key as a JSON pointer token.
std::string token(std::string_view chiave) {
    std::string s;
    for (const char c : chiave) {
        if (c == '~') s += "~0";
        else if (c == '/') s += "~1";
        else s += c;
    }
    return s;
}

// The scan of a JSON text: the open arrays and objects, each with the
// pointer of its current member.
class ScansioneInCorso {
public:
    explicit ScansioneInCorso(std::string_view t) : t_(t) {}

    ScansioneJson esegui() {
        for (i_ = 0; i_ < t_.size() && r_.ripetuta.posizione == nessuno; ++i_) passo();
        return std::move(r_);
    }

private:
    struct Livello {
        bool oggetto;
        bool attende_chiave;
        std::size_t base;  // the length of the pointer of the array or object
        std::size_t indice = 0;
        std::unordered_set<std::string> chiavi;
    };

    void passo() {
        const char c = t_[i_];
        switch (c) {
            case '\n':
                ++riga_;
                inizio_riga_ = i_ + 1;
                return;
            case ' ':
            case '\t':
            case '\r':
            case ':': return;
            case '}':
            case ']':
                if (!pila_.empty()) pila_.pop_back();
                if (!pila_.empty()) puntatore_.resize(pila_.back().base);
                return;
            case ',':
                if (!pila_.empty() && pila_.back().oggetto) pila_.back().attende_chiave = true;
                if (!pila_.empty() && !pila_.back().oggetto) elemento();
                return;
            case '"':
                if (!pila_.empty() && pila_.back().attende_chiave) {
                    chiave();
                    return;
                }
                valore();
                salta_stringa();
                return;
            default: break;
        }
        valore();
        if (c == '{' || c == '[') {
            pila_.push_back({c == '{', c == '{', puntatore_.size(), 0, {}});
            if (c == '[') elemento();
        } else {
            while (i_ + 1 < t_.size() && std::string_view(",]} \t\r\n").find(t_[i_ + 1]) == nessuno) ++i_;
        }
    }

    // The start of a value: its place under the current pointer.
    void valore() {
        r_.posizioni.emplace(puntatore_, std::pair<std::int64_t, std::int64_t>(
                                             riga_, static_cast<std::int64_t>(i_ - inizio_riga_) + 1));
    }
    // The next element of the array on top: its index in the pointer.
    void elemento() {
        Livello& l = pila_.back();
        puntatore_.resize(l.base);
        (puntatore_ += '/') += std::to_string(l.indice++);
    }
    void salta_stringa() {
        for (++i_; i_ < t_.size() && t_[i_] != '"'; ++i_) {
            if (t_[i_] == '\\') ++i_;
        }
    }
    void chiave() {
        const std::size_t inizio = i_;
        salta_stringa();
        const std::string_view cruda = t_.substr(inizio, i_ + 1 - inizio);
        std::string k(cruda.substr(1, cruda.size() - 2));
        if (k.find('\\') != std::string::npos) {
            try {
                k = nlohmann::json::parse(cruda).get<std::string>();
            } catch (const nlohmann::json::exception&) {  // kept as written
            }
        }
        Livello& l = pila_.back();
        l.attende_chiave = false;
        puntatore_.resize(l.base);
        (puntatore_ += '/') += token(k);
        r_.chiavi.emplace(puntatore_, std::pair<std::int64_t, std::int64_t>(
                                          riga_, static_cast<std::int64_t>(inizio - inizio_riga_) + 1));
        if (!l.chiavi.insert(k).second) r_.ripetuta = {inizio, std::move(k)};
    }

    std::string_view t_;
    std::size_t i_ = 0;
    std::int64_t riga_ = 1;
    std::size_t inizio_riga_ = 0;
    std::string puntatore_;
    std::vector<Livello> pila_;
    ScansioneJson r_;
};

}  // namespace

ScansioneJson scandisci_json(std::string_view testo) { return ScansioneInCorso(testo).esegui(); }

std::string riga_colonna(std::string_view testo, std::size_t posizione) {
    const std::string_view prima = testo.substr(0, std::min(posizione, testo.size()));
    const std::size_t a_capo = prima.rfind('\n');
    const std::size_t righe = static_cast<std::size_t>(std::count(prima.begin(), prima.end(), '\n'));
    const std::size_t colonna = a_capo == nessuno ? prima.size() : prima.size() - a_capo - 1;
    return std::to_string(righe + 1) + ":" + std::to_string(colonna + 1);
}

}  // namespace compattatore::rotabili
