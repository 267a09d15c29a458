/*
 * Runs award::listAwards from five field texts to the finished lines in an output box. The helpers
 * build the fields, run a listing into a new box and assemble the expected lines, and the tests
 * compare the two. Beyond normal listings they cover what is left in the box when a calculation or
 * a conversion throws, the order in which fields are converted, separate boxes, and ranges that
 * reach the highest 32-bit level.
 */
#include "award/decimal_separator.hpp"
#include "award/errors.hpp"
#include "award/listing.hpp"
#include "box_lines.hpp"
#include "param_name.hpp"
#include "textbox/level_line_text.hpp"
#include "textbox/output_box.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The texts pass through unchecked, so a case can hand over hexadecimal or invalid input. Divisor
// and multiplier default to 1, which leaves the award unscaled.
award::FieldTexts fields(std::string lowestLevel, std::string highestLevel,
                         std::string challengeRating, std::string divisor = "1",
                         std::string multiplier = "1") {
    return {.lowestLevel = std::move(lowestLevel),
            .highestLevel = std::move(highestLevel),
            .challengeRating = std::move(challengeRating),
            .divisor = std::move(divisor),
            .multiplier = std::move(multiplier)};
}

textbox::OutputBox listed(const award::FieldTexts& fields) {
    textbox::OutputBox box;
    award::listAwards(fields, box, award::DecimalSeparator());
    return box;
}

// Both ends are included, and a range starting at 3 begins with the line that stands for levels
// 1-3. The end must stay below the int maximum or the counter would overflow. The text comes from
// the library's own undeterminedLine, so a change of wording goes unnoticed here; the literal
// lines in ListingRange catch it.
Lines undetermined(int from, int to) {
    Lines lines;
    for (int level = from; level <= to; ++level) {
        lines.push_back(textbox::undeterminedLine(level));
    }
    return lines;
}

// Takes the first list by value, so it extends its own copy and calls can be nested.
Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ListingCase {
    const char* name;
    award::FieldTexts fields;
    Lines lines;
};

class Listing : public testing::TestWithParam<ListingCase> {};

TEST_P(Listing, ListsOneLinePerLevel) {
    EXPECT_EQ(linesOf(listed(GetParam().fields)), GetParam().lines);
}

// Levels 1 to 3 share one line, so levels 1 to 5 give three lines. A highest level below the
// lowest still lists the lowest: 10 down to 5 gives level 10 alone. With rating 15, levels 8 to 22
// lie within 7 of it and have awards, and the levels on either side are undetermined. The divisor
// $10 is 16, and 300 / 16 = 18.75 becomes 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    testing::Values(
        ListingCase{"Defaults", {}, {"Níveis 1-3: 300 XP"}},
        ListingCase{"ThreeLevels",
                    fields("1", "5", "3", "4"),
                    {"Níveis 1-3: 225 XP", "Nível 4: 200 XP", "Nível 5: 188 XP"}},
        ListingCase{"HighBelowLow", fields("10", "5", "10"), {"Nível 10: 3000 XP"}},
        ListingCase{"LowClampedHighThree", fields("-7", "3", "1"), {"Níveis 1-3: 300 XP"}},
        ListingCase{"HighTwo", fields("1", "2", "1"), {"Níveis 1-3: 300 XP"}},
        ListingCase{"AroundRating",
                    fields("18", "22", "20"),
                    {"Nível 18: 10800 XP", "Nível 19: 8550 XP", "Nível 20: 6000 XP",
                     "Nível 21: 4200 XP", "Nível 22: 3300 XP"}},
        ListingCase{"RatingOne", fields("1", "20", "1"),
                    concat({"Níveis 1-3: 300 XP", "Nível 4: 300 XP", "Nível 5: 300 XP",
                            "Nível 6: 300 XP", "Nível 7: 263 XP", "Nível 8: 200 XP"},
                           undetermined(9, 20))},
        ListingCase{
            "RatingFive", fields("1", "20", "5"),
            concat({"Níveis 1-3: 1800 XP", "Nível 4: 1600 XP", "Nível 5: 1500 XP",
                    "Nível 6: 1200 XP", "Nível 7: 1050 XP", "Nível 8: 800 XP", "Nível 9: 675 XP",
                    "Nível 10: 563 XP", "Nível 11: 413 XP", "Nível 12: 300 XP"},
                   undetermined(13, 20))},
        ListingCase{"UndeterminedBothSides", fields("1", "30", "15"),
                    concat(concat(undetermined(3, 7),
                                  {"Nível 8: 28800 XP", "Nível 9: 21600 XP", "Nível 10: 18000 XP",
                                   "Nível 11: 13200 XP", "Nível 12: 10800 XP", "Nível 13: 7800 XP",
                                   "Nível 14: 6300 XP", "Nível 15: 4500 XP", "Nível 16: 3200 XP",
                                   "Nível 17: 2550 XP", "Nível 18: 1800 XP", "Nível 19: 1425 XP",
                                   "Nível 20: 1125 XP", "Nível 21: 788 XP", "Nível 22: 550 XP"}),
                           undetermined(23, 30))},
        ListingCase{"ZeroDivisorAllUndetermined", fields("1", "10", "40", "0"),
                    undetermined(3, 10)},
        ListingCase{"HexDivisor", fields("1", "1", "1", "$10"), {"Níveis 1-3: 19 XP"}}),
    ParamName{});

