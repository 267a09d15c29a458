#include "award/foe_tally.hpp"

#include "award/encounter.hpp"
#include "award/level_award.hpp"
#include "award/rating_gap.hpp"
#include "textbox/level_line_text.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace award {
namespace {

__extension__ using Wide = unsigned __int128;

// Every denominator 1..10 divides it, so each fraction becomes a whole
// numerator over it and the sum over all foes needs no rounding at all.
constexpr std::uint64_t commonDenominator = 2520;

// A fraction is worth that part of a foe of this rating.
constexpr std::int32_t fractionBaseRating = 1;

// Why 128 bits hold every exact intermediate:
// - a foe's weight, numerator x (2520 / denominator), is at most 2520 < 2^12;
//   a quantity is below 2^31, so one rating's weight, summed over at most
//   maxFoeRows < 2^14 rows, is below 2^57 (a uint64_t);
// - a raw award is a level below 2^31 times a factor of at most 3600 < 2^12,
//   so below 2^43;
// - a character meets at most 15 determined ratings < 2^4, so the sum is
//   below 2^104.
// Only the product with |multiplier| (at most 2^31) can pass 2^128. When it
// does, the award is that product over divisor x 2520 < 2^31 x 2^12 = 2^43,
// so at least 2^85: far outside the signed 64-bit range, which is the error
// reported anyway. No other step can overflow.
constexpr std::uint64_t maxQuantity = std::numeric_limits<std::int32_t>::max();
static_assert(maxFoeRows < (std::uint64_t{1} << 14));
static_assert(maxFoeRows * maxQuantity * commonDenominator < (std::uint64_t{1} << 57));

std::uint64_t weightOf(const FoeRow& row) {
    const auto perFoe = static_cast<std::uint64_t>(row.numerator) * commonDenominator /
                        static_cast<std::uint64_t>(row.denominator);
    return static_cast<std::uint64_t>(row.quantity) * perFoe;
}

std::int32_t ratingOf(const FoeRow& row) {
    return row.denominator == 1 ? row.challengeRating : fractionBaseRating;
}

// numerator / denominator to nearest, ties to even.
Wide roundedQuotient(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    const Wide twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

} // namespace

FoeTally::FoeTally(std::span<const FoeRow> rows) {
    std::vector<FoeRow> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const FoeRow& a, const FoeRow& b) { return ratingOf(a) < ratingOf(b); });
    for (const FoeRow& row : sorted) {
        const std::int32_t rating = ratingOf(row);
        if (ratings_.empty() || ratings_.back().challengeRating != rating) {
            ratings_.push_back({.challengeRating = rating});
        }
        ratings_.back().weight += weightOf(row);
        ratings_.back().quantity += row.quantity;
        totalQuantity_ += row.quantity;
    }
}

std::optional<CharacterAward> FoeTally::award(std::int32_t level, std::int32_t divisor,
                                              std::int32_t multiplier) const {
    const std::int32_t countedLevel = std::max(level, textbox::firstListedLevel);
    const auto first = std::lower_bound(ratings_.begin(), ratings_.end(),
                                        std::int64_t{countedLevel} - maxRatingGap,
                                        [](const RatingWeight& entry, std::int64_t rating) {
                                            return entry.challengeRating < rating;
                                        });
    Wide sum = 0;
    std::int64_t determinedQuantity = 0;
    for (auto entry = first; entry != ratings_.end() &&
                             entry->challengeRating <= std::int64_t{countedLevel} + maxRatingGap;
         ++entry) {
        if (const std::optional<std::int64_t> raw =
                rawAward(countedLevel, entry->challengeRating)) {
            sum += Wide{entry->weight} * static_cast<std::uint64_t>(*raw);
            determinedQuantity += entry->quantity;
        }
    }
    CharacterAward result{.award = std::nullopt,
                          .undeterminedFoes = totalQuantity_ - determinedQuantity};
    if (determinedQuantity == 0) {
        return result;
    }

    // The multiplier is common to every foe and everything else is positive,
    // so the sum is scaled by |multiplier| and the sign comes last.
    const bool negative = multiplier < 0;
    const auto multiplierMagnitude =
        static_cast<std::uint64_t>(negative ? -std::int64_t{multiplier} : multiplier);
    constexpr Wide largestWide = ~Wide{0};
    if (multiplierMagnitude != 0 && sum > largestWide / multiplierMagnitude) {
        return std::nullopt; // past 2^128, so past 2^63 once divided (see above)
    }
    const Wide numerator = sum * multiplierMagnitude;
    const Wide denominator = static_cast<Wide>(static_cast<std::uint64_t>(divisor)) *
                             static_cast<Wide>(commonDenominator);
    const Wide magnitude = roundedQuotient(numerator, denominator);
    const Wide limit = Wide{1} << 63; // |INT64_MIN|; INT64_MAX is one less
    if (magnitude > limit || (!negative && magnitude == limit)) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint64_t>(magnitude);
    result.award = static_cast<std::int64_t>(negative ? -bits : bits);
    return result;
}

} // namespace award
