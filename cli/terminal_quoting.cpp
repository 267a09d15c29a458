#include "cli/terminal_quoting.hpp"

#include <cstddef>

namespace cli {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when
// it is not one (overlong forms, surrogates and code points past U+10FFFF
// included), as the Unicode standard bounds each byte.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// C1 controls (U+0080 to U+009F) are two bytes, 0xC2 then 0x80 to 0x9F; some
// terminals act on them as on ESC sequences.
bool isControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    return lead < 0x20 || lead == 0x7F ||
           (lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F);
}

void appendEscaped(std::string& out, unsigned char byte) {
    constexpr std::string_view named = "\a\b\t\n\v\f\r";
    constexpr std::string_view letters = "abtnvfr";
    if (const std::size_t i = named.find(static_cast<char>(byte)); i != std::string_view::npos) {
        out.append(1, '\\').append(1, letters[i]);
        return;
    }
    out.append(1, '\\')
        .append(1, static_cast<char>('0' + (byte >> 6)))
        .append(1, static_cast<char>('0' + ((byte >> 3) & 7)))
        .append(1, static_cast<char>('0' + (byte & 7)));
}

std::string escaped(std::string_view text, std::string_view alsoEscaped) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length == 0 || isControl(text.substr(0, length))) {
            // An invalid byte alone, or each byte of a control character.
            for (const char byte : text.substr(0, length == 0 ? 1 : length)) {
                appendEscaped(out, static_cast<unsigned char>(byte));
            }
        } else if (length == 1 &&
                   (text[0] == '\\' || alsoEscaped.find(text[0]) != std::string_view::npos)) {
            out.append(1, '\\').append(1, text[0]);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

} // namespace

std::string escapedForTerminal(std::string_view text) {
    return escaped(text, {});
}

std::string quoted(std::string_view text) {
    std::string out(1, '\'');
    return out.append(escaped(text, "'")).append(1, '\'');
}

} // namespace cli