// With rating 20, levels 3 to 12 are at least 8 below it and need no division. Level 13 is the
// first with an award, so the zero divisor throws there and the ten lines already written remain.
TEST(ListingErrors, ZeroDivisorKeepsTheLinesBeforeTheFirstDeterminedLevel) {
    textbox::OutputBox box;
    EXPECT_THROW(award::listAwards(fields("1", "20", "20", "0"), box, award::DecimalSeparator()),
                 award::EZeroDivide);
    EXPECT_EQ(linesOf(box), undetermined(3, 12));
}

// Level 1000000000 is the first within 7 of the rating, and its award times 2562048 exceeds the
// 64-bit range. The ten undetermined lines before it stay, and the levels after it are not listed.
TEST(ListingErrors, OverflowStopsTheListing) {
    textbox::OutputBox box;
    EXPECT_THROW(award::listAwards(fields("999999990", "1000000010", "1000000007", "1", "2562048"),
                                   box, award::DecimalSeparator()),
                 award::EInvalidOp);
    EXPECT_EQ(linesOf(box), undetermined(999999990, 999999999));
}

// Two boxes listed side by side keep their own lines and separators.
TEST(ListingBoxes, EachListingWritesOnlyItsOwnBox) {
    textbox::OutputBox point;
    textbox::OutputBox comma;
    const award::FieldTexts scientific =
        fields("1000000000", "1000000000", "1000000007", "1", "2000");
    award::listAwards(scientific, point, award::DecimalSeparator("."));
    award::listAwards(fields("1", "5", "3", "4"), comma, award::DecimalSeparator(","));
    // The second listing into this box replaces the first: the three lines from the call above
    // must be gone, and only the scientific line is left.
    award::listAwards(scientific, comma, award::DecimalSeparator(","));
    EXPECT_EQ(linesOf(point), Lines{"Nível 1000000000: 7.2E15 XP"});
    EXPECT_EQ(linesOf(comma), Lines{"Nível 1000000000: 7,2E15 XP"});
}

struct ConvertCase {
    const char* name;
    award::FieldTexts fields;
    std::string message;
};

class ListingConversion : public testing::TestWithParam<ConvertCase> {};

TEST_P(ListingConversion, ReportsTheFirstBadFieldAndLeavesTheBoxEmpty) {
    // The box starts with a full listing for levels 1 to 20. Without it, the final check for an
    // empty box would pass even if listAwards never cleared the old lines.
    textbox::OutputBox box = listed(fields("1", "20", "5"));
    try {
        award::listAwards(GetParam().fields, box, award::DecimalSeparator());
        FAIL() << "no conversion error";
    } catch (const award::EConvertError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    // A failed conversion must not leave the previous listing standing, unlike a failure during
    // the calculation, which keeps the lines written so far.
    EXPECT_EQ(box.lineCount(), 0);
}

// Each pair of neighbouring fields once with both texts bad: together the
// rows pin the whole order of conversion.
INSTANTIATE_TEST_SUITE_P(
    Order, ListingConversion,
    testing::Values(ConvertCase{"EmptyMultiplier", fields("1", "1", "1", "1", ""),
                                "'' is not a valid integer value"},
                    ConvertCase{"LowBeforeOthers", fields("a", "b", "c", "d", "e"),
                                "'a' is not a valid integer value"},
                    ConvertCase{"HighBeforeRating", fields("1", " 2 ", "x", "0", "0"),
                                "' 2 ' is not a valid integer value"},
                    ConvertCase{"RatingBeforeDivisor", fields("1", "1", "c", "d", "1"),
                                "'c' is not a valid integer value"},
                    ConvertCase{"DivisorBeforeMultiplier", fields("1", "1", "1", "1.5", "?"),
                                "'1.5' is not a valid integer value"}),
    ParamName{});

TEST(ListingRange, WholeRangeIsCompactAndEndsAtTheLastLevel) {
    const textbox::OutputBox box = listed(fields("1", "2147483647", "1"));
    // Levels 3 to 2147483647 make 2147483647 - 3 + 1 = 2147483645 lines.
    ASSERT_EQ(box.lineCount(), 2'147'483'645);
    // Six levels, 3 to 8, have awards, and everything from 9 on can be a single run, so seven
    // segments are enough. Storing each line separately would take over two billion strings.
    EXPECT_LE(box.segments().size(), 7u);
    EXPECT_EQ(box.line(0), "Níveis 1-3: 300 XP");
    EXPECT_EQ(box.line(5), "Nível 8: 200 XP");
    EXPECT_EQ(box.line(6), "Nível 9: XP indeterminado");
    // The last level is also the largest 32-bit value, so a 32-bit level counter can't be stepped
    // past it to end the listing.
    EXPECT_EQ(box.line(box.lineCount() - 1), "Nível 2147483647: XP indeterminado");
}

// The awards here no longer fit 32 bits. Level 2147483640 is 7 below the rating and earns 3600
// times its level, 7730941104000; level 2147483647 equals the rating and earns 300 times its
// level, 644245094100.
TEST(ListingRange, DeterminedLevelsAtTheTopOfTheRange) {
    const textbox::OutputBox box = listed(fields("2147483640", "2147483647", "2147483647"));
    ASSERT_EQ(box.lineCount(), 8);
    EXPECT_EQ(box.line(0), "Nível 2147483640: 7730941104000 XP");
    EXPECT_EQ(box.line(7), "Nível 2147483647: 644245094100 XP");
}

} // namespace
