#include "ui/window_startup.hpp"

#include "ui/application.hpp"
#include "ui/unit1.hpp"

#include <QtGlobal>
#include <cstdio>

namespace tallyforge {

namespace {

// Without a display Qt aborts with a message about platform plugins; a user
// is better told what is missing and what works without one.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int runWindow(int& argc, char** argv, const std::function<void(TForm1&)>& prepare) {
    if (!hasDisplay()) {
        std::fputs("Tallyforge: não há tela gráfica para abrir a janela (DISPLAY e "
                   "WAYLAND_DISPLAY estão vazios).\nSem tela, use a versão de linha de "
                   "comando: tallyforge-cli --help\n",
                   stderr);
        return noDisplayStatus;
    }
    // Wayland matches the window to its desktop entry and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallyforge.tallyforge"));
    // cppcheck-suppress unreadVariable ; it is the application while it lives
    Application application(argc, argv);
    // The program's one main window; the application's event loop runs until
    // it is closed.
    TForm1 Form1;
    if (prepare) {
        prepare(Form1);
    }
    Form1.show();
    return Application::exec();
}

} // namespace tallyforge
