/*
 * Drives the real main window with simulated keys, clicks and menu events, then checks what it
 * lists, shows, copies and reports to a screen reader. Each test row gets a new TForm1 and a new
 * ModalCatcher, which records the message boxes so that a test can take them and compare them.
 * Most input goes through the same key and mouse events a user causes, while results are read from
 * the output box's model, the clipboard, the accessibility interface or the pixels on screen. A
 * box that a test expects has to be taken before cleanup() asks the catcher about unexpected ones.
 */
#include "textbox/output_box.hpp"
#include "ui/field_context_menu.hpp"
#include "ui/field_length_limit.hpp"
#include "ui/help_texts.hpp"
#include "ui/locale_decimal_separator.hpp"
#include "ui/output_view.hpp"
#include "ui/unit1.hpp"
#include "window_test.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <climits>

using tallyforge::test::ModalCatcher;
using tallyforge::test::ShownBox;

// Qt Test finds the tests by name among the private slots: init() and cleanup() run around each
// row, and a slot named like a test with _data added supplies that test's rows. The helpers in the
// plain private section are out of its reach. A failed check inside a helper returns from the
// helper only, so the calling test goes on, already marked as failed.
class FormTest : public QObject {
    Q_OBJECT

private:
    // Both are made anew in init() and dropped in cleanup(), so neither field texts nor listed
    // lines pass from one row to the next. The clipboard is shared by the whole process and does
    // carry over, which is why tests that paste set it first.
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<ModalCatcher> catcher_;

    // Replaces a field's text the way a user does: focus, select all, type.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        // Typing an empty string sends no key at all and would leave the old text in place, so the
        // selection is deleted instead. With a text, the first character typed replaces the
        // selection.
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, text);
        }
    }

    // Reads the lines from the box's model, not from the screen, so it sees lines that are
    // scrolled out of view too. listingIsShown() covers the painting.
    QStringList boxLines() const {
        QStringList lines;
        const textbox::OutputBox& box = form_->Memo1->box();
        for (std::int64_t i = 0; i < box.lineCount(); ++i) {
            lines.append(QString::fromStdString(box.line(i)));
        }
        return lines;
    }

    // Gives null for a name that no QLineEdit in the window has; the callers use the result
    // unchecked, so a renamed field has to be renamed here as well.
    QLineEdit* field(const QString& name) const { return form_->findChild<QLineEdit*>(name); }

    // Takes exactly five texts in the order low level, high level, CR, division, multiplier, which
    // is also the order in which Tab walks the fields. For example {"1", "5", "3", "4", "1"} puts
    // 3 in EditCR and 4 in EditDivision. The loop runs over the names, so a shorter list would be
    // read past its end.
    void fillFields(const QStringList& texts) {
        const QStringList names{QStringLiteral("EditLoLevel"), QStringLiteral("EditHiLevel"),
                                QStringLiteral("EditCR"), QStringLiteral("EditDivision"),
                                QStringLiteral("EditMult")};
        for (qsizetype i = 0; i < names.size(); ++i) {
            type(field(names[i]), texts[i]);
        }
    }

    // Holds what each message box of the window has in common; the text is left to the caller, and
    // the icon is passed in because errors use Critical while help and about use none.
    void checkMessageBox(const ShownBox& shown, QMessageBox::Icon icon) {
        QCOMPARE(shown.title, QStringLiteral("form_test"));
        QCOMPARE(shown.icon, icon);
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(shown.defaultButton, QStringLiteral("OK"));
        QCOMPARE(shown.escapeButton, QStringLiteral("OK"));
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        // A screen reader is told the box is modal, and that the window
        // behind it cannot be used meanwhile.
        QVERIFY(shown.accessibleModal);
        QVERIFY(!shown.ownerControlsEnabled);
        // Plain text matters because an error quotes what the user typed: the markup row of
        // errors_data() expects its <b> tags to appear as characters.
        QCOMPARE(shown.textFormat, Qt::PlainText);
        // A dialog of the main window, with nothing to minimise, its one button
        // centred, opened in the middle of the screen and wholly on it.
        QCOMPARE(shown.owner, QStringLiteral("Form1"));
        // The mask keeps only the window type bits. Qt::Dialog shares a bit with Qt::Window, so
        // testing for a single flag could not tell the two apart as an exact comparison does.
        QCOMPARE(shown.flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!shown.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!shown.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(shown.centredButtons);
        // Halving odd widths and heights loses up to a pixel on each axis, so a combined distance
        // of 2 still counts as centred.
        QVERIFY((shown.geometry.center() - shown.screen.center()).manhattanLength() <= 2);
        QVERIFY(shown.screen.contains(shown.geometry));
    }

    // A refused edit is told beside the field and to a screen reader, with
    // no box to dismiss.
    void checkNotice(QLineEdit* edit) {
        auto* notice = edit->findChild<QLabel*>(QStringLiteral("FieldNotice"));
        QVERIFY(notice != nullptr);
        // Waits for the notice, as it need not be visible by the time the key event returns. The
        // texts are compared only after that.
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), tallyforge::fieldTooLongText());
        QVERIFY(notice->text().contains(QStringLiteral("10.000 caracteres")));
        QCOMPARE(edit->accessibleDescription(), tallyforge::fieldTooLongText());
        // Proves that the refusal raised no message box. The count covers boxes not yet taken, so
        // a test must take earlier ones before it calls this.
        QCOMPARE(catcher_->count(), 0);
    }

