#include "campaign/levels.hpp"

#include "campaign/book.hpp"

#include <algorithm>
#include <cmath>

namespace campaign {
namespace {

constexpr Xp xpPerLevelStep = 500;

constexpr Xp threshold(std::int64_t level) {
    return xpPerLevelStep * level * (level - 1);
}

// The rule holds past 20 with no cap, so the last level is the one whose
// threshold is still a total the book can hold.
static_assert(threshold(maxLevel) <= maxXp && threshold(maxLevel + 1) > maxXp);

// A sum of two totals (at most 2^54) has a level far below this, and the
// threshold of this level still fits 64 bits.
constexpr std::int64_t levelSearchBound = 100'000'000;
static_assert(threshold(levelSearchBound) > 2 * maxXp);

} // namespace

std::int64_t levelForXp(Xp xp) {
    if (xp <= 0) {
        return 1;
    }
    // The root gives the level to within one either way for any total that
    // fits 64 bits; the integer steps settle it exactly.
    const double root = std::sqrt(1.0 + static_cast<double>(xp) / 125.0);
    auto level = static_cast<std::int64_t>((1.0 + root) / 2.0);
    level = std::max<std::int64_t>(level, 1);
    while (level > 1 && threshold(level) > xp) {
        --level;
    }
    while (level < levelSearchBound && threshold(level + 1) <= xp) {
        ++level;
    }
    return level;
}

Xp xpForLevel(std::int64_t level) {
    return level <= 1 ? 0 : threshold(level);
}

Xp xpToNextLevel(Xp xp) {
    return threshold(levelForXp(xp) + 1) - xp;
}

std::optional<Gain> applyGain(Xp xp, Xp gain) {
    const std::int64_t level = levelForXp(xp);
    Gain result{.total = xp + gain, .withheld = 0};
    if (levelForXp(result.total) >= level + 2) {
        const Xp ceiling = threshold(level + 2) - 1;
        result.withheld = result.total - ceiling;
        result.total = ceiling;
    }
    if (result.total > maxXp) {
        return std::nullopt;
    }
    return result;
}

Xp spendableXp(Xp xp) {
    return xp - xpForLevel(levelForXp(xp));
}

Xp leastJoiningXp(std::int64_t adjustment) {
    return xpForLevel(adjustment + 1);
}

std::int64_t classLevel(const Character& character) {
    return levelForXp(character.xp) - character.adjustment;
}

bool canLoseLevel(const Character& character) {
    return classLevel(character) > 1;
}

Xp xpAfterLevelLoss(Xp xp) {
    const std::int64_t below = levelForXp(xp) - 1;
    return xpPerLevelStep * below * below;
}

} // namespace campaign
