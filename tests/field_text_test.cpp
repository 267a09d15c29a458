/*
 * Checks how award::fieldTextToInt turns the raw text of a field into a 32-bit integer, and which
 * texts it refuses. One table pairs accepted texts with their values, the other holds texts that
 * must raise EConvertError, and each table feeds one parameterised test. Together they fix the
 * grammar: leading spaces are allowed and trailing ones are not, a sign goes with decimal digits
 * only, and hexadecimal starts with $, x or 0x in either case.
 */
#include "award/errors.hpp"
#include "award/field_text.hpp"
#include "param_name.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ValidCase {
    const char* name;
    std::string text;
    std::int32_t value;
};

class FieldTextValid : public testing::TestWithParam<ValidCase> {};

TEST_P(FieldTextValid, Converts) {
    EXPECT_EQ(award::fieldTextToInt(GetParam().text), GetParam().value);
}

// Hexadecimal text names a 32-bit pattern, so $80000000 is the minimum and $FFFFFFFF is -1, while
// decimal text must lie within the signed range. Leading zeros don't count towards the width. The
// minimum is spelled -2147483647 - 1 because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Examples, FieldTextValid,
    testing::Values(ValidCase{"LeadingSpace", " 12", 12}, ValidCase{"Plus", "+12", 12},
                    ValidCase{"SpaceMinus", " -12", -12}, ValidCase{"LeadingZeros", "007", 7},
                    ValidCase{"NotOctal", "09", 9}, ValidCase{"MinusZero", "-0", 0},
                    ValidCase{"Zero", "0", 0}, ValidCase{"Dollar", "$1F", 31},
                    ValidCase{"DollarLower", "$1f", 31}, ValidCase{"SmallX", "x1F", 31},
                    ValidCase{"BigX", "X1F", 31}, ValidCase{"ZeroX", "0x1F", 31},
                    ValidCase{"ZeroBigX", "0X1F", 31}, ValidCase{"SpacesDollar", "  $1F", 31},
                    ValidCase{"HexMax", "$7FFFFFFF", 2147483647},
                    ValidCase{"HexWrapsNegative", "$80000000", -2147483647 - 1},
                    ValidCase{"HexAllOnes", "$FFFFFFFF", -1},
                    ValidCase{"HexManyZeros", "$000000000000FFFFFFFF", -1},
                    ValidCase{"DecimalMin", "-2147483648", -2147483647 - 1},
                    ValidCase{"DecimalMax", "2147483647", 2147483647},
                    ValidCase{"DecimalManyZeros", "-0000000000002147483648", -2147483647 - 1}),
    ParamName{});

struct InvalidCase {
    const char* name;
    std::string text;
};

class FieldTextInvalid : public testing::TestWithParam<InvalidCase> {};

TEST_P(FieldTextInvalid, RaisesConvertErrorNamingTheText) {
    const std::string& text = GetParam().text;
    try {
        award::fieldTextToInt(text);
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "converted '" << text << "'";
    } catch (const award::EConvertError& error) {
        // The text must come back unaltered and at full length, including the 5000 nines, the
        // embedded NUL and the literal %s%n.
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FieldTextInvalid,
    testing::Values(
        InvalidCase{"AboveMax", "2147483648"}, InvalidCase{"PlusAboveMax", "+2147483648"},
        InvalidCase{"BelowMin", "-2147483649"}, InvalidCase{"HexTooWide", "$100000000"},
        InvalidCase{"HugeDecimal", std::string(5000, '9')}, InvalidCase{"TrailingSpace", "12 "},
        InvalidCase{"Point", "1.0"}, InvalidCase{"Comma", "1,000"}, InvalidCase{"Exponent", "1e3"},
        InvalidCase{"Letter", "12a"}, InvalidCase{"MinusDollar", "-$10"},
        InvalidCase{"PlusDollar", "+$10"}, InvalidCase{"MinusZeroX", "-0x10"},
        InvalidCase{"MinusX", "-x10"}, InvalidCase{"PrefixNotFirst", "00x10"},
        InvalidCase{"Empty", ""}, InvalidCase{"SpacesOnly", "   "}, InvalidCase{"Minus", "-"},
        InvalidCase{"Plus", "+"}, InvalidCase{"Dollar", "$"}, InvalidCase{"X", "x"},
        InvalidCase{"ZeroX", "0x"}, InvalidCase{"SpaceAfterSign", "- 1"},
        InvalidCase{"TwoSigns", "+-1"}, InvalidCase{"Tab", "\t1"},
        InvalidCase{"NoBreakSpace", "\xC2\xA0"
                                    "1"},
        InvalidCase{"HexBadDigit", "$1G"},
        InvalidCase{"EmbeddedNul", std::string("1\0"
                                               "2",
                                               3)},
        InvalidCase{"PercentS", "%s%n"}, InvalidCase{"Quote", "'1'"},
        InvalidCase{"FullWidthDigit", "\xEF\xBC\x91"}),
    ParamName{});

} // namespace
