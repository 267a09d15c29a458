#pragma once

#include "ui/application.hpp"
#include "ui/message_box.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace tallyforge::test {

// What a modal box showed before it was answered.
struct ShownBox {
    QString className;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    Qt::WindowModality modality = Qt::NonModal;
    QString owner;         // objectName of the window it belongs to
    Qt::WindowFlags flags; // window type and frame buttons
    QRect geometry;        // where it opened
    QRect screen;          // the available area of its screen
    bool centredButtons = false;
    bool accessibleModal = false;     // what a screen reader is told
    bool ownerControlsEnabled = true; // whether any control of its window was
};

// Answers every modal window that opens while it lives, pressing a message
// box's default button (or closing anything else), and records what it saw.
// Tests take the boxes they expect; anything left over is an unexpected dialog.
class ModalCatcher : public QObject {
public:
    ModalCatcher() {
        connect(&timer_, &QTimer::timeout, this, &ModalCatcher::answer);
        timer_.start(5);
    }

    QList<ShownBox> take() { return std::exchange(boxes_, {}); }
    qsizetype count() const { return boxes_.size(); }

    // Runs on each message box while it is up, before it is answered.
    void inspectWith(std::function<void(QMessageBox*)> inspect) { inspect_ = std::move(inspect); }
    // Fails the running test for a box that no step of it expected.
    void failOnUnexpected() {
        for (const ShownBox& shown : take()) {
            QFAIL(qPrintable("unexpected modal window: " + shown.className + ": " + shown.text));
        }
    }

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        ShownBox shown;
        shown.className = QString::fromLatin1(modal->metaObject()->className());
        shown.title = modal->windowTitle();
        shown.modality = modal->windowModality();
        shown.owner = modal->parentWidget() ? modal->parentWidget()->objectName() : QString();
        shown.flags = modal->windowFlags();
        shown.geometry = modal->geometry();
        shown.screen = modal->screen()->availableGeometry();
        if (const auto* buttonBox = modal->findChild<QDialogButtonBox*>()) {
            shown.centredButtons = buttonBox->centerButtons();
        }
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(modal)) {
            shown.accessibleModal = accessible->state().modal;
        }
        if (const QWidget* owner = modal->parentWidget()) {
            const auto controls = owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            shown.ownerControlsEnabled =
                std::any_of(controls.begin(), controls.end(), [](const QWidget* control) {
                    return !control->isWindow() && control->isEnabled();
                });
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            boxes_.append(shown);
            modal->close();
            return;
        }
        shown.text = box->text();
        shown.icon = box->icon();
        shown.textFormat = box->textFormat();
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons.append(button->text());
        }
        shown.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        shown.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        boxes_.append(shown);
        if (inspect_) {
            inspect_(box);
        }
        if (box->defaultButton() != nullptr) {
            box->defaultButton()->click();
        } else {
            box->close();
        }
    }

    QTimer timer_;
    QList<ShownBox> boxes_;
    std::function<void(QMessageBox*)> inspect_;
};

// Runs `act` on the popup menu that the next event opens, as soon as it is
// up, then closes it. QMenu::exec() keeps the test inside the menu's own
// event loop until the menu closes, so the test acts from a timer that polls
// for the menu (up to a bound) rather than one that fires after a fixed time.
// If no menu opens in time, `act` never runs and the test's checks of what it
// should have done fail.
inline void whenMenuOpens(QObject* context, std::function<void(QMenu*)> act) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context,
                     [poll, act = std::move(act), deadline = QDeadlineTimer(10000)] {
                         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                         if (menu == nullptr && !deadline.hasExpired()) {
                             return;
                         }
                         poll->stop();
                         poll->deleteLater();
                         if (menu != nullptr) {
                             act(menu);
                             menu->close();
                         }
                     });
    poll->start(5);
}

} // namespace tallyforge::test

// Like QTEST_MAIN, on the program's own application object.
#define TALLYFORGE_WINDOW_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char** argv) {                                                              \
        tallyforge::Application application(argc, argv);                                           \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
