// An independent model of one level's award, written from the award rules
// with exact rational arithmetic and none of the core's code, against which
// the core is compared on random inputs. The other comparisons (the aarch64
// run, the page against the CLI, the fuzzer) compare the core with itself and
// would not see a wrong last digit; this one would.

#include "award/errors.hpp"
#include "award/level_award.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

__extension__ using Int128 = __int128;

// The award table in quarters of an XP, by CR - Level from -7 to +7, so that
// 37.5 and 56.25 are whole numbers.
constexpr std::array<std::int64_t, 15> quarterFactors{
    100, 150, 225, 300, 400, 600, 800, 1200, 1800, 2400, 3600, 4800, 7200, 9600, 14400};

// The award before scaling: 300 for a CR of 1 below level 7; otherwise
// Level x factor, the factor taken down by 1.125 (times 8/9) at level 4
// against CR 5, 7, 9 and 11, and halves rounded up.
std::optional<std::int64_t> rawAward(std::int64_t level, std::int64_t rating) {
    const std::int64_t gap = rating - level;
    if (gap < -7 || gap > 7) {
        return std::nullopt;
    }
    if (rating == 1 && level < 7) {
        return 300;
    }
    std::int64_t quarters = quarterFactors.at(static_cast<std::size_t>(gap + 7));
    if (level == 4 && (rating == 5 || rating == 7 || rating == 9 || rating == 11)) {
        quarters = quarters * 8 / 9; // 1800, 3600, 7200 and 14400 are multiples of 9
    }
    const Int128 scaled = Int128{level} * quarters; // level >= 3: always positive
    return static_cast<std::int64_t>((scaled + 2) / 4);
}

// numerator / denominator rounded to nearest, ties to even; denominator != 0.
Int128 roundHalfEven(Int128 numerator, Int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Int128 quotient = numerator / denominator;
    Int128 remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

struct Draw {
    std::int32_t level;
    std::int32_t rating;
    std::int32_t divisor;
    std::int32_t multiplier;
};

std::string describe(const Draw& draw) {
    std::ostringstream text;
    text << "level " << draw.level << ", CR " << draw.rating << ", divisor " << draw.divisor
         << ", multiplier " << draw.multiplier;
    return text.str();
}

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr Int128 exactLimit = Int128{1} << 52;

// Levels and ratings where the rules have their corners; divisors and
// multipliers of every magnitude from 0 to 2^31 in both signs, since an
// error in the scaling shows at one size and hides at another; multipliers
// that put the product just under 2^52, where the exactness is tightest; and
// divisors between 2^30 and 2^31, where a quotient's 64-bit rounding needs
// its remainder to break apparent ties.
class DrawSource {
public:
    explicit DrawSource(std::uint64_t seed) : engine_(seed) {}

    Draw next() {
        Draw draw{};
        draw.level = static_cast<std::int32_t>(pick(0, 2) == 0 ? uniform(3, 30) : magnitude(3));
        draw.rating = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{draw.level} + uniform(-8, 8), int32Min, int32Max));
        if (pick(0, 9) == 0) {
            draw.rating = 1;
        }
        draw.divisor = pick(0, 3) == 0
                           ? static_cast<std::int32_t>(withSign(uniform(1 << 30, int32Max)))
                           : signedInt32();
        draw.multiplier = signedInt32();
        const std::optional<std::int64_t> raw = rawAward(draw.level, draw.rating);
        if (raw && pick(0, 3) == 0) {
            // The largest multipliers that keep the product below 2^52, when
            // the award is large enough for one to fit 32 bits.
            const std::int64_t largest = static_cast<std::int64_t>((exactLimit - 1) / *raw);
            const std::int64_t chosen = largest - uniform(0, 1000);
            if (chosen >= 1 && chosen <= int32Max) {
                draw.multiplier = static_cast<std::int32_t>(withSign(chosen));
            }
        }
        return draw;
    }

private:
    std::int64_t uniform(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

    // At least `least`, below 2^31, with its bit width drawn evenly.
    std::int64_t magnitude(std::int64_t least) {
        const int bits =
            pick(static_cast<int>(std::bit_width(static_cast<std::uint64_t>(least))), 31);
        return std::max(least,
                        uniform(std::int64_t{1} << (bits - 1), (std::int64_t{1} << bits) - 1));
    }
    std::int64_t withSign(std::int64_t value) { return pick(0, 1) == 0 ? value : -value; }
    // Zero, the smallest 32-bit integer, or any magnitude in either sign.
    std::int32_t signedInt32() {
        switch (pick(0, 63)) {
        case 0:
            return 0;
        case 1:
            return static_cast<std::int32_t>(int32Min);
        default:
            return static_cast<std::int32_t>(withSign(magnitude(1)));
        }
    }

    std::mt19937_64 engine_;
};

