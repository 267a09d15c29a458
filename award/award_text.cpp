/*
 * Writes a signed award as text. The sign is set aside first, so rounding acts on the magnitude
 * and treats gains and losses alike. From 10^15 on the number is handled as a digit string: cut to
 * 18 digits, rounded to 15, then stripped of trailing zeros.
 */
#include "award/award_text.hpp"

#include <array>
#include <charconv>
#include <cstdint>

namespace award {
namespace {

constexpr std::uint64_t plainFormLimit = 1'000'000'000'000'000; // 10^15
constexpr std::size_t significantDigits = 15;
// The number-to-decimal step of the format yields at most 18 digits.
constexpr std::size_t decimalDigitsKept = 18;

std::string digitsOf(std::uint64_t value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// Rounds away the last decimal digit with ties to even.
std::uint64_t dropLastDigitTiesToEven(std::uint64_t value) {
    // 2^63, the largest magnitude, has 19 digits, so one drop reaches 18: 9223372036854775807
    // keeps 922337203685477580 and the 7 rounds it up to ...581.
    const std::uint64_t kept = value / 10;
    const std::uint64_t rest = value % 10;
    return kept + ((rest > 5 || (rest == 5 && kept % 2 == 1)) ? 1 : 0);
}

} // namespace

std::string awardText(std::int64_t award, std::string_view decimalSeparator) {
    const bool negative = award < 0;
    // Through unsigned arithmetic, so INT64_MIN has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(award) : static_cast<std::uint64_t>(award);
    std::string text = negative ? "-" : "";
    if (magnitude < plainFormLimit) {
        return text + digitsOf(magnitude);
    }

    const std::string allDigits = digitsOf(magnitude);
    // Taken from the full digit count before any rounding; only a carry out of the first digit
    // changes it later.
    int exponent = static_cast<int>(allDigits.size()) - 1;
    std::string digits = allDigits.size() > decimalDigitsKept
                             ? digitsOf(dropLastDigitTiesToEven(magnitude))
                             : allDigits;

    // Cut to 15 significant digits, half up on the sixteenth.
    const bool roundUp = digits.size() > significantDigits && digits[significantDigits] >= '5';
    digits.resize(significantDigits);
    if (roundUp) {
        // Carries through trailing nines: 9999999999999995 becomes fifteen zeros, gets a leading
        // 1, and its exponent goes from 15 to 16, giving "1E16".
        std::size_t pos = digits.size();
        while (pos > 0 && digits[pos - 1] == '9') {
            digits[--pos] = '0';
        }
        if (pos == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[pos - 1];
        }
    }
    // The first digit is never zero here, so at least one digit stays.
    digits.erase(digits.find_last_not_of('0') + 1);

    text += digits[0];
    if (digits.size() > 1) {
        text.append(decimalSeparator).append(digits, 1);
    }
    return text + "E" + std::to_string(exponent);
}

} // namespace award
