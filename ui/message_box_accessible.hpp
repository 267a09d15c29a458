#pragma once

#include <QAccessibleWidget>

class QMessageBox;

namespace tallyforge {

// What assistive technology sees of our message boxes: an alert, as Qt's own
// interface has it, that also says it is modal, so a screen reader knows the
// rest of the program waits for it.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box);

    // Answers for our message boxes; installing twice does nothing.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
};

} // namespace tallyforge
