/*
 * Rewrites text so that it can be shown on a terminal. Both public functions share one loop, which
 * takes a UTF-8 sequence at a time and copies or escapes it; quoting only adds the surrounding
 * quotes and one more character to escape.
 */
#include "cli/terminal_quoting.hpp"

#include "campaign/utf8_sequence.hpp"

#include <cstddef>

namespace cli {

namespace {

using campaign::utf8SequenceLength;

// C1 controls (U+0080 to U+009F) are two bytes, 0xC2 then 0x80 to 0x9F; some
// terminals act on them as on ESC sequences.
bool isControl(std::string_view character) {
    // Needs a whole, valid sequence: after lead 0xC2 the second byte is read unchecked and is at
    // least 0x80, so only the upper bound is tested.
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
    // Always three octal digits, so a digit that follows in the text cannot be read as part of the
    // escape: 0x1B gives \033.
    out.append(1, '\\')
        .append(1, static_cast<char>('0' + (byte >> 6)))
        .append(1, static_cast<char>('0' + ((byte >> 3) & 7)))
        .append(1, static_cast<char>('0' + (byte & 7)));
}

std::string escaped(std::string_view text, std::string_view alsoEscaped) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        // Length 0 marks an invalid byte; testing it first keeps isControl from indexing an empty
        // view.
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
