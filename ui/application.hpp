#pragma once

#include "award/decimal_separator.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <string>
#include <string_view>
#include <utility>

class QLocale;

namespace tallyforge {

// The caption of every message box of the program, made once from the
// program file's name.
QString applicationTitle();

// A modal box of ours: the application title as caption, the text shown as
// plain text (never as markup, whatever a field holds), one "OK" button that
// Enter and Esc both press. Blocks until it is closed.
void showMessageBox(QMessageBox::Icon icon, const QString& text);

// The error box text for a message: the full stop rule applied, and a very long
// message shortened in its middle so the box stays readable and quick.
QString errorBoxDisplayText(std::string_view message);

// Shows the exception being handled in the error box. Call only from a catch.
void reportCurrentException() noexcept;

// Runs an event handler so that no error escapes into Qt: whatever it throws
// is shown in the error box and the program goes on. What the handler did
// before the error stays done.
template <typename Handler> void runHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

// Connects a signal to a handler that runs through runHandler.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)] { runHandler(handler); });
}

// The decimal separator of the award texts in a locale: its first character,
// a point when the locale gives none.
award::DecimalSeparator decimalSeparatorOf(const QLocale& locale);

// The application object: as a last resort shows in the error box anything
// that escapes an event's delivery.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tallyforge
