// Fuzz target: the encounter command from arbitrary texts. The input holds the
// party list, the foe list, the divisor and the multiplier on four lines (the
// last taking the rest; missing lines keep the defaults), read through the
// command line's own list splitting. Every outcome is predicted from the texts
// through the reference field conversion and a plain per-row exact sum, which
// shares with the core only the raw award of one level against one rating:
// which error names which item, or each character's line, or the character
// whose award leaves 64 bits with the lines before it.

#include "award/award_text.hpp"
#include "award/decimal_separator.hpp"
#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "award/level_award.hpp"
#include "fuzzing/expect.hpp"
#include "fuzzing/input_lines.hpp"
#include "fuzzing/reference_field_text.hpp"
#include "textbox/output_box.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Quantity, numerator and raw award multiplied together can pass 64 bits, so row sums are kept in
// 128; __extension__ lets pedantic builds accept the non-standard type.
__extension__ using Wide = unsigned __int128;

constexpr std::size_t lineCount = 4;
// The least common multiple of 1 to 10, so p * 2520 / q leaves no remainder for an accepted q: 3/8
// becomes 945.
constexpr std::uint64_t commonDenominator = 2520;
// Texts are quoted in messages cut to a few dozen bytes, so no message is long.
constexpr std::size_t longestMessage = 400;

// A fraction keeps rating 1 and scales that rating's award by numerator / 2520; a whole rating
// uses 2520, a factor of one.
struct Foe {
    std::int64_t quantity = 0;
    std::int32_t rating = 1;
    std::uint64_t numerator = 1; // over the common denominator
};

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits alone. Leading zeros go first, so "0010" gives 10 and "000" leaves an empty view
// that sums to 0. Three digits or more are out of range for p and q anyway, and refusing them
// keeps the int from overflowing.
std::optional<int> smallValue(std::string_view digits) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 2) {
        return std::nullopt;
    }
    return std::accumulate(digits.begin(), digits.end(), 0,
                           [](int value, char c) { return value * 10 + (c - '0'); });
}

// A whole rating, or p/q with 1 <= p < q <= 10 after leading spaces.
std::optional<Foe> referenceRating(std::string_view text) {
    if (const std::optional<std::int32_t> whole = fuzz::referenceFieldValue(text)) {
        return Foe{.rating = *whole, .numerator = commonDenominator};
    }
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const std::size_t slash = text.find('/');
    // The split is at the first slash, so in "1/2/3" the second one lands in the denominator and
    // fails the digit test, as does an empty side or a trailing space.
    if (slash == std::string_view::npos || !allDigits(text.substr(0, slash)) ||
        !allDigits(text.substr(slash + 1))) {
        return std::nullopt;
    }
    const std::optional<int> p = smallValue(text.substr(0, slash));
    const std::optional<int> q = smallValue(text.substr(slash + 1));
    // Fractions need not be in lowest terms: 2/4 passes and gives 1260, the same as 1/2.
    if (!p || !q || *p < 1 || *p >= *q || *q > 10) {
        return std::nullopt;
    }
    return Foe{.numerator = static_cast<std::uint64_t>(*p) * commonDenominator /
                            static_cast<std::uint64_t>(*q)};
}

// The item the core must name first, or nullopt when every text is good.
std::optional<std::string> firstBadItem(const award::EncounterTexts& texts,
                                        std::vector<std::int32_t>& levels, std::vector<Foe>& foes,
                                        std::int32_t& divisor, std::int32_t& multiplier) {
    // The checks follow the order in which the core must report: party size, levels, row count,
    // rows, divisor, multiplier. On an early return the output arguments may be partly filled and
    // must not be used. For a bad text the result stops at the opening quote, as the caller
    // compares a prefix.
    if (texts.party.empty() || texts.party.size() > award::maxPartySize) {
        return "Grupo: ";
    }
    for (std::size_t i = 0; i < texts.party.size(); ++i) {
        const std::optional<std::int32_t> level = fuzz::referenceFieldValue(texts.party[i]);
        if (!level) {
            return "Personagem " + std::to_string(i + 1) + ": o nível '";
        }
        levels.push_back(*level);
    }
    if (texts.foes.empty() || texts.foes.size() > award::maxFoeRows) {
        return "Oponentes: ";
    }
    for (std::size_t i = 0; i < texts.foes.size(); ++i) {
        const std::string item = "Oponente " + std::to_string(i + 1) + ": ";
        const std::optional<std::int32_t> quantity =
            fuzz::referenceFieldValue(texts.foes[i].quantity);
        // Quantity comes before rating, so a row with both wrong is reported for its quantity.
        if (!quantity || *quantity < 1) {
            return item + "a quantidade '";
        }
        std::optional<Foe> foe = referenceRating(texts.foes[i].challengeRating);
        if (!foe) {
            return item + "o Nível de Desafio '";
        }
        foe->quantity = *quantity;
        foes.push_back(*foe);
    }
    const std::optional<std::int32_t> givenDivisor = fuzz::referenceFieldValue(texts.divisor);
    // An empty divisor is legal and means the party size, while a given one must be at least 1;
    // expectedLine relies on that to divide.
    if (!texts.divisor.empty() && (!givenDivisor || *givenDivisor < 1)) {
        return std::string("Dividir por: '");
    }
    divisor = texts.divisor.empty() ? static_cast<std::int32_t>(texts.party.size()) : *givenDivisor;
    const std::optional<std::int32_t> givenMultiplier = fuzz::referenceFieldValue(texts.multiplier);
    if (!givenMultiplier) {
        return std::string("Multiplicar por: '");
    }
    multiplier = *givenMultiplier;
    return std::nullopt;
}

