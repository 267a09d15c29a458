#include "ui/on_screen.hpp"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tallyforge {

namespace {

// A frame the window manager has not drawn yet, at its most: the sides
// and a title bar.
constexpr QMargins guessedFrame(8, 40, 8, 8);

} // namespace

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
