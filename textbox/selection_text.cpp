/*
 * Turns a selection into UTF-8 text: its UTF-16 columns become byte offsets, the first and last
 * lines are cut at them, and the lines between go in whole.
 */
#include "textbox/selection_text.hpp"

#include "textbox/line_stream.hpp"
#include "textbox/utf16_columns.hpp"

#include <algorithm>

namespace textbox {

namespace {

std::string lineOf(const OutputBox& box, std::int64_t line) {
    // The view shows an empty line after the box's last one, so a selection can reach an index the
    // box does not hold.
    return line < box.lineCount() ? box.line(line) : std::string();
}

} // namespace

std::string selectionText(const OutputBox& box, TextSelection selection) {
    const TextPosition begin = selection.begin();
    const TextPosition end = selection.end();
    const std::string first = lineOf(box, begin.line);
    const std::size_t from = utf8OffsetOf(first, begin.column);
    if (begin.line == end.line) {
        return first.substr(from, utf8OffsetOf(first, end.column) - from);
    }
    std::string text = first.substr(from);
    text += '\n';
    // The lines in between come from the box in one piece.
    text += linesText(box, begin.line + 1, std::min(end.line, box.lineCount()));
    const std::string last = lineOf(box, end.line);
    text.append(last, 0, utf8OffsetOf(last, end.column));
    return text;
}

} // namespace textbox
