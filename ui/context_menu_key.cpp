#include "ui/context_menu_key.hpp"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

namespace tallyforge {
namespace {

// Opens a control's context menu as the Menu key does: at its caret, or in
// its middle when it has none.
void openContextMenu(QWidget* control) {
    if (control == nullptr) {
        return;
    }
    QPoint point = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!control->rect().contains(point)) {
        point = control->rect().center();
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, point, control->mapToGlobal(point));
    QCoreApplication::sendEvent(control, &event);
}

} // namespace

void addContextMenuKey(QWidget* window) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    QObject::connect(key, &QShortcut::activated, window,
                     [window] { openContextMenu(window->focusWidget()); });
}

} // namespace tallyforge
