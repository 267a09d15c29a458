#pragma once

#include <cstdint>

namespace textbox {

// A copy spanning more lines than this is refused: its text alone would take
// tens of megabytes per million lines.
inline constexpr std::int64_t maxCopyLines = 1'000'000;

} // namespace textbox
