#include "campaign/book.hpp"
#include "campaign/view_texts.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_menu.hpp"
#include "ui/campaign_window.hpp"
#include "ui/command_dialog.hpp"
#include "ui/difficulty_view.hpp"
#include "ui/encounter_window.hpp"
#include "ui/event_handler.hpp"
#include "ui/unit1.hpp"
#include "window_test.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

using tallyforge::CampaignWindow;
using tallyforge::CommandDialog;
using tallyforge::test::ModalCatcher;
using tallyforge::test::ShownBox;

namespace {

campaign::Entry joinEntry(std::int64_t number, std::string name) {
    return {.number = number,
            .date = "2026-12-17",
            .note = {},
            .action = campaign::Join{.name = std::move(name), .xp = 0}};
}

// A long campaign: `characters` join, then story awards to all of them.
std::vector<campaign::Entry> longJournal(int characters, int entries) {
    std::vector<campaign::Entry> journal;
    std::vector<std::string> names;
    for (int i = 1; i <= characters; ++i) {
        names.push_back("Personagem " + std::to_string(i));
        journal.push_back(joinEntry(i, names.back()));
    }
    for (int number = characters + 1; number <= entries; ++number) {
        journal.push_back({.number = number,
                           .date = "2026-12-17",
                           .note = "sessão",
                           .action = campaign::StoryAward{.names = names, .xp = 10}});
    }
    return journal;
}

// How many rows of `view` show whole, from the first.
int wholeRows(const QTableView* view) {
    int rows = 0;
    while (rows < view->model()->rowCount() &&
           view->viewport()->rect().contains(
               view->visualRect(view->model()->index(rows, view->model()->columnCount() - 1)))) {
        ++rows;
    }
    return rows;
}

QString cell(const QTableView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

// Whether every cell of `row` has the height its text takes wrapped at its
// column's width (the item's margins aside).
bool rowShowsWhole(const QTableView* view, int row) {
    const QFontMetrics metrics(view->font());
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QRect room(0, 0, view->columnWidth(column) - 8, 1 << 20);
        const int needed =
            metrics.boundingRect(room, Qt::TextWordWrap, cell(view, row, column)).height();
        if (needed > view->rowHeight(row)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The campaign window as a user drives it: the menu, the forms, the error
// box, another program writing the same file. Every campaign file lives in a
// temporary folder, never the user's own.
class CampaignWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<CampaignWindow> window_;
    std::unique_ptr<ModalCatcher> catcher_;

    QString path() const { return folder_.filePath(QStringLiteral("campanha.sqlite")); }

    void open() {
        window_ = std::make_unique<CampaignWindow>(path());
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    static void typeInto(QWidget* control, const QString& text) {
        auto* field = qobject_cast<QLineEdit*>(control);
        QVERIFY(field != nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    CommandDialog* pressCommand(const char* button) {
        QPushButton* pushed = window_->button(button);
        pushed->setFocus();
        QTest::keyClick(pushed, Qt::Key_Space);
        return window_->currentForm();
    }

    // Enter on "Registrar", as a keyboard user ends a form.
    static void submit(CommandDialog* dialog) {
        QWidget* field = dialog->focusWidget();
        QTest::keyClick(field != nullptr ? field : dialog, Qt::Key_Return);
    }

    void join(const QString& name, const QString& xp) {
        CommandDialog* dialog = pressCommand("JoinButton");
        QVERIFY(dialog != nullptr);
        typeInto(dialog->control(campaign::FieldKey::name), name);
        typeInto(dialog->control(campaign::FieldKey::xp), xp);
        submit(dialog);
    }

    // A story award of 1 XP to every character through the window's form.
    void awardThroughWindow(const QString& note) {
        CommandDialog* dialog = pressCommand("StoryAwardButton");
        QVERIFY(dialog != nullptr);
        typeInto(dialog->control(campaign::FieldKey::xp), QStringLiteral("1"));
        typeInto(dialog->control(campaign::FieldKey::note), note);
        submit(dialog);
        QTRY_VERIFY(window_->currentForm() == nullptr);
    }

    // The command line's story awards of 1 XP to Ana noted "linha `first`"
    // to "linha `last`", one process each, in a shell loop that keeps writing
    // whatever the window's event loop is doing; it stops at a refusal.
    void awardThroughCommandLine(QProcess& loop, int first, int last) const {
        loop.start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("i=$3; while [ $i -le $4 ]; do \"$1\" campanha --arquivo=\"$2\" "
                                   "premio --xp=1 --para=Ana --nota=\"linha $i\" >/dev/null "
                                   "|| exit 1; i=$((i+1)); done"),
                    QStringLiteral("sh"), QString::fromUtf8(TALLYFORGE_CLI_BINARY), path(),
                    QString::number(first), QString::number(last)});
    }

    std::vector<std::string> storedNotes() const {
        std::vector<std::string> notes;
        for (const campaign::Entry& entry : storage::SqliteStore(path().toStdString()).entries()) {
            notes.push_back(entry.note);
        }
        return notes;
    }

    std::size_t storedEntries() const {
        return storage::SqliteStore(path().toStdString()).entries().size();
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("data")).toUtf8());
        // The window remembers the campaigns it showed: not in the user's own.
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toUtf8());
    }

    void init() {
        QFile::remove(path());
        catcher_ = std::make_unique<ModalCatcher>();
    }

    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
        window_.reset();
    }

