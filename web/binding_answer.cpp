#include "web/binding_answer.hpp"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <utility>

namespace binding {

namespace {

std::string answer;
std::vector<double> numbers;

} // namespace

std::int64_t lineIndex(double index) {
    constexpr double largest = 0x1p62;
    if (!(index >= 0)) {
        return -1;
    }
    return static_cast<std::int64_t>(std::min(index, largest));
}

const char* answerWith(std::string text) {
    answer = std::move(text);
    return answer.data();
}

const double* numbersWith(std::vector<double> values) {
    numbers = std::move(values);
    return numbers.data();
}

const double* numbersWith(std::initializer_list<double> values) {
    numbers.assign(values);
    return numbers.data();
}

} // namespace binding

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tallyforge_answer() {
    return binding::answer.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t tallyforge_answer_size() {
    return static_cast<std::uint32_t>(binding::answer.size());
}

// The numbers the last call that answers with numbers left, and how many.
EMSCRIPTEN_KEEPALIVE const double* tallyforge_numbers() {
    return binding::numbers.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t tallyforge_numbers_size() {
    return static_cast<std::uint32_t>(binding::numbers.size());
}

} // extern "C"
