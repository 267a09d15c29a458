#pragma once

#include <cstdint>

namespace textbox {

// What a skin measures for the view model of its output box: how its font
// and width lay the lines out. The model asks only about lines near the
// view, a few screens at most, so a skin may lay a line out afresh on each
// question. Rows are the skin's text rows, all of one height; a line takes at
// least one row (an empty line too).
class OutputViewMetrics {
public:
    OutputViewMetrics() = default;
    virtual ~OutputViewMetrics() = default;
    OutputViewMetrics(const OutputViewMetrics&) = delete;
    OutputViewMetrics& operator=(const OutputViewMetrics&) = delete;
    OutputViewMetrics(OutputViewMetrics&&) = delete;
    OutputViewMetrics& operator=(OutputViewMetrics&&) = delete;

    // Rows that fit wholly in the view (at least 1).
    virtual int wholeRows() const = 0;
    // Rows of which anything shows: wholeRows(), plus one when the view's
    // height leaves a part of a row at the bottom.
    virtual int shownRows() const = 0;
    // How many rows `line` wraps into at the present width (at least 1).
    virtual int rowsOf(std::int64_t line) const = 0;
    // The column at which row `row` (0 < row < rowsOf(line)) of `line` starts.
    virtual std::int64_t rowStart(std::int64_t line, int row) const = 0;
    // Where on its row a caret before `column` stands, in the skin's own
    // horizontal unit (pixels); `row` is the row of the line it is on.
    virtual double caretX(std::int64_t line, int row, std::int64_t column) const = 0;
    // The column on row `row` of `line` nearest to `x`.
    virtual std::int64_t columnAt(std::int64_t line, int row, double x) const = 0;
};

} // namespace textbox
