#include "ui/event_handler.hpp"

#include "award/errors.hpp"
#include "ui/message_box.hpp"

#include <exception>
#include <new>

namespace tallyforge {

void reportCurrentException(QObject* owner) noexcept {
    QWidget* window = qobject_cast<QWidget*>(owner);
    try {
        try {
            // Only ever called from a catch block, where this rethrows.
            // cppcheck-suppress rethrowNoCurrentException
            throw;
        } catch (const award::Exception& error) {
            showErrorBox(window, error.message());
        } catch (const std::bad_alloc&) {
            showErrorBox(window, "Out of memory");
        } catch (const std::exception& error) {
            showErrorBox(window, error.what());
        } catch (...) {
            showErrorBox(window, "Unknown error");
        }
    } catch (...) {
        // Showing the box failed (out of memory at the worst moment); the
        // program goes on without it rather than unwind into Qt.
    }
}

} // namespace tallyforge
