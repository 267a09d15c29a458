#pragma once

#include <algorithm>
#include <cstdint>

namespace textbox {

// The lines of an output box a screen reader is given. Its text interface
// counts in int offsets, and a box holds up to 2^31 lines, far beyond int; so
// it gets a window of lines: from a page above the caret and the top of the
// view to a page below the caret and the last line shown. When the caret has
// been left far from the view (the scroll bar moved the view only), the
// window holds the caret's surroundings alone, since a screen reader follows
// the caret. Every front end's box gives the same window.
struct ReaderWindow {
    static constexpr std::int64_t maxLines = 2000;

    std::int64_t first = 0;
    std::int64_t last = 0; // included

    // `top` and `shownLast` are the first and last lines on screen, `caret`
    // the caret's line, `lastLine` the box's last line.
    static constexpr ReaderWindow around(std::int64_t top, std::int64_t shownLast,
                                         std::int64_t caret, std::int64_t lastLine) {
        const std::int64_t page = shownLast - top + 1;
        std::int64_t first = std::min(top, caret) - page;
        std::int64_t last = std::max(shownLast, caret) + page;
        if (last - first + 1 > maxLines) {
            first = caret - page;
            last = caret + page;
        }
        return {std::max<std::int64_t>(0, first), std::min(last, lastLine)};
    }

    friend constexpr bool operator==(ReaderWindow, ReaderWindow) = default;
};

} // namespace textbox
