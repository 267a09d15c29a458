// Properties of the encounter's rule on random parties and foes: it is the
// listing's exact quotient rounded down, and no way of writing the same foes
// down changes any award.

#include "award/foe_tally.hpp"
#include "award/level_award.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace award {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of CharacterAward rather than move to the unnamed one below.
void PrintTo(const CharacterAward& share, std::ostream* out) {
    *out << (share.award ? std::to_string(*share.award) : "none") << " + " << share.undeterminedFoes
         << " undetermined";
}

} // namespace award

namespace {

constexpr int rounds = 20000;

// Supplies the random levels, ratings and rows for the tests. GoogleTest builds a new fixture for
// each test, so each starts from the same seed and its inputs don't depend on which other tests
// ran. Adding or reordering draws inside a test changes all the values after them.
class RandomEncounter : public testing::Test {
protected:
    // Both ends are included, and low must not exceed high. The bounds are 64-bit so that callers
    // can pass the full 32-bit range, and the cast loses nothing while they stay inside it.
    std::int32_t between(std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random_));
    }

    // Small levels where the special rules live, now and then one anywhere.
    std::int32_t level() {
        return between(0, 3) == 0 ? between(-2147483648LL, 2147483647) : between(-2, 25);
    }
    // Mostly within reach of the level, so that most awards are determined.
    std::int32_t ratingNear(std::int32_t level) {
        // Levels below 3 count as 3, so level -2 draws ratings from -6 to 12. The sum is made in
        // 64 bits because level 2147483647 plus 9 would overflow 32; the clamp then brings it back
        // to 2147483647.
        const std::int64_t counted = std::max(level, 3);
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(counted + between(-9, 9), -2147483648LL, 2147483647));
    }
    // Starts at 1, which rules out division by zero and meets the positive divisor that
    // floorQuotient needs.
    std::int32_t divisor() { return between(0, 1) == 0 ? between(1, 12) : between(1, 2147483647); }
    // Zero and negative values are wanted here: below zero, rounding down and cutting off the
    // fraction give different results.
    std::int32_t multiplier() {
        return between(0, 1) == 0 ? between(-12, 12) : between(-2147483648LL, 2147483647);
    }
    // About one row in four also gets a fraction strictly between 0 and 1. The denominator is
    // drawn first because it limits the numerator; the other rows keep FoeRow's own defaults for
    // both.
    award::FoeRow row(std::int32_t level) {
        award::FoeRow foe{.quantity = between(1, 6), .challengeRating = ratingNear(level)};
        if (between(0, 3) == 0) {
            foe.denominator = between(2, 10);
            foe.numerator = between(1, foe.denominator - 1);
        }
        return foe;
    }

private:
    std::mt19937_64 random_{14};
};

// An empty result means the award is out of range. That differs from a result whose inner award is
// empty, which means undetermined.
std::optional<award::CharacterAward> awardOf(const std::vector<award::FoeRow>& rows,
                                             std::int32_t level, std::int32_t divisor,
                                             std::int32_t multiplier) {
    return award::FoeTally(rows).award(level, divisor, multiplier);
}

// The quotient rounded toward minus infinity.
std::int64_t floorQuotient(std::int64_t numerator, std::int64_t divisor) {
    // Integer division cuts towards zero, so an inexact negative quotient is one too high. For -7
    // / 2 it gives -3, and -3 * 2 is not -7, so the answer becomes -4; -6 / 2 is exact and stays
    // -3. This holds only for a positive divisor.
    const std::int64_t quotient = numerator / divisor;
    return quotient * divisor != numerator && numerator < 0 ? quotient - 1 : quotient;
}

// The award alone: foe counts differ where halves stand for whole foes.
std::string awardOnly(const std::optional<award::CharacterAward>& share) {
    if (!share) {
        return "out of range";
    }
    return share->award ? std::to_string(*share->award) : "undetermined";
}

