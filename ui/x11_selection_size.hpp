#pragma once

#include <QClipboard>
#include <QThreadPool>
#include <cstdint>
#include <memory>
#include <optional>

namespace tallyforge {

// Tells how many bytes of UTF-8 text another program offers on an X11
// clipboard or PRIMARY selection without bringing the text into this process.
// Qt learns a pasted text's length only by fetching all of it, which for a
// hundred megabytes blocks the window for seconds; the X server can say the
// size of a text the owner has stored for us, and an owner that sends a large
// text in pieces (INCR) is answered piece by piece with only the sizes read.
//
// The questions go over a connection and an unmapped window of the probe's
// own: Qt's connection belongs to Qt's event reader. Whatever transfer the
// owner started is carried to its end on a worker thread after the answer,
// so that an owner which serves one request at a time (xclip) is not left
// waiting for us; such an owner ignores other requests meanwhile, as it does
// while Qt fetches a large text. The destructor waits for those workers.
class X11SelectionSize {
public:
    X11SelectionSize();
    ~X11SelectionSize();
    X11SelectionSize(const X11SelectionSize&) = delete;
    X11SelectionSize& operator=(const X11SelectionSize&) = delete;
    X11SelectionSize(X11SelectionSize&&) = delete;
    X11SelectionSize& operator=(X11SelectionSize&&) = delete;

    // Whether the window runs on X11 and this build can ask the server.
    static bool available();

    // A number of bytes the text in `mode` has at least: its exact size, or
    // some size above `enough` once that much is known. Empty when the
    // server or the owner cannot tell in time (no owner, no UTF-8 form, a
    // slow owner): the caller then fetches the text as before.
    std::optional<std::uint64_t> atLeast(QClipboard::Mode mode, std::uint64_t enough);

private:
    // A request for the text over the probe's own connection.
    struct Drain;
    // The last answer above `enough`, while its transfer is still being
    // carried to its end: the owner is busy with it and may not answer a
    // second request in time. Forgotten when Qt reports that the selection
    // changed (X server ids are reused, so the owner's window alone does not
    // tell a new owner apart).
    struct Pending;
    std::unique_ptr<Pending> pending_;
    QMetaObject::Connection ownerChanged_;
    QThreadPool transfers_;
};

} // namespace tallyforge