// The line of one character, or nullopt when its award leaves 64 bits: the
// exact sum row by row, rounded once with ties to even.
std::optional<std::string> expectedLine(std::size_t index, std::int32_t level,
                                        const std::vector<Foe>& foes, std::int32_t divisor,
                                        std::int32_t multiplier) {
    Wide sum = 0;
    std::int64_t undetermined = 0;
    bool determined = false;
    for (const Foe& foe : foes) {
        // Levels below 3 are looked up as level 3, though the line still shows the level given. No
        // value means an undetermined award.
        const std::optional<std::int64_t> raw = award::rawAward(std::max(level, 3), foe.rating);
        if (!raw) {
            undetermined += foe.quantity;
            continue;
        }
        // Kept apart from the sum so that a determined total of zero still gets its XP part.
        determined = true;
        sum += Wide{static_cast<std::uint64_t>(foe.quantity)} * foe.numerator *
               static_cast<std::uint64_t>(*raw);
    }
    std::string line =
        "Personagem " + std::to_string(index + 1) + " (nível " + std::to_string(level) + "): ";
    if (determined) {
        // Widened before negation, since -2147483648 has no positive counterpart in 32 bits.
        const std::uint64_t multiplierMagnitude =
            multiplier < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(multiplier))
                           : static_cast<std::uint64_t>(multiplier);
        // Tests the product by division before it can wrap. Giving up here is exact: a product
        // past 2^128 over a denominator below 2^43 is far beyond 2^63.
        if (multiplierMagnitude != 0 && sum > ~Wide{0} / multiplierMagnitude) {
            return std::nullopt;
        }
        const Wide numerator = sum * multiplierMagnitude;
        const auto denominator = static_cast<Wide>(static_cast<std::uint64_t>(divisor)) *
                                 static_cast<Wide>(commonDenominator);
        Wide quotient = numerator / denominator;
        const Wide rest = numerator % denominator;
        // A tie goes to the even neighbour: 2.5 stays 2 and 3.5 becomes 4. Working on the
        // magnitude rounds both signs alike.
        if (2 * rest > denominator || (2 * rest == denominator && quotient % 2 == 1)) {
            ++quotient;
        }
        const bool negative = multiplier < 0;
        // The signed range is lopsided: a magnitude of 2^63 fits when negative, but 2^63 - 1 is
        // the most when positive.
        if (quotient > (Wide{1} << 63) - (negative ? 0 : 1)) {
            return std::nullopt;
        }
        const auto bits = static_cast<std::uint64_t>(quotient);
        // Negation is done unsigned, so 2^63 wraps to itself and the cast gives the smallest
        // 64-bit integer without signed overflow.
        line += award::awardText(static_cast<std::int64_t>(negative ? -bits : bits), ".") + " XP";
        if (undetermined == 0) {
            return line;
        }
        line += " + ";
    }
    return line + "XP indeterminado (" + std::to_string(undetermined) +
           (undetermined == 1 ? " oponente)" : " oponentes)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input still replaces the first default with an empty text, because inputLines
    // stores a text before it looks for the end.
    const std::array<std::string, lineCount> lines = fuzz::inputLines<lineCount>(
        {reinterpret_cast<const char*>(data), size}, {"3", "1", "", "1"});
    award::EncounterTexts texts{.party = award::splitList(lines[0]),
                                .foes = {},
                                .divisor = lines[2],
                                .multiplier = lines[3]};
    for (const std::string& item : award::splitList(lines[1])) {
        texts.foes.push_back(award::foeFromItem(item));
    }

    // A leftover line that the command must clear: the count and line checks below fail if it
    // stays.
    textbox::OutputBox box;
    box.append("stale");
    std::optional<std::string> error;
    try {
        award::listEncounter(texts, box, award::DecimalSeparator());
    } catch (const award::EEncounterError& failure) {
        error = failure.message();
    }
    if (error) {
        fuzz::expect(error->size() <= longestMessage, "a message repeats a long text",
                     std::to_string(error->size()) + " bytes");
    }

    std::vector<std::int32_t> levels;
    std::vector<Foe> foes;
    std::int32_t divisor = 1;
    std::int32_t multiplier = 1;
    if (const std::optional<std::string> bad =
            firstBadItem(texts, levels, foes, divisor, multiplier)) {
        fuzz::expect(error.has_value() && error->starts_with(*bad),
                     "the first bad text is not the one reported",
                     *bad + " expected, got " + error.value_or("no error"));
        fuzz::expect(box.lineCount() == 0, "lines listed despite a bad text");
        return 0;
    }
    // Characters are predicted in order, so when one overflows the earlier lines have already been
    // compared and the count must equal its index.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::optional<std::string> line =
            expectedLine(i, levels[i], foes, divisor, multiplier);
        if (!line) {
            const std::string message = "Personagem " + std::to_string(i + 1) +
                                        ": o XP não cabe em um inteiro de 64 bits com sinal";
            fuzz::expect(error == message, "an award outside 64 bits is not reported",
                         error.value_or("no error"));
            fuzz::expect(box.lineCount() == static_cast<std::int64_t>(i),
                         "the lines before an overflow are not kept");
            return 0;
        }
        // The count is tested first so that line() is asked for an existing index.
        fuzz::expect(static_cast<std::int64_t>(i) < box.lineCount() &&
                         box.line(static_cast<std::int64_t>(i)) == *line,
                     "wrong line", *line);
    }
    fuzz::expect(!error, "an error for a good encounter", error.value_or(""));
    fuzz::expect(box.lineCount() == static_cast<std::int64_t>(levels.size()),
                 "more lines than characters");
    return 0;
}
