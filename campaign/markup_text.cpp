/*
 * Copies text into markup in a single pass, appending to what `out` already holds. Bytes from 0x80
 * up are taken as whole UTF-8 sequences, and ASCII is handled one character at a time.
 */
#include "campaign/markup_text.hpp"

#include "campaign/utf8_sequence.hpp"

#include <cstdint>

namespace campaign {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

void appendMarkupText(std::string& out, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x80) {
            // The length is tested before text[at + 1] is read. The bytes C2 85 become one U+FFFD,
            // while C3 A9 (é) is kept.
            const std::size_t length = utf8SequenceLength(text.substr(at));
            // U+0080 … U+009F, the C1 controls, are replaced whole.
            const bool control =
                length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) <= 0x9F;
            out.append(length == 0 || control ? replacement : text.substr(at, length));
            // A bad byte is skipped alone, so the loop always advances and the next byte is tried
            // as a start.
            at += length == 0 ? 1 : length;
            continue;
        }
        ++at;
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        case '\'':
            out.append("&#39;");
            break;
        case '\t':
        case '\n':
        case '\r':
            out.push_back(c);
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out.append(replacement);
            } else {
                out.push_back(c);
            }
        }
    }
}

std::string markupText(std::string_view text) {
    std::string out;
    // A first guess only: "&" grows from one byte to five.
    out.reserve(text.size());
    appendMarkupText(out, text);
    return out;
}

} // namespace campaign
