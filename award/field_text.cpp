/*
 * Turns a field's text into a signed 32-bit number in one pass from left to right. Leading spaces
 * are skipped, then a hexadecimal prefix decides between two digit loops, each checking its range
 * as it goes. A failure throws EConvertError with the whole text, spaces included.
 */
#include "award/field_text.hpp"

#include "award/errors.hpp"

#include <cstddef>

namespace award {
namespace {

constexpr bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int hexDigitValue(char c) {
    if (isDecimalDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Length of the hexadecimal prefix at `pos`, or 0 when none stands there.
std::size_t hexPrefixLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    const char c = text[pos];
    if (c == '$' || c == 'x' || c == 'X') {
        return 1;
    }
    // A 0 with no x after it is a decimal digit, so "012" is 12.
    if (c == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        return 2;
    }
    return 0;
}

} // namespace

std::int32_t fieldTextToInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }

    if (const std::size_t prefix = hexPrefixLength(text, pos); prefix > 0) {
        pos += prefix;
        if (pos == text.size()) {
            throw EConvertError(text);
        }
        std::uint32_t value = 0;
        for (; pos < text.size(); ++pos) {
            const int digit = hexDigitValue(text[pos]);
            // Above 0x0FFFFFFF the top four bits are in use and the shift would drop them. The
            // value is tested, not the digit count, so leading zeros are free.
            if (digit < 0 || value > 0x0FFF'FFFFu) {
                throw EConvertError(text);
            }
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        // The 32 bits are a two's-complement number: $FFFFFFFF is -1.
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    // A sign is accepted only here, after the prefix test, so "-$10" fails at the '$' in the digit
    // loop.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) {
        throw EConvertError(text);
    }
    // Magnitude limit: 2^31 for negative numbers, 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? 2'147'483'648 : 2'147'483'647;
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDecimalDigit(text[pos])) {
            throw EConvertError(text);
        }
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Tested after each digit, so the 64-bit product cannot overflow however long the text is.
        if (magnitude > limit) {
            throw EConvertError(text);
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace award
