// The nearest of a list of names to one that is not in it, for the
// "did you mean ...?" of a misspelt key, service, preset or id.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/messaggio.hpp"

namespace compattatore {

// The edit distance of a and b counting a swap of two neighbours as one edit
// (insertions, deletions, substitutions and adjacent transpositions), or
// limite + 1 as soon as it is known to exceed `limite`. Time grows with
// a.size() times b.size() only for strings within `limite` of each other in
// length; memory with b.size().
std::size_t distanza_modifiche(std::string_view a, std::string_view b, std::size_t limite);

// The candidate nearest to `scritto` within the cut-off: a third of the
// longer of the two (at least 1 edit), so that a short name is not matched
// to an unrelated one. The first of equally near candidates wins; none when
// `scritto` is itself a candidate or none is near enough.
std::optional<std::string> piu_vicino(std::string_view scritto, std::span<const std::string> candidati);
std::optional<std::string> piu_vicino(std::string_view scritto, std::span<const std::string_view> candidati);

// "; did you mean X?" for the nearest candidate, or no text when none is near.
Messaggio forse(std::string_view scritto, std::span<const std::string> candidati);
Messaggio forse(std::string_view scritto, std::span<const std::string_view> candidati);

}  // namespace compattatore
