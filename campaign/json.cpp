/*
 * A strict recursive-descent JSON reader, and the writer for its strings. Parser::parse gives the
 * text and the parser's room to a Reader, whose document() reads one value and then requires the
 * end of the text; nested values come from value() calling object() and array(), which call it
 * back. The reading methods share one cursor, at_, and the first problem throws CampaignError with
 * the byte reached. appendString escapes text so that string() reads valid UTF-8 back unchanged.
 */
#include "campaign/json.hpp"

#include "campaign/campaign_error.hpp"
#include "campaign/text_rules.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace campaign::json {
namespace {

// The bytes a text copies as they stand: printable ASCII but the quote and
// the backslash.
constexpr std::array<bool, 256> plainAscii = [] {
    std::array<bool, 256> plain{};
    // Entries from 0x80 up stay false, so a run copied by string() stops before a multi-byte
    // character and leaves it to be checked.
    for (std::size_t c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '"' && c != '\\';
    }
    return plain;
}();

class Reader {
public:
    Reader(std::string_view text, Parser::Room& room) : text_(text), room_(room) {}

    Value document() {
        Value whole = value(0);
        skipSpace();
        if (at_ != text_.size()) {
            fail("há texto depois do fim");
        }
        return whole;
    }

private:
    std::string_view text_;
    Parser::Room& room_;
    std::size_t at_ = 0;
    // Counted over the whole document, not per list: [1,2] makes three values, the list included.
    // Keys are not counted, as they are read by string() directly.
    std::size_t values_ = 0;

    [[noreturn]] void fail(const std::string& problem) const {
        throw CampaignError("O arquivo não é um JSON válido: " + problem + " (byte " +
                            std::to_string(at_ + 1) + ")");
    }

    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // The end of the text reads as a zero byte, so callers compare without a bounds test of their
    // own; no token begins with that byte.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void expect(char c) {
        if (peek() != c) {
            fail(std::string("esperava '") + c + "'");
        }
        ++at_;
    }

    Value value(std::size_t depth) {
        if (++values_ > maxValues) {
            fail("mais de " + std::to_string(maxValues) + " valores");
        }
        skipSpace();
        switch (peek()) {
        case '{':
            // Only objects and lists deepen the count; the outermost one is at depth 1.
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return {string()};
        case 't':
            return literal("true", Value{true});
        case 'f':
            return literal("false", Value{false});
        case 'n':
            return literal("null", Value{nullptr});
        default:
            return number();
        }
    }

    Value literal(std::string_view word, Value value) {
        // Compares just the word's own length: in "truex" the word is accepted and the x then
        // fails in the caller, which expects a separator, a closing mark or the end.
        if (text_.substr(at_, word.size()) != word) {
            fail("valor desconhecido");
        }
        at_ += word.size();
        return value;
    }

    void checkDepth(std::size_t depth) const {
        if (depth > maxDepth) {
            fail("mais de " + std::to_string(maxDepth) + " níveis de objetos e listas");
        }
    }

    // The list, at its size, from the room it was gathered in.
    template <class Item> static Value gathered(std::vector<Item>& room) {
        // Moves the items into a vector of their exact number. Clearing the room keeps its
        // capacity for the next list at this depth.
        std::vector<Item> list(std::make_move_iterator(room.begin()),
                               std::make_move_iterator(room.end()));
        room.clear();
        return {std::move(list)};
    }

    Value object(std::size_t depth) {
        // Has to come before the room is indexed by depth.
        checkDepth(depth);
        ++at_;
        // Each depth has its own vector, because this one is still being filled while value()
        // reads members nested deeper. A sibling at the same depth starts only after this list has
        // been gathered.
        std::vector<Member>& members = room_.members[depth];
        // An earlier parse that threw may have left members behind.
        members.clear();
        skipSpace();
        if (peek() == '}') {
            ++at_;
            return gathered(members);
        }
        while (true) {
            skipSpace();
            // A comma always leads back here, so a trailing one, as in {"a":1,}, fails for want of
            // a key.
            std::string key = string();
            if (std::any_of(members.begin(), members.end(),
                            [&](const Member& m) { return m.key == key; })) {
                fail("a chave " + quoted(key) + " aparece duas vezes");
            }
            skipSpace();
            expect(':');
            members.push_back({std::move(key), value(depth)});
            skipSpace();
            if (peek() == '}') {
                ++at_;
                return gathered(members);
            }
            expect(',');
        }
    }

    Value array(std::size_t depth) {
        checkDepth(depth);
        ++at_;
        std::vector<Value>& items = room_.items[depth];
        items.clear();
        skipSpace();
        if (peek() == ']') {
            ++at_;
            return gathered(items);
        }
        while (true) {
            // After a comma a value is required: in [1,] the closing bracket reaches number() and
            // fails there.
            items.push_back(value(depth));
            skipSpace();
            if (peek() == ']') {
                ++at_;
                return gathered(items);
            }
            expect(',');
        }
    }

    bool digitAt(std::size_t at) const {
        return at < text_.size() && text_[at] >= '0' && text_[at] <= '9';
    }

    std::size_t digitsFrom(std::size_t at) const {
        while (digitAt(at)) {
            ++at;
        }
        return at;
    }

