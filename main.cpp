#include "ui/application.hpp"
#include "ui/unit1.hpp"

#include <QtGlobal>
#include <cstdio>

namespace {

// Without a display Qt aborts with a message about platform plugins; a user
// is better told what is missing and what works without one.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs("Tallyforge: não há tela gráfica para abrir a janela (DISPLAY e "
                   "WAYLAND_DISPLAY estão vazios).\nSem tela, use a versão de linha de "
                   "comando: tallyforge-cli --help\n",
                   stderr);
        return 2;
    }
    tallyforge::Application application(argc, argv);
    TForm1 form;
    Form1 = &form;
    form.show();
    const int status = tallyforge::Application::exec();
    Form1 = nullptr;
    return status;
}
