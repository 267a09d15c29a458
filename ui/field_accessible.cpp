/*
 * Presents a QLineEdit to assistive technology as editable text, through an interface that Qt
 * obtains from a factory. Queries read the field afresh, with no copy of its text held here, and
 * offsets count QString's UTF-16 units. Changes to the text, from setting the whole value to
 * deleting a range, all go through edit, which applies the read-only state, the range limits and
 * the validator. The factory has to be installed before Qt first asks for a field's interface,
 * because Qt keeps the one it has made.
 */
#include "ui/field_accessible.hpp"

#include "ui/accessible_text.hpp"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace tallyforge {

namespace {

// Qt offers an object under its own class name first and then under its base classes, so a class
// derived from QLineEdit also arrives here unless a factory has answered for it earlier. Null lets
// Qt go on looking; an interface that is returned belongs to Qt.
QAccessibleInterface* fieldFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLineEdit")) {
        if (auto* field = qobject_cast<QLineEdit*>(object)) {
            return new FieldAccessible(field);
        }
    }
    return nullptr;
}

} // namespace

FieldAccessible::FieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

void FieldAccessible::install() {
    // A local static is initialised once, so the first call registers the factory and later calls,
    // as from a second window, do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&fieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QLineEdit* FieldAccessible::field() const {
    // The cast holds because the constructor takes nothing but a QLineEdit.
    return static_cast<QLineEdit*>(widget());
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The caller gets a bare void*, so the cast must first move the pointer to the right base
        // subobject; returning plain `this` could give another address.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString FieldAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return field()->text();
    }
    return QAccessibleWidget::text(type);
}

void FieldAccessible::setText(QAccessible::Text type, const QString& text) {
    // Setting the value replaces the whole text, "12" becoming "7" by edit(0, 2, "7"); other kinds
    // of text are ignored.
    if (type == QAccessible::Value) {
        edit(0, characterCount(), text);
    }
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // A line edit has one selection at most, so index 0 is the only valid one. Without a selection
    // selectionStart() is -1, hence the test; the offsets then stay 0 and 0.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int FieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
    // With room for one selection only, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // QLineEdit wants a length, not an end: offsets 2 and 5 become start 2, length 3.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int FieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
    return textBetween(field()->text(), startOffset, endOffset);
}

int FieldAccessible::characterCount() const {
    return static_cast<int>(field()->text().size());
}

QRect FieldAccessible::characterRect(int offset) const {
    // The field tells where its caret is drawn; a character lies as far
    // from the caret as the text between them is wide.
    const QString shown = field()->displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(field()->font());
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretAdvance = metrics.horizontalAdvance(shown.left(field()->cursorPosition()));
    // With the caret at 3, offset 1 and characters 8 pixels wide, x is caret.x() + 8 - 24, 16
    // pixels left of the caret. Starting from the caret takes in the field's margins and sideways
    // scrolling without computing them.
    const int x = caret.x() + metrics.horizontalAdvance(shown.left(offset)) - caretAdvance;
    const QRect local(x, caret.y(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
    return {field()->mapToGlobal(local.topLeft()), local.size()};
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = field()->mapFromGlobal(point);
    return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // QLineEdit has no scrolling call but keeps its caret in view, so the caret is moved instead.
    // It stays at startIndex afterwards; the user's own position is not restored.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    return uniformAttributes(characterCount(), startOffset, endOffset);
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

void FieldAccessible::insertText(int offset, const QString& text) {
    edit(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

void FieldAccessible::edit(int startOffset, int endOffset, const QString& text) {
    QLineEdit* edited = field();
    // Read-only stops the user's typing but not insert() called from code, so it is checked here.
    if (edited->isReadOnly()) {
        return;
    }
    const int length = characterCount();
    // The end is limited by the start already clamped, so the range is never reversed: in a text
    // of length 4, (2, 9) becomes (2, 4) and (3, 1) the empty range (3, 3).
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    // The validator sees the result first: inserting a huge text character by
    // character for the field's undo, only to have it refused, takes seconds.
    if (const QValidator* validator = edited->validator()) {
        // validate() may alter both its arguments, so it gets a copy. Replacing (1, 3) of "1234"
        // by "x" has it judge "1x4". Only Invalid refuses; an Intermediate text passes, as it does
        // while typing.
        QString result = edited->text();
        result.replace(startOffset, endOffset - startOffset, text);
        int position = startOffset;
        if (validator->validate(result, position) == QValidator::Invalid) {
            emit edited->inputRejected();
            return;
        }
    }
    // insert() replaces the selection and can be undone, whereas setText() would clear the undo
    // history. An empty range just places the caret, which makes this a plain insertion; an empty
    // text just deletes the selection.
    edited->setSelection(startOffset, endOffset - startOffset);
    edited->insert(text);
}

} // namespace tallyforge
