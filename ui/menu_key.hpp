#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace tallyforge {

// F10 in `window` opens `menu` of `bar` on its first command, so that F10,
// Enter runs it, as on most desktops. While the menus are open the menu bar
// holds the focus, so that moving between menus never hands it back to a
// field for a moment (a screen reader would read that field); it goes back
// to where it was when the last menu closes.
void addMenuKey(QWidget* window, QMenuBar* bar, QMenu* menu);

} // namespace tallyforge
