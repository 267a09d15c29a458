/*
 * Drives the encounter window with simulated keys, clicks and menu triggers, then checks its
 * tables, result view, error boxes and stored settings. A test states its input as an Entry:
 * enter() types it into the window, textsOf() turns the same Entry into the texts the window
 * should report, and itemsOf() flattens such texts for comparison. The helpers work on the shared
 * window_, so open() must run before them. init() and cleanup() give each test a clean settings
 * path and a fresh modal catcher, and main() moves the configuration folder before the application
 * object exists.
 */
#include "award/encounter_captions.hpp"
#include "ui/announcer.hpp"
#include "ui/encounter_settings.hpp"
#include "ui/encounter_window.hpp"
#include "ui/field_length_limit.hpp"
#include "ui/table_fields.hpp"
#include "ui/unit1.hpp"
#include "window_test.hpp"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>

using tallyforge::EncounterWindow;
using tallyforge::test::ModalCatcher;
using tallyforge::test::ShownBox;

namespace {

// An encounter as a test writes it: levels; foes as "quantity:rating".
struct Entry {
    // Levels stay text, not numbers, so a test can also enter what the window must refuse or
    // merely remember, such as "x" or "  7".
    QStringList party;
    QStringList foes;
    // An empty divisor means the party's size: in calculate_data() four characters and no divisor
    // share 4250 XP as 1062 each.
    QString divisor = QString();
    QString multiplier = QStringLiteral("1");
};

// Copies without checking or trimming, so the result is what the window should hold after enter()
// has typed the same entry, valid or not.
award::EncounterTexts textsOf(const Entry& entry) {
    award::EncounterTexts texts;
    for (const QString& level : entry.party) {
        texts.party.push_back(level.toStdString());
    }
    for (const QString& foe : entry.foes) {
        // The first colon splits the foe and the rest is the rating: "2:4" gives "2" and "4",
        // "1:1/3" keeps its fraction whole, and ":" gives two empty texts.
        texts.foes.push_back({.quantity = foe.section(':', 0, 0).toStdString(),
                              .challengeRating = foe.section(':', 1).toStdString()});
    }
    texts.divisor = entry.divisor.toStdString();
    texts.multiplier = entry.multiplier.toStdString();
    return texts;
}

// Every text of an encounter, named, so two compare in one step and a
// difference shows where it is.
QStringList itemsOf(const award::EncounterTexts& texts) {
    QStringList items;
    // The order is fixed: levels, foes, divisor, multiplier. The party {"5"} with the foe "2:4"
    // starts as "level=5", "foe=2:4", so a missing row shifts the items after it and is reported
    // at its own place.
    for (const std::string& level : texts.party) {
        items.append("level=" + QString::fromStdString(level));
    }
    for (const award::FoeTexts& foe : texts.foes) {
        items.append("foe=" + QString::fromStdString(foe.quantity) + ':' +
                     QString::fromStdString(foe.challengeRating));
    }
    // Added even when empty, so an empty divisor shows as "divisor=" rather than as a missing
    // item.
    items.append("divisor=" + QString::fromStdString(texts.divisor));
    items.append("multiplier=" + QString::fromStdString(texts.multiplier));
    return items;
}

} // namespace

// Lets QtTest keep an Entry in a data column and hand it back through QFETCH. The macro has to
// stand outside any namespace and after the complete type.
Q_DECLARE_METATYPE(Entry)

