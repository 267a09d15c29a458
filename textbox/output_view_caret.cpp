// The view model's caret and selection: the moves of the keys and the mouse,
// keeping the caret in view, and what a copy takes.
#include "textbox/output_view_model.hpp"
#include "textbox/selection_text.hpp"
#include "textbox/utf16_columns.hpp"

#include <algorithm>

namespace textbox {

namespace {

bool isSpace(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == 0xA0 || (unit >= 0x2000 && unit <= 0x200A) ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

// A character above U+FFFF takes two UTF-16 units, a high surrogate followed by a low one. Columns
// count units, so the moves by one character look for such pairs and never stop between the two.
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

void OutputViewModel::move(Move move, bool extendSelection) {
    const TextPosition cursor = selection_.cursor;
    TextPosition target;
    bool keepsX = false;
    switch (move) {
    case Move::left:
    case Move::wordLeft:
        target = previousPosition(cursor, move == Move::wordLeft);
        break;
    case Move::right:
    case Move::wordRight:
        target = nextPosition(cursor, move == Move::wordRight);
        break;
    case Move::up:
    case Move::down:
        target = rowMove(cursor, move == Move::up ? -1 : 1);
        keepsX = true;
        break;
    case Move::rowStart:
    case Move::rowEnd:
        target = rowBoundary(cursor, move == Move::rowEnd);
        break;
    case Move::textStart:
        target = {};
        break;
    case Move::textEnd:
        target = textEnd();
        break;
    case Move::pageUp:
    case Move::pageDown:
        // Returns early because pageMove places the caret and sets desiredX_ itself; the reset
        // below would lose the x it keeps.
        pageMove(move == Move::pageUp ? -1 : 1, extendSelection);
        return;
    }
    const double keptX = desiredX_;
    moveCaretTo(target, extendSelection);
    // By now rowMove has filled desiredX_ if it was unset, so a run of Up and Down goes on with
    // the x it began at. The other moves set it to -1, and the next vertical move measures afresh.
    desiredX_ = keepsX ? keptX : -1;
}

// At column 0 both kinds of move go to the end of the line before, and at the start of the text
// the place is returned unchanged. By word, the gap before the caret is passed first and then the
// word: in "ab, cd", column 4 goes back over the space and comma to 2, then over "ab" to 0.
TextPosition OutputViewModel::previousPosition(TextPosition from, bool byWord) const {
    if (from.column == 0) {
        return from.line > 0 ? TextPosition{from.line - 1, lineLength(from.line - 1)} : from;
    }
    const std::u16string text = toUtf16(lineText(from.line));
    auto column = static_cast<std::size_t>(std::min<std::int64_t>(from.column, ssize(text)));
    if (byWord) {
        while (column > 0 && !isWordCharacter(text[column - 1])) {
            --column;
        }
        while (column > 0 && isWordCharacter(text[column - 1])) {
            --column;
        }
    } else if (column > 0) {
        --column;
        // With one unit followed by a surrogate pair, column 3 steps to 2, finds the low half
        // there and goes on to 1.
        if (column > 0 && isLowSurrogate(text[column]) && isHighSurrogate(text[column - 1])) {
            --column;
        }
    }
    return {from.line, static_cast<std::int64_t>(column)};
}

// By word, the rest of the word goes first and then the gap, the reverse order of
// previousPosition, so the caret lands where a word starts: in "ab, cd", 0 passes 2 and ends at 4.
// The scan stays within the line; only a caret already at its end goes on to the next line.
TextPosition OutputViewModel::nextPosition(TextPosition from, bool byWord) const {
    const std::u16string text = toUtf16(lineText(from.line));
    if (from.column >= ssize(text)) {
        return from.line + 1 < lineCount() ? TextPosition{from.line + 1, 0} : from;
    }
    auto column = static_cast<std::size_t>(from.column);
    if (byWord) {
        while (column < text.size() && isWordCharacter(text[column])) {
            ++column;
        }
        while (column < text.size() && !isWordCharacter(text[column])) {
            ++column;
        }
    } else {
        ++column;
        if (column < text.size() && isHighSurrogate(text[column - 1]) &&
            isLowSurrogate(text[column])) {
            ++column;
        }
    }
    return {from.line, static_cast<std::int64_t>(column)};
}

int OutputViewModel::rowInLine(TextPosition position) const {
    // A place where a wrapped row starts belongs to that row, as the caret
    // there is drawn at the start of the row.
    const int rows = rowsOf(position.line);
    int row = 0;
    // Row 0 is never asked for, as rowStart is defined from row 1 on. With rows starting at 10 and
    // 20, column 9 is on row 0 and column 10 on row 1.
    while (row + 1 < rows && metrics_.rowStart(position.line, row + 1) <= position.column) {
        ++row;
    }
    return row;
}

double OutputViewModel::caretXOf(TextPosition position) const {
    return metrics_.caretX(position.line, rowInLine(position), position.column);
}

TextPosition OutputViewModel::rowMove(TextPosition from, int direction) {
    const int row = rowInLine(from);
    // A negative value means no x is kept. Measuring only then lets the caret pass through a short
    // line and return to its old x in a longer one.
    if (desiredX_ < 0) {
        desiredX_ = metrics_.caretX(from.line, row, from.column);
    }
    const int targetRow = row + direction;
    if (targetRow >= 0 && targetRow < rowsOf(from.line)) {
        return {from.line, metrics_.columnAt(from.line, targetRow, desiredX_)};
    }
    const std::int64_t targetLine = from.line + direction;
    if (targetLine < 0 || targetLine >= lineCount()) {
        return from;
    }
    // Going up enters a line by its last row, going down by its first.
    const int rowInTarget = direction < 0 ? rowsOf(targetLine) - 1 : 0;
    return {targetLine, metrics_.columnAt(targetLine, rowInTarget, desiredX_)};
}

TextPosition OutputViewModel::rowBoundary(TextPosition from, bool toEnd) const {
    const int row = rowInLine(from);
    const std::int64_t start = row == 0 ? 0 : metrics_.rowStart(from.line, row);
    if (!toEnd) {
        return {from.line, start};
    }
    if (row + 1 >= rowsOf(from.line)) {
        return {from.line, lineLength(from.line)};
    }
    // A wrapped row ends with the space it broke at; the caret goes before it.
    std::int64_t end = metrics_.rowStart(from.line, row + 1);
    const std::u16string text = toUtf16(lineText(from.line));
    // rowInLine counts column `end` as part of the next row. If that row starts at 10 and unit 9
    // is a space, End gives 9, which is still on this row.
    if (end > start && end <= ssize(text) && isSpace(text[static_cast<std::size_t>(end - 1)])) {
        --end;
    }
    return {from.line, end};
}

void OutputViewModel::pageMove(int direction, bool extendSelection) {
    // The view turns a page as the scroll bar's track would; the caret keeps
    // its row on the screen and its x, or goes to the start or the end when
    // the view cannot move further.
    if (desiredX_ < 0) {
        desiredX_ = caretXOf(selection_.cursor);
    }
    const double keptX = desiredX_;
    // Taken before the scroll, since viewRowOf counts from top_. A caret out of view, or on a
    // bottom row that shows only in part, is treated as on row 0.
    const std::optional<int> caretRow = viewRowOf(selection_.cursor);
    const int row = caretRow && *caretRow < wholeRows() ? *caretRow : 0;
    const std::int64_t oldTop = top_;
    setTopLine(pageTop(direction));
    TextPosition position;
    if (top_ == oldTop) {
        position = direction < 0 ? TextPosition{} : textEnd();
    } else {
        position = positionAt(row, keptX);
    }
    moveCaretTo(position, extendSelection);
    desiredX_ = keptX;
}

void OutputViewModel::keepCaretVisible() {
    const TextPosition cursor = selection_.cursor;
    if (cursor.line < top_) {
        setTopLine(cursor.line);
        return;
    }
    const int available = wholeRows();
    const int caretRow = rowInLine(cursor);
    // Each line takes at least one row, so a caret this many lines down cannot be in view, and the
    // lines between need no measuring. Nearer ones are counted: with 10 rows and three-row lines,
    // row 0 of the fourth line is the tenth row and fits, while its row 1 makes 11 and scrolls.
    if (cursor.line - top_ < available) {
        int rows = caretRow + 1;
        for (std::int64_t line = top_; line < cursor.line && rows <= available; ++line) {
            rows += rowsOf(line);
        }
        if (rows <= available) {
            return;
        }
    }
    // The caret's row becomes the bottom one.
    setTopLine(firstLineFittingAbove(cursor.line, caretRow + 1));
}

void OutputViewModel::moveCaretTo(TextPosition position, bool extendSelection) {
    // A skin's column for a point may lie beyond a line's end.
    selection_.cursor = clamped(position);
    if (!extendSelection) {
        selection_.anchor = selection_.cursor;
    }
    keepCaretVisible();
}

TextPosition OutputViewModel::clamped(TextPosition position) const {
    // The line is clamped first because its length bounds the column. lineCount() is at least 1,
    // so the range is valid even for an empty box.
    const std::int64_t line = std::clamp<std::int64_t>(position.line, 0, lineCount() - 1);
    return {line, std::clamp<std::int64_t>(position.column, 0, lineLength(line))};
}

void OutputViewModel::setSelection(TextSelection selection) {
    selection_.anchor = clamped(selection.anchor);
    desiredX_ = -1;
    // Extending keeps the anchor just set; otherwise it would collapse onto the cursor.
    moveCaretTo(selection.cursor, true);
}

void OutputViewModel::selectAll() {
    // Set directly, as moveCaretTo would scroll to the caret.
    selection_ = {TextPosition{}, textEnd()};
    desiredX_ = -1;
}

void OutputViewModel::press(int row, double x, bool extendSelection) {
    desiredX_ = -1;
    moveCaretTo(positionAt(row, x), extendSelection);
}

void OutputViewModel::dragTo(int row, double x) {
    moveCaretTo(positionAt(row, x), true);
}

void OutputViewModel::selectWordAt(int row, double x) {
    const TextPosition position = positionAt(row, x);
    const std::u16string text = toUtf16(lineText(position.line));
    auto begin = static_cast<std::size_t>(std::min<std::int64_t>(position.column, ssize(text)));
    std::size_t end = begin;
    while (begin > 0 && isWordCharacter(text[begin - 1])) {
        --begin;
    }
    while (end < text.size() && isWordCharacter(text[end])) {
        ++end;
    }
    // In "ab, cd", column 3 has no word character on either side, so 3 to 4 is selected. At the
    // end of a line with no word before it, the selection stays empty.
    if (begin == end && end < text.size()) {
        ++end; // not on a word: the character itself
    }
    desiredX_ = -1;
    selection_.anchor = {position.line, static_cast<std::int64_t>(begin)};
    moveCaretTo({position.line, static_cast<std::int64_t>(end)}, true);
}

OutputViewModel::CopyDecision OutputViewModel::copyDecision(std::int64_t limit) const {
    const std::int64_t lines = selection_.copiedLineCount();
    if (selection_.isEmpty()) {
        return {};
    }
    return {lines > limit ? CopyDecision::Kind::tooLarge : CopyDecision::Kind::text, lines};
}

std::string OutputViewModel::selectedText() const {
    return selectionText(box_, selection_);
}

} // namespace textbox
