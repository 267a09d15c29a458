#include "ui/x11_selection_size.hpp"

#include <QGuiApplication>

#if defined(TALLYFORGE_X11_SELECTION_SIZE)
#include <QDeadlineTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>
#endif

namespace tallyforge {

#if defined(TALLYFORGE_X11_SELECTION_SIZE)

namespace {

// How long the window may wait for the owner's first answers: beyond it the
// caller fetches the text as before, which waits for the same owner anyway.
constexpr int answerMilliseconds = 80;
// How long the worker waits for each further piece of a transfer before it
// gives the owner up (the owner died or stopped sending).
constexpr int pieceMilliseconds = 2000;

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The display Qt's window is on (a -display argument included); the
// environment's when Qt does not say.
QByteArray qtDisplayName() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->display() != nullptr) {
        return {XDisplayString(x11->display())};
    }
    return {};
}

} // namespace

// One request for a selection's text as UTF-8, over a connection of its own,
// read for sizes only: the property's data never leaves the server.
struct X11SelectionSize::Drain {
    enum class Stage { awaitingNotify, awaitingPiece, done };

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t incr = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    Stage stage = Stage::done;
    bool failed = false;     // the owner or the server could not tell
    bool exact = false;      // `bytes` is the whole text
    bool text = true;        // every piece is UTF-8 or Latin-1 text
    std::uint64_t bytes = 0; // the text has at least this many
    std::uint64_t pieces = 0;

    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    Drain(Drain&&) = delete;
    Drain& operator=(Drain&&) = delete;
    ~Drain() {
        if (connection != nullptr) {
            if (window != XCB_WINDOW_NONE) {
                xcb_destroy_window(connection, window);
            }
            xcb_disconnect(connection);
        }
    }

    bool connect(const QByteArray& display) {
        connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
        return xcb_connection_has_error(connection) == 0;
    }

    xcb_window_t ownerOf(xcb_atom_t selection) const {
        const auto reply = owned(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
        return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    }

    // Asks the owner to store the text on a window of ours; the owner's
    // property events tell when each piece is there, and the end of its
    // window that no more will come.
    void request(xcb_atom_t selection, xcb_window_t owner) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::uint32_t ownerEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, owner, XCB_CW_EVENT_MASK, &ownerEvents);
        window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        property = internAtom(connection, "_TALLYFORGE_PASTE_SIZE");
        incr = internAtom(connection, "INCR");
        utf8 = internAtom(connection, "UTF8_STRING");
        xcb_convert_selection(connection, window, selection, utf8, property, XCB_CURRENT_TIME);
        xcb_flush(connection);
        stage = Stage::awaitingNotify;
    }

    // The property's type and size, without its data.
    Owned<xcb_get_property_reply_t> propertyHead(std::uint32_t longs) const {
        return owned(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
            nullptr));
    }

    // Deleting the property tells the owner a piece was read: it then
    // stores the next.
    void release() const {
        xcb_delete_property(connection, window, property);
        xcb_flush(connection);
    }

    // Bytes of other encodings (COMPOUND_TEXT's escapes, say) are not
    // three at most for a UTF-16 unit: their size tells nothing.
    void checkType(xcb_atom_t type) { text = text && (type == utf8 || type == XCB_ATOM_STRING); }

    void fail() {
        failed = true;
        stage = Stage::done;
    }

    void onNotify(const xcb_selection_notify_event_t& notify) {
        if (notify.requestor != window || notify.property == XCB_ATOM_NONE) {
            fail();
            return;
        }
        const auto head = propertyHead(0);
        if (!head) {
            fail();
            return;
        }
        if (head->type != incr) {
            checkType(head->type);
            bytes = head->bytes_after;
            exact = true;
            stage = Stage::done;
            release();
            return;
        }
        // An INCR property holds a lower bound of the size (some owners,
        // xclip among them, leave it empty).
        if (const auto bound = propertyHead(1);
            bound && bound->format == 32 && xcb_get_property_value_length(bound.get()) >= 4) {
            std::uint32_t lowerBound = 0;
            std::memcpy(&lowerBound, xcb_get_property_value(bound.get()), sizeof lowerBound);
            bytes = lowerBound;
        }
        stage = Stage::awaitingPiece;
        release();
    }

    void onProperty(const xcb_property_notify_event_t& change) {
        if (change.window != window || change.atom != property ||
            change.state != XCB_PROPERTY_NEW_VALUE) {
            return;
        }
        const auto head = propertyHead(0);
        if (!head) {
            fail();
            return;
        }
        release();
        if (head->bytes_after == 0) {
            bytes = pieces;
            exact = true;
            stage = Stage::done;
            return;
        }
        checkType(head->type);
        pieces += head->bytes_after;
        bytes = std::max(bytes, pieces);
    }

    void handle(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
        case 0:                  // an error: the owner's window or ours went away
        case XCB_DESTROY_NOTIFY: // the owner quit
            fail();
            break;
        case XCB_SELECTION_NOTIFY:
            if (stage == Stage::awaitingNotify) {
                onNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
            }
            break;
        case XCB_PROPERTY_NOTIFY:
            if (stage == Stage::awaitingPiece) {
                onProperty(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            }
            break;
        default:
            break;
        }
    }

    // Follows the transfer until it ends, more than `enough` bytes are
    // known, or `deadline` passes without the next event.
    void advance(std::uint64_t enough, const QDeadlineTimer& deadline) {
        const int descriptor = xcb_get_file_descriptor(connection);
        while (stage != Stage::done && !(bytes > enough)) {
            if (const auto event = owned(xcb_poll_for_event(connection))) {
                handle(*event);
                continue;
            }
            if (xcb_connection_has_error(connection) != 0) {
                fail();
                return;
            }
            pollfd readable{descriptor, POLLIN, 0};
            const auto remaining = static_cast<int>(deadline.remainingTime());
            if (remaining <= 0 || poll(&readable, 1, remaining) <= 0) {
                return;
            }
        }
    }

    // Carries the rest of the transfer to its end, each piece within
    // pieceMilliseconds, so that the owner is free for the next request.
    void finish() {
        while (stage != Stage::done) {
            const Stage before = stage;
            const std::uint64_t known = pieces;
            advance(UINT64_MAX, QDeadlineTimer(pieceMilliseconds));
            if (stage == before && pieces == known) {
                return; // the owner stopped answering
            }
        }
    }
};

