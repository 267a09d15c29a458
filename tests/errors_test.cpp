#include "award/errors.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

struct BoxTextCase {
    const char* name;
    std::string message;
    std::string shown;
};

class ErrorBoxText : public testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxText, AddsFullStopOnlyAfterCharactersAbovePoint) {
    EXPECT_EQ(award::errorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rule, ErrorBoxText,
                         testing::Values(BoxTextCase{"Letter", "Floating point division by zero",
                                                     "Floating point division by zero."},
                                         BoxTextCase{"Quote", "''", "''"},
                                         BoxTextCase{"Empty", "", ""},
                                         BoxTextCase{"EndsWithPoint", "abc.", "abc."},
                                         BoxTextCase{"EndsWithSpace", "abc ", "abc "},
                                         BoxTextCase{"EndsWithComma", "abc,", "abc,"},
                                         BoxTextCase{"EndsWithHyphen", "abc-", "abc-"},
                                         BoxTextCase{"EndsWithSlash", "abc/", "abc/."},
                                         BoxTextCase{"EndsWithDigit", "abc0", "abc0."},
                                         BoxTextCase{"EndsWithAccent", "nível", "nível."}),
                         ParamName{});

TEST(Errors, ConvertErrorKeepsTextVerbatim) {
    const award::EConvertError error(" 1 %d 'x' ");
    EXPECT_EQ(error.message(), "' 1 %d 'x' ' is not a valid integer value");
    EXPECT_STREQ(error.what(), error.message().c_str());
}

TEST(Errors, ArithmeticMessages) {
    EXPECT_EQ(award::EZeroDivide().message(), "Floating point division by zero");
    EXPECT_EQ(award::EInvalidOp().message(), "Invalid floating point operation");
}

} // namespace
