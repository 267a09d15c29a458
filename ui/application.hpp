#pragma once

#include <QApplication>
#include <QLocale>

class QTranslator;

namespace tallyforge {

// The application object: as a last resort shows in the error box anything
// that escapes an event's delivery.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Installs Qt's translations for `locale`; returns them (owned by the
    // application) or nullptr when there are none.
    QTranslator* installQtTranslations(const QLocale& locale);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tallyforge
