#pragma once

// What the binding's exported functions share: how numbers and texts cross
// between JavaScript and the core, and where a call that answers with a text
// leaves it for core_api.js to read. An answer of several values is a JSON
// text (json_writer.hpp), read by name.

#include "award/errors.hpp"

#include <cstdint>
#include <string>

namespace binding {

// Line counts and indexes cross into JavaScript as doubles: every count a
// listing can reach (below 2^32) is a safe integer there. Whatever a caller
// passes comes back in range: -1 for NaN and negatives, at most 2^62.
std::int64_t lineIndex(double index);

// Texts cross from JavaScript as (address, byte count) pairs of UTF-8 the
// page has put in memory, so a text may hold any character, NUL included.
struct TextRef {
    const char* data;
    std::uint32_t size;
};

inline std::string text(const TextRef& ref) {
    return {ref.data, ref.size};
}

// Keeps `text` until the next call that answers with one; core_api.js reads
// it, tallyforge_answer_size() bytes, before then.
const char* answerWith(std::string text);

// Answers with what `make` makes, or, when it throws, with the error box text
// of what it threw and null, which core_api.js turns into a RangeError.
template <typename Make> const char* answerOrNull(Make&& make) {
    try {
        return answerWith(make());
    } catch (...) {
        answerWith(award::errorBoxText(award::currentExceptionMessage()));
        return nullptr;
    }
}

} // namespace binding
