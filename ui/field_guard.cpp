#include "ui/field_guard.hpp"

#include "ui/field_length_limit.hpp"
#include "ui/message_box.hpp"

#include <QLineEdit>

namespace tallyforge {

void guardFieldLength(QLineEdit* field, QWidget* messageOwner) {
    const auto refuse = [messageOwner] {
        // Queued: the field finishes what it was doing before the box opens.
        // The owner is the context, so a box for a closed window never opens.
        QMetaObject::invokeMethod(
            messageOwner,
            [messageOwner] {
                showMessageBox(messageOwner, QMessageBox::Warning, fieldTooLongText());
            },
            Qt::QueuedConnection);
    };
    field->setValidator(new FieldLengthLimit(field));
    new FieldPasteGuard(field, refuse);
    QObject::connect(field, &QLineEdit::inputRejected, messageOwner, refuse);
}

} // namespace tallyforge