    void menuOpensOneWindowOnTheDefaultFile() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.MainMenu1->actions().value(0), form.Campanha1->menuAction());
        QStringList commands;
        for (const QAction* action : form.Campanha1->actions()) {
            commands.append(action->text());
        }
        QCOMPARE(commands, QStringList({"&Nova campanha…", "&Abrir campanha…", "&Recentes",
                                        "&Janela da campanha"}));
        for (int time = 0; time < 2; ++time) {
            form.JanelaCampanha1->trigger();
            const auto windows = form.findChildren<CampaignWindow*>();
            QCOMPARE(windows.size(), 1);
            QTRY_COMPARE(QApplication::activeWindow(), windows[0]);
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            QCOMPARE(windows[0]->path(), tallyforge::defaultCampaignPath());
        }
        QVERIFY(tallyforge::defaultCampaignPath().startsWith(folder_.path()));
    }

    void typedCommandReachesTheStoreAndTables() {
        open();
        join(QStringLiteral("Ana"), QStringLiteral("2700"));
        QTRY_VERIFY(window_->currentForm() == nullptr);
        QCOMPARE(storedEntries(), 1U);
        QCOMPARE(window_->charactersView()->model()->rowCount(), 1);
        QCOMPARE(cell(window_->charactersView(), 0, 0), QStringLiteral("Ana"));
        QCOMPARE(cell(window_->charactersView(), 0, 1), QStringLiteral("2"));
        QCOMPARE(cell(window_->charactersView(), 0, 2), QStringLiteral("2700"));

        // A story award to the ticked characters, then undo it from the journal.
        CommandDialog* dialog = pressCommand("StoryAwardButton");
        QVERIFY(dialog != nullptr);
        typeInto(dialog->control(campaign::FieldKey::xp), QStringLiteral("5000"));
        submit(dialog);
        QCOMPARE(storedEntries(), 2U);
        QCOMPARE(cell(window_->charactersView(), 0, 2), QStringLiteral("5999"));
        QVERIFY(cell(window_->journalView(), 0, 0).startsWith(QStringLiteral("Entrada 2,")));
        // What it did is said in the status line, once the form has gone.
        QTRY_VERIFY(window_->statusLabel()->text().contains(QStringLiteral("1701")));

        window_->journalView()->setCurrentIndex(window_->journalView()->model()->index(0, 0));
        QTest::mouseClick(window_->button("UndoButton"), Qt::LeftButton);
        CommandDialog* undo = window_->currentForm();
        QVERIFY(undo != nullptr);
        submit(undo);
        QCOMPARE(storedEntries(), 3U);
        QCOMPARE(cell(window_->charactersView(), 0, 2), QStringLiteral("2700"));
        // The window extends the book it shows rather than reading the file
        // again: exactly the file's replay.
        QVERIFY(window_->book() ==
                campaign::replay(storage::SqliteStore(path().toStdString()).entries()));
    }

    // The join form's "Ajuste de nível" reaches the table as the class level
    // beside the NEP.
    void joinWithALevelAdjustment() {
        open();
        CommandDialog* dialog = pressCommand("JoinButton");
        QVERIFY(dialog != nullptr);
        typeInto(dialog->control(campaign::FieldKey::name), QStringLiteral("Drow"));
        typeInto(dialog->control(campaign::FieldKey::level), QStringLiteral("3"));
        typeInto(dialog->control(campaign::FieldKey::adjustment), QStringLiteral("2"));
        QCOMPARE(dialog->control(campaign::FieldKey::adjustment)->accessibleName(),
                 QStringLiteral("Ajuste de nível"));
        // The preview counts the NEP before anything is recorded.
        auto* preview = dialog->findChild<QPlainTextEdit*>(QStringLiteral("PreviewArea"));
        QVERIFY(preview != nullptr);
        QTRY_VERIFY2(preview->toPlainText().contains(QStringLiteral("10000 XP, nível 3 (NEP 5)")),
                     qPrintable(preview->toPlainText()));
        submit(dialog);
        QTRY_VERIFY(window_->currentForm() == nullptr);
        QCOMPARE(cell(window_->charactersView(), 0, 1), QStringLiteral("3 (NEP 5)"));
        QCOMPARE(cell(window_->charactersView(), 0, 2), QStringLiteral("10000"));
        QVERIFY(cell(window_->journalView(), 0, 1).contains(QStringLiteral("nível 3 (NEP 5)")));
    }

    // A refusal the form can foresee is shown in its preview, and
    // "Registrar" waits; one it cannot (another writer took the name
    // meanwhile) reaches the error box. Either way the form keeps what was
    // typed and nothing is recorded.
    void refusalReachesThePreviewOrTheErrorBoxAndKeepsTheForm() {
        open();
        join(QStringLiteral("Ana"), QStringLiteral("0"));
        QTRY_VERIFY(window_->currentForm() == nullptr);
        CommandDialog* dialog = pressCommand("JoinButton");
        QVERIFY(dialog != nullptr);
        typeInto(dialog->control(campaign::FieldKey::name), QStringLiteral("Ana"));
        auto* recordButton = dialog->findChild<QPushButton*>(QStringLiteral("RecordButton"));
        auto* preview = dialog->findChild<QPlainTextEdit*>(QStringLiteral("PreviewArea"));
        QVERIFY(recordButton != nullptr && preview != nullptr);
        QVERIFY(!recordButton->isEnabled());
        QVERIFY2(preview->toPlainText().contains(QStringLiteral("Ana")),
                 qPrintable(preview->toPlainText()));
        submit(dialog);
        QCOMPARE(storedEntries(), 1U);
        QCOMPARE(window_->currentForm(), dialog);

        typeInto(dialog->control(campaign::FieldKey::name), QStringLiteral("Bia"));
        QVERIFY(recordButton->isEnabled());
        storage::SqliteStore(path().toStdString())
            .record(campaign::JoinRequest{.name = "Bia", .xp = "0", .level = {}, .adjustment = {}},
                    {.date = "2026-12-17", .note = {}});
        submit(dialog);
        const QList<ShownBox> shown = catcher_->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QVERIFY2(shown[0].text.contains(QStringLiteral("Bia")), qPrintable(shown[0].text));
        QCOMPARE(storedEntries(), 2U);
        QVERIFY(dialog->isVisible());
        QCOMPARE(qobject_cast<QLineEdit*>(dialog->control(campaign::FieldKey::name))->text(),
                 QStringLiteral("Bia"));
        // Once the window has read the other writer's entry, the preview
        // foresees the refusal too.
        QTRY_VERIFY(!recordButton->isEnabled());
    }

    void showsWhatAnotherWriterRecorded() {
        open();
        storage::SqliteStore other(path().toStdString());
        other.record([](const std::vector<campaign::Entry>& journal) {
            return joinEntry(static_cast<std::int64_t>(journal.size()) + 1, "Bia");
        });
        QTRY_COMPARE(window_->charactersView()->model()->rowCount(), 1);
        QCOMPARE(cell(window_->charactersView(), 0, 0), QStringLiteral("Bia"));
    }

    // A backup restored by renaming it over the file the window shows: the
    // window shows it, and records into it.
    void followsACampaignRestoredOverItsFile() {
        {
            storage::SqliteStore store(path().toStdString());
            store.importEntries(std::vector{joinEntry(1, "Ana")});
        }
        open();
        const QString backup = folder_.filePath(QStringLiteral("copia.sqlite"));
        QFile::remove(backup);
        {
            storage::SqliteStore store(backup.toStdString());
            store.importEntries(std::vector{joinEntry(1, "Bia"), joinEntry(2, "Caio")});
        }
        QVERIFY(std::rename(backup.toLocal8Bit().constData(), path().toLocal8Bit().constData()) ==
                0);
        QTRY_COMPARE(window_->charactersView()->model()->rowCount(), 2);
        QCOMPARE(cell(window_->charactersView(), 0, 0), QStringLiteral("Bia"));
        awardThroughWindow(QStringLiteral("restaurada"));
        QCOMPARE(storedNotes().size(), 3U);
    }

    // Nothing lost with two writers: the command line records story awards
    // in a loop of its own while the window records others through its form.
    // Every one acknowledged is in the file, the file opens, and the window
    // shows what the command line wrote.
    void windowAndCommandLineRecordTogether() {
        constexpr int fromCommandLine = 40;
        {
            storage::SqliteStore store(path().toStdString());
            store.importEntries(std::vector{joinEntry(1, "Ana")});
        }
        open();
        QProcess cli;
        awardThroughCommandLine(cli, 1, fromCommandLine);
        QVERIFY(cli.waitForStarted());
        QStringList expected;
        while ((cli.state() != QProcess::NotRunning || expected.size() < 5) &&
               expected.size() < 1000) {
            expected.append(QStringLiteral("janela %1").arg(expected.size() + 1));
            awardThroughWindow(expected.back());
        }
        QVERIFY(cli.state() == QProcess::NotRunning || cli.waitForFinished());
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        // One more from the command line alone, which only a window that
        // follows the file shows.
        QProcess last;
        awardThroughCommandLine(last, fromCommandLine + 1, fromCommandLine + 1);
        QVERIFY(last.waitForFinished());
        QCOMPARE(last.exitCode(), 0);

        const std::vector<std::string> notes = storedNotes();
        for (int i = 1; i <= fromCommandLine + 1; ++i) {
            expected.append(QStringLiteral("linha %1").arg(i));
        }
        for (const QString& note : expected) {
            QVERIFY2(std::find(notes.begin(), notes.end(), note.toStdString()) != notes.end(),
                     qPrintable(note));
        }
        const auto total = static_cast<int>(notes.size());
        QCOMPARE(total, 1 + static_cast<int>(expected.size()));
        // The two really wrote at once: a window entry lies between two of
        // the command line's.
        const auto firstCli = std::find(notes.begin(), notes.end(), "linha 1");
        const auto lastCli =
            std::find(notes.begin(), notes.end(), "linha " + std::to_string(fromCommandLine));
        QVERIFY2(std::find_if(firstCli, lastCli,
                              [](const std::string& note) { return note.starts_with("janela"); }) !=
                     lastCli,
                 "the window never recorded while the command line was recording");
        QTRY_COMPARE(window_->journalView()->model()->rowCount(), total);
        QVERIFY(cell(window_->journalView(), 0, 0)
                    .startsWith(QStringLiteral("Entrada %1,").arg(total)));
        QCOMPARE(cell(window_->charactersView(), 0, 2), QString::number(total - 1));
    }

    void encounterWindowRecordsItsFight() {
        {
            storage::SqliteStore store(tallyforge::defaultCampaignPath().toStdString());
            store.importEntries(std::vector{joinEntry(1, "Ana"), joinEntry(2, "Bia")});
        }
        TForm1 form;
        form.show();
        form.Encontro2->trigger();
        auto* encounter = form.findChild<tallyforge::EncounterWindow*>();
        QVERIFY(encounter != nullptr);
        encounter->showTexts(
            {.party = {"1"}, .foes = {{"2", "1"}}, .divisor = "", .multiplier = "1"});
        QTest::mouseClick(encounter->RecordInCampaignButton, Qt::LeftButton);
        auto* campaignWindow = form.findChild<CampaignWindow*>();
        QVERIFY(campaignWindow != nullptr);
        CommandDialog* dialog = campaignWindow->currentForm();
        QVERIFY(dialog != nullptr);
        QCOMPARE(qobject_cast<QLineEdit*>(dialog->control(campaign::FieldKey::foes))->text(),
                 QStringLiteral("2:1"));
        // Bia was away; one ally took a share.
        // The campaign's characters are the encounter's party.
        QCOMPARE(encounter->PartyTable->rowCount(), 2);
        QCOMPARE(encounter->PartyTable->verticalHeaderItem(1)->text(), QStringLiteral("Bia"));
        auto* present = qobject_cast<QListWidget*>(dialog->control(campaign::FieldKey::present));
        QCOMPARE(present->count(), 2);
        // The form says how hard the fight is for those ticked present.
        QVERIFY(dialog->difficulty() != nullptr);
        QCOMPARE(dialog->difficulty()->lines().at(2),
                 QStringLiteral("Dificuldade: Muito difícil (+4)"));
        present->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(dialog->difficulty()->lines().at(2),
                 QStringLiteral("Dificuldade: Avassalador (+6)"));
        typeInto(dialog->control(campaign::FieldKey::allies), QStringLiteral("1"));
        submit(dialog);
        const QTableView* characters = campaignWindow->charactersView();
        // Two foes of rating 1 give a level-1 character 600, shared by two.
        QCOMPARE(cell(characters, 0, 2), QStringLiteral("300"));
        QCOMPARE(cell(characters, 1, 2), QStringLiteral("0"));
    }

    void controlsAreNamed() {
        open();
        CommandDialog* dialog = pressCommand("EncounterButton");
        QVERIFY(dialog != nullptr);
        QList<QWidget*> controls = window_->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            if (control->focusPolicy() == Qt::NoFocus ||
                (control->parentWidget() != nullptr &&
                 control->parentWidget()->inherits("QAbstractScrollArea"))) {
                continue;
            }
            QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        dialog->close();
    }

    void keyboardReachesEveryControl() {
        open();
        window_->charactersView()->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 16; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(order, QStringList({"JournalView", "JoinButton", "RetireButton", "EncounterButton",
                                     "StoryAwardButton", "CostButton", "LevelLossButton",
                                     "UndoButton", "ExportJsonButton", "ExportCsvButton",
                                     "ImportButton", "RecapButton", "ReportButton",
                                     "CharacterReportButton", "ChartButton", "CharactersView"}));
    }

    void exportImportsBackAndErrorsReachTheBox() {
        {
            storage::SqliteStore store(path().toStdString());
            store.importEntries(longJournal(3, 20));
        }
        open();
        const QString exported = folder_.filePath(QStringLiteral("campanha.json"));
        window_->exportTo(exported, CampaignWindow::ExportFormat::json);
        // Into a campaign that has entries: refused, nothing changed.
        tallyforge::runHandler(window_.get(), [&] { window_->importFrom(exported); });
        QCOMPARE(catcher_->take().size(), 1);
        QCOMPARE(storedEntries(), 20U);
        // Into a new campaign: the same journal.
        const QString other = folder_.filePath(QStringLiteral("outra.sqlite"));
        QFile::remove(other);
        window_->setCampaign(other);
        window_->importFrom(exported);
        QCOMPARE(window_->journalView()->model()->rowCount(), 20);
        QCOMPARE(storage::SqliteStore(other.toStdString()).entries().size(), 20U);
        // A file that cannot be written: the error box names it.
        const QString folderInTheWay = folder_.filePath(QStringLiteral("pasta"));
        QDir().mkpath(folderInTheWay);
        tallyforge::runHandler(window_.get(), [&] {
            window_->exportTo(folderInTheWay, CampaignWindow::ExportFormat::csv);
        });
        const QList<ShownBox> shown = catcher_->take();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("pasta")), qPrintable(shown[0].text));
    }

    // The party shows whole where it fits, and a few characters and lines of
    // the journal always do, even in the room a 1280×800 screen leaves at
    // twice the size.
    void tablesKeepRowsInSight() {
        {
            storage::SqliteStore store(path().toStdString());
            store.importEntries(longJournal(8, 20));
        }
        open();
        // An entry of eight characters runs over several lines, shown whole:
        // the journal keeps room for three lines and the newest entry whole.
        QTableView* journal = window_->journalView();
        const int threeLines = 3 * journal->verticalHeader()->defaultSectionSize();
        QTRY_COMPARE(wholeRows(window_->charactersView()), 8);
        QTRY_VERIFY(wholeRows(journal) >= 1 && rowShowsWhole(journal, 0));
        QVERIFY(journal->viewport()->height() >= threeLines);
        window_->resize(576, 336);
        QTRY_VERIFY(window_->height() <= 336);
        QTRY_VERIFY(wholeRows(window_->charactersView()) >= 4);
        QVERIFY(journal->viewport()->height() >= threeLines);
    }

    void longJournalOpensWithoutAWidgetPerRow() {
        {
            storage::SqliteStore store(path().toStdString());
            store.importEntries(longJournal(8, 10000));
        }
        open();
        QCOMPARE(window_->journalView()->model()->rowCount(), 10000);
        QVERIFY(cell(window_->journalView(), 0, 0).startsWith(QStringLiteral("Entrada 10000,")));
        QVERIFY(window_->findChildren<QWidget*>().size() < 100);
        // What eight characters got runs over several lines, shown whole;
        // only the rows in sight are measured.
        QTableView* journal = window_->journalView();
        const int oneLine = journal->verticalHeader()->defaultSectionSize();
        QTRY_VERIFY(journal->rowHeight(0) > oneLine);
        QVERIFY(rowShowsWhole(journal, 0));
        QCOMPARE(journal->rowHeight(5000), oneLine);
        journal->scrollToBottom();
        QVERIFY(cell(journal, 9999, 0).startsWith(QStringLiteral("Entrada 1,")));
        journal->scrollTo(journal->model()->index(9000, 0), QAbstractItemView::PositionAtTop);
        QTRY_VERIFY(rowShowsWhole(journal, 9000));
        window_->resize(window_->width() / 2, window_->height());
        QTRY_VERIFY(rowShowsWhole(journal, 9000));
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(CampaignWindowTest)
#include "campaign_window_test.moc"
