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

    // Where the view stands, by line index; named, since four line numbers
    // swapped at a call site would still compile.
    struct View {
        std::int64_t top = 0;       // the first line on screen
        std::int64_t shownLast = 0; // the last line on screen, partly shown or not
        std::int64_t caret = 0;     // the caret's line
        std::int64_t lastLine = 0;  // the box's last line
    };

    static constexpr ReaderWindow around(const View& view) {
        const std::int64_t page = view.shownLast - view.top + 1;
        std::int64_t first = std::min(view.top, view.caret) - page;
        std::int64_t last = std::max(view.shownLast, view.caret) + page;
        if (last - first + 1 > maxLines) {
            first = view.caret - page;
            last = view.caret + page;
        }
        return {std::max<std::int64_t>(0, first), std::min(last, view.lastLine)};
    }

    friend constexpr bool operator==(ReaderWindow, ReaderWindow) = default;
};

} // namespace textbox