struct X11SelectionSize::Pending {
    QClipboard::Mode mode = QClipboard::Clipboard;
    xcb_window_t owner = XCB_WINDOW_NONE;
    std::uint64_t bytes = 0;
    std::shared_ptr<std::atomic<bool>> draining;
};

X11SelectionSize::X11SelectionSize()
    : ownerChanged_(QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed,
                                     [this](QClipboard::Mode mode) {
                                         if (pending_ && pending_->mode == mode) {
                                             pending_.reset();
                                         }
                                     })) {}

X11SelectionSize::~X11SelectionSize() {
    QObject::disconnect(ownerChanged_);
    transfers_.waitForDone();
}

bool X11SelectionSize::available() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::optional<std::uint64_t> X11SelectionSize::atLeast(QClipboard::Mode mode,
                                                       std::uint64_t enough) {
    if (!available() || mode == QClipboard::FindBuffer) {
        return std::nullopt;
    }
    auto drain = std::make_unique<Drain>();
    if (!drain->connect(qtDisplayName())) {
        return std::nullopt;
    }
    const xcb_atom_t selection = mode == QClipboard::Selection
                                     ? xcb_atom_t{XCB_ATOM_PRIMARY}
                                     : internAtom(drain->connection, "CLIPBOARD");
    const xcb_window_t owner = drain->ownerOf(selection);
    if (owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    if (pending_ && pending_->mode == mode && pending_->owner == owner &&
        pending_->bytes > enough && pending_->draining->load()) {
        return pending_->bytes;
    }
    pending_.reset();
    drain->request(selection, owner);
    drain->advance(enough, QDeadlineTimer(answerMilliseconds));
    const std::optional<std::uint64_t> answer =
        drain->failed || !drain->text || !(drain->exact || drain->bytes > enough)
            ? std::nullopt
            : std::optional<std::uint64_t>(drain->bytes);
    if (drain->stage == Drain::Stage::done) {
        return answer;
    }
    auto draining = std::make_shared<std::atomic<bool>>(true);
    if (answer) {
        pending_ = std::make_unique<Pending>(Pending{mode, owner, *answer, draining});
    }
    // The worker owns the connection and the window from here on and ends
    // both.
    transfers_.start([drain = std::shared_ptr<Drain>(std::move(drain)), draining] {
        drain->finish();
        draining->store(false);
    });
    return answer;
}

#else

struct X11SelectionSize::Pending {};

X11SelectionSize::X11SelectionSize() = default;
X11SelectionSize::~X11SelectionSize() = default;

bool X11SelectionSize::available() {
    return false;
}

std::optional<std::uint64_t> X11SelectionSize::atLeast(QClipboard::Mode /*mode*/,
                                                       std::uint64_t /*enough*/) {
    return std::nullopt;
}

#endif

} // namespace tallyforge
