#include "ui/message_box.hpp"

#include "award/errors.hpp"
#include "ui/application_title.hpp"
#include "ui/message_box_accessible.hpp"
#include "ui/message_text.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <vector>

namespace tallyforge {

namespace {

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

// Disables the controls of every window but `box` while it lives, so that
// what cannot be used also says so (to a screen reader too); then enables
// them again and gives the focus back. The windows themselves stay enabled:
// the box is a child of one of them.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(const QWidget* box) : focus_(QApplication::focusWidget()) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == box || !window->isVisible()) {
                continue;
            }
            for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!control->isWindow() && control->isEnabled()) {
                    control->setEnabled(false);
                    disabled_.emplace_back(control);
                }
            }
        }
    }
    ~OtherWindowsDisabled() {
        for (const QPointer<QWidget>& control : disabled_) {
            if (control != nullptr) {
                control->setEnabled(true);
            }
        }
        if (focus_ != nullptr && QApplication::focusWidget() == nullptr) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled(OtherWindowsDisabled&&) = delete;
    OtherWindowsDisabled& operator=(OtherWindowsDisabled&&) = delete;

private:
    QPointer<QWidget> focus_;
    std::vector<QPointer<QWidget>> disabled_;
};

} // namespace

MessageBox::MessageBox(QWidget* owner, Icon icon, const QString& text)
    : QMessageBox(icon, applicationTitle(), text, NoButton, ownerWindow(owner),
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint) {
    MessageBoxAccessible::install();
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    placeText();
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

void MessageBox::placeText() {
    // QMessageBox's own label wraps only between words and grows past the
    // screen; the text takes its place in a scroll area of its own.
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    text_ = new MessageText(text(), this);
    text_->setObjectName(QStringLiteral("MessageText"));
    textArea_ = new QScrollArea(this);
    textArea_->setObjectName(QStringLiteral("MessageTextArea"));
    textArea_->setAccessibleName(QStringLiteral("Mensagem"));
    textArea_->setFrameShape(QFrame::NoFrame);
    textArea_->setFocusPolicy(Qt::NoFocus);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setWidgetResizable(true);
    textArea_->setWidget(text_);
    textArea_->viewport()->setAutoFillBackground(false);
    text_->setAutoFillBackground(false);
    int row = 0;
    int column = 1;
    int rowSpan = 1;
    int columnSpan = 1;
    if (label != nullptr && grid != nullptr) {
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        label->hide();
        grid->removeWidget(label);
    }
    if (grid != nullptr) {
        grid->addWidget(textArea_, row, column, rowSpan, columnSpan);
    }
}

bool MessageBox::event(QEvent* event) {
    // QMessageBox sizes itself on every layout request, after its own label;
    // the text area's size is set after it.
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        fitToScreen();
    }
    return handled;
}

void MessageBox::showEvent(QShowEvent* event) {
    // The box takes its final size only here; centring it any earlier (as a
    // dialog does over its parent) leaves it off centre.
    QMessageBox::showEvent(event);
    fitToScreen();
    centreOnScreen();
    // A window manager may place a new window after its own rule; once it is
    // mapped and its frame is known, it is centred again.
    QTimer::singleShot(0, this, &MessageBox::centreOnScreen);
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
    // The message itself, not QMessageBox's copy with the title and buttons.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

QMargins MessageBox::frameMargins() const {
    const QWidget* framed = isVisible() && frameGeometry() != geometry() ? this : parentWidget();
    if (framed == nullptr || !framed->isVisible()) {
        return {};
    }
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void MessageBox::fitToScreen() {
    const QRect area = screen()->availableGeometry();
    const QMargins frame = frameMargins();
    const int maxWidth = area.width() / 2 - frame.left() - frame.right();
    const int maxHeight = area.height() - frame.top() - frame.bottom();
    // As wide as the text on one line, unless the box would pass half the
    // screen; then as tall as the wrapped text, unless it would pass the
    // screen, where the text scrolls. The scroll bar is there only then: one
    // shown "as needed" while the box still sized itself would narrow the
    // text, wrap its last word away and stay.
    textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = text_->naturalWidth();
    int height = text_->heightForWidth(width);
    textArea_->setFixedSize(width, height);
    layout()->activate();
    const int excessWidth = layout()->totalMinimumSize().width() - maxWidth;
    if (excessWidth > 0) {
        width = std::max(1, width - excessWidth);
        height = text_->heightForWidth(width);
        textArea_->setFixedSize(width, height);
        layout()->activate();
    }
    const int excessHeight = layout()->totalMinimumSize().height() - maxHeight;
    if (excessHeight > 0) {
        // The bar takes its width from the text, which wraps again to fit.
        textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int bar = textArea_->verticalScrollBar()->sizeHint().width();
        const int widthLeft = maxWidth - (layout()->totalMinimumSize().width() - width);
        textArea_->setFixedSize(std::min(width + bar, std::max(bar + 1, widthLeft)),
                                std::max(text_->fontMetrics().height(), height - excessHeight));
        layout()->activate();
    }
    setFixedSize(layout()->totalMinimumSize());
}

void MessageBox::centreOnScreen() {
    const QMargins margins = frameMargins();
    QRect frame = geometry().marginsAdded(margins);
    frame.moveCenter(screen()->availableGeometry().center());
    // setGeometry places the inside of the window whether or not its frame is
    // known yet, unlike move().
    setGeometry(frame.marginsRemoved(margins));
}

void showMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    MessageBox box(owner, icon, text);
    const OtherWindowsDisabled disabled(&box);
    box.exec();
}

void showErrorBox(QWidget* owner, std::string_view message) {
    // A drag that was in progress must not keep the mouse while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    showMessageBox(owner, QMessageBox::Critical,
                   QString::fromStdString(award::errorBoxText(message)));
}

} // namespace tallyforge
