/*
 * Presents part of the output view's lines as one flat string and converts between offsets in that
 * string and the view's line-and-column places. The interface methods fetch the current window
 * from the view for each question, convert, and read or change the selection through the view,
 * keeping no text themselves. Separately, announceChanges takes a snapshot, compares it with the
 * previous one and sends Qt an event for each difference. An offset has meaning only for the
 * window it was computed from, because scrolling can put another line at offset 0.
 */
#include "ui/output_view_accessible.hpp"

#include "textbox/output_box.hpp"
#include "textbox/reader_window.hpp"
#include "ui/accessible_text.hpp"
#include "ui/output_view.hpp"

#include <QAccessible>
#include <algorithm>

namespace tallyforge {

AccessibleWindow AccessibleWindow::of(const OutputView& view) {
    const std::int64_t lastLine = view.displayLineCount() - 1;
    const textbox::ReaderWindow lines = view.model().readerWindow();
    AccessibleWindow window;
    window.firstLine = lines.first;
    const std::int64_t last = lines.last;
    for (std::int64_t line = window.firstLine; line <= last; ++line) {
        window.lineStarts.append(static_cast<int>(window.text.size()));
        window.text += view.lineText(line);
        // A window that stops before the box's last line therefore ends in a newline: lines "ab"
        // and "c" give "ab\nc\n" with starts 0 and 3.
        if (line < lastLine) {
            window.text += QLatin1Char('\n');
        }
    }
    return window;
}

int AccessibleWindow::offsetOf(textbox::TextPosition position) const {
    const std::int64_t index = position.line - firstLine;
    // Places above the window become 0 and places below it the text's length, so a caret scrolled
    // out of the window still has a valid offset.
    if (index < 0) {
        return 0;
    }
    if (index >= lineStarts.size()) {
        return static_cast<int>(text.size());
    }
    const int start = lineStarts.at(static_cast<qsizetype>(index));
    const qsizetype next = index + 1 < lineStarts.size()
                               ? lineStarts.at(static_cast<qsizetype>(index) + 1) - 1
                               : text.size();
    return static_cast<int>(std::min<qsizetype>(start + position.column, next));
}

textbox::TextPosition AccessibleWindow::positionAt(int offset) const {
    offset = std::clamp(offset, 0, static_cast<int>(text.size()));
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    // With no lines the index would be -1; it is held at 0, and value() below then yields 0
    // instead of failing.
    const qsizetype index = std::max<qsizetype>(0, (after - lineStarts.begin()) - 1);
    return {firstLine + index, offset - lineStarts.value(index)};
}

AccessibleAnnouncement AccessibleAnnouncement::of(const OutputView& view) {
    AccessibleAnnouncement state;
    state.window = view.accessibleWindow();
    const textbox::TextSelection selection = view.selection();
    state.caret = state.window.offsetOf(selection.cursor);
    // Without a selection both ends stay -1, which no real offset equals, so clearing a selection
    // always counts as a change.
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
    // Offsets are compared, not places, so a window that moves under a still caret can report a
    // caret move too.
    if (after.caret != before.caret) {
        changes.append(QAccessible::TextCaretMoved);
    }
    if (after.selectionStart != before.selectionStart ||
        after.selectionEnd != before.selectionEnd) {
        changes.append(QAccessible::TextSelectionChanged);
    }
    return changes;
}

void announceChanges(OutputView& view, AccessibleAnnouncement& last) {
    // Leaves `last` untouched, so the first call with a listener reports everything that changed
    // since the last snapshot.
    if (!QAccessible::isActive()) {
        return;
    }
    AccessibleAnnouncement now = AccessibleAnnouncement::of(view);
    for (const QAccessible::Event change : changesBetween(last, now)) {
        if (change == QAccessible::TextUpdated) {
            // Reports the whole old text as replaced from offset 0. It goes out before the caret
            // and selection events, whose offsets refer to the new text.
            QAccessibleTextUpdateEvent event(&view, 0, last.window.text, now.window.text);
            QAccessible::updateAccessibility(&event);
        } else if (change == QAccessible::TextCaretMoved) {
            QAccessibleTextCursorEvent event(&view, now.caret);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextSelectionEvent event(&view, now.selectionStart, now.selectionEnd);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Replaced only after the loop, because the text event still needs the old text.
    last = std::move(now);
}

OutputViewAccessible::OutputViewAccessible(OutputView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface* OutputViewAccessible::factory(const QString& /*className*/, QObject* object) {
    if (auto* outputView = qobject_cast<OutputView*>(object)) {
        return new OutputViewAccessible(outputView);
    }
    // A null answer lets Qt go on to its other factories.
    return nullptr;
}

OutputView* OutputViewAccessible::view() const {
    // The constructor accepts only an OutputView, so the downcast needs no check.
    return static_cast<OutputView*>(widget());
}

void* OutputViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The cast matters: with two base classes the text interface may lie at another address
        // than `this`, and the caller gets only a void pointer.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State OutputViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.editable = false;
    state.selectableText = true;
    return state;
}

void OutputViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    const textbox::TextSelection selection = view()->selection();
    // The one selection has index 0; any other index, or an empty selection, leaves the range at 0
    // to 0.
    if (selectionIndex != 0 || selection.isEmpty()) {
        return;
    }
    const AccessibleWindow& window = view()->accessibleWindow();
    *startOffset = window.offsetOf(selection.begin());
    *endOffset = window.offsetOf(selection.end());
}

int OutputViewAccessible::selectionCount() const {
    return view()->selection().isEmpty() ? 0 : 1;
}

void OutputViewAccessible::addSelection(int startOffset, int endOffset) {
    // The view holds a single selection, so adding one replaces what was there.
    setSelection(0, startOffset, endOffset);
}

void OutputViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // Collapses onto the cursor end, so the caret stays where it was.
        const textbox::TextPosition cursor = view()->selection().cursor;
        view()->setSelection({cursor, cursor});
    }
}

void OutputViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const AccessibleWindow& window = view()->accessibleWindow();
    // The start becomes the anchor and the end the caret, so a start greater than the end selects
    // backwards. Both offsets are converted before the view changes, while the window is still the
    // one they refer to.
    view()->setSelection({window.positionAt(startOffset), window.positionAt(endOffset)});
}

int OutputViewAccessible::cursorPosition() const {
    return view()->accessibleWindow().offsetOf(view()->selection().cursor);
}

void OutputViewAccessible::setCursorPosition(int position) {
    const textbox::TextPosition place = view()->accessibleWindow().positionAt(position);
    // Moving the caret is setting an empty selection, so any selected text is deselected.
    view()->setSelection({place, place});
}

QString OutputViewAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return view()->accessibleWindow().text;
    }
    return QAccessibleWidget::text(type);
}

QString OutputViewAccessible::text(int startOffset, int endOffset) const {
    return textBetween(view()->accessibleWindow().text, startOffset, endOffset);
}

int OutputViewAccessible::characterCount() const {
    return static_cast<int>(view()->accessibleWindow().text.size());
}

QRect OutputViewAccessible::characterRect(int offset) const {
    const QRect rect = view()->characterRect(view()->accessibleWindow().positionAt(offset));
    if (rect.isEmpty()) {
        return {};
    }
    return {view()->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
}

int OutputViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    // The view's positionAt gives the nearest place for any point, so points outside must be
    // turned away first.
    if (!view()->viewport()->rect().contains(local)) {
        return -1;
    }
    return view()->accessibleWindow().offsetOf(view()->positionAt(local));
}

void OutputViewAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    // Only the start of the range decides what is scrolled into view.
    view()->showLine(view()->accessibleWindow().positionAt(startIndex).line);
}

QString OutputViewAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    return uniformAttributes(characterCount(), startOffset, endOffset);
}

} // namespace tallyforge
