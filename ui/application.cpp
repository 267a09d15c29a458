#include "ui/application.hpp"

#include "ui/event_handler.hpp"
#include "ui/field_accessible.hpp"
#include "ui/message_box_accessible.hpp"
#include "ui/output_view_accessible.hpp"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tallyforge {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The program's icon for every window of it, message boxes included.
    setWindowIcon(QIcon(QStringLiteral(":/MAINICON.svg")));
    installQtTranslations(QLocale::system());
    // What assistive technology sees of our widgets, installed before any of
    // them exists: the widgets themselves know nothing of it.
    FieldAccessible::install();
    MessageBoxAccessible::install();
    OutputViewAccessible::install();
}

QTranslator* Application::installQtTranslations(const QLocale& locale) {
    // Qt's own texts (a field's context menu) in the user's language, like the
    // program's own menus; English where Qt has no translation.
    auto translator = std::make_unique<QTranslator>(this);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !installTranslator(translator.get())) {
        return nullptr;
    }
    return translator.release();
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
