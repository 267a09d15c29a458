#pragma once

#include <QObject>
#include <QWidget>
#include <utility>

namespace tallyforge {

// Shows the exception being handled in the error box, owned by the window of
// `owner` (the active window when it is not a widget). Call only from a catch.
void reportCurrentException(QObject* owner) noexcept;

// Runs an event handler so that no error escapes into Qt: whatever it throws
// is shown in the error box of `owner`'s window and the program goes on. What
// the handler did before the error stays done.
template <typename Handler> void runHandler(QObject* owner, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException(owner);
    }
}

// Connects a signal to a handler that runs through runHandler, reporting its
// errors in the window of `context`.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [context, handler = std::move(handler)] {
        runHandler(context, handler);
    });
}

} // namespace tallyforge