TEST_F(RandomEncounter, OneFoeGivesTheListingsQuotientRoundedDown) {
    int compared = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::int32_t level = this->level();
        const std::int32_t rating = ratingNear(level);
        const std::int32_t divisor = this->divisor();
        const std::int32_t multiplier = this->multiplier();
        // rawAward gets the level already raised to 3, while awardOf gets the level as drawn, so
        // the test also checks that the tally does the raising itself.
        const std::int32_t counted = std::max(level, 3);
        const std::optional<std::int64_t> raw = award::rawAward(counted, rating);
        const auto share = awardOf({{.challengeRating = rating}}, level, divisor, multiplier);
        if (!raw) {
            // With no raw award, the outcome is one undetermined foe whatever the divisor and
            // multiplier are, never an out-of-range result.
            EXPECT_EQ(share, (award::CharacterAward{.award = std::nullopt, .undeterminedFoes = 1}));
            continue;
        }
        // Below 2^52 the listing is the exact quotient, rounded once.
        if (static_cast<double>(*raw) * std::abs(static_cast<double>(multiplier)) >= 0x1p52) {
            // The size is tested in double because the integer product could overflow before it
            // was compared. Taking the absolute value there also copes with the multiplier
            // -2147483648, which has no positive 32-bit counterpart.
            continue;
        }
        ++compared;
        ASSERT_TRUE(share.has_value());
        ASSERT_TRUE(share->award.has_value());
        // The listing rounds the same exact quotient to nearest; the encounter
        // rounds it down, so the two differ by at most one.
        const std::optional<std::int64_t> listed = award::levelAward({.level = counted,
                                                                      .challengeRating = rating,
                                                                      .divisor = divisor,
                                                                      .multiplier = multiplier});
        ASSERT_TRUE(listed.has_value());
        // The size check above keeps this 64-bit product from overflowing.
        EXPECT_EQ(*share->award, floorQuotient(*raw * std::int64_t{multiplier}, divisor))
            << level << " " << rating << " " << divisor << " " << multiplier;
        // With a raw award of 300 and divisor 8 the quotient is 37.5: the encounter gives 37 and
        // the listing 38, the largest gap allowed.
        EXPECT_GE(*listed, *share->award);
        EXPECT_LE(*listed, *share->award + 1);
        EXPECT_EQ(share->undeterminedFoes, 0);
    }
    // Guards against a test that passes by skipping: more than 6666 of the 20000 rounds must have
    // reached the comparison.
    EXPECT_GT(compared, rounds / 3);
}

// Runs a tenth of the rounds, since each one may build 8 rows of 6 foes, or 48 single rows. A row
// of quantity 3 becomes three rows of quantity 1 with the same rating and fraction.
TEST_F(RandomEncounter, SplittingARowIntoSingleFoesChangesNothing) {
    for (int i = 0; i < rounds / 10; ++i) {
        const std::int32_t level = this->level();
        std::vector<award::FoeRow> rows;
        std::vector<award::FoeRow> singles;
        for (int count = between(1, 8); count > 0; --count) {
            const award::FoeRow foe = row(level);
            rows.push_back(foe);
            for (std::int32_t k = 0; k < foe.quantity; ++k) {
                singles.push_back({.quantity = 1,
                                   .challengeRating = foe.challengeRating,
                                   .numerator = foe.numerator,
                                   .denominator = foe.denominator});
            }
        }
        // The shuffle has its own engine, seeded with the round number, so it takes no draws from
        // the fixture and a failing round can be repeated.
        std::shuffle(singles.begin(), singles.end(),
                     std::mt19937_64(static_cast<std::uint64_t>(i)));
        const std::int32_t divisor = this->divisor();
        const std::int32_t multiplier = this->multiplier();
        // Compares the whole result, so the count of undetermined foes must survive the split too,
        // not just the award.
        EXPECT_EQ(awardOf(rows, level, divisor, multiplier),
                  awardOf(singles, level, divisor, multiplier));
    }
}

TEST_F(RandomEncounter, FourHalvesEqualTwoWholeFoes) {
    for (int i = 0; i < rounds; ++i) {
        const std::int32_t level = this->level();
        const std::int32_t divisor = this->divisor();
        const std::int32_t multiplier = this->multiplier();
        const std::string two =
            awardOnly(awardOf({{.quantity = 2, .challengeRating = 1}}, level, divisor, multiplier));
        EXPECT_EQ(awardOnly(awardOf({{.quantity = 4, .numerator = 1, .denominator = 2}}, level,
                                    divisor, multiplier)),
                  two);
        // The same half written as 2/4, so an unreduced fraction must give the same award as 1/2.
        EXPECT_EQ(awardOnly(awardOf({{.quantity = 4, .numerator = 2, .denominator = 4}}, level,
                                    divisor, multiplier)),
                  two);
    }
}

} // namespace
