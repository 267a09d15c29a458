/*
 * Turns the text of a number field into a 32-bit value, or nullopt when the text breaks the rules.
 * Leading spaces are dropped, then a prefix from a fixed table sends the rest to the hexadecimal
 * reader, and text without one goes to the decimal reader. Both check the alphabet first, then the
 * range on the digits as text, and convert only after that.
 */
#include "fuzzing/reference_field_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace fuzz {
namespace {

constexpr std::string_view decimalDigits = "0123456789";
constexpr std::string_view hexDigits = "0123456789abcdefABCDEF";
constexpr std::array<std::string_view, 5> hexPrefixes{"0x", "0X", "$", "x", "X"};

// Largest magnitudes as digit strings: range checks compare text, never a
// number that could itself overflow.
constexpr std::string_view largestPositive = "2147483647";
constexpr std::string_view largestNegative = "2147483648";
constexpr std::string_view largestHex = "FFFFFFFF";

bool consistsOf(std::string_view text, std::string_view alphabet) {
    return !text.empty() && text.find_first_not_of(alphabet) == std::string_view::npos;
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    // A text of zeros has no other character to find, and min cuts npos to the size: "000" becomes
    // empty. valueOf still gives 0, as from_chars leaves its target alone on an empty range.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    return digits;
}

// Digit strings of one base, upper-case letters, compared as numbers.
bool notAbove(std::string_view digits, std::string_view limit) {
    digits = withoutLeadingZeros(digits);
    // With no leading zeros, fewer digits mean a smaller number, and at equal length text order is
    // number order.
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

// Only called once the range check has passed, so at most ten digits remain.
std::int64_t valueOf(std::string_view digits, int base) {
    digits = withoutLeadingZeros(digits);
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return value;
}

std::optional<std::int32_t> hexValue(std::string_view digits) {
    if (!consistsOf(digits, hexDigits)) {
        return std::nullopt;
    }
    // The limit is in upper case and 'f' sorts after 'F', so "ffffffff" compared as typed would be
    // refused.
    std::string upper(digits);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!notAbove(upper, largestHex)) {
        return std::nullopt;
    }
    // FFFFFFFF reads as 4294967295 and becomes -1; 7FFFFFFF stays 2147483647.
    const std::int64_t bits = valueOf(upper, 16);
    // Two's complement: the top bit weighs -2^31.
    return static_cast<std::int32_t>(
        bits >= (std::int64_t{1} << 31) ? bits - (std::int64_t{1} << 32) : bits);
}

std::optional<std::int32_t> decimalValue(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        // One sign at most is taken off: in "+-5" the '-' is left and fails the digit check.
        text.remove_prefix(1);
    }
    if (!consistsOf(text, decimalDigits) ||
        !notAbove(text, negative ? largestNegative : largestPositive)) {
        return std::nullopt;
    }
    const std::int64_t magnitude = valueOf(text, 10);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> referenceFieldValue(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (const std::string_view prefix : hexPrefixes) {
        if (text.starts_with(prefix)) {
            // A prefix settles the base: "$" alone or "0x-1" is invalid and is not tried as
            // decimal.
            return hexValue(text.substr(prefix.size()));
        }
    }
    return decimalValue(text);
}

} // namespace fuzz
