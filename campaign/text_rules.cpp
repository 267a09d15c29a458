/*
 * Checks names, dates and notes before the book takes them, and prepares text for messages and
 * display. Names and notes are decoded one code point at a time by nextCodePoint(), with a
 * shortcut for plain ASCII. A name's characters feed a NameScan, whose totals then give the
 * trimmed range and the length and tell whether the name must be composed. checkKeptName() runs
 * the same path and compares the result with its input.
 */
#include "campaign/text_rules.hpp"

#include "campaign/campaign_error.hpp"
#include "campaign/unicode_text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace campaign {
namespace {

// The next code point of `text` from `at`, which it moves past it; nullopt
// for a byte sequence that is not UTF-8 (overlong forms and surrogates too).
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    // Needs at < text.size(). The lead byte is consumed even when the sequence turns out invalid,
    // so a caller that carries on after nullopt still advances.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) [[likely]] {
        return lead;
    }
    std::size_t extra = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        // `smallest` is the first code point that needs this many bytes, which exposes overlong
        // forms below: C0 AF decodes to 0x2F, under 0x80, and is refused.
        extra = 1, value = lead & 0x1FU, smallest = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        extra = 2, value = lead & 0x0FU, smallest = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        extra = 3, value = lead & 0x07U, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    for (; extra > 0; --extra) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is
        // 0xE9, "é".
        value = (value << 6U) | (static_cast<unsigned char>(text[at++]) & 0x3FU);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return value;
}

// The C0 range, DEL and the C1 range; tabs and line breaks count too, and checkNote() lets them
// through itself.
constexpr bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Spaces trimmed from around a name: the ASCII space and Unicode's other
// spaces that are not control characters.
constexpr bool isSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// `month` must be 1 to 12, since it indexes the table. 2000 is a leap year and 1900 is not.
std::size_t daysInMonth(int year, int month) {
    constexpr std::array<std::size_t, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// There is no overflow guard: it is meant for the two- and four-character pieces of a date. Signs
// and spaces are refused, and empty text would give 0.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string quoted(std::string_view text) {
    constexpr std::size_t limit = 40;
    if (text.size() <= limit) {
        return std::string("'").append(text).append("'");
    }
    std::size_t end = limit;
    // text[end] is the first byte left out; if it continues a character, the cut moves back to
    // that character's lead byte. A two-byte character at bytes 39 and 40 is dropped whole and 39
    // bytes remain. The index is valid because the text is longer than the limit here.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return std::string("'").append(text.substr(0, end)).append("…'");
}

namespace {

// A name of printable ASCII but the comma, with no space at either end and
// short enough: nearly every name, taken at a glance.
bool plainName(std::string_view text) {
    // In ASCII one byte is one code point and NFC changes nothing, so size() is the true length
    // and the text can be kept as it is. The empty test must come first, because front() and
    // back() need a character.
    return !text.empty() && text.size() <= maxNameLength && text.front() != ' ' &&
           text.back() != ' ' && std::all_of(text.begin(), text.end(), [](char c) {
               return c >= ' ' && c < 0x7F && c != ',';
           });
}

} // namespace

namespace {

[[noreturn]] void refuseInvisible(char32_t c) {
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c));
    throw CampaignError(std::string("Nome: caracteres invisíveis ou de formatação (") +
                        code.data() + ") não são permitidos em um nome");
}

// What checkedName() reads of a name's characters, one at a time: where the
// name starts and ends without its spaces, and whether it needs composing.
struct NameScan {
    // npos means that no character other than a space has been read yet.
    std::size_t begin = std::string_view::npos;
    std::size_t end = 0;
    std::size_t count = 0;    // code points read
    std::size_t counted = 0;  // code points up to `end`
    std::size_t leading = 0;  // spaces before `begin`
    bool beyondLatin = false; // a code point from U+0300 on, which NFC may change
    char32_t base = 0;        // the last one that is not an emoji extender
    bool joined = false;      // a zero-width joiner waits for its pictograph

    // Takes the code point found in bytes `start` to `after`. The caller has already refused
    // commas and control characters.
    void take(char32_t c, std::size_t start, std::size_t after) {
        constexpr char32_t joiner = 0x200D;
        // A joiner is accepted provisionally and judged by the character that follows, so the
        // error names the joiner, not that character.
        if (joined && !unicode::isPictograph(c)) {
            refuseInvisible(joiner);
        }
        joined = false;
        if (c == joiner) {
            if (!unicode::isPictograph(base)) {
                refuseInvisible(c);
            }
            joined = true;
        } else if (c >= 0xA0 && unicode::isInvisible(c)) {
            refuseInvisible(c);
        }
        // An extender leaves `base` alone, so a joiner that comes after it is still judged by the
        // character being extended.
        if (!unicode::isEmojiExtender(c)) {
            base = c;
        }
        beyondLatin = beyondLatin || c >= 0x300;
        ++count;
        if (isSpace(c)) {
            // Spaces count in `count`, but `end` and `counted` move only at a non-space. Inner
            // spaces are thus taken in by the next letter, while trailing ones stay out. For two
            // spaces, "Zé" and two spaces, begin is 2, end 5, counted 4 and leading 2, so the
            // length is 2.
            leading += begin == std::string_view::npos ? 1 : 0;
            return;
        }
        begin = std::min(begin, start);
        end = after;
        counted = count;
    }
};

} // namespace