    Value number() {
        const std::size_t start = at_;
        std::size_t end = at_ + (peek() == '-' ? 1 : 0);
        if (!digitAt(end)) {
            fail("valor desconhecido");
        }
        const std::size_t integerStart = end;
        // A leading zero ends the integer part: "012" yields 0 with the cursor on the 1, which the
        // caller then refuses.
        end = text_[end] == '0' ? end + 1 : digitsFrom(end);
        const std::size_t integerEnd = end;
        if (end < text_.size() && text_[end] == '.') {
            if (!digitAt(end + 1)) {
                fail("número malformado");
            }
            end = digitsFrom(end + 1);
        }
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            ++end;
            if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) {
                ++end;
            }
            if (!digitAt(end)) {
                fail("número malformado");
            }
            end = digitsFrom(end);
        }
        // The cursor moves only once the whole number is accepted, so the errors above point at
        // its first byte.
        at_ = end;
        const std::string_view written = text_.substr(start, end - start);
        // 18 digits always fit 64 bits; longer ones are out of every bound here.
        if (integerEnd != end || integerEnd - integerStart > 18) {
            return {OtherNumber{std::string(written.substr(0, 40))}};
        }
        std::int64_t magnitude = 0;
        for (std::size_t i = integerStart; i < integerEnd; ++i) {
            magnitude = magnitude * 10 + (text_[i] - '0');
        }
        // A minus sign puts integerStart one past start, which is how the sign is known here.
        return {start == integerStart ? magnitude : -magnitude};
    }

    // Reads exactly four digits of either case and leaves the cursor after them: 00e9 gives 14 *
    // 16 + 9 = 233. A text that ends early fails, as peek() then gives no digit.
    unsigned hexDigits() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = peek();
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                fail("escape \\u malformado");
            }
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return code;
    }

    // Splits the code point into six-bit groups under a lead byte that tells the length: U+00E9
    // becomes 0xC3 0xA9.
    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    char32_t escapedCodePoint() {
        const unsigned first = hexDigits();
        if (first >= 0xDC00 && first <= 0xDFFF) {
            fail("surrogate UTF-16 isolado");
        }
        if (first < 0xD800 || first > 0xDBFF) {
            return first;
        }
        // A high surrogate means nothing alone, so its low half must follow at once as a second
        // escape.
        if (text_.substr(at_, 2) != "\\u") {
            fail("surrogate UTF-16 isolado");
        }
        at_ += 2;
        const unsigned second = hexDigits();
        if (second < 0xDC00 || second > 0xDFFF) {
            fail("surrogate UTF-16 isolado");
        }
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    void escape(std::string& out) {
        ++at_;
        const char c = peek();
        // Paired by position with `to`: n is at index 5 here, and the line feed is at index 5
        // there.
        constexpr std::string_view from = "\"\\/bfnrt";
        constexpr std::string_view to = "\"\\/\b\f\n\r\t";
        if (const std::size_t i = from.find(c); c != '\0' && i != std::string_view::npos) {
            out += to[i];
            ++at_;
        } else if (c == 'u') {
            ++at_;
            appendUtf8(out, escapedCodePoint());
        } else {
            fail("escape desconhecido");
        }
    }

    // Copies one UTF-8 character, checking it (no overlong forms, no surrogates).
    void utf8Character(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        // Leads below 0xC2 are continuation bytes or could only begin an overlong form; from 0xF5
        // up they would pass U+10FFFF.
        const std::size_t length = lead < 0xC2   ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || at_ + length > text_.size()) {
            fail("texto que não é UTF-8 válido");
        }
        // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07
        // for four.
        char32_t code = lead & (0xFFU >> (length + 1));
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + i]);
            if ((next & 0xC0U) != 0x80U) {
                fail("texto que não é UTF-8 válido");
            }
            code = (code << 6U) | (next & 0x3FU);
        }
        // Indexed by length, the least code point that needs that many bytes. E0 80 AF decodes to
        // 0x2F, below 0x800, so it is refused as overlong.
        constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            fail("texto que não é UTF-8 válido");
        }
        out.append(text_.substr(at_, length));
        at_ += length;
    }

    std::string string() {
        if (peek() != '"') {
            fail("esperava um texto entre aspas");
        }
        ++at_;
        std::string out;
        while (true) {
            if (at_ >= text_.size()) {
                fail("texto sem as aspas do fim");
            }
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c == '\\') {
                escape(out);
            } else if (c < 0x20) {
                fail("caractere de controle dentro de um texto");
            } else if (c < 0x80) {
                // A run of plain ASCII at once: most of any text.
                std::size_t end = at_ + 1;
                while (end < text_.size() && plainAscii[static_cast<unsigned char>(text_[end])]) {
                    ++end;
                }
                out.append(text_.substr(at_, end - at_));
                at_ = end;
            } else {
                utf8Character(out);
            }
        }
    }
};

} // namespace

Value Parser::parse(std::string_view text) {
    // A new Reader for each text starts the cursor and the value count at zero, while room_ stays
    // with the parser.
    return Reader(text, room_).document();
}

Value parse(std::string_view text) {
    return Parser().parse(text);
}

void appendString(std::string& out, std::string_view text) {
    out += '"';
    // Bytes from 0x80 up are copied as they stand, so the caller must pass UTF-8 for the result to
    // be valid JSON.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr std::string_view hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4U];
            out += hex[byte & 0xFU];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace campaign::json
