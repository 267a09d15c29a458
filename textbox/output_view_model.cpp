// The view model's box, its lines and how the view scrolls over them. The
// caret and the selection are in output_view_caret.cpp.
#include "textbox/output_view_model.hpp"

#include "textbox/utf16_columns.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace textbox {

namespace {

__extension__ using Wide = __int128;

// value * numerator / denominator, rounded half away from zero, computed
// exactly: the product needs up to 94 bits, and a floating-point type wide
// enough differs between machines (and is emulated, and large, in
// WebAssembly), so the window and the page would not agree on every line.
std::int64_t roundedRatio(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    const Wide product = static_cast<Wide>(value) * numerator;
    const Wide half = product < 0 ? -Wide{denominator} : Wide{denominator};
    return static_cast<std::int64_t>((2 * product + half) / (2 * Wide{denominator}));
}

} // namespace

OutputViewModel::OutputViewModel(const OutputViewMetrics& metrics) : metrics_(metrics) {}

int OutputViewModel::wholeRows() const {
    return std::max(1, metrics_.wholeRows());
}

int OutputViewModel::shownRows() const {
    return std::max(wholeRows(), metrics_.shownRows());
}

int OutputViewModel::rowsOf(std::int64_t line) const {
    return std::max(1, metrics_.rowsOf(line));
}

void OutputViewModel::setBox(OutputBox box) {
    box_ = std::move(box);
    ++boxNumber_;
    selection_ = {};
    desiredX_ = -1;
    wheelLines_ = 0;
    top_ = 0;
    layoutChanged();
}

void OutputViewModel::layoutChanged() {
    // The last top line is the one from which the rest of the box just fits;
    // finding it measures only the lines that fit on one screen.
    maxTop_ = std::min(firstLineFittingAbove(lineCount(), 0), lineCount() - 1);
    setTopLine(top_);
}

std::string OutputViewModel::lineText(std::int64_t line) const {
    return line >= 0 && line < box_.lineCount() ? box_.line(line) : std::string();
}

std::int64_t OutputViewModel::lineLength(std::int64_t line) const {
    return utf16Length(lineText(line));
}

TextPosition OutputViewModel::textEnd() const {
    const std::int64_t last = lineCount() - 1;
    return {last, lineLength(last)};
}

void OutputViewModel::setTopLine(std::int64_t line) {
    top_ = std::clamp<std::int64_t>(line, 0, maxTop_);
}

std::int64_t OutputViewModel::firstLineFittingAbove(std::int64_t line, int rowsTaken) const {
    const int available = wholeRows();
    std::int64_t top = line;
    while (top > 0) {
        const int lineRows = rowsOf(top - 1);
        if (rowsTaken + lineRows > available) {
            break;
        }
        rowsTaken += lineRows;
        --top;
    }
    return top;
}

std::int64_t OutputViewModel::lastShownLine() const {
    const int shown = shownRows();
    int rows = 0;
    std::int64_t line = top_;
    for (; line + 1 < lineCount(); ++line) {
        rows += rowsOf(line);
        if (rows >= shown) {
            break;
        }
    }
    return line;
}

std::vector<OutputViewModel::ShownLine> OutputViewModel::shownLines() const {
    std::vector<ShownLine> lines;
    int row = 0;
    const std::int64_t last = lastShownLine();
    for (std::int64_t line = top_; line <= last; ++line) {
        lines.push_back({line, row});
        row += rowsOf(line);
    }
    return lines;
}

std::int64_t OutputViewModel::pageTop(int direction) const {
    if (direction < 0) {
        // The lines just above the top that fill the view, so the old top
        // line follows right under them; at least one line up.
        return std::min(firstLineFittingAbove(top_, 0), std::max<std::int64_t>(0, top_ - 1));
    }
    // The last line that showed comes to the top when it showed only in part,
    // else the line after it; at least one line down.
    const std::int64_t last = lastShownLine();
    int rows = 0;
    for (std::int64_t line = top_; line <= last; ++line) {
        rows += rowsOf(line);
    }
    const std::int64_t next = rows <= wholeRows() ? last + 1 : last;
    return std::min(std::max(next, top_ + 1), maxTop_);
}

void OutputViewModel::scrollPage(int direction) {
    setTopLine(pageTop(direction));
}

void OutputViewModel::scrollLines(std::int64_t lines) {
    setTopLine(std::clamp<std::int64_t>(top_ + lines, pageTop(-1), pageTop(1)));
}

void OutputViewModel::wheel(double lines) {
    wheelLines_ += lines;
    const double whole = std::trunc(wheelLines_);
    wheelLines_ -= whole;
    if (whole != 0) {
        scrollLines(static_cast<std::int64_t>(whole));
    }
}

void OutputViewModel::autoScroll(int direction, double x) {
    setTopLine(top_ + direction);
    dragTo(direction < 0 ? 0 : shownRows() - 1, x);
}

int OutputViewModel::scrollBarMaximum() const {
    return static_cast<int>(std::min<std::int64_t>(maxTop_, INT_MAX));
}

int OutputViewModel::scrollBarValue() const {
    if (maxTop_ <= INT_MAX) {
        return static_cast<int>(top_);
    }
    return static_cast<int>(roundedRatio(top_, INT_MAX, maxTop_));
}

void OutputViewModel::scrollBarMoved(int value) {
    if (maxTop_ <= INT_MAX) {
        setTopLine(value);
        return;
    }
    setTopLine(roundedRatio(value, maxTop_, INT_MAX));
}

void OutputViewModel::showLine(std::int64_t line) {
    if (line < top_) {
        setTopLine(line);
    } else if (line > lastShownLine()) {
        setTopLine(firstLineFittingAbove(line, rowsOf(line)));
    }
}

std::optional<int> OutputViewModel::viewRowOf(TextPosition position) const {
    if (position.line < top_ || position.line > lastShownLine()) {
        return std::nullopt;
    }
    int rows = 0;
    for (std::int64_t line = top_; line < position.line; ++line) {
        rows += rowsOf(line);
    }
    return rows + rowInLine(position);
}

TextPosition OutputViewModel::positionAt(int viewRow, double x) const {
    const int target = std::clamp(viewRow, 0, shownRows() - 1);
    int firstRow = 0;
    for (std::int64_t line = top_;; ++line) {
        const int rows = rowsOf(line);
        if (target < firstRow + rows || line + 1 == lineCount()) {
            const int row = std::clamp(target - firstRow, 0, rows - 1);
            return {line, metrics_.columnAt(line, row, x)};
        }
        firstRow += rows;
    }
}

ReaderWindow OutputViewModel::readerWindow() const {
    return ReaderWindow::around(top_, lastShownLine(), selection_.cursor.line, lineCount() - 1);
}

} // namespace textbox
