#pragma once

#include <cstdint>

namespace award {

// Awards are determined only where |challenge rating - level| is at most this.
inline constexpr std::int64_t maxRatingGap = 7;

constexpr bool isDetermined(std::int64_t level, std::int64_t challengeRating) {
    const std::int64_t gap = challengeRating - level;
    return gap >= -maxRatingGap && gap <= maxRatingGap;
}

} // namespace award
