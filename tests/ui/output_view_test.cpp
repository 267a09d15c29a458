/*
 * Drives a read-only text view through keys, mouse, wheel, context menu and the accessibility
 * interface, then checks its selection, caret, scroll position and what it puts on the clipboard.
 * Each test row gets a fresh view, shown and focused before the first event. A test fills it with
 * a few literal lines or with a run of generated ones that can outgrow an int, and a new box
 * replaces the old one whole. The clipboard outlives the view, so several tests put it into a
 * known state first.
 */
#include "textbox/output_box.hpp"
#include "ui/output_view.hpp"
#include "window_test.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <climits>
#include <functional>

using tallyforge::AccessibleAnnouncement;
using tallyforge::OutputView;
using tallyforge::test::ModalCatcher;
using tallyforge::test::ShownBox;
using textbox::TextPosition;

namespace {

// The accent matters: fill() passes UTF-8, where "Nív" takes four bytes, while the shiftRight row
// expects three key presses to select these three characters.
const QStringList threeLines{QStringLiteral("Níveis 1-3: 300 XP"),
                             QStringLiteral("Nível 4: 300 XP"), QStringLiteral("Nível 5: 300 XP")};

// One key press of a sequence that keyboard() replays in order.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

// Lets a test data column hold a key list. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Key>)

class OutputViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<OutputView> view_;
    std::unique_ptr<ModalCatcher> catcher_;

    const textbox::OutputBox& box() const { return view_->box(); }

    void fill(const QStringList& lines) {
        textbox::OutputBox box;
        for (const QString& line : lines) {
            box.append(line.toStdString());
        }
        // The box is built aside and handed over whole, so the view sees one change however many
        // lines there are. An empty list gives an empty box.
        view_->setBox(std::move(box));
    }

