#pragma once

class QWidget;

namespace tallyforge {

// Shift+F10 in `window` opens the focused control's own context menu, as the
// Menu key does, for keyboards without one.
void addContextMenuKey(QWidget* window);

} // namespace tallyforge
