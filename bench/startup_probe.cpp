// Starts the window as the program does and quits as soon as it has been
// painted once: timing this process gives start-to-first-paint.
#include "ui/unit1.hpp"
#include "ui/window_startup.hpp"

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
    FirstPaint probe(sinceMain);
    return tallyforge::runWindow(argc, argv, [&probe](TForm1& Form1) {
        Form1.Memo1->viewport()->installEventFilter(&probe);
    });
}
