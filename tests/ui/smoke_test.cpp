#include "ui/window_startup.hpp"
#include "window_test.hpp"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

const QString title = QStringLiteral("Runecairn3.0 Tallyforge 1.1");

// Waits without QTRY's extra wait on failure, so that a window that never
// comes fails the test in seconds rather than the whole run by its timeout.
bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

// An X server of the test's own on a display number it picks free itself
// (-displayfd), so the window can never open on somebody else's screen. The
// root is black (-br): a window that was mapped but never painted shows
// that one colour.
class VirtualDisplay {
public:
    VirtualDisplay() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("640x480x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-noreset"), QStringLiteral("-br")});
    }
    ~VirtualDisplay() {
        server_.kill();
        server_.waitForFinished();
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N" once the server accepts connections; empty when it did not start.
    QString name() {
        if (name_.isEmpty() && server_.waitForStarted() &&
            waitUntil([this] { return server_.canReadLine() || server_.waitForReadyRead(50); },
                      30000)) {
            name_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
        }
        return name_;
    }

private:
    QProcess server_;
    QString name_;
};

template <class Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> XcbReply<Reply> owned(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

// What the X server says of a top-level window.
struct XWindow {
    xcb_window_t id = 0;
    QString title;
    bool viewable = false;
    int colours = 0; // distinct pixel values on screen
};

class XScreen {
public:
    explicit XScreen(const QString& display)
        : connection_(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~XScreen() { xcb_disconnect(connection_); }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // The first top-level window with `wanted` as its title.
    std::optional<XWindow> titled(const QString& wanted) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            XWindow window{.id = children[i], .title = nameOf(children[i])};
            if (window.title != wanted) {
                continue;
            }
            const auto attributes = owned(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, window.id), nullptr));
            window.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            if (window.viewable) {
                window.colours = coloursOf(window.id);
            }
            return window;
        }
        return std::nullopt;
    }

private:
    QString nameOf(xcb_window_t window) {
        const auto name =
            owned(xcb_get_property_reply(connection_,
                                         xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                         nullptr));
        if (!name) {
            return {};
        }
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                 xcb_get_property_value_length(name.get()));
    }

    int coloursOf(xcb_window_t window) {
        const auto geometry = owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!geometry) {
            return 0;
        }
        const auto image =
            owned(xcb_get_image_reply(connection_,
                                      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                    0, 0, geometry->width, geometry->height, ~0u),
                                      nullptr));
        if (!image) {
            return 0;
        }
        // 24-bit depth comes as 32 bits a pixel.
        const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(image.get()));
        QSet<quint32> colours;
        for (int i = 0; i < xcb_get_image_data_length(image.get()) / 4; ++i) {
            colours.insert(pixels[i] & 0xFFFFFFu);
        }
        return static_cast<int>(colours.size());
    }

    xcb_connection_t* connection_;
};

} // namespace

// Starts the real program, as a user or a desktop would.
class SmokeTest : public QObject {
    Q_OBJECT

private slots:
    void startsAndStaysUp() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt then logs each frame it flushes to a window: the sign it is shown.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.widgets.painting=true"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLYFORGE_WINDOW_BINARY), {});
        QVERIFY(program.waitForStarted());
        QByteArray errors;
        waitUntil(
            [&] {
                return (errors += program.readAllStandardError())
                           .contains("Painting and flushing dirty top level") ||
                       program.state() != QProcess::Running;
            },
            60000);
        // Painted its window, and still running.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished());
        errors += program.readAllStandardError();
        QVERIFY2(errors.contains("Painting and flushing dirty top level"), errors.constData());
        // No warning from Qt about the widgets (the painting log aside).
        for (const QByteArray& line : errors.split('\n')) {
            QVERIFY2(line.startsWith("qt.widgets.painting:") || !line.contains("QWidget"),
                     line.constData());
        }
    }

    // On a real X display: the main window is mapped with its title and
    // painted, which the offscreen run above cannot tell apart from a
    // window that paints unseen.
    void showsItsWindowOnADisplay() {
        VirtualDisplay display;
        const QString name = display.name();
        QVERIFY2(!name.isEmpty(), "Xvfb did not start (scripts/install-deps installs it)");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), name);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLYFORGE_WINDOW_BINARY), {});
        QVERIFY(program.waitForStarted());

        XScreen screen(name);
        QVERIFY(screen.connected());
        std::optional<XWindow> window;
        // Fields, labels, the button and the box: a painted form shows
        // several colours, a mapped but unpainted one only the black root.
        waitUntil(
            [&] {
                window = screen.titled(title);
                return (window && window->viewable && window->colours >= 3) ||
                       program.state() != QProcess::Running;
            },
            30000);
        QVERIFY2(window, "no window titled as the main window on the display");
        QVERIFY2(window->viewable, "the main window is not mapped");
        QVERIFY2(window->colours >= 3,
                 qPrintable(QStringLiteral("the main window is mapped but unpainted: %1 colour(s)")
                                .arg(window->colours)));
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished());
    }

    void saysSoWithoutDisplay_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << QString() << QStringLiteral("não há tela gráfica");
        // A display number no server listens on: no socket, and past the
        // last TCP port.
        QTest::newRow("unreachable")
            << QStringLiteral(":99999") << QStringLiteral("não foi possível abrir a tela gráfica");
    }
    void saysSoWithoutDisplay() {
        QFETCH(QString, display);
        QFETCH(QString, said);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLYFORGE_WINDOW_BINARY), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), tallyforge::noDisplayStatus);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(said), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("tallyforge-cli")), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("Reinstalling")), qPrintable(errors));
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(SmokeTest)
#include "smoke_test.moc"
