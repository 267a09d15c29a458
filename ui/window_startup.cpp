#include "ui/window_startup.hpp"

#include "award/product_texts.hpp"
#include "ui/application.hpp"
#include "ui/campaign_menu.hpp"
#include "ui/unit1.hpp"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace tallyforge {

namespace {

// Without a display Qt aborts with a message about platform plugins; a user
// is better told what is missing and what works without one.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

constexpr const char* useTheCli = "Sem tela, use a versão de linha de comando: "
                                  "tallyforge-cli --help\n";

// Where the window was to open, as the environment names it.
QByteArray displayNamed() {
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const QByteArray value = qgetenv(name); !value.isEmpty()) {
            return QByteArray(name) + '=' + value;
        }
    }
    return {};
}

QtMessageHandler qtHandler = nullptr;

// A display that is named but cannot be opened (no server there, no right to
// it) makes Qt's platform plugin fail, and Qt ends with qFatal: abort(),
// status 134, and advice to reinstall the application. Said in Portuguese
// instead, with the status of a missing display; Qt's own warning before it
// (which display, and why) still shows.
void reportUnopenedDisplay(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "Tallyforge: não foi possível abrir a tela gráfica para a janela (%s).\n%s",
                 displayNamed().constData(), useTheCli);
    std::_Exit(noDisplayStatus);
}

} // namespace

int runWindow(int& argc, char** argv, const std::function<void(TForm1&)>& prepare) {
    if (!hasDisplay()) {
        std::fputs("Tallyforge: não há tela gráfica para abrir a janela (DISPLAY e "
                   "WAYLAND_DISPLAY estão vazios).\n",
                   stderr);
        std::fputs(useTheCli, stderr);
        return noDisplayStatus;
    }
    // Wayland matches the window to its desktop entry and icon by this id.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(award::applicationId));
    qtHandler = qInstallMessageHandler(reportUnopenedDisplay);
    // cppcheck-suppress unreadVariable ; it is the application while it lives
    Application application(argc, argv);
    // From here on a fatal message is Qt's own, as any other.
    qInstallMessageHandler(qtHandler);
    // The program's one main window; the application's event loop runs until
    // it is closed.
    TForm1 Form1;
    if (prepare) {
        prepare(Form1);
    }
    Form1.show();
    openGivenCampaign(&Form1, QCoreApplication::arguments());
    return Application::exec();
}

} // namespace tallyforge
