#include "award/product_texts.hpp"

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
            text += pattern[++i] == '1' ? first : second;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json.append(1, '\\').append(1, c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view hex = "0123456789abcdef";
            json.append("\\u00")
                .append(1, hex[static_cast<unsigned char>(c) >> 4U])
                .append(1, hex[static_cast<unsigned char>(c) & 0xFU]);
        } else {
            json += c;
        }
    }
    json += '"';
}

} // namespace

std::string tooLargeToCopyText(std::int64_t lines, std::int64_t limit) {
    return filled(tooLargeToCopyTemplate, groupedDigits(lines), groupedDigits(limit));
}

std::string fieldTooLongText() {
    return filled(fieldTooLongTemplate, groupedDigits(maxFieldLength));
}

std::string groupedDigits(std::int64_t value) {
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string grouped(digits, 0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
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
    text("fieldTooLong", fieldTooLongText());
    number("maxFieldLength", maxFieldLength);
    return json + "}";
}

} // namespace award
