/*
 * Builds the Portuguese messages about copying, field length and listings, and packs the shared
 * texts and limits into one JSON object. Messages that quote a limit start as templates completed
 * by filled(), while the others are joined directly, with line counts grouped by groupedDigits().
 * productTextsJson() appends its members in a fixed order through lambdas that share one string.
 * Nothing here keeps state between calls.
 */
#include "award/product_texts.hpp"

#include "award/json_text.hpp"

namespace award {

namespace {

// The page fills the line counts in itself, so it takes the message with its
// placeholders: "%1" for the selection's lines, "%2" for the limit.
constexpr std::string_view tooLargeToCopyTemplate =
    "A seleção tem %1 linhas e não pode ser copiada: o limite é de %2 linhas por cópia. "
    "Selecione um trecho menor.";

constexpr std::string_view fieldTooLongTemplate =
    "O texto não foi inserido: cada campo aceita até %1 caracteres. O campo ficou como estava.";

// `pattern` with each "%1" and "%2" replaced; the texts are fixed, so no
// placeholder can come from a value filled in.
std::string filled(std::string_view pattern, std::string_view first, std::string_view second = {}) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            // The increment steps onto the digit and the loop's own one steps past it, so neither
            // placeholder character is copied; any other '%' stays as written.
            text += pattern[++i] == '1' ? first : second;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace

std::string tooLargeToCopyText(std::int64_t lines, std::int64_t limit) {
    return filled(tooLargeToCopyTemplate, groupedDigits(lines), groupedDigits(limit));
}

std::string fieldTooLongText() {
    return filled(fieldTooLongTemplate, groupedDigits(maxFieldLength));
}

std::string copyingText(std::int64_t lines, std::int64_t percent) {
    return "Copiando " + groupedDigits(lines) + " linhas: " + std::to_string(percent) + " %";
}

std::string copiedText(std::int64_t lines) {
    return groupedDigits(lines) + " linhas copiadas.";
}

std::string listingAnnouncementText(std::string_view firstLine, std::int64_t lines) {
    return std::string(firstLine) + "; " + groupedDigits(lines) +
           (lines == 1 ? " linha" : " linhas");
}

std::string groupedDigits(std::int64_t value) {
    const std::string digits = std::to_string(value);
    // Skipping the minus sign keeps it out of the grouping: -1234 becomes "-1.234". Working on the
    // digits avoids negating the value, which would overflow for the lowest one.
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string grouped(digits, 0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // A dot goes in where a multiple of three digits remains; the first test stops "123" from
        // becoming ".123".
        if (i > sign && (digits.size() - i) % 3 == 0) {
            grouped += '.';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string productTextsJson() {
    std::string json = "{";
    const auto key = [&json](std::string_view name) {
        // More than the opening brace means a member is already written, so a comma must separate
        // them.
        if (json.size() > 1) {
            json += ',';
        }
        appendJsonString(json, name);
        json += ':';
    };
    const auto text = [&](std::string_view name, std::string_view value) {
        key(name);
        appendJsonString(json, value);
    };
    const auto number = [&](std::string_view name, std::int64_t value) {
        key(name);
        json += std::to_string(value);
    };
    text("applicationId", applicationId);
    text("version", version);
    text("help", helpText);
    text("about", aboutText);
    text("tooLargeToCopy", tooLargeToCopyTemplate);
    number("maxCopyLines", textbox::maxCopyLines);
    // Sent with its limit already filled in, unlike tooLargeToCopy, whose line count depends on
    // the selection.
    text("fieldTooLong", fieldTooLongText());
    number("maxFieldLength", maxFieldLength);
    text("copyAction", copyActionText);
    text("selectAllAction", selectAllActionText);
    return json + "}";
}

} // namespace award