// The encounter window as a user drives it: from the main window's menu, by
// keyboard, through its error box and across runs. Every window here keeps
// its settings in a temporary folder (see main), never the user's own.
class EncounterWindowTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files in it outlast a window; what one test leaves
    // there must be removed before the next.
    QTemporaryDir folder_;
    // Null until open() is called. init() does not create it, because badSettingsIgnored() must
    // first put its file where the window will look.
    std::unique_ptr<EncounterWindow> window_;
    // Exists before any window does, so a box shown while a window is being built is met too.
    std::unique_ptr<ModalCatcher> catcher_;

    QString settingsPath() const { return folder_.filePath(QStringLiteral("encounter.conf")); }

    // Call window_.reset() first when a window already exists: make_unique builds the new window
    // before the assignment destroys the old one, so the new one would read the settings while the
    // old one still lived. The wait for activation matters because the tests find cell editors
    // through the application's focus.
    void open() {
        window_ = std::make_unique<EncounterWindow>(settingsPath());
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Null when the focus is on anything but a line edit, such as a button, or when no window is
    // active. A cell being edited counts, since its editor is a line edit.
    static QLineEdit* focusedField() {
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    // Types each character as a key of its own; QTest's key names cover
    // ASCII alone.
    static void typeText(QWidget* target, const QString& text) {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }

    // Replaces the text of the field being edited, as a user does, and ends
    // the edit with Enter.
    static void typeIntoEditor(const QString& text) {
        QLineEdit* editor = focusedField();
        // A failed QVERIFY in a helper marks the test as failed but returns from the helper alone;
        // the calling test goes on.
        QVERIFY(editor != nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text would send no key and leave the selected old text in place, so it
        // has to be deleted. The foe ":" in settingsRoundTrip() depends on this.
        if (text.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        } else {
            typeText(editor, text);
        }
        // Enter commits the text to the table and closes the edit, so the editor pointer must not
        // be used after this line.
        QTest::keyClick(editor, Qt::Key_Return);
        // What the closed edit posted is delivered before the next key, as
        // between two keys of a user.
        QCoreApplication::processEvents();
    }

    // F2 on a cell, then its new text.
    static void typeIntoCell(QTableWidget* table, int row, int column, const QString& text) {
        table->setFocus(Qt::TabFocusReason);
        // F2 edits the current cell, so the cell is chosen first. typeIntoEditor() is told no
        // cell: it takes whichever editor has the focus.
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_F2);
        typeIntoEditor(text);
    }

    // Unlike a cell, a plain field holds its text as soon as it is typed, so no Enter ends this
    // one.
    static void typeIntoField(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            typeText(field, text);
        }
    }

    // keyClick sends both the press and the release of Space; a button acts on the release. A
    // disabled button does not react.
    static void press(QWidget* button) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }

    // Empties both lists with their "Remover" buttons and fills them with
    // "Adicionar", typing each text into the row it opens.
    void enter(const Entry& entry) {
        EncounterWindow& w = *window_;
        // Each press takes away one row, which is what ends the loop. The lists are emptied first
        // because a window opens with rows from its defaults or from stored settings.
        while (w.PartyTable->rowCount() > 0) {
            press(w.RemoveCharacterButton);
        }
        while (w.FoeTable->rowCount() > 0) {
            press(w.RemoveFoeButton);
        }
        for (const QString& level : entry.party) {
            // The button leaves the new row's cell open with the focus in its editor, so the level
            // can be typed without F2.
            press(w.AddCharacterButton);
            typeIntoEditor(level);
        }
        for (const QString& foe : entry.foes) {
            // Adding a foe opens its quantity alone. The rating in column 1 is then edited
            // separately, in the last row, where new foes go: "2:4" types "2" by the open editor
            // and "4" by F2.
            press(w.AddFoeButton);
            typeIntoEditor(foe.section(':', 0, 0));
            typeIntoCell(w.FoeTable, w.FoeTable->rowCount() - 1, 1, foe.section(':', 1));
        }
        // Both fields are rewritten even when the entry gives their defaults, so nothing from an
        // earlier entry or a settings file remains.
        typeIntoField(w.EditDivision, entry.divisor);
        typeIntoField(w.EditMult, entry.multiplier);
    }

    // A result that ends in a newline gives one empty line more at the end, which callers must
    // expect: calculate() appends an empty string to its lines for it.
    QStringList shownLines() const {
        QStringList lines;
        const tallyforge::OutputView* view = window_->ResultView;
        for (std::int64_t i = 0; i < view->displayLineCount(); ++i) {
            lines.append(view->lineText(i));
        }
        return lines;
    }

