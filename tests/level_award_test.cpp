/*
 * Checks the text that award::AddLevelXP appends to an output box for one level. A table of cases
 * gives level, rating, divisor and multiplier with the exact line expected, and covers labels,
 * special ratings, rounding and the change to scientific form. Two further tests cover the calls
 * that throw and the choice of decimal separator.
 */
#include "award/add_level_xp.hpp"
#include "award/decimal_separator.hpp"
#include "award/errors.hpp"
#include "param_name.hpp"
#include "textbox/output_box.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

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
    // Asserted rather than expected, so that a box without lines ends the test before line(0) is
    // read.
    ASSERT_EQ(box.lineCount(), 1);
    EXPECT_EQ(box.line(0), c.line);
}

// Scaled ties go to the even neighbour: 300 / 8 = 37.5 gives 38, while 75 * 15 / 18 = 62.5 gives
// 62. Ratings up to 7 away from the level have an award; at 8 away, as with level 9 and rating 1,
// it is undetermined and even a zero divisor is ignored. NoOverflowInGap has a gap of 4294967295,
// which 32 bits can't hold.
INSTANTIATE_TEST_SUITE_P(
    Examples, AddLevelXPLine,
    testing::Values(
        LineCase{"LowRatingLevel3", 3, 1, 1, 1, "Níveis 1-3: 300 XP"},
        LineCase{"LowRatingLevel6", 6, 1, 1, 1, "Nível 6: 300 XP"},
        LineCase{"LowRatingEndsAt7", 7, 1, 1, 1, "Nível 7: 263 XP"},
        LineCase{"Level8Rating1", 8, 1, 1, 1, "Nível 8: 200 XP"},
        LineCase{"GapMinus8", 9, 1, 1, 1, "Nível 9: XP indeterminado"},
        LineCase{"Level3Rating4", 3, 4, 1, 1, "Níveis 1-3: 1350 XP"},
        LineCase{"LevelFourRule", 4, 5, 1, 1, "Nível 4: 1600 XP"},
        LineCase{"LevelFourEvenRating", 4, 6, 1, 1, "Nível 4: 2400 XP"},
        LineCase{"LevelFourRating7", 4, 7, 1, 1, "Nível 4: 3200 XP"},
        LineCase{"LevelFourRating9", 4, 9, 1, 1, "Nível 4: 6400 XP"},
        LineCase{"LevelFourRating11", 4, 11, 1, 1, "Nível 4: 12800 XP"},
        LineCase{"Level5Rating5NoRule", 5, 5, 1, 1, "Nível 5: 1500 XP"},
        LineCase{"QuarterRoundsDown", 7, 2, 1, 1, "Nível 7: 394 XP"},
        LineCase{"HalfRoundsUp", 10, 5, 1, 1, "Nível 10: 563 XP"},
        LineCase{"RatingZero", 5, 0, 1, 1, "Nível 5: 281 XP"},
        LineCase{"TieToEvenAfterScaling", 3, 3, 8, 1, "Níveis 1-3: 112 XP"},
        LineCase{"LowRatingScaled", 3, 1, 8, 1, "Níveis 1-3: 38 XP"},
        LineCase{"TwoRoundings", 13, 7, 16, 1, "Nível 13: 30 XP"},
        LineCase{"Repeating", 3, 1, 7, 1, "Níveis 1-3: 43 XP"},
        LineCase{"NegativeDivisor", 4, 7, -1, 1, "Nível 4: -3200 XP"},
        LineCase{"ExtendedHalf", 9, 2, 14, 7, "Nível 9: 112 XP"},
        LineCase{"ExtendedAboveHalf", 9, 3, 20, 15, "Nível 9: 254 XP"},
        LineCase{"ExtendedNegativeRating", 3, -4, 18, 15, "Níveis 1-3: 62 XP"},
        LineCase{"Scientific", 1000000000, 1000000007, 1, 2000, "Nível 1000000000: 7.2E15 XP"},
        LineCase{"ScientificNegative", 1000000000, 1000000007, 1, -2562047,
                 "Nível 1000000000: -9.2233692E18 XP"},
        LineCase{"GapPlus7", 10, 3, 1, 1, "Nível 10: 250 XP"},
        LineCase{"GapMinus7", 3, 10, 1, 1, "Níveis 1-3: 10800 XP"},
        LineCase{"GapPlus8", 3, 11, 1, 1, "Níveis 1-3: XP indeterminado"},
        LineCase{"Level3RatingZero", 3, 0, 1, 1, "Níveis 1-3: 300 XP"},
        LineCase{"Level3RatingMinus4", 3, -4, 1, 1, "Níveis 1-3: 75 XP"},
        LineCase{"NegativeTie", 3, 3, -8, 1, "Níveis 1-3: -112 XP"},
        LineCase{"ZeroMultiplier", 4, 4, 1, 0, "Nível 4: 0 XP"},
        LineCase{"UndeterminedIgnoresZeroDivisor", 20, 1, 0, 1, "Nível 20: XP indeterminado"},
        LineCase{"NoOverflowInGap", 2147483647, -2147483647 - 1, 0, 1,
                 "Nível 2147483647: XP indeterminado"},
        LineCase{"NegativeLevel", -5, 1, 1, 1, "Nível -5: 300 XP"}),
    ParamName{});

// Both calls have a rating 7 above the level, so the award is determined and the scaling really
// runs. In the second, 3600000000000 * 2562048 is about 9.2233728E18, just above the 64-bit
// maximum of about 9.2233720E18; the table's multiplier -2562047 stays just inside in magnitude.
// The box must stay empty, so a line may be appended only once its value is known.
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
    // Only the first character of the text serves as separator, so the semicolon never shows.
    const award::DecimalSeparator comma(",;");
    award::AddLevelXP(box, comma, 1000000000, 1000000007, 1, 2000);
    award::AddLevelXP(box, comma, 7, 2, 1, 1);
    award::AddLevelXP(box, award::DecimalSeparator(""), 1000000000, 1000000007, 1, 2000);
    award::AddLevelXP(box, award::DecimalSeparator("\xD9\xAB."), 1000000000, 1000000007, 1, 2000);
    EXPECT_EQ(box.line(0), "Nível 1000000000: 7,2E15 XP");
    EXPECT_EQ(box.line(1), "Nível 7: 394 XP");
    EXPECT_EQ(box.line(2), "Nível 1000000000: 7.2E15 XP");
    // The expected literal is split because a hex escape takes in every hex digit that follows,
    // and 2E15 would become part of it. The two-byte UTF-8 separator must arrive whole, not as its
    // first byte.
    EXPECT_EQ(box.line(3), "Nível 1000000000: 7\xD9\xAB"
                           "2E15 XP");
}

} // namespace
