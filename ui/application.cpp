#include "ui/application.hpp"

#include "ui/event_handler.hpp"

#include <QIcon>

namespace tallyforge {

award::DecimalSeparator decimalSeparatorOf(const QLocale& locale) {
    return award::DecimalSeparator(locale.decimalPoint().toStdString());
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The program's icon for every window of it, message boxes included.
    setWindowIcon(QIcon(QStringLiteral(":/MAINICON.svg")));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException(receiver);
        return false;
    }
}

} // namespace tallyforge