// How often the draws reached each region; a region never reached would
// leave its faults unseen while the comparison still passed.
struct Reached {
    int compared = 0;
    int lowRating = 0;
    int levelFour = 0;
    int nearLimit = 0; // product at or above 2^48
    int ties = 0;      // exact quotients of k + 1/2
    int negativeTies = 0;
    int signs[2][2] = {}; // [divisor < 0][multiplier < 0]
    int hugeDivisors = 0;
    int zeroDivisors = 0;

    void count(const Draw& draw, Int128 product) {
        ++compared;
        lowRating += draw.rating == 1 && draw.level < 7 ? 1 : 0;
        levelFour += draw.level == 4 && draw.rating % 2 == 1 && draw.rating >= 5 ? 1 : 0;
        nearLimit += product >= (Int128{1} << 48) || product <= -(Int128{1} << 48) ? 1 : 0;
        const bool tie = (2 * product) % draw.divisor == 0 && product % draw.divisor != 0;
        ties += tie ? 1 : 0;
        negativeTies += tie && (product < 0) != (draw.divisor < 0) ? 1 : 0;
        ++signs[draw.divisor < 0 ? 1 : 0][draw.multiplier < 0 ? 1 : 0];
        hugeDivisors += draw.divisor >= (1 << 30) || draw.divisor <= -(1 << 30) ? 1 : 0;
    }
};

TEST(ExactAwardModel, CoreMatchesExactQuotientBelowTwoToThe52) {
    constexpr int draws = 1000000;
    DrawSource source(20261216);
    Reached reached;
    for (int i = 0; i < draws; ++i) {
        const Draw draw = source.next();
        const std::optional<std::int64_t> raw = rawAward(draw.level, draw.rating);
        const award::AwardInputs inputs{.level = draw.level,
                                        .challengeRating = draw.rating,
                                        .divisor = draw.divisor,
                                        .multiplier = draw.multiplier};
        if (!raw) {
            ASSERT_EQ(award::levelAward(inputs), std::nullopt) << describe(draw);
            continue;
        }
        if (draw.divisor == 0) {
            ASSERT_THROW(award::levelAward(inputs), award::EZeroDivide) << describe(draw);
            ++reached.zeroDivisors;
            continue;
        }
        const Int128 product = Int128{*raw} * draw.multiplier;
        if (product >= exactLimit || product <= -exactLimit) {
            continue; // beyond 2^52 the extended-precision recipe rules, not the quotient
        }
        const std::optional<std::int64_t> core = award::levelAward(inputs);
        ASSERT_TRUE(core.has_value()) << describe(draw);
        ASSERT_EQ(Int128{*core}, roundHalfEven(product, draw.divisor)) << describe(draw);
        reached.count(draw, product);
    }
    // About a third of what the seed reaches today, region by region.
    EXPECT_GT(reached.compared, draws / 2);
    EXPECT_GT(reached.lowRating, 4000);
    EXPECT_GT(reached.levelFour, 1000);
    EXPECT_GT(reached.nearLimit, draws / 25);
    EXPECT_GT(reached.ties, 1000);
    EXPECT_GT(reached.negativeTies, 500);
    for (const auto& bySign : reached.signs) {
        for (const int count : bySign) {
            EXPECT_GT(count, draws / 20);
        }
    }
    EXPECT_GT(reached.hugeDivisors, draws / 15);
    EXPECT_GT(reached.zeroDivisors, 3000);
}

// The model's own corners, so that a fault in it cannot hide one in the core.
TEST(ExactAwardModel, ModelKnowsTheRules) {
    EXPECT_EQ(rawAward(3, 1), 300);
    EXPECT_EQ(rawAward(7, 1), 263); // 262.5 goes up
    EXPECT_EQ(rawAward(4, 9), 6400);
    EXPECT_EQ(rawAward(4, 8), 4800);
    EXPECT_EQ(rawAward(9, 1), std::nullopt);
    EXPECT_EQ(roundHalfEven(900, 8), 112);
    EXPECT_EQ(roundHalfEven(300, 8), 38);
    EXPECT_EQ(roundHalfEven(-900, 8), -112);
    EXPECT_EQ(roundHalfEven(900, -8), -112);
}

} // namespace
