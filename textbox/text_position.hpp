#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

namespace textbox {

// A place between two characters of an output box: a line index and a column
// counted in UTF-16 code units of that line's text, the unit both skins count
// text in (QString and JavaScript strings).
struct TextPosition {
    std::int64_t line = 0;
    std::int64_t column = 0;

    // clang-tidy 14 takes the 0 that a defaulted <=> compares with for a null pointer.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    friend constexpr auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// A selection is two places, not text: text is made only when it is copied,
// so selecting two billion lines costs nothing.
struct TextSelection {
    TextPosition anchor; // where the selection started
    TextPosition cursor; // the end that moves, where the caret is

    constexpr TextPosition begin() const { return std::min(anchor, cursor); }
    constexpr TextPosition end() const { return std::max(anchor, cursor); }
    constexpr bool isEmpty() const { return anchor == cursor; }

    // How many lines give text to a copy: a selection that ends at the start
    // of a line takes only the break before it.
    constexpr std::int64_t copiedLineCount() const {
        if (isEmpty()) {
            return 0;
        }
        const std::int64_t span = end().line - begin().line;
        return end().column > 0 ? span + 1 : span;
    }

    friend constexpr bool operator==(const TextSelection&, const TextSelection&) = default;
};

} // namespace textbox
