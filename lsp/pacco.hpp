// The conflicts among the services of a route pack, for the editor: the pack
// of a train description's folder read as build reads it, each service
// checked from its text (the editor's open copy, else the file), and the
// conflicts (class "conflict") and the signals placed differently (class
// "signals") kept for the service each is reported at.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/diagnostica.hpp"

namespace compattatore::lsp {

// The text of a member of the pack (Windows-1252): the open copy, else the
// file; nullopt when neither.
using TestoDelMembro = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// The conflicts of the pack in cartella, by the train description (its
// path, as the pack names it) they are reported at: placed at the fields of
// that text. Empty when cartella is not a pack, or holds fewer than two
// services.
std::map<std::filesystem::path, std::vector<Diagnostica>> conflitti_del_pacco(const std::filesystem::path& cartella,
                                                                              const TestoDelMembro& testo);

// The return line of the pack in cartella, when `linea` is it, compared
// with the forward line as build compares them (decompila/versi.hpp): the
// first difference, at the return line's entry that makes it (an error
// without a class); none when linea is no such line, when the two agree, or
// when cartella is not a pack of both directions.
std::optional<Diagnostica> versi_del_pacco(const std::filesystem::path& cartella, const std::filesystem::path& linea,
                                           const TestoDelMembro& testo);

}  // namespace compattatore::lsp
