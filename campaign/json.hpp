#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The JSON the campaign's files and rows are written in, read and written by
// a small reader of our own: the page carries this core as WebAssembly in a
// file of under 300 KB, where a general JSON library would take a third of
// the room. It reads RFC 8259 JSON, and no more of it than is bounded: a
// limited depth and number of values, so that no file can take unbounded
// memory or stack.
namespace campaign::json {

struct Value;

struct Member;

// A number with a fraction, an exponent or more digits than 64 bits hold:
// kept as written, for a message, since the campaign has whole numbers only.
struct OtherNumber {
    std::string text;
};

struct Value {
    std::variant<std::nullptr_t, bool, std::int64_t, OtherNumber, std::string, std::vector<Value>,
                 std::vector<Member>>
        data;
};

struct Member {
    std::string key;
    Value value;
};

inline constexpr std::size_t maxDepth = 8;
inline constexpr std::size_t maxValues = 2'000'000;

// The one value of `text`, whitespace around allowed. Throws CampaignError
// "O arquivo não é um JSON válido: … (byte N)" for anything else, for a key
// given twice in one object, and past maxDepth or maxValues.
Value parse(std::string_view text);

// Parses as parse() does, one document after another, such as a journal's
// rows: the lists being read are gathered in room kept from one document to
// the next, and each is then made once at its size.
class Parser {
public:
    Value parse(std::string_view text);

    // A list in progress at each depth.
    struct Room {
        std::array<std::vector<Member>, maxDepth + 1> members;
        std::array<std::vector<Value>, maxDepth + 1> items;
    };

private:
    Room room_;
};

// `text` as a JSON string, quotes included; UTF-8 kept as it is, control
// characters escaped.
void appendString(std::string& out, std::string_view text);

} // namespace campaign::json
