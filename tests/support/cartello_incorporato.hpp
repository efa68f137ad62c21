// The embedded scenario's only warnings: its line's board at 21,900 m, whose
// side-d speeds b and c of 105 km/h spill into side s. Tests that want the
// embedded scenario quiet otherwise take them out of a report.
#pragma once

#include <string>
#include <string_view>

namespace compattatore::prova {

// The words of that board's warnings.
inline constexpr std::string_view parole_cartello = "105 km/h cannot be kept apart from side s";

// The text report `err` without that board's warnings and the lines quoted
// under them (each starts with a blank).
inline std::string senza_cartello(const std::string& err) {
    std::string r;
    bool salta = false;
    for (std::size_t i = 0; i < err.size();) {
        const std::size_t fine = err.find('\n', i);
        const std::size_t dopo = fine == std::string::npos ? err.size() : fine + 1;
        const std::string_view riga(err.data() + i, dopo - i);
        if (riga.find(parole_cartello) != std::string_view::npos) {
            salta = true;
        } else if (!(salta && riga.starts_with(" "))) {
            salta = false;
            r += riga;
        }
        i = dopo;
    }
    return r;
}

}  // namespace compattatore::prova
