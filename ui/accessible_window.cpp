/*
 * Joins a run of lines into one text, maps places to offsets in it and back, and turns the
 * difference between two snapshots into accessibility events. The text and lineStarts are filled
 * together, and both mappings depend on their agreeing. An announcement holds offsets into its own
 * window, so two of them can be compared field by field.
 */
#include "ui/accessible_window.hpp"

#include <algorithm>
#include <utility>

namespace tallyforge {

AccessibleWindow AccessibleWindow::of(textbox::ReaderWindow lines, std::int64_t lastLine,
                                      const std::function<QString(std::int64_t)>& lineText) {
    AccessibleWindow window;
    window.firstLine = lines.first;
    const std::int64_t last = lines.last;
    for (std::int64_t line = window.firstLine; line <= last; ++line) {
        // Taken before the line is appended, so it is the line's own start: "ab" and "c" start at
        // 0 and 3.
        window.lineStarts.append(static_cast<int>(window.text.size()));
        window.text += lineText(line);
        if (line < lastLine) {
            window.text += QLatin1Char('\n');
        }
    }
    return window;
}

int AccessibleWindow::offsetOf(textbox::TextPosition position) const {
    const std::int64_t index = position.line - firstLine;
    if (index < 0) {
        return 0;
    }
    if (index >= lineStarts.size()) {
        return static_cast<int>(text.size());
    }
    const int start = lineStarts.at(static_cast<qsizetype>(index));
    // One less than the next start is this line's '\n', so a column past the line's end stops
    // there: with starts 0 and 3, column 9 of the first line gives 2.
    const qsizetype next = index + 1 < lineStarts.size()
                               ? lineStarts.at(static_cast<qsizetype>(index) + 1) - 1
                               : text.size();
    return static_cast<int>(std::min<qsizetype>(start + position.column, next));
}

textbox::TextPosition AccessibleWindow::positionAt(int offset) const {
    offset = std::clamp(offset, 0, static_cast<int>(text.size()));
    // Finds the first start beyond the offset; the line before it holds the offset. With starts 0
    // and 3, offset 2 is column 2 of the first line and offset 3 is column 0 of the second.
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    // With no lines the index would be -1; at 0, value() below falls back to 0.
    const qsizetype index = std::max<qsizetype>(0, (after - lineStarts.begin()) - 1);
    return {firstLine + index, offset - lineStarts.value(index)};
}

AccessibleAnnouncement AccessibleAnnouncement::of(AccessibleWindow window,
                                                  textbox::TextSelection selection) {
    AccessibleAnnouncement state;
    state.window = std::move(window);
    // The parameter has been moved from, so offsets are taken from state.window.
    state.caret = state.window.offsetOf(selection.cursor);
    // An empty selection leaves both ends at -1, so a caret moving without one reports no
    // selection change.
    if (!selection.isEmpty()) {
        state.selectionStart = state.window.offsetOf(selection.begin());
        state.selectionEnd = state.window.offsetOf(selection.end());
    }
    return state;
}

QList<QAccessible::Event> changesBetween(const AccessibleAnnouncement& before,
                                         const AccessibleAnnouncement& after) {
    QList<QAccessible::Event> changes;
    if (!(after.window == before.window)) {
        changes.append(QAccessible::TextUpdated);
    }
    if (after.caret != before.caret) {
        changes.append(QAccessible::TextCaretMoved);
    }
    if (after.selectionStart != before.selectionStart ||
        after.selectionEnd != before.selectionEnd) {
        changes.append(QAccessible::TextSelectionChanged);
    }
    return changes;
}

void announceChanges(QObject& target, AccessibleAnnouncement now, AccessibleAnnouncement& last) {
    // The text change goes out first, since the caret and selection offsets after it count in the
    // new text.
    for (const QAccessible::Event change : changesBetween(last, now)) {
        if (change == QAccessible::TextUpdated) {
            QAccessibleTextUpdateEvent event(&target, 0, last.window.text, now.window.text);
            QAccessible::updateAccessibility(&event);
        } else if (change == QAccessible::TextCaretMoved) {
            QAccessibleTextCursorEvent event(&target, now.caret);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextSelectionEvent event(&target, now.selectionStart, now.selectionEnd);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Replaced only after the loop, because the text event still needs the old text.
    last = std::move(now);
}

} // namespace tallyforge
