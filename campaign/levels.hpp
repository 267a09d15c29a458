#pragma once

#include "campaign/book.hpp"
#include "campaign/journal.hpp"

#include <cstdint>
#include <optional>

// The level rules of the book, on totals already within 0 … maxXp.
namespace campaign {

// The highest level whose threshold a total can reach.
inline constexpr std::int64_t maxLevel = 4244337; // checked in levels.cpp

// XP still needed to reach the next level.
Xp xpToNextLevel(Xp xp);

// A gain applied by the one-level-at-a-time rule.
struct Gain {
    Xp total = 0;    // the new total
    Xp withheld = 0; // the part of the gain kept back
};

// Adds `gain` (0 … maxXp) to `xp`; a character rises at most one level and
// keeps 1 XP short of the next. Nullopt when the new total would pass maxXp.
std::optional<Gain> applyGain(Xp xp, Xp gain);

// The most a cost may take: down to the threshold of the current level.
Xp spendableXp(Xp xp);

// The least XP a character of level adjustment `adjustment` joins with: the
// threshold of NEP adjustment + 1, class level 1.
Xp leastJoiningXp(std::int64_t adjustment);

// A character's class level: its NEP less its adjustment, 1 or more.
std::int64_t classLevel(const Character& character);

// Whether a level loss leaves the character at class level 1 or more.
bool canLoseLevel(const Character& character);

// The total after losing a level: the midpoint of the level below,
// 500 x (L - 1)^2. Only for level 2 and up.
Xp xpAfterLevelLoss(Xp xp);

} // namespace campaign
