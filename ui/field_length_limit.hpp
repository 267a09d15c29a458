#pragma once

#include "award/product_texts.hpp"
#include "ui/x11_selection_size.hpp"

#include <QClipboard>
#include <QValidator>
#include <functional>

class QLineEdit;
class QMimeData;

namespace tallyforge {

// Refuses, whole, any edit that would make a field longer than
// maxFieldLength characters; the field keeps the text it had and emits
// QLineEdit::inputRejected. Qt lays out a field's whole line on every repaint,
// so a pasted megabyte would freeze the window for seconds; cutting the
// pasted text instead would change what it converts to ("000…0x" cut before
// the "x" reads as 0).
class FieldLengthLimit : public QValidator {
    Q_OBJECT

public:
    static constexpr qsizetype maxFieldLength = award::maxFieldLength;

    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

// Refuses a paste into a field that would make it longer than the limit
// before the field sees it (by Ctrl+V, the context menu, a middle click or a
// drop): the field would otherwise record the pasted text character by
// character for its undo before the validator refused it, which takes
// seconds for megabytes. Calls `refused` instead of pasting.
class FieldPasteGuard : public QObject {
    Q_OBJECT

public:
    FieldPasteGuard(QLineEdit* field, std::function<void()> refused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How many characters the field takes in place of its selection.
    qsizetype room() const;
    bool fits(qsizetype insertedLength) const;
    bool refuseIfTooLong(qsizetype insertedLength);
    bool refuseIfTooLong(const QMimeData* data);
    bool refuseIfTooLong(QClipboard::Mode mode);
    void showContextMenu(QPoint globalPosition);

    QLineEdit* field_;
    std::function<void()> refused_;
    X11SelectionSize selectionSize_;
};

// The message shown when a field refuses an edit for its length.
QString fieldTooLongText();

} // namespace tallyforge