    // The box as a listing from level 3 to lastLevel against a far rating
    // leaves it: one run of undetermined lines.
    void fillUndetermined(std::int64_t lastLevel) {
        // Line i holds level i + 3, so the box has lastLevel - 2 lines: a last level of 1002 gives
        // 1000 lines.
        textbox::OutputBox box;
        box.appendUndetermined(3, lastLevel);
        view_->setBox(std::move(box));
    }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view_.get(), key, modifiers);
    }

    // The middle of a character cell on row `row` of the viewport.
    QPoint rowPoint(int row, int x) const {
        // Rows are counted on screen, not in the text: a wrapped line takes several. With a height
        // of 12, row 2 gives y = 2 * 12 + 6 = 30. A row below the text is allowed too.
        const int height = view_->fontMetrics().height();
        return {x, row * height + height / 2};
    }

    void sendMouse(QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* viewport = view_->viewport();
        // A mouse event names the button that changed and the buttons held after it. A move
        // changes none but holds the left one, which makes it a drag; a release changes the left
        // one and holds none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, viewport->mapToGlobal(point), button, held, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    // Narrows the view until `line` wraps into `rows` rows.
    void wrapInto(int rows, qint64 line) {
        // What the frame and the scroll bar take from the width. Adding it back in resize() makes
        // the loop's width that of the text itself.
        const int frame = view_->width() - view_->viewport()->width();
        // Goes down pixel by pixel from the wide end, so the view is left at the widest width, up
        // to 400, that gives the wanted row count.
        for (int width = 400; width > 20; --width) {
            view_->resize(width + frame, view_->height());
            if (view_->rowsOf(line) == rows) {
                return;
            }
        }
        QFAIL("no width wraps the line into that many rows");
    }

private slots:
    // Runs before each data row, so no selection or scroll position carries over. The font is
    // sized in pixels to keep row heights and wrapping independent of the screen's DPI.
    void init() {
        view_ = std::make_unique<OutputView>();
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(10);
        view_->setFont(font);
        view_->resize(300, 153);
        view_->show();
        QVERIFY(QTest::qWaitForWindowActive(view_.get()));
        view_->setFocus();
        catcher_ = std::make_unique<ModalCatcher>();
    }

    // Asks about unexpected message boxes while the catcher still exists, then takes things down
    // in the reverse order of init().
    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
        view_.reset();
    }

    // With the vertical bar always present, the width left for text does not change with the
    // number of lines, so filling the view cannot alter where lines wrap. Wrapped lines need no
    // horizontal bar.
    void bars() {
        QCOMPARE(view_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(view_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void keyboard_data() {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("copied");
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("shiftRight")
            << QList<Key>{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}}
            << QStringLiteral("Nív");
        QTest::newRow("shiftEnd") << QList<Key>{{Qt::Key_End, shift}} << threeLines[0];
        // The caret ends at the start of the second line, so the line break it passed belongs to
        // the selection. In the row above it stops before the break.
        QTest::newRow("shiftDown") << QList<Key>{{Qt::Key_Down, shift}} << threeLines[0] + '\n';
        QTest::newRow("endShiftHome")
            << QList<Key>{{Qt::Key_Down, none}, {Qt::Key_End, none}, {Qt::Key_Home, shift}}
            << threeLines[1];
        // From the start of the second line, the first Shift+Left takes the line break and the
        // second the "P" that ends "300 XP" on the line before.
        QTest::newRow("shiftLeftWraps")
            << QList<Key>{{Qt::Key_Down, none}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}}
            << QStringLiteral("P\n");
        QTest::newRow("upShiftUp") << QList<Key>{{Qt::Key_End, Qt::ControlModifier},
                                                 {Qt::Key_Up, none},
                                                 {Qt::Key_Up, shift}}
                                   << threeLines[1] + '\n';
        // Every line ends in a break, the last one too, so the end of the box lies behind a final
        // '\n'.
        QTest::newRow("ctrlShiftEnd")
            << QList<Key>{{Qt::Key_End, controlShift}} << threeLines.join('\n') + '\n';
        QTest::newRow("ctrlShiftHome")
            << QList<Key>{{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, controlShift}}
            << threeLines.join('\n') + '\n';
        QTest::newRow("selectAll")
            << QList<Key>{{Qt::Key_A, Qt::ControlModifier}} << threeLines.join('\n') + '\n';
    }
    void keyboard() {
        QFETCH(QList<Key>, keys);
        QFETCH(QString, copied);
        fill(threeLines);
        // Without this, a copy that did nothing could pass on the text left by an earlier row.
        QGuiApplication::clipboard()->clear();
        for (const Key& key : keys) {
            press(key.key, key.modifiers);
        }
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), copied);
    }

    void mouse() {
        fill(threeLines);
        // Drag from the start of the first line to the start of the third.
        sendMouse(QEvent::MouseButtonPress, rowPoint(0, 0));
        sendMouse(QEvent::MouseMove, rowPoint(2, 0));
        sendMouse(QEvent::MouseButtonRelease, rowPoint(2, 0));
        view_->copy();
        QCOMPARE(clipboard(), threeLines[0] + '\n' + threeLines[1] + '\n');
        // The copy's text is made when it is pasted, yet stays what was
        // copied after the box is filled anew.
        fill({QStringLiteral("Nível 9: XP indeterminado")});
        QCOMPARE(clipboard(), threeLines[0] + '\n' + threeLines[1] + '\n');
        // Filling the box dropped the selection, so the drag is repeated to give the Shift-click
        // an anchor.
        fill(threeLines);
        sendMouse(QEvent::MouseButtonPress, rowPoint(0, 0));
        sendMouse(QEvent::MouseMove, rowPoint(2, 0));
        sendMouse(QEvent::MouseButtonRelease, rowPoint(2, 0));
        // Shift-click extends the same selection to the end of the box.
        sendMouse(QEvent::MouseButtonPress, rowPoint(5, 250), Qt::ShiftModifier);
        sendMouse(QEvent::MouseButtonRelease, rowPoint(5, 250), Qt::ShiftModifier);
        view_->copy();
        // Row 5 lies below the three lines and the empty one after them, so the click there counts
        // as the end of the box.
        QCOMPARE(clipboard(), threeLines.join('\n') + '\n');
        // A double click selects the word under the mouse.
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, rowPoint(1, 3));
        view_->copy();
        QCOMPARE(clipboard(), QStringLiteral("Nível"));
    }

    void wrapping() {
        // A line wider than the box wraps, and Down first walks its rows.
        fill(threeLines);
        view_->resize(80, 153);
        // The window system may apply the new size late, and the rows depend on it.
        QTRY_COMPARE(view_->width(), 80);
        press(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(view_->selection().cursor.line, 0);
        QVERIFY(view_->selection().cursor.column > 0);
    }

    void contextMenu_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("copied");
        QTest::newRow("copy") << "Copiar" << threeLines[0];
        QTest::newRow("selectAll") << "Selecionar tudo" << threeLines.join('\n') + '\n';
    }
    void contextMenu() {
        QFETCH(QString, command);
        QFETCH(QString, copied);
        fill(threeLines);
        // Selects the first line, which the copy row expects back and the selectAll row must
        // replace.
        press(Qt::Key_End, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QStringList shownCommands;
        // Set up before the event is sent, because the menu opens while that event is being
        // handled.
        tallyforge::test::whenMenuOpens(this, [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    shownCommands.append(action->text());
                }
                if (action->text() == command) {
                    action->trigger();
                }
            }
        });
        const QPoint point = rowPoint(0, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                view_->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view_->viewport(), &event);
        QCOMPARE(shownCommands, QStringList({"Copiar", "Selecionar tudo"}));
        // Selecting all changes only the selection; this copy makes it visible on the clipboard.
        view_->copy();
        QCOMPARE(clipboard(), copied);
    }

    void copyBound_data() {
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<bool>("copies");
        QTest::newRow("atBound") << qint64{OutputView::maxCopyLines} << true;
        QTest::newRow("overBound") << qint64{OutputView::maxCopyLines + 1} << false;
    }
    void copyBound() {
        QFETCH(qint64, lines);
        QFETCH(bool, copies);
        // Levels start at 3, so a count of 1,000,000 lines ends at level 1,000,002. The same sum
        // gives the lines + 2 expected below.
        fillUndetermined(3 + lines - 1);
        // A marker: a refused copy must leave the clipboard as it was, not empty it.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        // Taken in both cases, since a copy within the bound must show no box at all.
        const QList<ShownBox> shown = catcher_->take();
        if (copies) {
            QCOMPARE(shown.size(), 0);
            const QString text = clipboard();
            QCOMPARE(text.count('\n'), lines);
            QVERIFY(text.endsWith(QStringLiteral("Nível %1: XP indeterminado\n").arg(lines + 2)));
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].icon, QMessageBox::Warning);
            QVERIFY(shown[0].text.contains(QStringLiteral("1.000.001 linhas")));
            QVERIFY(shown[0].text.contains(QStringLiteral("1.000.000")));
            QCOMPARE(clipboard(), QStringLiteral("before"));
        }
    }

    void longestListing_data() {
        QTest::addColumn<qint64>("lastLevel");
        // The int32 row still fits an int with its 2,147,483,645 lines. The next row has
        // 999,999,999,998, more than the int range of a scroll bar, so one step of the bar has to
        // stand for many lines.
        QTest::newRow("int32") << qint64{INT_MAX};
        QTest::newRow("beyondInt") << qint64{1'000'000'000'000};
    }
    void longestListing() {
        // Ctrl+End reaches the last line of any box at once, the scroll bar
        // follows, and dragging the bar reaches the middle of the box.
        QFETCH(qint64, lastLevel);
        fillUndetermined(lastLevel);
        QScrollBar* bar = view_->verticalScrollBar();
        press(Qt::Key_End, Qt::ControlModifier);
        // The end is column 0 of the empty line after the text, whose index equals the line count.
        QCOMPARE(view_->selection().cursor, (TextPosition{box().lineCount(), 0}));
        QCOMPARE(bar->value(), bar->maximum());
        // The last rows of the screen: the last line, then the empty one after it.
        const int rows = view_->viewport()->height() / view_->fontMetrics().height();
        QCOMPARE(view_->topLine(), box().lineCount() + 1 - rows);
        // From the empty line, one row up selects the last line together with its break.
        press(Qt::Key_Up, Qt::ShiftModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QStringLiteral("Nível %1: XP indeterminado\n").arg(lastLevel));

        bar->setValue(bar->maximum() / 2);
        const qint64 middle = (box().lineCount() + 1 - rows) / 2;
        // The tolerance is about one step of the bar: 999,999,999,998 / INT_MAX is 465, so 466
        // lines here, and a single line in the int32 row.
        QVERIFY(qAbs(view_->topLine() - middle) <= box().lineCount() / INT_MAX + 1);
        press(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view_->topLine(), 0);
        QCOMPARE(bar->value(), 0);
    }

    void pages() {
        fillUndetermined(1002);
        press(Qt::Key_PageDown);
        const qint64 top = view_->topLine();
        QVERIFY(top > 0);
        // The caret moves with the page and lands on the new top line.
        QCOMPARE(view_->selection().cursor.line, top);
        press(Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(view_->topLine(), 0);
        // Shift+PageUp selects from the old caret back to the start, so the selection begins there
        // although its anchor is further down.
        QCOMPARE(view_->selection().begin(), (TextPosition{0, 0}));
    }

    void paging_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("place");
        for (const int rows : {1, 2, 3}) {
            for (const char* place : {"start", "middle", "end"}) {
                QTest::addRow("%drows_%s", rows, place) << rows << QString::fromLatin1(place);
            }
        }
    }
    void paging() {
        // Every way of turning a page, down and up through the longest box at
        // widths that wrap each line into 1, 2 and 3 rows: the next page starts
        // at the last line that showed, or right after it, and a page up ends
        // at the old top line or right before it, so no line goes unseen.
        QFETCH(int, rows);
        QFETCH(QString, place);
        fillUndetermined(INT_MAX);
        // Measured on a middle line, since its level has ten digits like the last one. Lines near
        // the start are shorter and may need fewer rows.
        wrapInto(rows, box().lineCount() / 2);
        QScrollBar* bar = view_->verticalScrollBar();
        if (place == "middle") {
            bar->setValue(bar->maximum() / 2);
        } else if (place == "end") {
            press(Qt::Key_End, Qt::ControlModifier);
        }
        // A wheel notch is 120 units, and a negative y scrolls down, so positive steps move
        // towards the end like the other ways of turning.
        const auto wheel = [this](int steps) {
            const QPoint point(10, 10);
            QWheelEvent event(point, view_->viewport()->mapToGlobal(point), {},
                              QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view_->viewport(), &event);
        };
        const QList<std::pair<const char*, std::function<void(int)>>> turns{
            {"track",
             [bar](int direction) {
                 // The action a click on the bar's track sets off, here without depending on where
                 // the slider is drawn.
                 bar->triggerAction(direction > 0 ? QAbstractSlider::SliderPageStepAdd
                                                  : QAbstractSlider::SliderPageStepSub);
             }},
            {"pageKey",
             [this](int direction) {
                 press(direction > 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
             }},
            {"shiftPageKey",
             [this](int direction) {
                 press(direction > 0 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ShiftModifier);
             }},
            {"wheel",
             [&wheel](int direction) {
                 wheel(direction);
             }},
            {"wheelFast",
             [&wheel](int direction) {
                 wheel(4 * direction);
             }},
        };
        // The greatest line index there is: line count + 1 lines with the empty one, counted from
        // 0.
        const qint64 lastTop = box().lineCount() + 1 - 1; // the empty line after the text
        for (const auto& [name, turn] : turns) {
            // Three pages down, six up, three down. This crosses the starting place in both
            // directions and, at the start or end of the box, also tries to turn beyond it.
            for (const int direction : {1, -1, -1, 1}) {
                for (int page = 0; page < 3; ++page) {
                    const qint64 top = view_->topLine();
                    const qint64 last = view_->lastVisibleLine();
                    turn(direction);
                    const qint64 newTop = view_->topLine();
                    const qint64 newLast = view_->lastVisibleLine();
                    const QByteArray where = QByteArray(name) + " from " + QByteArray::number(top) +
                                             " to " + QByteArray::number(newTop);
                    if (direction > 0) {
                        QVERIFY2(newTop <= last + 1, where.constData());
                        // Each turn must also make progress, unless the end was already in view.
                        QVERIFY2(newTop > top || last == lastTop, where.constData());
                    } else {
                        QVERIFY2(newLast >= top - 1, where.constData());
                        QVERIFY2(newTop < top || top == 0, where.constData());
                    }
                    // The caret stays on screen when the keys turn the page.
                    if (QByteArray(name).endsWith("Key")) {
                        const qint64 caret = view_->selection().cursor.line;
                        QVERIFY2(caret >= newTop && caret <= newLast, where.constData());
                    }
                }
            }
        }
    }

    void primarySelection_data() {
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<bool>("offered");
        QTest::newRow("atBound") << qint64{OutputView::maxCopyLines} << true;
        QTest::newRow("overBound") << qint64{OutputView::maxCopyLines + 1} << false;
    }
    void primarySelection() {
        // What a middle click elsewhere would paste: the selection as it was,
        // within the copy limit, and nothing once the box has changed.
        QFETCH(qint64, lines);
        QFETCH(bool, offered);
        fillUndetermined(3 + lines - 1);
        press(Qt::Key_A, Qt::ControlModifier);
        const std::unique_ptr<QMimeData> data = view_->selectionMimeData();
        // Over the limit there is no data object at all, rather than one with shortened text.
        QCOMPARE(data != nullptr, offered);
        if (!offered) {
            return;
        }
        QVERIFY(data->hasText());
        const QString text = data->text();
        QCOMPARE(text.count('\n'), lines);
        QVERIFY(text.startsWith(view_->lineText(0) + '\n'));
        // The data object is kept while the box changes, and its text must then be empty. That
        // differs from copy(), whose text mouse() expects to survive a refill.
        fill(threeLines);
        QCOMPARE(data->text(), QString());
    }

    void accessibleText_data() {
        QTest::addColumn<qint64>("lastLevel");
        QTest::newRow("short") << qint64{40};
        QTest::newRow("int32") << qint64{INT_MAX};
    }
    void accessibleText() {
        // A screen reader reads the caret's line, the lines around it and the
        // selection through int offsets, also at the end of the longest box.
        QFETCH(qint64, lastLevel);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view_.get());
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(accessible->state().multiLine);
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text != nullptr);

        // The changes a screen reader is told of (the offscreen platform has no
        // bridge to deliver them).
        fill({});
        // Snapshots are compared in pairs, so each must be taken right before or after the change
        // under test.
        auto before = AccessibleAnnouncement::of(*view_);
        fillUndetermined(lastLevel);
        auto after = AccessibleAnnouncement::of(*view_);
        // The caret stays at the start when the box is filled, so no caret move is reported beside
        // the new text.
        QCOMPARE(changesBetween(before, after), QList{QAccessible::TextUpdated});
        QCOMPARE(text->cursorPosition(), 0);
        int start = 0;
        int end = 0;
        // The line returned may include its break, which trimmed() removes before comparing.
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
                 view_->lineText(0));
        // Every visible line is in the text.
        QVERIFY(text->text(0, text->characterCount())
                    .contains(view_->lineText(view_->lastVisibleLine())));
        // Every offset lies in a non-empty attribute run: a screen reader
        // builds the lines it speaks from them.
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            // Yields the run around the offset as start and end, with end exclusive.
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end, qPrintable(QString::number(offset)));
        }

        // The last snapshot becomes the new starting point, so the next comparison sees only the
        // effect of the Down key.
        before = std::exchange(after, {});
        press(Qt::Key_Down);
        after = AccessibleAnnouncement::of(*view_);
        QCOMPARE(changesBetween(before, after), QList{QAccessible::TextCaretMoved});
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Up, Qt::ShiftModifier);
        // Asks only that the selection change is among the reports, since the caret moved as well.
        QVERIFY(changesBetween(after, AccessibleAnnouncement::of(*view_))
                    .contains(QAccessible::TextSelectionChanged));
        // Two billion lines cannot be given as one string, so the interface offers a bounded part,
        // and its offsets count within that part, not from the start of the box.
        QVERIFY(text->characterCount() < 100'000);
        const QString lastLine = QStringLiteral("Nível %1: XP indeterminado").arg(lastLevel);
        const int caret = text->cursorPosition();
        QCOMPARE(text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).trimmed(),
                 lastLine);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        // The caret is at the start of the last line and the selection runs to the end of the box.
        // For the int32 row that is 34 characters and the break, so caret + 35.
        QCOMPARE(end, caret + int(lastLine.size()) + 1);
        QCOMPARE(text->text(start, end), lastLine + '\n');
        // Moving the caret by offset moves it in the box.
        text->setCursorPosition(caret + 6);
        // Six characters on is right after "Nível ", before the first digit. Columns count
        // characters here; in UTF-8 bytes it would be 7.
        QCOMPARE(view_->selection().cursor, (TextPosition{box().lineCount() - 1, 6}));
        QVERIFY(!text->characterRect(caret + 6).isEmpty());
    }

    void refreshResets() {
        fill(threeLines);
        press(Qt::Key_A, Qt::ControlModifier);
        fill({QStringLiteral("Nível 9: XP indeterminado")});
        QVERIFY(view_->selection().isEmpty());
        QCOMPARE(view_->topLine(), 0);
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(OutputViewTest)
#include "output_view_test.moc"
