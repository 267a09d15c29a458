/*
 * Checks the texts shown for errors: the closing full stop that errorBoxText adds, the messages of
 * the award exceptions, and the message that currentExceptionMessage picks for an exception being
 * handled.
 */
#include "award/errors.hpp"
#include "param_name.hpp"

#include <exception>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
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

// The last character is compared with '.' by its code: letters, digits and '/' (one above the
// point) gain a full stop, while space, quote, comma and hyphen lie below it and do not. An empty
// message has no last character and stays empty.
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
    // The input holds spaces, quotes and a %d to show that it is neither trimmed, escaped nor
    // treated as a format string.
    const award::EConvertError error(" 1 %d 'x' ");
    EXPECT_EQ(error.message(), "' 1 %d 'x' ' is not a valid integer value");
    EXPECT_STREQ(error.what(), error.message().c_str());
}

TEST(Errors, ArithmeticMessages) {
    EXPECT_EQ(award::EZeroDivide().message(), "Floating point division by zero");
    EXPECT_EQ(award::EInvalidOp().message(), "Invalid floating point operation");
}

} // namespace

namespace {

struct UnexpectedCase {
    const char* name;
    // An exception_ptr lets one table hold unrelated types, even a thrown int.
    std::exception_ptr error;
    std::string message;
};

class CurrentExceptionMessage : public testing::TestWithParam<UnexpectedCase> {};

// The window, the page and the command line all show this text for what
// escapes a command, so each kind of exception must map to one message.
TEST_P(CurrentExceptionMessage, OneMessagePerKind) {
    std::string shown;
    try {
        std::rethrow_exception(GetParam().error);
    } catch (...) {
        // This has to run inside the handler, since outside one there is no current exception to
        // examine.
        shown = award::currentExceptionMessage();
    }
    EXPECT_EQ(shown, GetParam().message);
}

// std::bad_alloc is itself a std::exception, so it must be recognised before the general case,
// which shows what(); otherwise its text would depend on the standard library. The int derives
// from nothing and gets the fallback.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CurrentExceptionMessage,
    testing::Values(
        UnexpectedCase{"Award", std::make_exception_ptr(award::EZeroDivide()),
                       "Floating point division by zero"},
        UnexpectedCase{"OutOfMemory", std::make_exception_ptr(std::bad_alloc()), "Out of memory"},
        UnexpectedCase{"Standard", std::make_exception_ptr(std::length_error("vector")), "vector"},
        UnexpectedCase{"Other", std::make_exception_ptr(42), "Unknown error"}),
    ParamName{});

} // namespace
