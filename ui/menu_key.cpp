#include "ui/menu_key.hpp"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <memory>

namespace tallyforge {

void addMenuKey(QWidget* window, QMenuBar* bar, QMenu* menu) {
    // Where the focus was when F10 was pressed; empty once it is back there.
    auto previous = std::make_shared<QPointer<QWidget>>();
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(key, &QShortcut::activated, bar, [bar, menu, previous] {
        *previous = QApplication::focusWidget();
        bar->setFocus(Qt::MenuBarFocusReason);
        bar->setActiveAction(menu->menuAction());
        if (!menu->actions().isEmpty()) {
            menu->setActiveAction(menu->actions().constFirst());
        }
    });
    // Moving from one menu to the next closes one before it opens the other:
    // the focus goes back once no menu is open any more.
    const auto giveFocusBack = [bar, previous] {
        if (QApplication::activePopupWidget() == nullptr && *previous != nullptr) {
            if (bar->hasFocus()) {
                (*previous)->setFocus(Qt::PopupFocusReason);
            }
            *previous = nullptr;
        }
    };
    for (QAction* action : bar->actions()) {
        if (QMenu* shown = action->menu()) {
            QObject::connect(shown, &QMenu::aboutToHide, bar,
                             [bar, giveFocusBack] { QTimer::singleShot(0, bar, giveFocusBack); });
        }
    }
}

} // namespace tallyforge
