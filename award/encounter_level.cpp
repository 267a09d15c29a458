#include "award/encounter_level.hpp"

#include "award/encounter.hpp"
#include "award/root_two_sum.hpp"

#include <array>
#include <numeric>

namespace award {
namespace {

// Every denominator 1..largestDenominator divides it, so the weight of every
// fractional rating is a whole multiple of √2 / 2520.
constexpr std::int64_t commonDenominator = 2520;
constexpr bool dividedByEveryDenominator() {
    for (std::int64_t denominator = 1; denominator <= largestDenominator; ++denominator) {
        if (commonDenominator % denominator != 0) {
            return false;
        }
    }
    return true;
}
static_assert(dividedByEveryDenominator());

// How many of each whole rating or level, 1..highestWeighedLevel: at most
// 10,000 rows of 2^31 each, well inside 64 bits. Counting first keeps the
// big-number work to a hundred additions however many rows there are.
using WeighedCounts = std::array<std::uint64_t, highestWeighedLevel + 1>;

// Σ count(x) x p(x) over whole x: 2^(x/2), or 2^((x-1)/2)·√2 for odd x, each
// over `denominator`.
RootTwoSum sumOfWeights(const WeighedCounts& counts, std::int64_t denominator) {
    RootTwoSum sum{.whole = 0, .rootTwo = 0, .denominator = denominator};
    for (std::int32_t x = lowestWeighedLevel; x <= highestWeighedLevel; ++x) {
        if (counts.at(static_cast<std::size_t>(x)) == 0) {
            continue;
        }
        const BigInteger weight = (BigInteger(counts.at(static_cast<std::size_t>(x))) * denominator)
                                  << static_cast<unsigned>(x / 2);
        (x % 2 == 0 ? sum.whole : sum.rootTwo) += weight;
    }
    return sum;
}

// 2·log2(value / 4) = 2·log2(value) - 4, so the party level is the same
// rounding shifted by 4.
constexpr std::int64_t partyShift = 4;

LevelValue levelOf(const RootTwoSum& sum, std::int64_t shift) {
    return {.rounded = roundedTwiceLog2(sum, 1) - shift,
            .tenths = roundedTwiceLog2(sum, 10) - 10 * shift,
            .fraction = std::nullopt};
}

} // namespace

LevelValue encounterLevel(std::span<const FoeRow> foes) {
    WeighedCounts counts{};
    // Each fraction p/q weighs (p x 2520/q)·√2 / 2520: below 10,000 x 2^31 x 2520 < 2^57.
    std::int64_t fractionalWeight = 0;
    for (const FoeRow& row : foes) {
        if (row.denominator == 1) {
            counts.at(static_cast<std::size_t>(row.challengeRating)) +=
                static_cast<std::uint64_t>(row.quantity);
        } else {
            fractionalWeight +=
                std::int64_t{row.quantity} * row.numerator * (commonDenominator / row.denominator);
        }
    }
    RootTwoSum sum = sumOfWeights(counts, commonDenominator);
    sum.rootTwo += fractionalWeight;
    // Any whole rating weighs at least √2, so below √2 there are fractions
    // alone, and S/√2 is the rational fractionalWeight / 2520.
    if (sum.whole == 0 && sum.rootTwo < commonDenominator) {
        const std::int64_t common = std::gcd(fractionalWeight, commonDenominator);
        return {.rounded = 2 * fractionalWeight >= commonDenominator ? 1 : 0,
                .tenths = (20 * fractionalWeight + commonDenominator) / (2 * commonDenominator),
                .fraction = Ratio{.numerator = fractionalWeight / common,
                                  .denominator = commonDenominator / common}};
    }
    return levelOf(sum, 0);
}

LevelValue partyLevel(std::span<const std::int32_t> levels) {
    WeighedCounts counts{};
    for (const std::int32_t level : levels) {
        ++counts.at(static_cast<std::size_t>(level));
    }
    return levelOf(sumOfWeights(counts, 1), partyShift);
}

} // namespace award
