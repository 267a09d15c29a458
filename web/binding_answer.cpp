/*
 * Keeps the one text that calls answer with: each answerWith replaces it, and the exported
 * functions give its address and byte count.
 */
#include "web/binding_answer.hpp"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <utility>

namespace binding {

namespace {

std::string answer;

} // namespace

std::int64_t lineIndex(double index) {
    constexpr double largest = 0x1p62;
    // Negated so that NaN, for which >= is false, also gives -1.
    if (!(index >= 0)) {
        return -1;
    }
    return static_cast<std::int64_t>(std::min(index, largest));
}

const char* answerWith(std::string text) {
    answer = std::move(text);
    return answer.data();
}

} // namespace binding

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tallyforge_answer() {
    return binding::answer.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t tallyforge_answer_size() {
    return static_cast<std::uint32_t>(binding::answer.size());
}

} // extern "C"
