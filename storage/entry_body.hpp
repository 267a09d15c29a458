#pragma once

#include "campaign/book.hpp"
#include "campaign/journal.hpp"
#include "campaign/json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// An entry as its row keeps it, through the core's codec: the number is the
// row's key, the rest is the body.
std::string entryBody(const campaign::Entry& entry);
// `parser` is kept from one row to the next.
campaign::Entry entryFromBody(std::int64_t number, std::string_view body,
                              campaign::json::Parser& parser);

// A standing as its row keeps it, the number of entries in a column of its
// own: {"personagens":[{"nome":"Ana","xp":5999,"ajuste":0,"ativo":true}],"desfeitos":[]}.
std::string standingBody(const campaign::Standing& standing);
// nullopt for a body this program did not write: the caller then replays
// the journal instead of trusting it.
std::optional<campaign::Standing> standingFromBody(std::int64_t entries, std::string_view body);

} // namespace storage
