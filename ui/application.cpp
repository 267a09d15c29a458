#include "ui/application.hpp"

#include "award/errors.hpp"
#include "ui/application_title.hpp"

#include <QIcon>
#include <QLocale>
#include <QPushButton>
#include <QWidget>
#include <new>

namespace tallyforge {

namespace {

// Longer messages are shortened for display: a megabyte pasted into a field
// would otherwise make a box wider than any screen and slow to lay out.
constexpr qsizetype maxShownMessageLength = 480;
constexpr qsizetype shownMessageEndLength = 200;

void showErrorBox(std::string_view message) {
    // A drag that was in progress must not keep the mouse while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    showMessageBox(QMessageBox::Critical, errorBoxDisplayText(message));
}

} // namespace

QString applicationTitle() {
    static const QString title = applicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

void showMessageBox(QMessageBox::Icon icon, const QString& text) {
    // Without a parent Qt centres the box on its screen rather than over the
    // window: the screen of the active window, so it opens where the user is.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::NoButton);
    if (const QWidget* active = QApplication::activeWindow()) {
        box.setScreen(active->screen());
    }
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // A dialog frame with a close box only: nothing to minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

QString errorBoxDisplayText(std::string_view message) {
    QString text = QString::fromStdString(award::errorBoxText(message));
    if (text.size() <= maxShownMessageLength) {
        return text;
    }
    qsizetype headLength = maxShownMessageLength - shownMessageEndLength;
    if (text.at(headLength - 1).isHighSurrogate()) {
        --headLength;
    }
    qsizetype tailStart = text.size() - shownMessageEndLength;
    if (text.at(tailStart).isLowSurrogate()) {
        ++tailStart;
    }
    return text.left(headLength) + QStringLiteral(" … ") + text.mid(tailStart);
}

void reportCurrentException() noexcept {
    try {
        try {
            // Only ever called from a catch block, where this rethrows.
            // cppcheck-suppress rethrowNoCurrentException
            throw;
        } catch (const award::Exception& error) {
            showErrorBox(error.message());
        } catch (const std::bad_alloc&) {
            showErrorBox("Out of memory");
        } catch (const std::exception& error) {
            showErrorBox(error.what());
        } catch (...) {
            showErrorBox("Unknown error");
        }
    } catch (...) {
        // Showing the box failed (out of memory at the worst moment); the
        // program goes on without it rather than unwind into Qt.
    }
}

award::DecimalSeparator decimalSeparatorOf(const QLocale& locale) {
    return award::DecimalSeparator(locale.decimalPoint().toStdString());
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The program's icon for every window of it, message boxes included.
    setWindowIcon(QIcon(QStringLiteral(":/MAINICON.svg")));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

} // namespace tallyforge
