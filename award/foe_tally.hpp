#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace award {

// One foe row as numbers: `quantity` foes, each worth numerator/denominator
// of a foe of `challengeRating` (1/1 for whole ratings).
struct FoeRow {
    std::int32_t quantity = 1;
    std::int32_t challengeRating = 1;
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;

    friend bool operator==(const FoeRow&, const FoeRow&) = default;
};

// What one character earns from the whole fight.
struct CharacterAward {
    std::optional<std::int64_t> award; // nullopt when no foe is determined
    std::int64_t undeterminedFoes = 0; // counted with their quantities

    friend bool operator==(const CharacterAward&, const CharacterAward&) = default;
};

// The foes of an encounter grouped by rating, so that a character's award
// looks only at the at most 15 ratings that can be determined for its level,
// however many rows there are. Takes at most maxFoeRows rows of quantities
// >= 1 and fractions 1 <= numerator < denominator <= 10.
class FoeTally {
public:
    explicit FoeTally(std::span<const FoeRow> rows);

    // The award of one character of `level` (counted as at least 3): the
    // exact sum over the determined foes of raw award x multiplier / divisor,
    // rounded once, down (toward minus infinity), as the rules round fractions. `divisor` is at
    // least 1. Nullopt when the award leaves the signed 64-bit range.
    std::optional<CharacterAward> award(std::int32_t level, std::int32_t divisor,
                                        std::int32_t multiplier) const;

private:
    struct RatingWeight {
        std::int32_t challengeRating = 0;
        // Sum of quantity x numerator x (commonDenominator / denominator).
        std::uint64_t weight = 0;
        std::int64_t quantity = 0;
    };

    std::vector<RatingWeight> ratings_; // ascending rating, each once
    std::int64_t totalQuantity_ = 0;
};

} // namespace award
