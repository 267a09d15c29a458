/*
 * Pins the text given for an award, one table row per test. Values of up to 15 digits are expected
 * in full; from 1E15 on, an exponent form with at most 15 significant digits, no trailing zeros
 * and the caller's separator is expected.
 */
#include "award/award_text.hpp"
#include "param_name.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct TextCase {
    const char* name;
    std::int64_t award;
    // A string rather than a char, since a separator may take several bytes in UTF-8.
    const char* separator;
    const char* text;
};

class AwardText : public testing::TestWithParam<TextCase> {};

TEST_P(AwardText, GeneralFormatWithFifteenDigits) {
    EXPECT_EQ(award::awardText(GetParam().award, GetParam().separator), GetParam().text);
}

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than int64Max, so negating it as an int64 would overflow.
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// The tie rows differ only through the two roundings: ...004'985 becomes ...498 at 18 digits, then
// drops to 1E18, while ...004'995 becomes ...500 and rounds up. Rounded once, straight to 15
// digits, both would give 1E18.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwardText,
    testing::Values(
        TextCase{"Zero", 0, ".", "0"}, TextCase{"Plain", 263, ".", "263"},
        TextCase{"Negative", -3200, ".", "-3200"},
        TextCase{"LargestPlain", 999'999'999'999'999, ",", "999999999999999"},
        TextCase{"LargestPlainNegative", -999'999'999'999'999, ",", "-999999999999999"},
        TextCase{"PowerOfTen", 1'000'000'000'000'000, ".", "1E15"},
        TextCase{"OneDecimal", 7'200'000'000'000'000, ".", "7.2E15"},
        TextCase{"CommaSeparator", 7'200'000'000'000'000, ",", "7,2E15"},
        TextCase{"Utf8Separator", 7'200'000'000'000'000, "\xD9\xAB",
                 "7\xD9\xAB"
                 "2E15"},
        TextCase{"SixteenthDigitCutsDown", 1'234'567'890'123'454, ".", "1.23456789012345E15"},
        TextCase{"SixteenthDigitHalfUp", 1'234'567'890'123'455, ".", "1.23456789012346E15"},
        TextCase{"CarryIntoExponent", 9'999'999'999'999'995, ".", "1E16"},
        TextCase{"NoCarryBelowHalf", 9'999'999'999'999'994, ".", "9.99999999999999E15"},
        TextCase{"Example18Digits", -9'223'369'200'000'000'000, ".", "-9.2233692E18"},
        // 19 digits: first to 18 with ties to even, then to 15 half up.
        TextCase{"DoubleRoundingTieEvenDown", 1'000'000'000'000'004'985, ".", "1E18"},
        TextCase{"DoubleRoundingTieOddUp", 1'000'000'000'000'004'995, ".", "1.00000000000001E18"},
        TextCase{"Int64Max", int64Max, ".", "9.22337203685478E18"},
        TextCase{"Int64Min", int64Min, ".", "-9.22337203685478E18"}),
    ParamName{});

} // namespace
