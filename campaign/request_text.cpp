/*
 * Turns the text a user typed into bounded integers, or into a CampaignError that names the field.
 * XP, levels, adjustments and entry numbers go through one strict decimal parser with a range,
 * while readFieldNumber() leaves parsing to the award library and adds only a lower bound. Nothing
 * is kept between calls.
 */
#include "campaign/request_text.hpp"

#include "award/errors.hpp"
#include "award/field_text.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/levels.hpp"
#include "campaign/text_rules.hpp"

#include <optional>
#include <string>

namespace campaign {
namespace {

// Only the ASCII space is trimmed, so a tab or a no-break space stays and makes decimal() refuse
// the text. The result is a view into `text` and lives no longer than it does.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Decimal digits within low … high; nullopt otherwise (never overflows).
std::optional<std::int64_t> decimal(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::string_view digits = trimmed(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The test after each digit leaves `value` at most `high` before the next multiplication,
        // so it is enough that high * 10 + 9 fits in 64 bits. With a high of 20, "205" goes 2, 20,
        // 205 and is refused at the third digit. Leading zeros are harmless: "007" gives 7.
        value = value * 10 + (c - '0');
        if (value > high) {
            return std::nullopt;
        }
    }
    return value < low ? std::nullopt : std::optional(value);
}

// decimal() doesn't say why it failed, so blank text is told apart here, after the failure, only
// to choose the message.
std::int64_t readBounded(std::string_view text, std::string_view field, std::int64_t low,
                         std::int64_t high) {
    if (const std::optional<std::int64_t> value = decimal(text, low, high)) {
        return *value;
    }
    // Quoting nothing ("XP: ''") tells the user nothing: say what to type.
    if (trimmed(text).empty()) {
        throw CampaignError(std::string(field) + ": está vazio; digite um número inteiro entre " +
                            std::to_string(low) + " e " + std::to_string(high));
    }
    throw CampaignError(std::string(field) + ": " + quoted(text) +
                        " não é um número inteiro entre " + std::to_string(low) + " e " +
                        std::to_string(high));
}

} // namespace

Xp readXp(std::string_view text) {
    return readBounded(text, "XP", 0, maxXp);
}

std::int64_t readLevel(std::string_view text) {
    return readBounded(text, "Nível", 1, maxLevel);
}

std::int64_t readAdjustment(std::string_view text) {
    return readBounded(text, "Ajuste de nível", 0, maxAdjustment);
}

std::int64_t readEntryNumber(std::string_view text) {
    // maxXp serves here as a large upper bound for the parser; whether the entry exists is not
    // checked.
    if (const std::optional<std::int64_t> value = decimal(text, 1, maxXp)) {
        return *value;
    }
    throw CampaignError("Entrada: " + quoted(text) + " não é um número de entrada");
}

std::int64_t readFieldNumber(std::string_view text, std::string_view field, std::int64_t least) {
    std::int32_t value = 0;
    try {
        // Only the conversion error is translated into a CampaignError; any other exception passes
        // through unchanged.
        value = award::fieldTextToInt(text);
    } catch (const award::EConvertError&) {
        throw CampaignError(std::string(field) + ": " + quoted(text) +
                            " não é um número inteiro válido");
    }
    if (value < least) {
        // The wording knows two cases, so it fits a `least` of 0 or 1; a larger bound would be
        // described as "maior que zero".
        throw CampaignError(std::string(field) + ": " + quoted(text) +
                            (least == 0 ? " não é um número inteiro maior ou igual a zero"
                                        : " não é um número inteiro maior que zero"));
    }
    return value;
}

} // namespace campaign
