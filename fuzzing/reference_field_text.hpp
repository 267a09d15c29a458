#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzz {

// The field text rules written out a second time, as plainly as they read and
// sharing no code with the core, so that each can be checked against the
// other: the value of a valid text, nullopt for an invalid one.
std::optional<std::int32_t> referenceFieldValue(std::string_view text);

} // namespace fuzz
