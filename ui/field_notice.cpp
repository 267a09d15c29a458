/*
 * Shows a refusal as a beep and a tooltip-like label, with one timer as the state: while it runs,
 * the notice counts as shown. Showing places the label, copies its text to the field's accessible
 * description and starts the timer; its expiry undoes both.
 */
#include "ui/field_notice.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimerEvent>
#include <QToolTip>
#include <algorithm>

namespace tallyforge {

FieldNotice::FieldNotice(QLineEdit* field, const QString& text)
    : QObject(field), field_(field),
      label_(new QLabel(text, field,
                        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput)) {
    label_->setObjectName(QStringLiteral("FieldNotice"));
    label_->setAccessibleName(QStringLiteral("Aviso"));
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setMargin(2);
    label_->setPalette(QToolTip::palette());
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setBackgroundRole(QPalette::ToolTipBase);
    label_->setAutoFillBackground(true);
    label_->setWordWrap(true);
}

void FieldNotice::show() {
    QApplication::beep();
    // A repeated refusal leaves the timer alone, so the notice hides 5000 ms after it appeared,
    // not after the last refusal.
    if (isShown()) {
        return;
    }
    // Under the field, some forty characters wide, and wholly on its screen.
    const QRect screen = field_->screen()->availableGeometry();
    label_->setFixedWidth(std::min(screen.width(), 40 * label_->fontMetrics().averageCharWidth()));
    label_->adjustSize();
    QRect place(field_->mapToGlobal(QPoint(0, field_->height())), label_->size());
    // This only ever moves the label left: with its right edge at 2000 on a screen ending at 1919,
    // it shifts by 81.
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    label_->move(place.topLeft());
    label_->show();
    field_->setAccessibleDescription(label_->text());
    expiry_.start(shownMs, this);
}

void FieldNotice::timerEvent(QTimerEvent* event) {
    if (event->timerId() != expiry_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until stopped, and isShown() reads it.
    expiry_.stop();
    label_->hide();
    // Cleared, so that the next refusal is news to a screen reader again.
    field_->setAccessibleDescription({});
}

} // namespace tallyforge
