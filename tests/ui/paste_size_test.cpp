// Pastes from another program on a real X server (scripts/on-virtual-display):
// xclip holds the text, as a terminal or an editor would.
#include "ui/field_length_limit.hpp"
#include "ui/x11_selection_size.hpp"
#include "window_test.hpp"

#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr std::uint64_t hugeBytes = 20'000'000;

const char* selectionName(QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? "primary" : "clipboard";
}

// The test's own connection to the X server, to see who owns a selection
// and to own one without ever answering.
class XServer {
public:
    XServer() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(connection_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    xcb_window_t ownerOf(QClipboard::Mode mode) {
        const xcb_atom_t selection = atomOf(mode);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
            xcb_get_selection_owner_reply(connection_,
                                          xcb_get_selection_owner(connection_, selection), nullptr),
            &std::free);
        return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    }

    // Takes the selection with a window whose requests nobody reads.
    void ownSilently(QClipboard::Mode mode) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, window, atomOf(mode), XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atomOf(QClipboard::Mode mode) {
        if (mode == QClipboard::Selection) {
            return XCB_ATOM_PRIMARY;
        }
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, 9, "CLIPBOARD"),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
};

// xclip serving `bytes` digits on a selection until it is destroyed.
class XclipOwner {
public:
    XclipOwner(XServer& server, QClipboard::Mode mode, std::uint64_t bytes) {
        constexpr std::uint64_t pieceBytes = 1 << 20;
        const QByteArray piece(pieceBytes, '9');
        if (!file_.open()) {
            return;
        }
        for (std::uint64_t written = 0; written < bytes; written += pieceBytes) {
            file_.write(piece.constData(),
                        static_cast<qint64>(std::min(pieceBytes, bytes - written)));
        }
        file_.flush();
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
        xclip_.start(QStringLiteral("xclip"),
                     {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                      QString::fromLatin1(selectionName(mode)), QStringLiteral("-i"),
                      file_.fileName()});
        // Owned, and this process has heard of it, as it would have before a
        // user's paste.
        serving_ =
            QTest::qWaitFor(
                [&] {
                    return (changedFor(changed, mode) && server.ownerOf(mode) != XCB_WINDOW_NONE) ||
                           xclip_.state() == QProcess::NotRunning;
                },
                10000) &&
            xclip_.state() == QProcess::Running;
        mode_ = mode;
    }
    ~XclipOwner() {
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
        xclip_.kill();
        xclip_.waitForFinished();
        // The next owner is then told apart from this one.
        if (serving_ && !QTest::qWaitFor([&] { return changedFor(changed, mode_); }, 10000)) {
            qWarning("this process did not hear that xclip left the selection");
        }
    }
    XclipOwner(const XclipOwner&) = delete;
    XclipOwner& operator=(const XclipOwner&) = delete;

    bool serving() const { return serving_; }

private:
    static bool changedFor(const QSignalSpy& changed, QClipboard::Mode mode) {
        return std::any_of(changed.begin(), changed.end(), [mode](const QList<QVariant>& signal) {
            return signal.at(0).value<QClipboard::Mode>() == mode;
        });
    }

    QTemporaryFile file_;
    QProcess xclip_;
    QClipboard::Mode mode_ = QClipboard::Clipboard;
    bool serving_ = false;
};

// The bytes another client gets for the selection, as xclip -o reads them.
qint64 bytesAnotherProgramGets(QClipboard::Mode mode) {
    QProcess reader;
    reader.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                           QString::fromLatin1(selectionName(mode))});
    qint64 bytes = 0;
    while (reader.waitForReadyRead(20000)) {
        bytes += reader.readAll().size();
    }
    reader.waitForFinished(1000);
    return reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0 ? bytes : -1;
}

} // namespace

class PasteSizeTest : public QObject {
    Q_OBJECT

private:
    XServer server_;

private slots:
    void sizeKnownBeforeFetching_data() {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<bool>("exact");
        // Stored whole in one property; the server tells its size.
        QTest::newRow("small") << quint64{8} << true;
        QTest::newRow("one piece") << quint64{200'000} << true;
        // Sent in pieces (INCR): known to be beyond what a field takes.
        QTest::newRow("in pieces") << quint64{hugeBytes} << false;
    }
    void sizeKnownBeforeFetching() {
        QFETCH(quint64, bytes);
        QFETCH(bool, exact);
        const XclipOwner owner(server_, QClipboard::Clipboard, bytes);
        QVERIFY(owner.serving());
        const std::uint64_t enough = 30'000;
        std::optional<std::uint64_t> known;
        {
            tallyforge::X11SelectionSize size;
            known = size.atLeast(QClipboard::Clipboard, enough);
        } // ends the transfer it began
        QVERIFY(known);
        if (exact) {
            QCOMPARE(*known, bytes);
        } else {
            QVERIFY2(*known > enough && *known <= bytes, QByteArray::number(quint64{*known}));
        }
        // The owner was not left waiting on the probe: another program
        // still gets the whole text from it.
        QCOMPARE(bytesAnotherProgramGets(QClipboard::Clipboard), qint64(bytes));
    }

    void silentOwnerLeavesItUnknown() {
        // An owner that never answers: the probe gives up in time and the
        // guard falls back to fetching, as without it.
        server_.ownSilently(QClipboard::Clipboard);
        tallyforge::X11SelectionSize size;
        QVERIFY(!size.atLeast(QClipboard::Clipboard, 30'000));
    }

    void hugePasteRefusedThenSmallPastes_data() {
        QTest::addColumn<int>("modeNumber");
        QTest::newRow("clipboard by Ctrl+V") << int{QClipboard::Clipboard};
        QTest::newRow("primary by middle click") << int{QClipboard::Selection};
    }
    void hugePasteRefusedThenSmallPastes() {
        QFETCH(int, modeNumber);
        const auto mode = static_cast<QClipboard::Mode>(modeNumber);
        QLineEdit field;
        field.setValidator(new tallyforge::FieldLengthLimit(&field));
        int refusals = 0;
        new tallyforge::FieldPasteGuard(&field, [&refusals] { ++refusals; });
        field.setText(QStringLiteral("1"));
        field.show();
        field.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const auto paste = [&] {
            if (mode == QClipboard::Selection) {
                QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, field.rect().center());
            } else {
                QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            }
        };
        {
            const XclipOwner huge(server_, mode, hugeBytes);
            QVERIFY(huge.serving());
            paste();
            QCOMPARE(field.text(), QStringLiteral("1"));
            QCOMPARE(refusals, 1);
        }
        const XclipOwner small(server_, mode, 2);
        QVERIFY(small.serving());
        paste();
        QCOMPARE(field.text(), QStringLiteral("199"));
        QCOMPARE(refusals, 1);
    }
};

int main(int argc, char** argv) {
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
        std::puts("skipped: xclip is missing (scripts/install-deps installs it)");
        return 77;
    }
    tallyforge::Application application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::puts("skipped: needs the xcb platform (run it through scripts/on-virtual-display)");
        return 77;
    }
    PasteSizeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "paste_size_test.moc"
