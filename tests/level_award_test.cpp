#include "award/add_level_xp.hpp"
#include "award/decimal_separator.hpp"
#include "award/errors.hpp"
#include "award/level_award.hpp"
#include "param_name.hpp"
#include "textbox/output_box.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The award rule by itself: the table, the low-rating and level-4 rules, the
// rounding of level x factor and the gap, before any scaling (scaling_test
// has the scaling's own rows).
struct RawCase {
    const char* name;
    std::int32_t level;
    std::int32_t challengeRating;
    std::optional<std::int64_t> raw;
};

class RawAward : public testing::TestWithParam<RawCase> {};

TEST_P(RawAward, FollowsTheRules) {
    const RawCase& c = GetParam();
    EXPECT_EQ(award::rawAward({.level = c.level, .challengeRating = c.challengeRating}), c.raw);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RawAward,
    testing::Values(
        RawCase{"LowRatingLevel3", 3, 1, 300}, RawCase{"LowRatingLevel6", 6, 1, 300},
        RawCase{"LowRatingEndsAt7", 7, 1, 263}, RawCase{"Level8Rating1", 8, 1, 200},
        RawCase{"Level3Rating4", 3, 4, 1350}, RawCase{"LevelFourRule", 4, 5, 1600},
        RawCase{"LevelFourEvenRating", 4, 6, 2400}, RawCase{"LevelFourRating7", 4, 7, 3200},
        RawCase{"LevelFourRating9", 4, 9, 6400}, RawCase{"LevelFourRating11", 4, 11, 12800},
        RawCase{"Level5Rating5NoRule", 5, 5, 1500}, RawCase{"QuarterRoundsDown", 7, 2, 394},
        RawCase{"HalfRoundsUp", 10, 5, 563}, RawCase{"RatingZero", 5, 0, 281},
        RawCase{"Level3RatingZero", 3, 0, 300}, RawCase{"Level3RatingMinus4", 3, -4, 75},
        RawCase{"GapPlus7", 10, 3, 250}, RawCase{"GapMinus7", 3, 10, 10800},
        RawCase{"GapPlus8", 3, 11, std::nullopt}, RawCase{"GapMinus8", 9, 1, std::nullopt},
        RawCase{"NoOverflowInGap", 2147483647, -2147483647 - 1, std::nullopt}),
    ParamName{});

// One level's line: how the layers meet. The rule's award, rounded, is then
// scaled and rounded again; no scaling when there is no award; the label of
// levels 1-3 and of others; the award's text.
struct LineCase {
    const char* name;
    std::int32_t level;
    std::int32_t challengeRating;
    std::int32_t divisor;
    std::int32_t multiplier;
    const char* line;
};

class AddLevelXPLine : public testing::TestWithParam<LineCase> {};

TEST_P(AddLevelXPLine, AppendsExactlyOneLine) {
    const LineCase& c = GetParam();
    textbox::OutputBox box;
    award::AddLevelXP(box, award::DecimalSeparator(), c.level, c.challengeRating, c.divisor,
                      c.multiplier);
    ASSERT_EQ(box.lineCount(), 1);
    EXPECT_EQ(box.line(0), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Wiring, AddLevelXPLine,
    testing::Values(
        LineCase{"LevelsOneToThree", 3, 1, 1, 1, "Níveis 1-3: 300 XP"},
        LineCase{"OneLevel", 8, 1, 1, 1, "Nível 8: 200 XP"},
        LineCase{"UndeterminedLevelsOneToThree", 3, 11, 1, 1, "Níveis 1-3: XP indeterminado"},
        LineCase{"Undetermined", 9, 1, 1, 1, "Nível 9: XP indeterminado"},
        LineCase{"TwoRoundings", 13, 7, 16, 1, "Nível 13: 30 XP"},
        LineCase{"NegativeDivisor", 4, 7, -1, 1, "Nível 4: -3200 XP"},
        LineCase{"Scientific", 1000000000, 1000000007, 1, 2000, "Nível 1000000000: 7.2E15 XP"},
        LineCase{"ScientificNegative", 1000000000, 1000000007, 1, -2562047,
                 "Nível 1000000000: -9.2233692E18 XP"},
        LineCase{"UndeterminedIgnoresZeroDivisor", 20, 1, 0, 1, "Nível 20: XP indeterminado"},
        LineCase{"NoOverflowInGap", 2147483647, -2147483647 - 1, 0, 1,
                 "Nível 2147483647: XP indeterminado"},
        LineCase{"NegativeLevel", -5, 1, 1, 1, "Nível -5: 300 XP"}),
    ParamName{});

TEST(AddLevelXP, FailsWithoutAppending) {
    textbox::OutputBox box;
    const award::DecimalSeparator point;
    EXPECT_THROW(award::AddLevelXP(box, point, 13, 20, 0, 1), award::EZeroDivide);
    EXPECT_THROW(award::AddLevelXP(box, point, 1000000000, 1000000007, 1, 2562048),
                 award::EInvalidOp);
    EXPECT_EQ(box.lineCount(), 0);
}

TEST(AddLevelXP, UsesTheDecimalSeparatorInScientificFormOnly) {
    textbox::OutputBox box;
    const award::DecimalSeparator comma(",;");
    award::AddLevelXP(box, comma, 1000000000, 1000000007, 1, 2000);
    award::AddLevelXP(box, comma, 7, 2, 1, 1);
    award::AddLevelXP(box, award::DecimalSeparator(""), 1000000000, 1000000007, 1, 2000);
    award::AddLevelXP(box, award::DecimalSeparator("\xD9\xAB."), 1000000000, 1000000007, 1, 2000);
    EXPECT_EQ(box.line(0), "Nível 1000000000: 7,2E15 XP");
    EXPECT_EQ(box.line(1), "Nível 7: 394 XP");
    EXPECT_EQ(box.line(2), "Nível 1000000000: 7.2E15 XP");
    EXPECT_EQ(box.line(3), "Nível 1000000000: 7\xD9\xAB"
                           "2E15 XP");
}

} // namespace
