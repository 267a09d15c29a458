#pragma once

#include "award/foe_tally.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace award {

// The Encounter Level and the party level are computed for whole ratings and
// levels from 1 to this (fractional ratings p/q too): beyond it the weights,
// 2^(x/2), stop meaning anything at a table.
inline constexpr std::int32_t lowestWeighedLevel = 1;
inline constexpr std::int32_t highestWeighedLevel = 100;

constexpr bool isWeighed(std::int32_t levelOrRating) {
    return levelOrRating >= lowestWeighedLevel && levelOrRating <= highestWeighedLevel;
}

// A fraction in lowest terms.
struct Ratio {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    friend bool operator==(const Ratio&, const Ratio&) = default;
};

// A level as the lines show it: to the nearest whole (halves up) and to one
// decimal, both exact.
struct LevelValue {
    std::int64_t rounded = 0;
    std::int64_t tenths = 0; // 62 for 6.2
    // Below 1 (fractional foes alone), the value itself, exactly: the sum of
    // the quantities times the ratings.
    std::optional<Ratio> fraction;

    friend bool operator==(const LevelValue&, const LevelValue&) = default;
};

// With S the sum of quantity x p(rating) over the rows, p(x) = 2^(x/2) for
// x >= 1 and x·√2 below 1: 2·log2(S) when S >= √2, else S/√2. Takes at least
// one row, every whole rating weighed (isWeighed).
LevelValue encounterLevel(std::span<const FoeRow> foes);

// 2·log2(Σ p(L) / 4) over the levels (at least one, every one weighed): four
// characters of level L give L.
LevelValue partyLevel(std::span<const std::int32_t> levels);

} // namespace award