private slots:
    // Runs before each data row as well as each plain test. Removing a file that is not there does
    // nothing, and a folder at this path is not removed, so badSettingsIgnored() clears its own.
    void init() {
        QVERIFY(folder_.isValid());
        QFile::remove(settingsPath());
        QFile::remove(settingsPath() + ".bak");
        catcher_ = std::make_unique<ModalCatcher>();
    }

    // Runs after a failed test as well, so no window reaches the next one. The catcher is asked
    // before it is dropped, and the window goes last; a settings file it leaves is deleted by the
    // next init().
    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
        window_.reset();
    }

    void menuOpensOneWindow() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QStringList menus;
        for (const QAction* menu : form.MainMenu1->actions()) {
            menus.append(menu->text());
        }
        QCOMPARE(menus, QStringList({"&Campanha", "&Encontro", "?"}));
        QCOMPARE(form.Encontro1->actions(), QList<QAction*>{form.Encontro2});
        QCOMPARE(form.Encontro2->text(), QStringLiteral("&Calcular XP do encontro…"));

        EncounterWindow* opened = nullptr;
        // Three cases in turn: the first trigger creates the window, the second finds it open
        // behind the main window, the third finds it closed. Each must bring back the same object,
        // so closing may hide the window but not delete it or lead to a second one.
        for (int time = 0; time < 3; ++time) {
            form.Encontro2->trigger();
            const auto windows = form.findChildren<EncounterWindow*>();
            QCOMPARE(windows.size(), 1);
            QVERIFY(opened == nullptr || windows[0] == opened);
            opened = windows[0];
            // Activation is answered by the window system some time later, so the comparison is
            // retried instead of made once.
            QTRY_COMPARE(QApplication::activeWindow(), opened);
            QVERIFY(opened->isWindow());
            QCOMPARE(opened->windowTitle(), QStringLiteral("Encontro"));
            // Not modal: the main window goes on answering.
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            QVERIFY(form.isEnabled());
            if (time == 1) {
                opened->close();
                QTRY_VERIFY(!opened->isVisible());
            } else {
                form.activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), &form);
            }
        }
    }

    void controlsAreNamedAndLabelled() {
        open();
        QCOMPARE(window_->font().pixelSize(), 11);
        QCOMPARE(window_->font().families().value(0), QStringLiteral("MS Sans Serif"));
        // QFontInfo tells which family was really matched, whereas the font itself tells what was
        // asked for. Where the first family is not installed the substitute is accepted.
        QVERIFY(QStringList({"MS Sans Serif", "Liberation Sans"})
                    .contains(QFontInfo(window_->font()).family()));
        // The words are the core's, which the page shows too.
        namespace captions = award::encounter_captions;
        const auto text = [](std::string_view caption) {
            return QString::fromUtf8(caption);
        };
        QCOMPARE(window_->windowTitle(), text(captions::title));
        QCOMPARE(window_->PartyLabel->text(), text(captions::party));
        QCOMPARE(window_->FoeTable->horizontalHeaderItem(1)->text(),
                 text(captions::challengeRating));
        QCOMPARE(window_->EditDivision->placeholderText(), text(captions::divisorWhenEmpty));
        QCOMPARE(window_->CalculateButton->text(), text(captions::calculate));
        // One line says what the window computes, and a screen reader reads it.
        QVERIFY(!window_->DescriptionLabel->text().isEmpty());
        QCOMPARE(window_->DescriptionLabel->accessibleName(), window_->DescriptionLabel->text());
        int labelled = 0;
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            // Labels take no focus yet stay in the loop, because their names and buddies are
            // checked below.
            if (control->focusPolicy() == Qt::NoFocus &&
                qobject_cast<QLabel*>(control) == nullptr) {
                continue;
            }
            if (control->window() != window_.get() ||
                (control->parentWidget() != nullptr &&
                 control->parentWidget()->inherits("QAbstractScrollArea"))) {
                continue; // a field's notice; a scroll area's own viewport and scroll bars
            }
            QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            // The description and the status line label nothing.
            if (auto* label = qobject_cast<QLabel*>(control);
                label != nullptr && label != window_->DescriptionLabel &&
                qobject_cast<tallyforge::Announcer*>(label) == nullptr) {
                // The buddy ties a label to the control it describes; both must carry the same
                // accessible name so that a screen reader calls them alike.
                QVERIFY2(label->buddy() != nullptr, qPrintable(label->objectName()));
                QCOMPARE(label->buddy()->accessibleName(), label->accessibleName());
                ++labelled;
            }
        }
        // Without a fixed count the loop would also pass if a label had gone or were no longer
        // found.
        QCOMPARE(labelled, 5);
    }

    void calculate_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QStringList>("lines");
        // Level 5: the foes are worth 4250 XP in all, and 4250 / 4 = 1062.5 is shown as 1062. The
        // foes' worth depends on each character's own level, so the four lines differ.
        QTest::newRow("mixedParty")
            << Entry{{"5", "5", "6", "4"}, {"2:4", "1:6"}}
            << QStringList{"Personagem 1 (nível 5): 1062 XP", "Personagem 2 (nível 5): 1062 XP",
                           "Personagem 3 (nível 6): 900 XP", "Personagem 4 (nível 4): 1200 XP"};
        // For each character one of the two foes has no determined award. The other foe's share is
        // still shown, with the number of foes left out beside it.
        QTest::newRow("undetermined")
            << Entry{{"12", "3"}, {"1:4", "1:12"}}
            << QStringList{"Personagem 1 (nível 12): 1800 XP + XP indeterminado (1 oponente)",
                           "Personagem 2 (nível 3): 675 XP + XP indeterminado (1 oponente)"};
        // Each of the two fields changes the result.
        QTest::newRow("divisorAndMultiplier")
            << Entry{{"4", "4"}, {"1:9"}, "4", "3"}
            << QStringList{"Personagem 1 (nível 4): 4800 XP", "Personagem 2 (nível 4): 4800 XP"};
        // The slash must survive typing and splitting: the quantity is "1" and the rating "1/3".
        QTest::newRow("fraction") << Entry{{"7"}, {"1:1/3"}}
                                  << QStringList{"Personagem 1 (nível 7): 87 XP"};
        // The rules' own example: 437.5 is rounded down.
        QTest::newRow("rulesExample")
            << Entry{{"3", "4", "4", "5"}, {"2:2", "1:3"}}
            << QStringList{"Personagem 1 (nível 3): 525 XP", "Personagem 2 (nível 4): 500 XP",
                           "Personagem 3 (nível 4): 500 XP", "Personagem 4 (nível 5): 437 XP"};
    }
    void calculate() {
        QFETCH(Entry, entry);
        QFETCH(QStringList, lines);
        open();
        enter(entry);
        // Checked before calculating, so that a level lost while typing is not mistaken for a
        // wrong result.
        QCOMPARE(window_->texts().party, textsOf(entry).party);
        // Enter on the focused button, as on the main form.
        window_->CalculateButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window_->CalculateButton, Qt::Key_Return);
        // What the box shows and what a copy of it takes.
        QCOMPARE(shownLines(), lines + QStringList{QString()});
        window_->ResultView->setFocus();
        QTest::keyClick(window_->ResultView, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window_->ResultView, Qt::Key_C, Qt::ControlModifier);
        // The copied text ends in a newline, the same one that shownLines() reports as an empty
        // last line.
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join('\n') + '\n');
    }

    // `focus` is where the focus goes once the box is closed: the control,
    // and the current cell when it is a table.
    void errors_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // The point is column first, then row, both from 0, while the messages count from 1:
        // "Personagem 2" is QPoint(0, 1) and the rating of "Oponente 2" is QPoint(1, 1).
        QTest::addColumn<QPoint>("cell");
        // Stands for no cell to check: the focus is on a plain field, or on a table without rows.
        const QPoint noCell(-1, -1);
        QTest::newRow("level") << Entry{{"5", "x"}, {"1:1"}}
                               << "Personagem 2: o nível 'x' não é um número inteiro válido."
                               << "PartyTable" << QPoint(0, 1);
        // 1/12 fails because its denominator is above 10. The message joins its formula with
        // no-break spaces, so the expected text must hold the same characters.
        QTest::newRow("rating") << Entry{{"5"}, {"1:1", "2:1/12"}}
                                << "Oponente 2: o Nível de Desafio '1/12' não é um número "
                                   "inteiro nem uma fração p/q com "
                                   "1\u00A0≤\u00A0p\u00A0<\u00A0q\u00A0≤\u00A010."
                                << "FoeTable" << QPoint(1, 1);
        // The quantity must fit a signed 32-bit integer and be at least 1, so 0 is just below the
        // range.
        QTest::newRow("quantity") << Entry{{"5"}, {"0:1"}}
                                  << "Oponente 1: a quantidade '0' não está entre 1 e 2147483647."
                                  << "FoeTable" << QPoint(0, 0);
        // An empty divisor is accepted, but a written 0 is not.
        QTest::newRow("divisor") << Entry{{"5"}, {"1:1"}, "0"}
                                 << "Dividir por: '0' não é um número inteiro maior que zero."
                                 << "EditDivision" << noCell;
        QTest::newRow("multiplier") << Entry{{"5"}, {"1:1"}, "", "x"}
                                    << "Multiplicar por: 'x' não é um número inteiro válido."
                                    << "EditMult" << noCell;
        QTest::newRow("noParty") << Entry{{}, {"1:1"}} << "Grupo: nenhum personagem."
                                 << "PartyTable" << noCell;
    }
    void errors() {
        QFETCH(Entry, entry);
        QFETCH(QString, text);
        open();
        enter(entry);
        // Taken after the typing and before the click, so the later comparison shows only what the
        // failed calculation changed.
        const award::EncounterTexts before = window_->texts();
        QTest::mouseClick(window_->CalculateButton, Qt::LeftButton);
        // Read without waiting: the box is shown and dismissed within the click, before mouseClick
        // returns.
        const QList<ShownBox> shown = catcher_->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].owner, QStringLiteral("EncounterWindow"));
        QCOMPARE(shown[0].text, text);
        // Everything entered stays as it was.
        QCOMPARE(itemsOf(window_->texts()), itemsOf(before));
        QFETCH(QString, focus);
        QFETCH(QPoint, cell);
        // The window's focus, which it has again once it is active.
        QVERIFY(window_->focusWidget() != nullptr);
        QCOMPARE(window_->focusWidget()->objectName(), focus);
        if (const auto* table = qobject_cast<QTableWidget*>(window_->focusWidget());
            table != nullptr && cell != QPoint(-1, -1)) {
            QCOMPARE(QPoint(table->currentColumn(), table->currentRow()), cell);
        }
    }

    void focusedTableStandsOut() {
        // Only the table with the focus fills its current cell, in a colour
        // its text reads against; an empty table with the focus is framed.
        open();
        QTableWidget& party = *window_->PartyTable;
        QTableWidget& foes = *window_->FoeTable;
        party.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(party.hasFocus());
        // Samples the cell's fill 6 pixels in from its right edge, at mid-height, so the text must
        // be short enough not to reach there. visualItemRect counts from the viewport, hence the
        // grab of the viewport and not of the whole table with its headers.
        const auto background = [](QTableWidget& table) {
            const QRect cell = table.visualItemRect(table.item(0, 0));
            return table.viewport()->grab().toImage().pixelColor(cell.right() - 6,
                                                                 cell.center().y());
        };
        const QColor focused = background(party);
        const QColor unfocused = background(foes);
        QCOMPARE(unfocused, foes.palette().color(QPalette::Base));
        QVERIFY(focused != unfocused);
        // A focused cell draws its text in HighlightedText, so that is the colour its fill has to
        // contrast with.
        QVERIFY2(tallyforge::contrastRatio(focused,
                                           party.palette().color(QPalette::HighlightedText)) >= 4.5,
                 qPrintable(focused.name()));
        // With no settings file the window opens with a single character, so one click empties the
        // table.
        window_->RemoveCharacterButton->click();
        QCOMPARE(party.rowCount(), 0);
        party.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(party.hasFocus());
        const QImage framed = party.grab().toImage();
        // The leftmost pixel at mid-height belongs to the frame, which is why the whole table is
        // grabbed this time.
        QCOMPARE(framed.pixelColor(0, framed.height() / 2),
                 party.palette().color(QPalette::Highlight));
    }

    void keyboardAlone() {
        open();
        EncounterWindow& w = *window_;
        QCOMPARE(QApplication::focusWidget(), w.PartyTable);
        QStringList order;
        // Ten other stops and then the start again, which shows that the chain closes. A table
        // counts as one stop, since Tab walks its cells only while one is being edited.
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(order, QStringList({"AddCharacterButton", "RemoveCharacterButton", "FoeTable",
                                     "AddFoeButton", "RemoveFoeButton", "EditDivision", "EditMult",
                                     "CalculateButton", "RecordInCampaignButton", "ResultView",
                                     "PartyTable"}));
        // "Adicionar" opens the new row for typing; Tab from the table's last
        // cell ends the edit and leaves the table.
        press(w.AddCharacterButton);
        QLineEdit* editor = focusedField();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->accessibleName(), QStringLiteral("Personagem 2, Nível"));
        QTest::keyClicks(editor, "9");
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w.AddCharacterButton);
        QCOMPARE(w.texts().party, std::vector<std::string>({"1", "9"}));
        // While editing, Tab walks the cells, editing each: the new foe's
        // quantity, then its rating; Shift+Tab comes back.
        press(w.AddFoeButton);
        QLineEdit* quantity = focusedField();
        QVERIFY(quantity != nullptr);
        QTest::keyClicks(quantity, "2");
        QTest::keyClick(quantity, Qt::Key_Tab);
        // The edit moves from one cell to the next through an editor of its own, so the wait is
        // for a line edit other than the first. The old pointer is only compared, never used.
        QTRY_VERIFY(focusedField() != nullptr && focusedField() != quantity);
        QCOMPARE(focusedField()->accessibleName(), QStringLiteral("Oponente 2, Nível de Desafio"));
        QTest::keyClicks(focusedField(), "3");
        QTest::keyClick(focusedField(), Qt::Key_Backtab);
        QTRY_COMPARE(w.FoeTable->currentColumn(), 0);
        QVERIFY(focusedField() != nullptr);
        QCOMPARE(focusedField()->accessibleName(), QStringLiteral("Oponente 2, Quantidade"));
        // The way back over cells already filled: Tab reopens the rating, and the next Tab leaves
        // the table. The checks below show that "2" and "3" outlast being edited again.
        QTest::keyClick(focusedField(), Qt::Key_Tab);
        QTRY_COMPARE(w.FoeTable->currentColumn(), 1);
        QTest::keyClick(focusedField(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w.AddFoeButton);
        QCOMPARE(w.texts().foes.back().quantity, "2");
        QCOMPARE(w.texts().foes.back().challengeRating, "3");
        // Enter presses the button with the focus, in this window too.
        QSignalSpy recorded(&w, &EncounterWindow::recordInCampaign);
        w.RecordInCampaignButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.RecordInCampaignButton, Qt::Key_Return);
        QCOMPARE(recorded.size(), 1);
        // "Remover" takes the current row, then the last; with none left it
        // is disabled.
        w.PartyTable->setCurrentCell(0, 0);
        // Of "1" and "9" the current first row goes, leaving "9", whose header must then count
        // from 1 again. The next press removes that one and leaves the table empty.
        press(w.RemoveCharacterButton);
        QCOMPARE(w.texts().party, std::vector<std::string>({"9"}));
        QCOMPARE(w.PartyTable->verticalHeaderItem(0)->text(), QStringLiteral("Personagem 1"));
        press(w.RemoveCharacterButton);
        QVERIFY(!w.RemoveCharacterButton->isEnabled());
    }

    void shiftF10OpensContextMenu_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("field") << "EditDivision";
        QTest::newRow("resultBox") << "ResultView";
    }
    void shiftF10OpensContextMenu() {
        QFETCH(QString, control);
        open();
        auto* widget = window_->findChild<QWidget*>(control);
        widget->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), widget);
        bool overControl = false;
        bool opened = false;
        // Set up before the key is sent, because the menu may run an event loop of its own and
        // hold up keyClick until it closes.
        tallyforge::test::whenMenuOpens(this, [&](QMenu* menu) {
            opened = !menu->actions().isEmpty();
            // The menu's position is global and is mapped into the control's coordinates. Being
            // inside shows that a menu opened by keyboard appears at the control and not wherever
            // the mouse pointer lies.
            overControl = widget->rect().contains(widget->mapFromGlobal(menu->pos()));
        });
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(opened);
        QVERIFY(overControl);
        // The menu must be gone before the test ends, as an open popup would take the keys of the
        // next one.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void pasteIntoCellOverLimitRefused() {
        open();
        // 1 << 20 makes 1048576 characters, which must stay above the limit on a field's length
        // for the paste to be refused.
        QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('9')));
        window_->FoeTable->setFocus(Qt::TabFocusReason);
        window_->FoeTable->setCurrentCell(0, 1);
        QTest::keyClick(window_->FoeTable, Qt::Key_F2);
        QLineEdit* editor = focusedField();
        QVERIFY(editor != nullptr);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        // Refused whole, with the fields' own notice rather than a box.
        auto* notice = editor->findChild<QLabel*>(QStringLiteral("FieldNotice"));
        QVERIFY(notice != nullptr);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), tallyforge::fieldTooLongText());
        // The rating the cell had before: the paste is neither cut to fit nor allowed to clear the
        // text.
        QCOMPARE(editor->text(), QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(window_->texts().foes[0].challengeRating, std::string("1"));
    }

    void settingsRoundTrip() {
        // Mostly texts that no calculation accepts: leading spaces, an accented word, a dollar
        // sign, a foe with both parts empty. Settings keep what was typed, so none may be trimmed,
        // corrected or dropped.
        const Entry entry{{"5", "  7", "nível"}, {"2:4", "$10:1/2", ":"}, "", "-3"};
        open();
        enter(entry);
        window_->close();
        // The first window has to be gone before open() builds the second, which then has only the
        // file to read from.
        window_.reset();
        open();
        QCOMPARE(itemsOf(window_->texts()), itemsOf(textsOf(entry)));
    }

    void storedSoonAfterCalculate() {
        // A program that is killed later still remembers what was calculated.
        open();
        enter(Entry{{"5", "6"}, {"3:2"}});
        QTest::mouseClick(window_->CalculateButton, Qt::LeftButton);
        // The window is still open here, so this cannot pass through what closing it would store.
        // The file is polled because it is written some time after the click.
        QTRY_VERIFY(tallyforge::loadEncounter(settingsPath()).has_value());
        QCOMPARE(itemsOf(*tallyforge::loadEncounter(settingsPath())), itemsOf(window_->texts()));
    }

    void badSettingsIgnored_data() {
        QTest::addColumn<QByteArray>("content");
        // The length is given because the content starts with a zero byte, where a plain C string
        // would end.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[\x01=\n\x80\x81", 9);
        // QSettings reads @ByteArray(...) as a byte array, so the divisor is present but is not a
        // string.
        QTest::newRow("notText") << QByteArray(
            "[encounter]\ndivisor=@ByteArray(1)\nmultiplier=1\n");
        // Declares 20000 rows and holds none; the declared size alone must be enough to refuse the
        // file.
        QTest::newRow("tooManyRows")
            << QByteArray("[encounter]\ndivisor=\nmultiplier=1\nparty\\size=20000\n");
        // One character beyond the longest text a field takes.
        QTest::newRow("tooLong") << "[encounter]\ndivisor=" +
                                        QByteArray(tallyforge::FieldLengthLimit::maxFieldLength + 1,
                                                   '9') +
                                        "\nmultiplier=1\n";
        // The party has a first row but no size key, which QSettings arrays use to tell how many
        // rows follow.
        QTest::newRow("truncated")
            << QByteArray("[encounter]\ndivisor=\nmultiplier=1\nparty\\1\\level=5\nfoes\\size=1\n"
                          "foes\\1\\quantity=1\nfoes\\1\\rating=1\n");
        QTest::newRow("foreignKey") << QByteArray("[General]\nx=1\n");
        // Empty content tells the test to make a folder at the settings path instead of a file.
        QTest::newRow("folder") << QByteArray();
    }
    void badSettingsIgnored() {
        QFETCH(QByteArray, content);
        if (content.isEmpty()) {
            QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("encounter.conf")));
        } else {
            // The file object ends with this block, which closes it and writes its content out
            // before open() reads it.
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        open();
        // An unreadable file is put aside and the user told once, in the
        // status line; a folder cannot be written, which is said instead.
        namespace captions = award::encounter_captions;
        const QString said = QString::fromUtf8(content.isEmpty() ? captions::entriesNotKept
                                                                 : captions::settingsReplaced);
        const auto* announcer = window_->findChild<tallyforge::Announcer*>();
        QVERIFY(announcer != nullptr);
        // A bad file is announced as soon as the window opens. For a folder the message is awaited
        // only further down, after a calculation has given the window something to store.
        if (!content.isEmpty()) {
            QCOMPARE(announcer->text(), said);
            QFile kept(settingsPath() + ".bak");
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);
        }
        const award::EncounterTexts defaults = tallyforge::defaultEncounter();
        QCOMPARE(window_->texts().party, defaults.party);
        QCOMPARE(window_->EditMult->text(), QStringLiteral("1"));
        // The window works, and what is typed is kept where it can be.
        enter(Entry{{"5"}, {"2:4"}});
        QTest::mouseClick(window_->CalculateButton, Qt::LeftButton);
        // One character takes the whole award, 2000 XP for the two foes. Typing a party of "5"
        // also makes the stored texts differ from the defaults checked above.
        QCOMPARE(shownLines().value(0), QStringLiteral("Personagem 1 (nível 5): 2000 XP"));
        QCOMPARE(window_->texts().party, std::vector<std::string>{"5"});
        if (content.isEmpty()) {
            QTRY_COMPARE(announcer->text(), said);
        }
        window_.reset();
        if (!content.isEmpty()) {
            const auto stored = tallyforge::loadEncounter(settingsPath());
            QVERIFY(stored.has_value());
            QCOMPARE(stored->party, std::vector<std::string>{"5"});
        }
        // Clears the folder of the last data row, which init() cannot remove. After the other rows
        // there is no folder at this path, and the call does nothing.
        QDir(settingsPath()).removeRecursively();
    }
};

// Like TALLYFORGE_WINDOW_TEST_MAIN, with the user's configuration folder
// moved to a temporary one before anything can read it.
int main(int argc, char** argv) {
    // Declared first and so destroyed last: the folder outlives the application and the test
    // object with its windows.
    const QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    tallyforge::Application application(argc, argv);
    // Stops before any test runs if the variable had no effect, as on a platform that does not use
    // it. menuOpensOneWindow() names no settings path, so its window would otherwise work on the
    // user's own.
    if (!tallyforge::encounterSettingsPath().startsWith(configuration.path())) {
        return 1;
    }
    EncounterWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "encounter_window_test.moc"
