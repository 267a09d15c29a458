#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textbox {

// Levels 1 to 3 share one award, listed once under this level.
inline constexpr std::int32_t firstListedLevel = 3;

// The result line for a level: with the award text, or "XP indeterminado".
std::string determinedLine(std::int64_t level, std::string_view awardText);
std::string undeterminedLine(std::int64_t level);

} // namespace textbox