std::string checkedName(std::string_view text) {
    if (plainName(text)) {
        return std::string(text);
    }
    NameScan scan;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> c = nextCodePoint(text, at);
        if (!c) {
            throw CampaignError("Nome: o texto não é UTF-8 válido");
        }
        if (*c == ',') {
            throw CampaignError("Nome: a vírgula não é permitida em um nome");
        }
        if (isControl(*c)) {
            throw CampaignError("Nome: caracteres de controle não são permitidos em um nome");
        }
        scan.take(*c, start, at);
    }
    // A joiner at the very end has no next character to make take() refuse it.
    if (scan.joined) {
        refuseInvisible(0x200D);
    }
    // Covers empty text and text of spaces alone: `begin` is still npos and `end` still 0.
    if (scan.begin >= scan.end) {
        throw CampaignError("Nome: o nome está vazio");
    }
    const std::string_view trimmed = text.substr(scan.begin, scan.end - scan.begin);
    std::string name;
    std::size_t length = scan.counted - scan.leading;
    if (scan.beyondLatin) {
        name = unicode::composed(trimmed);
        // Composing can merge code points ("e" and U+0301 become one "é"), so the scan's count no
        // longer holds. Counting the bytes that are not continuation bytes gives the new length.
        length = static_cast<std::size_t>(std::count_if(name.begin(), name.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
        }));
    } else {
        name = trimmed;
    }
    if (length > maxNameLength) {
        throw CampaignError("Nome: o nome tem mais de " + std::to_string(maxNameLength) +
                            " caracteres");
    }
    return name;
}

void checkKeptName(std::string_view name) {
    if (plainName(name)) {
        return;
    }
    const std::string kept = checkedName(name);
    if (kept == name) {
        return;
    }
    // If the kept form occurs inside the given one, only the spaces around it differ. A name that
    // has spaces around it and also changes when composed gets the NFC message.
    throw CampaignError("Nome: " + quoted(name) +
                        (name.find(kept) != std::string_view::npos
                             ? " tem espaços em volta"
                             : " não está na forma composta (NFC) do Unicode"));
}

void checkDate(std::string_view date) {
    const auto valid = [date] {
        // The size test comes first, so the indexes and slices below stay within the text.
        if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
            return false;
        }
        const std::optional<int> year = digits(date.substr(0, 4));
        const std::optional<int> month = digits(date.substr(5, 2));
        const std::optional<int> day = digits(date.substr(8, 2));
        // The order matters: daysInMonth() may be called only once the month is known to be 1 to
        // 12.
        return year && month && day && *year >= 1 && *month >= 1 && *month <= 12 && *day >= 1 &&
               static_cast<std::size_t>(*day) <= daysInMonth(*year, *month);
    };
    if (!valid()) {
        throw CampaignError("Data: " + quoted(date) +
                            " não é uma data válida no formato AAAA-MM-DD");
    }
}

void checkNote(std::string_view note) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < note.size(); ++count) {
        // The shortcut stops at the limit, so the character after the last allowed one takes the
        // slow path and meets the length check there. With exactly maxNoteLength characters the
        // loop ends before that.
        if (const auto byte = static_cast<unsigned char>(note[at]);
            byte >= 0x20 && byte < 0x7F && count < maxNoteLength) {
            ++at; // printable ASCII, most of any note
            continue;
        }
        const std::optional<char32_t> c = nextCodePoint(note, at);
        if (!c) {
            throw CampaignError("Nota: o texto não é UTF-8 válido");
        }
        if (isControl(*c) && *c != '\t' && *c != '\n' && *c != '\r') {
            throw CampaignError("Nota: caracteres de controle não são permitidos");
        }
        if (count >= maxNoteLength) {
            throw CampaignError("Nota: a nota tem mais de " + std::to_string(maxNoteLength) +
                                " caracteres");
        }
    }
}

std::string isolatedText(std::string_view note) {
    for (std::size_t at = 0; at < note.size();) {
        if (static_cast<unsigned char>(note[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::optional<char32_t> c = nextCodePoint(note, at);
        // One such control is enough to wrap the whole note. Bytes that don't decode are stepped
        // over, because this function only formats and refuses nothing.
        if (c && unicode::isBidiControl(*c)) {
            return std::string("\u2068").append(note).append("\u2069");
        }
    }
    return std::string(note);
}

} // namespace campaign
