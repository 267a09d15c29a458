#include "ui/output_view_accessible.hpp"

#include "ui/accessible_text.hpp"
#include "ui/accessible_window.hpp"
#include "ui/output_view.hpp"

#include <QAccessible>
#include <algorithm>

namespace tallyforge {

OutputViewAccessible::OutputViewAccessible(OutputView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface* OutputViewAccessible::factory(const QString& /*className*/, QObject* object) {
    if (auto* outputView = qobject_cast<OutputView*>(object)) {
        return new OutputViewAccessible(outputView);
    }
    return nullptr;
}

void OutputViewAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&OutputViewAccessible::factory);
        return true;
    }();
    Q_UNUSED(installed);
}

OutputView* OutputViewAccessible::view() const {
    return static_cast<OutputView*>(widget());
}

void* OutputViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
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
    setSelection(0, startOffset, endOffset);
}

void OutputViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        const textbox::TextPosition cursor = view()->selection().cursor;
        view()->setSelection({cursor, cursor});
    }
}

void OutputViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const AccessibleWindow& window = view()->accessibleWindow();
    view()->setSelection({window.positionAt(startOffset), window.positionAt(endOffset)});
}

int OutputViewAccessible::cursorPosition() const {
    return view()->accessibleWindow().offsetOf(view()->selection().cursor);
}

void OutputViewAccessible::setCursorPosition(int position) {
    const textbox::TextPosition place = view()->accessibleWindow().positionAt(position);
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
    if (!view()->viewport()->rect().contains(local)) {
        return -1;
    }
    return view()->accessibleWindow().offsetOf(view()->positionAt(local));
}

void OutputViewAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    view()->showLine(view()->accessibleWindow().positionAt(startIndex).line);
}

QString OutputViewAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    return uniformAttributes(characterCount(), startOffset, endOffset);
}

} // namespace tallyforge
