#include "ui/event_handler.hpp"

#include "award/errors.hpp"
#include "ui/message_box.hpp"

namespace tallyforge {

void reportCurrentException(QObject* owner) noexcept {
    QWidget* window = qobject_cast<QWidget*>(owner);
    try {
        // Only ever called from a catch block, where the exception is current.
        showErrorBox(window, award::currentExceptionMessage());
    } catch (...) {
        // Showing the box failed (out of memory at the worst moment); the
        // program goes on without it rather than unwind into Qt.
    }
}

} // namespace tallyforge