private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        // Key events and focus checks need an active window, so no test starts before the window
        // system has activated this one.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        catcher_ = std::make_unique<ModalCatcher>();
    }

    void cleanup() {
        // Runs while the window still exists, and the catcher is dropped before the form it
        // watches.
        catcher_->failOnUnexpected();
        catcher_.reset();
        form_.reset();
    }

    void controls_data() {
        // Each row's name is the object name of a control: controls() looks the widget up by the
        // data tag, so renaming a row changes what is tested.
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // A label's stored rectangle gives its left edge; its width is its caption's.
        QTest::newRow("Label1") << "QLabel" << QRect(8, 8, 62, 13) << "Menor Nível:";
        QTest::newRow("Label2") << "QLabel" << QRect(8, 56, 83, 13) << "Nível de Desafio:";
        QTest::newRow("Label3") << "QLabel" << QRect(8, 80, 50, 13) << "Dividir por:";
        QTest::newRow("Label5") << "QLabel" << QRect(8, 32, 58, 13) << "Maior Nível:";
        QTest::newRow("Label4") << "QLabel" << QRect(8, 104, 68, 13) << "Multiplicar por:";
        QTest::newRow("EditLoLevel") << "QLineEdit" << QRect(96, 8, 25, 21) << "1";
        QTest::newRow("EditCR") << "QLineEdit" << QRect(96, 56, 25, 21) << "1";
        QTest::newRow("EditDivision") << "QLineEdit" << QRect(96, 80, 25, 21) << "1";
        QTest::newRow("Button1") << "QPushButton" << QRect(32, 136, 65, 25) << "GERAR!";
        QTest::newRow("EditHiLevel") << "QLineEdit" << QRect(96, 32, 25, 21) << "1";
        QTest::newRow("Memo1") << "tallyforge::OutputView" << QRect(128, 8, 169, 153) << "";
        QTest::newRow("EditMult") << "QLineEdit" << QRect(96, 104, 25, 21) << "1";
    }
    void controls() {
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto* control = form_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QVERIFY(control->inherits(qPrintable(className)));
        QVERIFY(!control->accessibleName().isEmpty());
        // Labels are checked apart and return early, since only the top left corner of their
        // rectangle is binding. The width and height given in their rows are not compared.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            // The whole caption shows, and it ends before the edit boxes at x 96.
            QCOMPARE(label->pos(), geometry.topLeft());
            QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
            // QRect::right() is the last pixel inside, left + width - 1. A label at x 8 may thus
            // be 88 wide at most: 8 + 88 - 1 = 95, just short of the edit boxes.
            QVERIFY(label->geometry().right() < 96);
            // Its edit box is its buddy: a screen reader names the field after it.
            auto* buddy = qobject_cast<QLineEdit*>(label->buddy());
            QVERIFY(buddy != nullptr);
            // Matching tops pair each caption with the field on its own row, such as Label1 and
            // EditLoLevel, both at y 8. A buddy set to the wrong field fails here even if its
            // accessible name looks right.
            QCOMPARE(buddy->geometry().top(), geometry.top());
            QCOMPARE(buddy->accessibleName() + ':', text);
            return;
        }
        QCOMPARE(control->geometry(), geometry);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(edit->text(), text);
            // QLineEdit's own maxLength cuts a long paste to fit. It is kept out of play here so
            // that FieldLengthLimit can refuse the paste as a whole, as pasteOverLimitRefused()
            // expects.
            QCOMPARE(edit->maxLength(), INT_MAX);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), text);
            QVERIFY(!button->isDefault());
            // Enter presses it while it has the focus, as Space does.
            QVERIFY(button->autoDefault());
            QVERIFY(button->fontMetrics().horizontalAdvance(text) < geometry.width());
        }
    }

    void window() {
        QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Runecairn3.0 Tallyforge 1.1"));
        QCOMPARE(form_->pos(), QPoint(194, 108));
        QCOMPARE(form_->centralWidget()->size(), QSize(303, 167));
        QVERIFY(!form_->windowIcon().pixmap(32).isNull());
        // QFont holds the families asked for and QFontInfo the one actually found. The request
        // must start with MS Sans Serif, while the font in use may also be Liberation Sans, where
        // the first is not installed.
        const QStringList families = form_->font().families();
        QCOMPARE(families.value(0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form_->font().pixelSize(), 11);
        QVERIFY(QStringList({"MS Sans Serif", "Liberation Sans"})
                    .contains(QFontInfo(form_->font()).family()));

        auto* menu = form_->findChild<QMenu*>(QStringLiteral("Sobre1"));
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("?"));
        QStringList commands;
        for (const QAction* action : menu->actions()) {
            commands.append(action->objectName() + "=" + action->text());
            // The commands have no shortcuts of their own; they are reached through the menu and
            // the access keys marked by & in their captions.
            QVERIFY(action->shortcut().isEmpty());
        }
        // The stored captions, with the window's access keys.
        QCOMPARE(commands, QStringList({"Ajuda1=&Ajuda", "Sobre2=&Sobre"}));
    }

    void focusAndTabOrder() {
        // Focus starts in the first field with its text selected, and Tab walks
        // the fields top to bottom, the button, the box, and round again, each
        // field selecting its text as it is entered.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QCOMPARE(focused->objectName(), QStringLiteral("EditLoLevel"));
        QCOMPARE(field(QStringLiteral("EditLoLevel"))->selectedText(), QStringLiteral("1"));
        QStringList order;
        // Seven presses make one full round: five fields, the button and the box, with the last
        // press landing on EditLoLevel again. Each key goes to whichever widget has the focus at
        // that moment, so a widget that kept Tab for itself would show up as a repeated name.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focused = QApplication::focusWidget();
            order.append(focused->objectName());
            if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
                QCOMPARE(edit->selectedText(), edit->text());
            }
        }
        QCOMPARE(order, QStringList({"EditHiLevel", "EditCR", "EditDivision", "EditMult", "Button1",
                                     "Memo1", "EditLoLevel"}));
    }

    void listing_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("defaults") << QStringList({"1", "1", "1", "1", "1"})
                                  << QStringList({"Níveis 1-3: 300 XP"});
        // Levels 1 to 3 share one line and each later level has its own, so the range 1 to 5 gives
        // three lines.
        QTest::newRow("typed") << QStringList({"1", "5", "3", "4", "1"})
                               << QStringList(
                                      {"Níveis 1-3: 225 XP", "Nível 4: 200 XP", "Nível 5: 188 XP"});
        // Every field changes this result, so a field read in the wrong place shows.
        QTest::newRow("allFive") << QStringList({"4", "6", "5", "3", "2"})
                                 << QStringList({"Nível 4: 1067 XP", "Nível 5: 1000 XP",
                                                 "Nível 6: 800 XP"});
    }
    void listing() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, lines);
        fillFields(fields);
        // The click runs the whole listing before it returns, so the lines can be compared at once
        // without waiting.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(boxLines(), lines);
        // What the box shows is what the listing wrote.
        form_->Memo1->setFocus();
        QTest::keyClick(form_->Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form_->Memo1, Qt::Key_C, Qt::ControlModifier);
        // The copy ends every line with a newline, the last one included: three lines give three
        // newlines, two from join() and one added here.
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join('\n') + '\n');
    }

    void listingIsShown() {
        // What reaches the screen, not the box behind it: every row of the
        // box has text painted on it, and the scroll bar reaches the end.
        fillFields({"1", "100", "1", "1", "1"});
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        tallyforge::OutputView* view = form_->Memo1;
        QWidget* viewport = view->viewport();
        QScrollBar* bar = view->verticalScrollBar();
        QCOMPARE(bar->maximum(), view->model().maxTopLine());
        // With one line for levels 1 to 3 and one for each level after them, 1 to 100 comes to 98
        // lines, of which the small box shows only a few at a time. The bound of 80 leaves room
        // for fonts of different heights.
        QVERIFY(bar->maximum() > 80);
        // The rows as they reach the screen: what was painted into the
        // window's backing store, not a fresh rendering of the model.
        const QPoint origin = viewport->mapTo(form_.get(), QPoint());
        // Grabs just the viewport's part of the window, so pixel (0, 0) of the image is the top
        // left of the first text row. It is a lambda so that each retry below takes a new picture.
        const auto painted = [&] {
            return form_->screen()
                ->grabWindow(form_->winId(), origin.x(), origin.y(), viewport->width(),
                             viewport->height())
                .toImage();
        };
        const QRgb background = viewport->palette().color(QPalette::Base).rgb();
        const int rowHeight = view->fontMetrics().height();
        // Counts the rows that have at least one pixel differing from the background; the scan of
        // a row stops at the first such pixel. The integer division drops a partly visible row at
        // the bottom, which might show no ink.
        const auto inkedRows = [&] {
            const QImage image = painted();
            int rows = 0;
            for (int row = 0; row < viewport->height() / rowHeight; ++row) {
                bool ink = false;
                for (int y = row * rowHeight; y < (row + 1) * rowHeight && !ink; ++y) {
                    for (int x = 0; x < image.width() && !ink; ++x) {
                        ink = image.pixel(x, y) != background;
                    }
                }
                rows += ink ? 1 : 0;
            }
            return rows;
        };
        // Painting follows the listing through the event loop, so the count is taken again until
        // every whole row has ink or the wait runs out.
        QTRY_COMPARE(inkedRows(), viewport->height() / rowHeight);
    }

    void keysPressFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Return and the keypad's Enter are different key codes in Qt, and the keypad one also
        // carries a modifier, so each needs a row of its own.
        QTest::newRow("enter") << int{Qt::Key_Return} << Qt::KeyboardModifiers{};
        QTest::newRow("keypadEnter")
            << int{Qt::Key_Enter} << Qt::KeyboardModifiers{Qt::KeypadModifier};
        QTest::newRow("space") << int{Qt::Key_Space} << Qt::KeyboardModifiers{};
    }
    void keysPressFocusedButton() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // The key acts on the button because the button has the focus; enterDoesNotPressButton()
        // is the opposite case, with the focus in a field.
        form_->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->Button1, static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(boxLines(), QStringList{"Níveis 1-3: 300 XP"});
    }

    void f10OpensMenu() {
        // F10 opens "?" on "Ajuda", so Enter then opens the help; Esc closes it.
        QLineEdit* edit = field(QStringLiteral("EditCR"));
        auto* menu = form_->findChild<QMenu*>(QStringLiteral("Sobre1"));
        QTest::keyClick(edit, Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QCOMPARE(menu->activeAction(), form_->findChild<QAction*>(QStringLiteral("Ajuda1")));
        // The first opening only looks at the menu and closes it with Esc. The second shows that
        // F10 works again after that, and goes on to choose the command.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTest::keyClick(edit, Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(catcher_->count(), 1);
        // Taking the box also empties the catcher, so nothing is left over for cleanup() to
        // report.
        QCOMPARE(catcher_->take()[0].text, tallyforge::helpText());
    }

    void shiftF10OpensContextMenu_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("field") << "EditDivision";
        QTest::newRow("outputBox") << "Memo1";
    }
    void shiftF10OpensContextMenu() {
        QFETCH(QString, control);
        auto* widget = form_->findChild<QWidget*>(control);
        widget->setFocus(Qt::TabFocusReason);
        // The menu runs its own event loop: it is looked at and closed from it.
        bool opened = false;
        bool overControl = false;
        // Declared after the two flags its slot writes to, so it is destroyed before them and the
        // slot can never touch a flag that is gone.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The timer also fires before the menu is up and after it has closed. Those ticks
            // change nothing, so the values noted from the open menu stay.
            if (menu == nullptr) {
                return;
            }
            opened = !menu->actions().isEmpty();
            overControl = widget->rect().contains(widget->mapFromGlobal(menu->pos()));
            menu->close();
        });
        // Has to start before the key press: keyClick() may not return until the menu is closed,
        // and only this timer closes it.
        poll.start(10);
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(opened);
        QVERIFY(overControl);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // What a menu shows of each command: its text with the shortcut, whether
    // it can be chosen, or a separator.
    static QStringList menuRows(const QMenu& menu) {
        // Folds order, caption, shortcut and state into one list, so that a single comparison
        // covers a whole menu. A disabled command reads like "Cu&t", a tab, "Ctrl+X (off)".
        // Although it stands among the slots, Qt Test does not run it as a test, because it takes
        // a parameter.
        QStringList rows;
        for (const QAction* action : menu.actions()) {
            rows.append(action->isSeparator()
                            ? QStringLiteral("—")
                            : action->text() + (action->isEnabled() ? "" : " (off)"));
        }
        return rows;
    }

    void fieldMenuIsTheStandardOne_data() {
        QTest::addColumn<bool>("portuguese");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("empty") << false << "" << false << "";
        QTest::newRow("caretAfterText") << false << "12" << false << "7";
        QTest::newRow("allSelected") << false << "12" << true << "7";
        QTest::newRow("portugueseEdited") << true << "12" << false << "7";
    }
    void fieldMenuIsTheStandardOne() {
        // The field's menu is built without fetching the clipboard's text, and
        // shows what Qt's own would, in the user's language.
        QFETCH(bool, portuguese);
        QFETCH(QString, text);
        QFETCH(bool, selectAll);
        QFETCH(QString, clipboard);
        // The cast is unchecked and relies on the test's main creating a tallyforge::Application,
        // not a plain QApplication.
        auto* application = static_cast<tallyforge::Application*>(qApp);
        std::unique_ptr<QTranslator> translator;
        if (portuguese) {
            // The caller owns the returned translator. Null means that the translation could not
            // be installed, and the row is then skipped, not failed.
            translator.reset(
                application->installQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil)));
            if (translator == nullptr) {
                QSKIP("Qt's Portuguese translations (qt6-translations-l10n) are not installed");
            }
        }
        // Whether the clipboard holds text decides if Paste is enabled, so both menus are built
        // against a known clipboard.
        if (clipboard.isEmpty()) {
            QGuiApplication::clipboard()->clear();
        } else {
            QGuiApplication::clipboard()->setText(clipboard);
        }
        QLineEdit* edit = field(QStringLiteral("EditCR"));
        edit->setText(QStringLiteral("1"));
        edit->selectAll();
        QTest::keyClicks(edit, text); // typed, so that Undo has something to undo
        if (selectAll) {
            edit->selectAll();
        }
        // Both menus are built from the same field state, with the translator still installed.
        // Their captions are fixed at that point, so removing the translator afterwards does not
        // change them.
        const std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
        const std::unique_ptr<QMenu> ours = tallyforge::fieldContextMenu(edit, [] {});
        // Comes before the first comparison, since a failed check leaves the test at once and
        // would otherwise skip this step.
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator.get());
        }
        const QStringList rows = menuRows(*ours);
        QCOMPARE(rows, menuRows(*standard));
        if (portuguese) {
            // Two English menus would also match each other. Finding "C&olar" exactly once proves
            // that the translation was really in effect.
            QVERIFY2(rows.filter(QStringLiteral("C&olar")).size() == 1, qPrintable(rows.join('|')));
        }
    }

    void fieldMenuInUsersLanguage() {
        // Qt's own texts follow the locale, as the box's Portuguese menu does.
        auto* application = static_cast<tallyforge::Application*>(qApp);
        QTranslator* portuguese =
            application->installQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil));
        if (portuguese == nullptr) {
            QSKIP("Qt's Portuguese translations (qt6-translations-l10n) are not installed");
        }
        QLineEdit* edit = field(QStringLiteral("EditCR"));
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        // Removed and deleted before the check, so that a failure cannot leave Portuguese texts
        // behind for later tests.
        QCoreApplication::removeTranslator(portuguese);
        delete portuguese;
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            // Cuts the shortcut after the tab and drops the access key mark: "C&olar", tab,
            // "Ctrl+V" becomes "Colar".
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0).remove('&'));
        }
        QVERIFY2(texts.contains(QStringLiteral("Colar")), qPrintable(texts.join('|')));
    }

    void enterDoesNotPressButton() {
        QLineEdit* edit = field(QStringLiteral("EditLoLevel"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        // With the default fields a press of the button would have listed one line, so an empty
        // box shows that neither key reached it.
        QCOMPARE(form_->Memo1->box().lineCount(), 0);
    }

    void errors_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("linesKept");
        QTest::newRow("emptyMult")
            << QStringList({"1", "1", "1", "1", ""}) << "'' is not a valid integer value." << 0;
        QTest::newRow("markup") << QStringList({"<b>1</b>", "1", "1", "1", "1"})
                                << "'<b>1</b>' is not a valid integer value." << 0;
        // The lines written before the failure stay. Levels 1 to 20 would give 18 lines, one for 1
        // to 3 and 17 for 4 to 20; the division by zero stops the listing after ten. Text that is
        // no integer fails earlier, before any line is written, hence the 0 in the other rows.
        QTest::newRow("zeroDivide")
            << QStringList({"1", "20", "20", "0", "1"}) << "Floating point division by zero." << 10;
    }
    void errors() {
        QFETCH(QStringList, fields);
        QFETCH(QString, text);
        QFETCH(int, linesKept);
        fillFields(fields);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // The box has been opened and dealt with inside the click, so it can be taken straight
        // away.
        const QList<ShownBox> shown = catcher_->take();
        QCOMPARE(shown.size(), 1);
        checkMessageBox(shown[0], QMessageBox::Critical);
        QCOMPARE(shown[0].text, text);
        QCOMPARE(form_->Memo1->box().lineCount(), linesKept);

        // The window goes on: a corrected field lists normally.
        fillFields({"1", "1", "1", "1", "1"});
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // An exact match, so the new listing must replace the lines kept from the failed one and
        // not add to them.
        QCOMPARE(boxLines(), QStringList{"Níveis 1-3: 300 XP"});
    }

    void pasteOverLimitRefused_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("taken");
        const qsizetype limit = tallyforge::FieldLengthLimit::maxFieldLength;
        QTest::newRow("atLimit") << limit << true;
        // One character past the limit pins the boundary itself, while the megabyte row, 1048576
        // characters, goes far beyond it.
        QTest::newRow("overLimit") << limit + 1 << false;
        QTest::newRow("megabyte") << qsizetype{1 << 20} << false;
    }
    void pasteOverLimitRefused() {
        // A field takes a paste whole or, beyond its limit, not at all and
        // says so: a cut text could convert to another number.
        QFETCH(qsizetype, length);
        QFETCH(bool, taken);
        const QString pasted(length, QLatin1Char('9'));
        QGuiApplication::clipboard()->setText(pasted);
        QLineEdit* edit = field(QStringLiteral("EditHiLevel"));
        // Focus by Tab selects the field's "1", so an accepted paste replaces it and the field
        // ends up with the pasted text alone. After a refusal the "1" must still be there.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        if (!taken) {
            checkNotice(edit);
            QCOMPARE(edit->text(), QStringLiteral("1"));
            return;
        }
        QCOMPARE(edit->text(), pasted);
        QVERIFY(!edit->findChild<QLabel*>(QStringLiteral("FieldNotice"))->isVisible());
        // One more character is refused the same way.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_9);
        checkNotice(edit);
        QCOMPARE(edit->text(), pasted);
    }

    void fieldsToScreenReaders_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("one") << "1";
        QTest::newRow("two") << "20";
        QTest::newRow("spaced") << " -$1F";
    }
    void fieldsToScreenReaders() {
        // A screen reader reads a field's whole text, every offset inside an
        // attribute run; edits through it pass the same limit as typing.
        QFETCH(QString, typed);
        QLineEdit* edit = field(QStringLiteral("EditDivision"));
        type(edit, typed);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Dividir por"));
        QCOMPARE(accessible->text(QAccessible::Value), typed);
        QAccessibleTextInterface* text = accessible->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), typed);
        QCOMPARE(text->cursorPosition(), typed.size());
        for (int offset = 0; offset < typed.size(); ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            // The run is half open, from start up to but not including end. For "20" asked at
            // offset 1, a run of 0 to 2 passes and a run of 0 to 1 does not.
            QVERIFY(start <= offset && offset < end);
            QVERIFY(!text->characterRect(offset).isEmpty());
        }
        int start = 0;
        int end = 0;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), typed);

        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        // A short insertion must go through, so that the refusal after it is known to come from
        // the length and not from the interface being read-only.
        editable->insertText(0, QStringLiteral("7"));
        QCOMPARE(edit->text(), "7" + typed);
        // The inserted text is exactly as long as the limit and would fit an empty field. It is
        // refused because the field already holds "7" and the typed text: the limit applies to the
        // resulting whole.
        editable->insertText(0, QString(tallyforge::FieldLengthLimit::maxFieldLength, '9'));
        checkNotice(edit);
        QCOMPARE(edit->text(), "7" + typed);
    }

    void pasteOfLongCopyRefused() {
        // A copy of the output box too long for a field is refused by the
        // lines it spans, before its text is made.
        fillFields({"1", "20000", "1", "1", "1"});
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        form_->Memo1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form_->Memo1, Qt::Key_C, Qt::ControlModifier);
        QLineEdit* edit = field(QStringLiteral("EditDivision"));
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        checkNotice(edit);
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }

    void wholeMessageInErrorBox() {
        // The error box shows the field's whole text, nothing cut or inserted,
        // within half the screen's width and, scrolling, within its height;
        // Ctrl+C in it copies the message exactly.
        const QString pasted(tallyforge::FieldLengthLimit::maxFieldLength, QLatin1Char('9'));
        const QString message = "'" + pasted + "' is not a valid integer value.";
        QGuiApplication::clipboard()->setText(pasted);
        QLineEdit* edit = field(QStringLiteral("EditHiLevel"));
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QString copied;
        QRect box;
        QRect text;
        bool scrolls = false;
        // Set before the click, because the box exists only while the click is being handled. What
        // is needed later is copied into locals, as the pointer must not be used once the box has
        // closed.
        catcher_->inspectWith([&](QMessageBox* shown) {
            QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
            // Ctrl+C overwrites the clipboard that held the pasted digits; a copy that did nothing
            // would leave them there without the rest of the message and fail the comparison
            // below.
            copied = QGuiApplication::clipboard()->text();
            box = shown->frameGeometry();
            auto* area = shown->findChild<QScrollArea*>(QStringLiteral("MessageTextArea"));
            text = area->widget()->geometry();
            scrolls = area->verticalScrollBar()->isVisible();
        });
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        const QList<ShownBox> shown = catcher_->take();
        QCOMPARE(shown.size(), 1);
        checkMessageBox(shown[0], QMessageBox::Critical);
        QCOMPARE(shown[0].text, message);
        QCOMPARE(copied, message);
        QVERIFY(box.width() <= shown[0].screen.width() / 2);
        QVERIFY(box.height() <= shown[0].screen.height());
        QVERIFY(scrolls);
        // Every character is there to scroll to: the text wraps within the box.
        QVERIFY(text.width() < box.width());
    }

    void menuPasteOverLimitRefused() {
        // The field's context menu pastes under the same limit as Ctrl+V.
        QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('9')));
        QLineEdit* edit = field(QStringLiteral("EditCR"));
        edit->setFocus(Qt::TabFocusReason);
        bool pasteOffered = false;
        // Registered before the event is sent, since the menu is shown and closed within
        // sendEvent().
        tallyforge::test::whenMenuOpens(this, [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                // Finds Paste by the shortcut at the end of its text, so the test does not depend
                // on the language of the captions.
                if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString())) {
                    // Noted before triggering: a disabled action ignores trigger(), and the field
                    // would then stay unchanged without the limit having been tested.
                    pasteOffered = action->isEnabled();
                    action->trigger();
                }
            }
        });
        const QPoint point(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, edit->mapToGlobal(point));
        QApplication::sendEvent(edit, &event);
        QVERIFY(pasteOffered);
        checkNotice(edit);
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }

    void messages_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("parts");
        // A row with a single part is compared as the complete text; a row with several parts only
        // needs to contain each of them.
        QTest::newRow("help") << "Ajuda1"
                              << QStringList{
                                     "O programa dá o XP do Nível de Desafio especificado para "
                                     "personagens de todos os níveis dentro do alcance "
                                     "especificado usando os campos Menor Nível e Maior Nível. "
                                     "XP para os níveis 1, 2 e 3 são iguais."};
        QTest::newRow("about") << "Sobre2" << QStringList{"a equipe do Tallyforge",
                                                          "2026",
                                                          "copiar",
                                                          "distribuir",
                                                          "modificar",
                                                          "crédito"};
    }
    void messages() {
        QFETCH(QString, action);
        QFETCH(QStringList, parts);
        fillFields({"1", "5", "3", "4", "1"});
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        const QStringList before = boxLines();
        // The second round shows that the command can be used again after its box was closed, and
        // that it shows one box each time, not one more per use.
        for (int time = 0; time < 2; ++time) {
            form_->findChild<QAction*>(action)->trigger();
            const QList<ShownBox> shown = catcher_->take();
            QCOMPARE(shown.size(), 1);
            checkMessageBox(shown[0], QMessageBox::NoIcon);
            if (parts.size() == 1) {
                QCOMPARE(shown[0].text, parts[0]);
            }
            for (const QString& part : parts) {
                QVERIFY2(shown[0].text.contains(part), qPrintable(part));
            }
        }
        // Neither command may disturb the user's work, so the listing and a field changed from its
        // default are compared with their state before the boxes.
        QCOMPARE(boxLines(), before);
        QCOMPARE(field(QStringLiteral("EditHiLevel"))->text(), QStringLiteral("5"));
    }

    void resizing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrolls");
        // The content is 303 by 167, so 150 by 100 is too small in both directions and needs both
        // scroll bars, while 800 by 600 needs neither.
        QTest::newRow("smaller") << QSize(150, 100) << true;
        QTest::newRow("larger") << QSize(800, 600) << false;
    }
    void resizing() {
        QFETCH(QSize, size);
        QFETCH(bool, scrolls);
        form_->resize(size);
        // The window system may apply a new size later, so the size and then the scroll bars are
        // waited for.
        QTRY_COMPARE(form_->size(), size);
        auto* area = form_->findChild<QScrollArea*>(QStringLiteral("ClientArea"));
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), scrolls);
        QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), scrolls);
        // The controls neither move nor stretch with the window. These rectangles are relative to
        // the parent widget, so they hold whether or not the area is scrolled.
        QCOMPARE(form_->Memo1->geometry(), QRect(128, 8, 169, 153));
        QCOMPARE(form_->Button1->geometry(), QRect(32, 136, 65, 25));
    }

    void decimalSeparator_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("C") << QLocale::c() << ".";
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil) << ",";
        // This separator is outside ASCII and takes two bytes in UTF-8, so it would not survive
        // being kept in a single char.
        QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt)
                               << QStringLiteral("\u066B");
    }
    void decimalSeparator() {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        QCOMPARE(QString::fromStdString(tallyforge::decimalSeparatorOf(locale).text()), separator);
    }

    // The listing takes its separator from the window's locale as it stands
    // at the press of the button.
    void listingFollowsTheWindowLocale() {
        // Picked to give a result large enough for the exponent form, where a separator appears;
        // the results in listing_data() have none. The high level, 1, lies below the low level,
        // and the low level is still listed, as a single line.
        fillFields({"1000000000", "1", "1000000007", "1", "2000"});
        form_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(boxLines(), QStringList{"Nível 1000000000: 7,2E15 XP"});
        // The fields are left alone between the two presses, so the locale is the only thing that
        // can change the line.
        form_->setLocale(QLocale::c());
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(boxLines(), QStringList{"Nível 1000000000: 7.2E15 XP"});
    }
};

// Supplies main() for this test. The .moc file has to be included after the class, because a
// Q_OBJECT class defined in a .cpp file gets its generated code that way.
TALLYFORGE_WINDOW_TEST_MAIN(FormTest)
#include "form_test.moc"
