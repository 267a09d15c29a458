/*
 * Marks access keys in captions and keeps Alt combinations from being typed. One filter object,
 * owned by the window, is installed on its line edits and spin boxes and consumes matching key
 * presses before the field handles them.
 */
#include "ui/keyboard_access.hpp"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tallyforge {

namespace {

// Swallows a key typed with Alt alone before a field makes it text; the
// shortcut, if any, has had its turn by then.
class AltTypingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            (qobject_cast<QLineEdit*>(watched) != nullptr ||
             qobject_cast<QAbstractSpinBox*>(watched) != nullptr)) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // The match is exact: a key with Shift or Ctrl held besides Alt still reaches the
            // field.
            if (key->modifiers() == Qt::AltModifier && !key->text().isEmpty() &&
                key->text().front().isPrint()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString withAccessKey(std::string_view caption, QChar letter) {
    QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // Doubled before the marker goes in, or the marker would be doubled too: "R&D" with D becomes
    // "R&&D", then "R&&&D".
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        text.insert(at, QLatin1Char('&'));
    }
    return text;
}

void refuseAltTyping(QWidget* window) {
    auto* filter = new AltTypingFilter(window);
    // Covers only the fields that exist now, so the call belongs after the form is built.
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(field) != nullptr) {
            field->installEventFilter(filter);
        }
    }
}

} // namespace tallyforge
