#pragma once

#include <QValidator>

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
    static constexpr qsizetype maxFieldLength = 10'000;

    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

// The message shown when a field refuses an edit for its length.
QString fieldTooLongText();

} // namespace tallyforge
