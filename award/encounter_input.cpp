/*
 * Turns the typed texts of an encounter into checked numbers, or throws an error that names the
 * item and its row. Each reader first tries a conversion that yields an empty optional on failure,
 * then words its own message through one helper that throws. Reading stops at the first bad text,
 * so the order of the calls decides which error the user sees. The party and foe readers also
 * serve callers that need only those tables.
 */
#include "award/encounter_input.hpp"

#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/field_text.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace award {
namespace {

// A message quotes this many bytes of a text at most: a pasted megabyte is
// named, not repeated.
constexpr std::size_t quotedTextLimit = 40;

// The text in quotes, cut with "…" when long, never inside a UTF-8 character.
std::string quotedText(std::string_view text) {
    if (text.size() <= quotedTextLimit) {
        return std::string("'").append(text).append("'");
    }
    std::size_t end = quotedTextLimit;
    // Here text[end] is the first byte left out. If it continues a character, the cut would split
    // that character, so the end moves back to its lead byte: a two-byte character at bytes 39 and
    // 40 is dropped whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return std::string("'").append(text.substr(0, end)).append("…'");
}

using Kind = EncounterItem::Kind;

// The message names the item as the user sees it; `where` says which it is.
[[noreturn]] void fail(std::string_view item, EncounterItem where, std::string_view problem) {
    // Never returns, which is why callers can use an optional's value right after the check that
    // calls this.
    throw EEncounterError(std::string(item).append(": ").append(problem), where);
}

std::optional<std::int32_t> wholeNumber(std::string_view text) {
    // A failed conversion becomes an empty result, so each caller can word the message for its own
    // field or try another form.
    try {
        return fieldTextToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string notAWholeNumber(std::string_view what, std::string_view text) {
    return std::string(what).append(quotedText(text)).append(" não é um número inteiro válido");
}

// One or more decimal digits, nothing else; nullopt otherwise. Values past
// the largest denominator all read as one above it, which no check accepts.
std::optional<std::int32_t> smallDecimal(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Capping at each digit keeps the value at 11 or less, so no length of input can overflow:
        // "100" goes 1, 10, then 100 capped to 11. Leading zeros do no harm, and "007" reads as 7.
        value = std::min(value * 10 + (c - '0'), largestDenominator + 1);
    }
    return value;
}

// "p/q" after optional leading spaces, as a field allows them before a
// whole number.
std::optional<FoeRow> fraction(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    const std::size_t slash = text.find('/');
    if (start == std::string_view::npos || slash == std::string_view::npos) {
        return std::nullopt;
    }
    // The slash is not a space, so it cannot come before the first non-space character and the
    // length cannot wrap. A second slash, or a space around either number, lands in one of the two
    // parts and is refused there as a non-digit.
    const std::optional<std::int32_t> numerator = smallDecimal(text.substr(start, slash - start));
    const std::optional<std::int32_t> denominator = smallDecimal(text.substr(slash + 1));
    // Capped values fail here as well: "50/60" reads as 11 and 11, which is not below one, and
    // "10/11" has too large a denominator.
    if (!numerator || !denominator || *numerator < 1 || *numerator >= *denominator ||
        *denominator > largestDenominator) {
        return std::nullopt;
    }
    return FoeRow{.numerator = *numerator, .denominator = *denominator};
}

std::int32_t readLevel(std::string_view text, std::size_t index) {
    const std::optional<std::int32_t> level = wholeNumber(text);
    if (!level) {
        fail(characterName(index), {.kind = Kind::level, .row = index},
             notAWholeNumber("o nível ", text));
    }
    return *level;
}

FoeRow readFoe(const FoeTexts& texts, std::size_t index) {
    const std::string item = foeName(index);
    const std::optional<std::int32_t> quantity = wholeNumber(texts.quantity);
    if (!quantity) {
        fail(item, {.kind = Kind::quantity, .row = index},
             notAWholeNumber("a quantidade ", texts.quantity));
    }
    // Only the lower bound needs a test, since the 32-bit type already sets the upper one.
    if (*quantity < 1) {
        fail(item, {.kind = Kind::quantity, .row = index},
             "a quantidade " + quotedText(texts.quantity) + " não está entre 1 e 2147483647");
    }
    FoeRow row;
    // A whole number is tried first and a fraction only when that fails; the error is raised once
    // neither form fits.
    if (const std::optional<std::int32_t> rating = wholeNumber(texts.challengeRating)) {
        row.challengeRating = *rating;
    } else if (const std::optional<FoeRow> part = fraction(texts.challengeRating)) {
        // This replaces the entire row, so the quantity must be stored after it; set earlier, it
        // would be lost for fractions.
        row = *part;
    } else {
        fail(item, {.kind = Kind::challengeRating, .row = index},
             "o Nível de Desafio " + quotedText(texts.challengeRating) +
                 " não é um número inteiro nem uma fração p/q com " + fractionBoundsText());
    }
    row.quantity = *quantity;
    return row;
}

std::int32_t readDivisor(std::string_view text, std::size_t partySize) {
    constexpr std::string_view item = "Dividir por";
    // Only a truly empty text means the party's size; one made of spaces goes on to the number
    // check.
    if (text.empty()) {
        // The party was read before this, so its size is between 1 and maxPartySize: the cast
        // loses nothing and the divisor is not zero.
        return static_cast<std::int32_t>(partySize);
    }
    const std::optional<std::int32_t> divisor = wholeNumber(text);
    if (!divisor) {
        fail(item, {.kind = Kind::divisor}, notAWholeNumber("", text));
    }
    if (*divisor < 1) {
        fail(item, {.kind = Kind::divisor},
             quotedText(text) + " não é um número inteiro maior que zero");
    }
    return *divisor;
}

} // namespace

Encounter readEncounter(const EncounterTexts& texts) {
    Encounter encounter;
    // The levels must be read before the divisor, which relies on the size checks made here.
    encounter.levels = readLevels(texts.party);
    encounter.foes = readFoes(texts.foes);
    encounter.divisor = readDivisor(texts.divisor, texts.party.size());
    // No range test follows, so zero and negative multipliers are accepted.
    if (const std::optional<std::int32_t> multiplier = wholeNumber(texts.multiplier)) {
        encounter.multiplier = *multiplier;
    } else {
        fail("Multiplicar por", {.kind = Kind::multiplier}, notAWholeNumber("", texts.multiplier));
    }
    return encounter;
}

std::vector<std::int32_t> readLevels(const std::vector<std::string>& party) {
    if (party.empty()) {
        fail("Grupo", {.kind = Kind::party}, "nenhum personagem");
    }
    // The count is checked before memory is reserved or any text is parsed, so an oversized party
    // is refused at once.
    if (party.size() > maxPartySize) {
        fail("Grupo", {.kind = Kind::party},
             "mais de " + std::to_string(maxPartySize) + " personagens");
    }
    std::vector<std::int32_t> levels;
    levels.reserve(party.size());
    for (std::size_t i = 0; i < party.size(); ++i) {
        levels.push_back(readLevel(party[i], i));
    }
    return levels;
}

std::vector<FoeRow> readFoes(const std::vector<FoeTexts>& foes) {
    if (foes.empty()) {
        fail("Oponentes", {.kind = Kind::foes}, "nenhum oponente");
    }
    if (foes.size() > maxFoeRows) {
        fail("Oponentes", {.kind = Kind::foes},
             "mais de " + std::to_string(maxFoeRows) + " linhas de oponentes");
    }
    std::vector<FoeRow> rows;
    rows.reserve(foes.size());
    // The row index goes along with each foe so that an error can point to the row it came from.
    for (std::size_t i = 0; i < foes.size(); ++i) {
        rows.push_back(readFoe(foes[i], i));
    }
    return rows;
}

} // namespace award
