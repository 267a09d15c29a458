/*
 * Makes Qt's accessibility layer use MessageBoxAccessible for each MessageBox. install() registers
 * a factory, Qt calls it with an object, and the interface it returns adds modality and the
 * message text to QAccessibleWidget's answers.
 */
#include "ui/message_box_accessible.hpp"

#include "ui/message_box.hpp"

#include <QAccessible>

namespace tallyforge {

namespace {

QAccessibleInterface* messageBoxFactory(const QString& /*className*/, QObject* object) {
    if (auto* box = qobject_cast<MessageBox*>(object)) {
        return new MessageBoxAccessible(box);
    }
    // Null lets Qt go on to ask the other factories.
    return nullptr;
}

} // namespace

MessageBoxAccessible::MessageBoxAccessible(QMessageBox* box)
    : QAccessibleWidget(box, QAccessible::AlertMessage) {}

void MessageBoxAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&messageBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessible::State MessageBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

QString MessageBoxAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        // The cast holds because the constructor takes nothing but a QMessageBox.
        return static_cast<const QMessageBox*>(widget())->text();
    }
    return QAccessibleWidget::text(type);
}

} // namespace tallyforge
