// Starts the window as the program does and quits as soon as it has been
// painted once: timing this process gives start-to-first-paint.
#include "ui/application.hpp"
#include "ui/unit1.hpp"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& sinceMain) : sinceMain_(sinceMain) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            std::printf("first_paint_ms=%.3f\n",
                        static_cast<double>(sinceMain_.nsecsElapsed()) / 1e6);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& sinceMain_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    // cppcheck-suppress unreadVariable ; it is the application while it lives
    tallyforge::Application application(argc, argv);
    TForm1 Form1;
    FirstPaint probe(sinceMain);
    Form1.Memo1->viewport()->installEventFilter(&probe);
    Form1.show();
    return tallyforge::Application::exec();
}
