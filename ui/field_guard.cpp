/*
 * Ties a field to three helpers it owns: a validator that refuses long edits, a guard that refuses
 * long pastes, and their shared notice.
 */
#include "ui/field_guard.hpp"

#include "ui/field_length_limit.hpp"
#include "ui/field_notice.hpp"

#include <QLineEdit>

namespace tallyforge {

void guardFieldLength(QLineEdit* field) {
    field->setValidator(new FieldLengthLimit(field));
    auto* notice = new FieldNotice(field, fieldTooLongText());
    new FieldPasteGuard(field, [notice] { notice->show(); });
    QObject::connect(field, &QLineEdit::inputRejected, notice, &FieldNotice::show);
}

} // namespace tallyforge
