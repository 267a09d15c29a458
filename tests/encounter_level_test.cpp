/*
 * Checks award::encounterLevel and award::partyLevel against tabulated levels. A foe row weighs
 * quantity·2^(rating/2), or quantity·p/q·√2 for a fraction p/q, and the encounter level is 2·log2
 * of the summed weights. Small helpers build the rows and expected values, and tables of cases
 * feed them to parameterised tests. Party levels use the same weights, with the sum divided by
 * four whatever the size of the party.
 */
#include "award/encounter.hpp"
#include "award/encounter_level.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using award::FoeRow;
using award::LevelValue;
using award::Ratio;

FoeRow foes(std::int32_t quantity, std::int32_t rating) {
    return {.quantity = quantity, .challengeRating = rating, .numerator = 1, .denominator = 1};
}

// The rating stays 1 and the fraction scales it, so two foes of 1/2 weigh 2·½·√2 = √2, the same as
// one foe of rating 1.
FoeRow fraction(std::int32_t quantity, std::int32_t numerator, std::int32_t denominator) {
    return {.quantity = quantity,
            .challengeRating = 1,
            .numerator = numerator,
            .denominator = denominator};
}

// The tenths are rounded separately from the whole level: 11.54 is expected as 12 and 115. The
// fraction stays empty, so this helper does not fit foes that add up to less than one.
LevelValue level(std::int64_t rounded, std::int64_t tenths) {
    return {.rounded = rounded, .tenths = tenths, .fraction = std::nullopt};
}

// n foes of one rating weigh n·2^(x/2): the rows the rules give for a group
// of equals hold at every rating, low and high.
struct GroupCase {
    const char* name;
    std::int32_t count;
    std::int64_t levelsAdded;
};

class EqualFoes : public testing::TestWithParam<GroupCase> {};

TEST_P(EqualFoes, AddTheRulesLevelsAtEveryRating) {
    // The bound holds the resulting level, not just the rating, to 100: two foes add 2, so x stops
    // at 98.
    for (std::int32_t x = 1; x + GetParam().levelsAdded <= 100; ++x) {
        const std::vector<FoeRow> rows{foes(GetParam().count, x)};
        EXPECT_EQ(award::encounterLevel(rows).rounded, x + GetParam().levelsAdded) << "x = " << x;
    }
}

// The levels added are 2·log2(count) to the nearest whole number: 3 foes give 3.17, so 3; 5 give
// 4.64, so 5; 7 give 5.61, so 6.
INSTANTIATE_TEST_SUITE_P(RulesRows, EqualFoes,
                         testing::Values(GroupCase{"One", 1, 0}, GroupCase{"Two", 2, 2},
                                         GroupCase{"Three", 3, 3}, GroupCase{"Four", 4, 4},
                                         GroupCase{"Five", 5, 5}, GroupCase{"Seven", 7, 6},
                                         GroupCase{"Ten", 10, 7}),
                         ParamName{});

struct MixedCase {
    const char* name;
    std::vector<FoeRow> rows;
    LevelValue level;
};

class MixedFoes : public testing::TestWithParam<MixedCase> {};

TEST_P(MixedFoes, GiveTheRulesLevel) {
    EXPECT_EQ(award::encounterLevel(GetParam().rows), GetParam().level);
}

// WithTwoBelow: 2^5 + 2^4 = 48 and 2·log2(48) = 11.17, hence 11 and 112 tenths.
// FourteenWithEightEightsExactly: 128 + 8·16 = 256, a power of two, so the level is 16 with
// nothing to round.
INSTANTIATE_TEST_SUITE_P(
    RulesRows, MixedFoes,
    testing::Values(
        MixedCase{"TwoHalvesGiveOne", {fraction(2, 1, 2)}, level(1, 10)},
        MixedCase{"WithTwoBelow", {foes(1, 10), foes(1, 8)}, level(11, 112)},
        MixedCase{"WithThreeBelow", {foes(1, 10), foes(1, 7)}, level(11, 109)},
        MixedCase{"TwelveWithEightFours", {foes(1, 12), foes(8, 4)}, level(13, 132)},
        MixedCase{"FourteenWithEightEightsExactly", {foes(1, 14), foes(8, 8)}, level(16, 160)},
        MixedCase{"HalvesOnesAndAThree", {fraction(4, 1, 2), foes(2, 1), foes(1, 3)}, level(6, 62)},
        // The printed table of mixed pairs differs here (x + 1 and x): README.
        MixedCase{"WithOneBelowKnownDifference", {foes(1, 10), foes(1, 9)}, level(12, 115)},
        MixedCase{"WithFourBelowKnownDifference", {foes(1, 10), foes(1, 6)}, level(11, 106)},
        MixedCase{"RatingOneAlone", {foes(1, 1)}, level(1, 10)},
        MixedCase{"HighestRating", {foes(1, 100)}, level(100, 1000)},
        MixedCase{"FractionsAddUpPastOne", {fraction(3, 1, 2)}, level(2, 22)},
        MixedCase{"OrderDoesNotMatter", {foes(8, 4), foes(1, 12)}, level(13, 132)}),
    ParamName{});

