/*
 * Measures, indexes and converts UTF-8 text by UTF-16 code units, and sorts code units into word
 * and non-word. The three text functions share one loop: sequenceAt reads the lead byte at the
 * offset, and the offset moves on by the byte count it returns. Continuation bytes are not
 * checked, so each call relies on the offset standing at the start of a character.
 */
#include "textbox/utf16_columns.hpp"

namespace textbox {

namespace {

// The bytes a UTF-8 sequence takes, from its first byte, and the UTF-16 code
// units the character takes.
struct Sequence {
    std::size_t bytes = 1;
    std::int64_t units = 1;
};

// `offset` must be below the text's size, as the lead byte is read at once.
Sequence sequenceAt(std::string_view utf8, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(utf8[offset]);
    Sequence sequence;
    if (lead >= 0xF0) {
        sequence = {4, 2};
    } else if (lead >= 0xE0) {
        sequence = {3, 1};
    } else if (lead >= 0xC0) {
        sequence = {2, 1};
    }
    // A sequence cut off by the end of the text gets only the bytes left, so callers' offsets
    // never pass the size: a final lone 0xE2 gives 1, not 3.
    sequence.bytes = std::min(sequence.bytes, utf8.size() - offset);
    return sequence;
}

// The masks drop each byte's marker bits and the shifts join the rest: E2 82 AC gives 0x2000 |
// 0x80 | 0x2C = 0x20AC.
char32_t codePointAt(std::string_view utf8, std::size_t offset, std::size_t bytes) {
    const auto byte = [&](std::size_t index) {
        return static_cast<char32_t>(static_cast<unsigned char>(utf8[offset + index]));
    };
    switch (bytes) {
    case 4:
        return ((byte(0) & 0x07U) << 18U) | ((byte(1) & 0x3FU) << 12U) | ((byte(2) & 0x3FU) << 6U) |
               (byte(3) & 0x3FU);
    case 3:
        return ((byte(0) & 0x0FU) << 12U) | ((byte(1) & 0x3FU) << 6U) | (byte(2) & 0x3FU);
    case 2:
        return ((byte(0) & 0x1FU) << 6U) | (byte(1) & 0x3FU);
    default:
        return byte(0);
    }
}

} // namespace

std::int64_t utf16Length(std::string_view utf8) {
    std::int64_t units = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Sequence sequence = sequenceAt(utf8, offset);
        offset += sequence.bytes;
        units += sequence.units;
    }
    return units;
}

std::size_t utf8OffsetOf(std::string_view utf8, std::int64_t column) {
    std::size_t offset = 0;
    // Whole characters are stepped over, so a column inside a surrogate pair gives the offset
    // after it: column 1 of a four-byte character gives 4. A column of zero or less gives 0.
    for (std::int64_t units = 0; offset < utf8.size() && units < column;) {
        const Sequence sequence = sequenceAt(utf8, offset);
        offset += sequence.bytes;
        units += sequence.units;
    }
    return offset;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Sequence sequence = sequenceAt(utf8, offset);
        const char32_t point = codePointAt(utf8, offset, sequence.bytes);
        if (sequence.units == 2) {
            // U+1F600 leaves 0xF600 here; its upper bits give 0xD83D and its low ten bits 0xDE00.
            const char32_t above = point - 0x10000;
            text += static_cast<char16_t>(0xD800 + (above >> 10U));
            text += static_cast<char16_t>(0xDC00 + (above & 0x3FFU));
        } else {
            text += static_cast<char16_t>(point);
        }
        offset += sequence.bytes;
    }
    return text;
}

bool isWordCharacter(char16_t unit) {
    if (unit < 0x80) {
        return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
               (unit >= u'a' && unit <= u'z') || unit == u'_';
    }
    if (unit < 0xC0) {
        // Latin-1's signs and spaces; its three letters among them.
        return unit == 0xAA || unit == 0xB5 || unit == 0xBA;
    }
    if (unit == 0xD7 || unit == 0xF7) {
        return false; // × and ÷
    }
    const bool punctuation = unit >= 0x2000 && unit <= 0x206F;
    const bool signs = unit >= 0x2190 && unit <= 0x2BFF;
    const bool ideographicPunctuation = unit >= 0x3000 && unit <= 0x303F;
    // Both halves of a surrogate pair pass as word units, so no word boundary falls inside a pair.
    return !punctuation && !signs && !ideographicPunctuation;
}

} // namespace textbox
