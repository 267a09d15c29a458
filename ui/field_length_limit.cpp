#include "ui/field_length_limit.hpp"

#include "ui/field_context_menu.hpp"
#include "ui/selection_mime_data.hpp"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <cstdint>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tallyforge {

namespace {

// The length of the text `data` would paste, exact when it is at most
// `room`, or some length beyond `room` (without making a huge text: an output
// box's copy of a million lines knows it spans them).
qsizetype pastedLength(const QMimeData* data, qsizetype room) {
    if (data == nullptr || !data->hasText()) {
        return 0;
    }
    if (const auto* selection = qobject_cast<const SelectionMimeData*>(data);
        selection != nullptr && selection->minimumTextLength() > room) {
        return selection->minimumTextLength();
    }
    // Another program's text whose size the X server could not tell first
    // arrives whole before its length is known; nothing of it is kept after
    // it is measured.
    return data->text().size();
}

// Whether the text another program holds in `mode` is longer than `room`
// characters, known from its size in bytes before it is fetched: a UTF-8
// text of B bytes has at least B/3 UTF-16 units (a 4-byte sequence makes 2).
bool knownTooLong(X11SelectionSize& selectionSize, QClipboard::Mode mode, qsizetype room) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool ours =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (ours || room < 0) {
        return false;
    }
    const auto enoughBytes = 3 * static_cast<std::uint64_t>(room);
    const std::optional<std::uint64_t> bytes = selectionSize.atLeast(mode, enoughBytes);
    return bytes && *bytes > enoughBytes;
}

// A refused paste of another program's text leaves its megabytes in the
// allocator's free lists; they go back to the system at once.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

QValidator::State FieldLengthLimit::validate(QString& input, int& /*position*/) const {
    return input.size() <= maxFieldLength ? Acceptable : Invalid;
}

FieldPasteGuard::FieldPasteGuard(QLineEdit* field, std::function<void()> refused)
    : QObject(field), field_(field), refused_(std::move(refused)) {
    field->installEventFilter(this);
}

bool FieldPasteGuard::fits(qsizetype insertedLength) const {
    return insertedLength <= room();
}

bool FieldPasteGuard::refuseIfTooLong(qsizetype insertedLength) {
    if (fits(insertedLength)) {
        return false;
    }
    releaseFreedMemory();
    refused_();
    return true;
}

qsizetype FieldPasteGuard::room() const {
    return FieldLengthLimit::maxFieldLength - field_->text().size() + field_->selectedText().size();
}

bool FieldPasteGuard::refuseIfTooLong(const QMimeData* data) {
    return refuseIfTooLong(pastedLength(data, room()));
}

bool FieldPasteGuard::refuseIfTooLong(QClipboard::Mode mode) {
    if (knownTooLong(selectionSize_, mode, room())) {
        refused_();
        return true;
    }
    return refuseIfTooLong(QGuiApplication::clipboard()->mimeData(mode));
}

bool FieldPasteGuard::eventFilter(QObject* watched, QEvent* event) {
    // The field is asked nothing for other events: a field being destroyed
    // still sends some (a hide) through its filters, no longer a QLineEdit.
    const QEvent::Type type = event->type();
    if (watched != field_ ||
        (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::Drop &&
         type != QEvent::ContextMenu) ||
        field_->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (type) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            return refuseIfTooLong(QClipboard::Clipboard);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            clipboard->supportsSelection()) {
            return refuseIfTooLong(QClipboard::Selection);
        }
        break;
    case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        if (refuseIfTooLong(data)) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FieldPasteGuard::showContextMenu(QPoint globalPosition) {
    // The field's menu, with its paste command checked like Ctrl+V.
    const std::unique_ptr<QMenu> menu = fieldContextMenu(field_, [this] {
        if (!refuseIfTooLong(QClipboard::Clipboard)) {
            field_->paste();
        }
    });
    menu->exec(globalPosition);
}

QString fieldTooLongText() {
    return QString::fromStdString(award::fieldTooLongText());
}

} // namespace tallyforge
