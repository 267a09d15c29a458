#pragma once

class QWidget;

namespace tallyforge {

// Moves the shown `window` so that it lies wholly within its screen's free
// area, frame and title bar included, when it does not: at twice the size a
// window placed beside or below its parent ran past the bottom of a
// 1280×800 screen. A window that fits where it is stays there.
void keepOnScreen(QWidget& window);

// keepOnScreen again whenever the shown `window` is painted, moved or
// activated, until the user first presses a key or a button in it: the
// window manager places it when it likes, and at twice the size put a tall
// form's title bar above the screen.
void keepOnScreenWhilePlaced(QWidget& window);

// Shortens the shown `window` to its screen's free area's height, frame
// and title bar included, when it is taller; its layout decides what gives
// way (a scrolling part).
void fitHeightToScreen(QWidget& window);

} // namespace tallyforge
