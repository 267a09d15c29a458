#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz {

// A fuzz input as N texts, one a line, the last taking the rest (line breaks
// included); texts after the input's end keep their defaults.
template <std::size_t N>
std::array<std::string, N> inputLines(std::string_view input, std::array<std::string, N> texts) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t end = i + 1 < N ? input.find('\n') : std::string_view::npos;
        texts[i] = input.substr(0, end);
        if (end == std::string_view::npos) {
            break;
        }
        input.remove_prefix(end + 1);
    }
    return texts;
}

} // namespace fuzz
