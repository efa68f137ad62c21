// The language server's messages as the tests write and read them: a JSON
// value framed with its length, and the values in what the server wrote.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/trama.hpp"

namespace compattatore::prova {

inline std::string msg(const nlohmann::json& j) { return lsp::incornicia(j.dump()); }

inline std::vector<nlohmann::json> messaggi(const std::string& byte) {
    lsp::Trama t;
    t.aggiungi(byte);
    std::vector<nlohmann::json> r;
    while (auto p = t.prossimo()) r.push_back(nlohmann::json::parse(p->corpo));
    return r;
}

}  // namespace compattatore::prova
