#pragma once

#include "campaign/journal.hpp"

#include <cstdint>
#include <string_view>

// Numbers of a command as the user typed them. Each throws CampaignError
// naming the field and quoting the text.
namespace campaign {

// Decimal digits, spaces around allowed: an amount of XP, 0 … maxXp.
Xp readXp(std::string_view text);

// Decimal digits: a level, 1 … maxLevel.
std::int64_t readLevel(std::string_view text);

// Decimal digits: a level adjustment, 0 … maxAdjustment.
std::int64_t readAdjustment(std::string_view text);

// Decimal digits: an entry's number, 1 or more.
std::int64_t readEntryNumber(std::string_view text);

// A whole number by the fields' rules (as the encounter's own fields), at
// least `least`: allies (0), divisor (1), multiplier (0).
std::int64_t readFieldNumber(std::string_view text, std::string_view field, std::int64_t least);

} // namespace campaign
