#include "ui/on_screen.hpp"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tallyforge {

namespace {

// A frame the window manager has not drawn yet, at its most: the sides
// and a title bar.
constexpr QMargins guessedFrame(8, 40, 8, 8);

// Keeps its window on screen as it is painted, placed and activated, until
// the user first acts in it: the window manager places a new window when it
// likes, before or after its first paint.
class PlacementWatch : public QObject {
public:
    explicit PlacementWatch(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // After the event, not within it.
            QMetaObject::invokeMethod(
                &window_, [window = &window_] { keepOnScreen(*window); }, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            window_.removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void keepOnScreenWhilePlaced(QWidget& window) {
    new PlacementWatch(window);
}

void keepOnScreen(QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    const QRect inner = window.geometry();
    QRect outer = window.frameGeometry();
    if (outer == inner) {
        outer = inner.marginsAdded(guessedFrame);
    }
    if (area.contains(outer)) {
        return;
    }
    // A window wider or taller than the area keeps its top left corner in it.
    const int x = std::clamp(outer.left(), area.left(),
                             std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(outer.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - outer.height()));
    // A window's position is its frame's.
    window.move(x, y);
}

void fitHeightToScreen(QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    const QRect inner = window.geometry();
    QRect outer = window.frameGeometry();
    if (outer == inner) {
        outer = inner.marginsAdded(guessedFrame);
    }
    const int frameHeight = outer.height() - inner.height();
    if (outer.height() > area.height()) {
        window.resize(inner.width(), std::max(area.height() - frameHeight, 1));
    }
}

} // namespace tallyforge
