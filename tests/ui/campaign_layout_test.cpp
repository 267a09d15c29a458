/*
 * Measures the campaign and encounter windows, opened from the main form, against the free area of
 * their screen. `initTestCase()` stores 22 entries at the default campaign path, and the windows
 * opened without a path show that campaign. `fitsAndHoldsStill()` records four more awards into
 * it, and the store is not reset between tests. Checks of position retry, because a window may get
 * its final place only after some events have run.
 */
#include "campaign/command_form.hpp"
#include "campaign/journal.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_menu.hpp"
#include "ui/campaign_window.hpp"
#include "ui/command_dialog.hpp"
#include "ui/encounter_window.hpp"
#include "ui/unit1.hpp"
#include "window_test.hpp"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>

using tallyforge::CampaignWindow;
using tallyforge::test::ModalCatcher;

namespace {

constexpr int partySize = 12;

// How many rows of `view` show whole, from the first.
int wholeRows(const QTableView* view) {
    // Counts down from the top until a row's last cell is not wholly inside the viewport. Using
    // the last column means that a row cut off at the right does not count either. With rows of 30
    // pixels in a viewport of 130, the fourth ends at 120 and the fifth at 150, so the result is
    // 4.
    int rows = 0;
    while (rows < view->model()->rowCount() &&
           view->viewport()->rect().contains(
               view->visualRect(view->model()->index(rows, view->model()->columnCount() - 1)))) {
        ++rows;
    }
    return rows;
}

// The frame includes the title bar and borders, and the available area leaves out panels and
// docks, so a window whose contents alone would fit can still fail.
bool onScreen(const QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

// Text for a failed check, such as a window's name followed by "at 10,20 900×700 on 1280×800".
QString where(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = window.screen()->availableGeometry();
    return QStringLiteral("%1 at %2,%3 %4×%5 on %6×%7")
        .arg(window.objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

// A party of twelve that joined, then a few sessions.
std::vector<campaign::Entry> twelveCharacters() {
    std::vector<campaign::Entry> journal;
    std::vector<std::string> names;
    for (int i = 1; i <= partySize; ++i) {
        names.push_back("Personagem " + std::to_string(i));
        journal.push_back({.number = i,
                           .date = "2026-12-17",
                           .note = {},
                           .action = campaign::Join{.name = names.back(), .xp = 0}});
    }
    // The joins took numbers 1 to 12, so the awards take 13 to 22. Each one copies `names`, which
    // the next round needs again.
    for (int number = partySize + 1; number <= partySize + 10; ++number) {
        journal.push_back({.number = number,
                           .date = "2026-12-17",
                           .note = "sessão",
                           .action = campaign::StoryAward{.names = names, .xp = 100}});
    }
    return journal;
}

} // namespace

// The campaign window on a 1280×800 screen, at 1× and (as its second run) at
// twice the size: it fits, keeps a few rows of each table in sight, and holds
// still as entries are recorded.
class CampaignLayoutTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<ModalCatcher> catcher_;

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // Both variables must be set before `defaultCampaignPath()` is called below, or the store
        // could land in the user's own folders.
        qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toUtf8());
        storage::SqliteStore store(tallyforge::defaultCampaignPath().toStdString());
        store.importEntries(twelveCharacters());
    }

    void init() { catcher_ = std::make_unique<ModalCatcher>(); }

    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
    }

    void fitsAndHoldsStill() {
        TForm1 form;
        form.show();
        CampaignWindow* window = tallyforge::showCampaignWindow(&form);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY2(onScreen(*window), qPrintable(where(*window)));
        QTRY_VERIFY(wholeRows(window->charactersView()) >= 4);
        const QTableView* journal = window->journalView();
        QVERIFY(journal->viewport()->height() >=
                3 * journal->verticalHeader()->defaultSectionSize());

        // Texts of every length in the status area move nothing.
        const QSize size = window->size();
        // The position is relative to the window, so moving the whole window changes nothing,
        // while a shift of the layout inside it does.
        const QPoint undo = window->button("UndoButton")->mapTo(window, QPoint());
        const auto* status = window->findChild<QScrollArea*>(QStringLiteral("StatusArea"));
        QVERIFY(status != nullptr);
        const int statusHeight = status->height();
        // The amounts run from one digit to five and back to one, so a layout that grows with a
        // long text or shrinks after it is caught.
        for (const char* xp : {"1", "1500", "90000", "7"}) {
            campaign::CommandForm award =
                campaign::commandForm(campaign::Command::storyAward, window->book(), "2026-12-18");
            // The field is found by its key, so the order of the form's fields does not matter;
            // the rest keep their starting values.
            for (campaign::FormField& field : award.fields) {
                if (field.key == campaign::FieldKey::xp) {
                    field.text = xp;
                }
            }
            window->record(award);
            QTRY_VERIFY(!window->statusLabel()->text().isEmpty());
            // Layout changes are applied through posted events. Without this call, the sizes below
            // could be the old ones and a shift would go unnoticed.
            QCoreApplication::processEvents();
            QCOMPARE(window->size(), size);
            QCOMPARE(window->button("UndoButton")->mapTo(window, QPoint()), undo);
            QCOMPARE(status->height(), statusHeight);
            QVERIFY2(onScreen(*window), qPrintable(where(*window)));
        }
    }

    // "Registrar na campanha" opens the campaign window and its form on the
    // screen.
    void encounterOpensTheCampaignOnScreen() {
        TForm1 form;
        form.show();
        form.Encontro2->trigger();
        auto* encounter = form.findChild<tallyforge::EncounterWindow*>();
        QVERIFY(encounter != nullptr);
        QTRY_VERIFY2(onScreen(*encounter), qPrintable(where(*encounter)));
        QTest::mouseClick(encounter->RecordInCampaignButton, Qt::LeftButton);
        auto* window = form.findChild<CampaignWindow*>();
        QVERIFY(window != nullptr);
        QTRY_VERIFY2(onScreen(*window), qPrintable(where(*window)));
        QVERIFY(window->currentForm() != nullptr);
        QTRY_VERIFY2(onScreen(*window->currentForm()), qPrintable(where(*window->currentForm())));
        // Dismisses the form without confirming it, before the main form and its child windows are
        // destroyed.
        window->currentForm()->reject();
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(CampaignLayoutTest)
#include "campaign_layout_test.moc"