struct FractionCase {
    const char* name;
    std::vector<FoeRow> rows;
    std::int64_t rounded;
    Ratio value;
};

class FractionalFoesAlone : public testing::TestWithParam<FractionCase> {};

// Below √2 the level is S/√2, the sum of quantity x rating itself.
TEST_P(FractionalFoesAlone, LevelIsTheSumOfTheirRatings) {
    const LevelValue value = award::encounterLevel(GetParam().rows);
    EXPECT_EQ(value.rounded, GetParam().rounded);
    EXPECT_EQ(value.fraction, GetParam().value);
}

// A half rounds up, so 1/2 gives 1 and 1/3 gives 0. Fractions are expected in lowest terms: two
// foes of 1/4 give 1/2, and 1/3 + 1/4 gives 7/12.
INSTANTIATE_TEST_SUITE_P(
    BelowOne, FractionalFoesAlone,
    testing::Values(FractionCase{"HalfRoundsUp", {fraction(1, 1, 2)}, 1, {1, 2}},
                    FractionCase{"ThirdRoundsDown", {fraction(1, 1, 3)}, 0, {1, 3}},
                    FractionCase{"Reduced", {fraction(2, 1, 4)}, 1, {1, 2}},
                    FractionCase{"Mixed", {fraction(1, 1, 3), fraction(1, 1, 4)}, 1, {7, 12}},
                    FractionCase{"JustBelowOne", {fraction(1, 9, 10)}, 1, {9, 10}},
                    FractionCase{"Tenth", {fraction(1, 1, 10)}, 0, {1, 10}}),
    ParamName{});

struct PartyCase {
    const char* name;
    std::int32_t count;
    std::int64_t added;
    std::int64_t tenthsAdded;
};

class EqualCharacters : public testing::TestWithParam<PartyCase> {};

TEST_P(EqualCharacters, ShiftTheLevelByTheRulesAmount) {
    for (std::int32_t x = 1; x <= 100; ++x) {
        // The parentheses ask for count copies of x; braces would be read as a list of two levels.
        const std::vector<std::int32_t> party(static_cast<std::size_t>(GetParam().count), x);
        EXPECT_EQ(award::partyLevel(party),
                  level(x + GetParam().added, 10 * x + GetParam().tenthsAdded))
            << "level " << x;
    }
}

// The shift is 2·log2(count/4), so four characters keep their level. Six give 1.17, hence 1 and 12
// tenths; three give -0.83, hence -1 and -8 tenths.
INSTANTIATE_TEST_SUITE_P(RulesRows, EqualCharacters,
                         testing::Values(PartyCase{"Four", 4, 0, 0}, PartyCase{"Six", 6, 1, 12},
                                         PartyCase{"Three", 3, -1, -8},
                                         PartyCase{"Alone", 1, -4, -40},
                                         PartyCase{"Eight", 8, 2, 20}),
                         ParamName{});

TEST(PartyLevel, MixedPartyWeighsEachLevel) {
    // 2·log2((2·2^2.5 + 2^3 + 2^2) / 4) = 5.09…
    const std::vector<std::int32_t> party{5, 5, 6, 4};
    EXPECT_EQ(award::partyLevel(party), level(5, 51));
    // A party level may fall below zero: 1 + 2·log2(1/4) = -3.
    const std::vector<std::int32_t> lone{1};
    EXPECT_EQ(award::partyLevel(lone), level(-3, -30));
}

} // namespace
