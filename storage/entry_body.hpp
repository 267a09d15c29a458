#pragma once

#include "campaign/journal.hpp"
#include "campaign/json.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace storage {

// An entry as its row keeps it, through the core's codec: the number is the
// row's key, the rest is the body.
std::string entryBody(const campaign::Entry& entry);
// `parser` is kept from one row to the next.
campaign::Entry entryFromBody(std::int64_t number, std::string_view body,
                              campaign::json::Parser& parser);

} // namespace storage
