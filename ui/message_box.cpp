#include "ui/message_box.hpp"

#include "award/errors.hpp"
#include "ui/application_title.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace tallyforge {

namespace {

// Longer messages are shortened for display: a pasted text would otherwise
// make a box slow to lay out and tiring to read.
constexpr qsizetype maxShownMessageLength = 480;
constexpr qsizetype shownMessageEndLength = 200;
// A run of characters without a space longer than this gets a break
// opportunity after each character, so it wraps inside the box.
constexpr qsizetype maxUnbrokenRun = 40;
constexpr QChar zeroWidthSpace(0x200B);

// The window a box belongs to: the window of `owner`, or of the popup menu's
// own window when `owner` sits in one, or else the active window.
QWidget* ownerWindow(QWidget* owner) {
    QWidget* window = owner != nullptr ? owner->window() : QApplication::activeWindow();
    while (window != nullptr && window->windowType() == Qt::Popup &&
           window->parentWidget() != nullptr) {
        window = window->parentWidget()->window();
    }
    return window;
}

// The label of a message box wraps only at word boundaries, so a long pasted
// number would run off the box; invisible break opportunities let it wrap
// anywhere in such a run while every visible character stays.
QString withBreakOpportunities(const QString& text) {
    QString wrapped;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace()) {
            continue;
        }
        const QStringView run = QStringView(text).mid(runStart, i - runStart);
        if (run.size() <= maxUnbrokenRun) {
            wrapped += run;
        } else {
            for (qsizetype j = 0; j < run.size(); ++j) {
                wrapped += run.at(j);
                if (!run.at(j).isHighSurrogate() && j + 1 < run.size()) {
                    wrapped += zeroWidthSpace;
                }
            }
        }
        if (i < text.size()) {
            wrapped += text.at(i);
        }
        runStart = i + 1;
    }
    return wrapped;
}

} // namespace

MessageBox::MessageBox(QWidget* owner, Icon icon, const QString& text)
    : QMessageBox(
          icon, applicationTitle(), withBreakOpportunities(text), NoButton, ownerWindow(owner),
          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = addButton(QStringLiteral("OK"), AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    setDefaultButton(ok);
    setEscapeButton(ok);
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    if (parentWidget() != nullptr) {
        setScreen(parentWidget()->screen());
    }
}

void MessageBox::showEvent(QShowEvent* event) {
    // The box takes its final size only here; centring it any earlier (as a
    // dialog does over its parent) leaves it off centre.
    QMessageBox::showEvent(event);
    centreOnScreen();
    // A window manager may place a new window after its own rule; once it is
    // mapped and its frame is known, it is centred again.
    QTimer::singleShot(0, this, &MessageBox::centreOnScreen);
}

void MessageBox::centreOnScreen() {
    // Before the box is mapped its frame is unknown; the owner's stands in.
    QMargins frameMargins;
    const QWidget* framed = isVisible() && frameGeometry() != geometry() ? this : parentWidget();
    if (framed != nullptr && framed->isVisible()) {
        const QRect outer = framed->frameGeometry();
        const QRect inner = framed->geometry();
        frameMargins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect frame = geometry().marginsAdded(frameMargins);
    frame.moveCenter(screen()->availableGeometry().center());
    // setGeometry places the inside of the window whether or not its frame is
    // known yet, unlike move().
    setGeometry(frame.marginsRemoved(frameMargins));
}

void showMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    MessageBox box(owner, icon, text);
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

void showErrorBox(QWidget* owner, std::string_view message) {
    // A drag that was in progress must not keep the mouse while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    showMessageBox(owner, QMessageBox::Critical, errorBoxDisplayText(message));
}

} // namespace tallyforge
