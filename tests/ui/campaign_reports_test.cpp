// The campaign window's recap, report and chart: what the core makes reaches
// the user whole, the same bytes as the command line's.

#include "campaign/book.hpp"
#include "campaign/progress_chart.hpp"
#include "campaign/progress_chart_svg.hpp"
#include "campaign/recap.hpp"
#include "campaign/report_html.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/announcer.hpp"
#include "ui/campaign_reports.hpp"
#include "ui/campaign_window.hpp"
#include "ui/progress_chart_view.hpp"
#include "window_test.hpp"

#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <set>

using namespace tallyforge;
using namespace tallyforge::test;

namespace {

// Two nights of a party of two, one entry undone.
std::vector<campaign::Entry> twoNights() {
    std::vector<campaign::Entry> journal;
    // Numbers each entry one above the journal's current size, so they run from 1 without gaps in
    // the order of the calls.
    const auto add = [&](std::string date, campaign::Action action) {
        journal.push_back({.number = static_cast<std::int64_t>(journal.size()) + 1,
                           .date = std::move(date),
                           .note = "",
                           .action = std::move(action)});
    };
    add("2026-01-02", campaign::Join{.name = "Ana", .xp = 2700});
    add("2026-01-02", campaign::Join{.name = "Bia", .xp = 0});
    add("2026-01-02", campaign::StoryAward{.names = {"Ana", "Bia"}, .xp = 500});
    add("2026-01-09", campaign::StoryAward{.names = {"Ana"}, .xp = 4000});
    add("2026-01-09", campaign::XpCost{.name = "Bia", .xp = 100});
    // Target 5 is Bia's cost, just above: three entries on the first night, then Ana's award as 4
    // and the cost as 5. An entry added or moved before it changes that number.
    add("2026-01-09", campaign::Undo{.target = 5});
    return journal;
}

// Passing the length keeps a zero byte from ending the copy early. The bytes are copied, so `text`
// may be a temporary.
QByteArray bytes(const std::string& text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

} // namespace

// Each test calls `open()` first, which stores a journal and shows a window on it, then works
// through the window's buttons or its `CampaignReports` child. Expected recaps and charts are
// computed from the same journal with the campaign functions, and the expected report comes from
// running the command line program, so a change of wording in the core needs few changes here.
class CampaignReportsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<CampaignWindow> window_;
    std::unique_ptr<ModalCatcher> catcher_;

    QString path() const { return folder_.filePath(QStringLiteral("campanha.sqlite")); }

    // Needs `open()` to have run, as `window_` is null before it. The object is a child of the
    // window and goes with it.
    CampaignReports* reports() const { return window_->findChild<CampaignReports*>(); }

    // The same path serves every test, so the last test's file is removed first. An empty journal
    // makes no file at all, and the window then opens on a path where nothing exists. Otherwise
    // the temporary store is gone by the end of its statement, before the window is made.
    void open(const std::vector<campaign::Entry>& journal) {
        QFile::remove(path());
        if (!journal.empty()) {
            storage::SqliteStore(path().toStdString()).importEntries(journal);
        }
        window_ = std::make_unique<CampaignWindow>(path());
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Presses the button from the keyboard: a focused push button answers Space, and `keyClick()`
    // sends both the key press and the release that completes the click.
    void press(const char* name) {
        QPushButton* button = window_->button(name);
        QVERIFY(button != nullptr);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void init() { catcher_ = std::make_unique<ModalCatcher>(); }

    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
        window_.reset();
    }

    void recapShowsTheLatestNightAndCopiesIt() {
        open(twoNights());
        press("RecapButton");
        QDialog* dialog = nullptr;
        // The assignment sits inside the check so that the search is repeated on each try until
        // the dialog exists, and `dialog` is left pointing at it.
        QTRY_VERIFY((dialog = window_->findChild<QDialog*>(QStringLiteral("RecapDialog"))) !=
                    nullptr);
        QTRY_VERIFY(dialog->isVisible());
        QString expected;
        // Puts a line break between lines but none after the last: "a" and "b" give "a\nb", the
        // form in which the text box is compared.
        for (const std::string& line :
             campaign::recapLines(campaign::recapOf(campaign::replay(twoNights()), {}))) {
            expected += (expected.isEmpty() ? "" : "\n") + QString::fromStdString(line);
        }
        // Guards the expected text itself: of the two dates in the journal, the recap must be of
        // the later one.
        QVERIFY(expected.startsWith(QStringLiteral("Resumo da noite de 2026-01-09")));
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("RecapText"))->toPlainText(),
                 expected);
        // Emptied first, so that the comparison can only pass on what the button copies.
        QGuiApplication::clipboard()->clear();
        auto* copy = dialog->findChild<QPushButton*>(QStringLiteral("CopyRecapButton"));
        QTest::mouseClick(copy, Qt::LeftButton);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(dialog->findChild<Announcer*>(QStringLiteral("RecapAnnouncer"))->text(),
                 QStringLiteral("Resumo copiado."));
        dialog->close();
    }

    // The report row's access keys are not the command row's: every button of
    // the window has a letter of its own, and Alt+U opens the recap.
    void accessKeysAreTheWindowsOwn() {
        open(twoNights());
        std::set<QChar> keys;
        for (const char* row : {"CommandRow", "ReportRow"}) {
            for (const QPushButton* button : window_->findChild<QWidget*>(QString::fromLatin1(row))
                                                 ->findChildren<QPushButton*>()) {
                const qsizetype at = button->text().indexOf(QLatin1Char('&'));
                // Asks for a character after the '&' too, so that the index in the next check
                // stays inside the text.
                QVERIFY2(at >= 0 && at + 1 < button->text().size(), qPrintable(button->text()));
                // `insert()` reports false for a letter already taken. The letters are compared in
                // lower case, because "&R" and "&r" would be the same key.
                QVERIFY2(keys.insert(button->text()[at + 1].toLower()).second,
                         qPrintable(button->text()));
                QVERIFY(!button->accessibleName().contains(QLatin1Char('&')));
            }
        }
        // Since no letter repeats, this is also the number of buttons in the two rows; adding or
        // removing a button changes it.
        QCOMPARE(keys.size(), std::size_t{14});
        QTest::keyClick(window_.get(), Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(window_->findChild<QDialog*>(QStringLiteral("RecapDialog")) != nullptr);
        window_->findChild<QDialog*>(QStringLiteral("RecapDialog"))->close();
    }

    void recapOfAnEmptyCampaignIsTheCoresError() {
        open({});
        press("RecapButton");
        QTRY_COMPARE(catcher_->count(), 1);
        const QList<ShownBox> boxes = catcher_->take();
        QVERIFY2(boxes.front().text.contains(QStringLiteral("A campanha não tem entradas")),
                 qPrintable(boxes.front().text));
    }

    // The window's report is the command line's, byte for byte, for one stamp.
    void reportIsTheCommandLinesBytes() {
        open(twoNights());
        // Both sides get this one stamp. With the clock instead, the two reports could differ in
        // their time alone.
        const QString stamp = QStringLiteral("2026-01-10 23:59");
        for (const QString& character : {QString(), QStringLiteral("Bia")}) {
            const QString target = folder_.filePath(QStringLiteral("relatorio.html"));
            // An empty name stands for the report without a chosen character: `writeReport()` gets
            // no name, and the program gets no "--personagem" argument.
            const std::optional<std::string> who =
                character.isEmpty() ? std::nullopt : std::optional(character.toStdString());
            // Both rounds write to the same file, so the second also shows that the first report
            // is fully replaced: anything left of it would break the comparison.
            reports()->writeReport(target, who, stamp);
            QFile written(target);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QStringList arguments{QStringLiteral("campanha"), QStringLiteral("--arquivo=") + path(),
                                  QStringLiteral("relatorio"),
                                  QStringLiteral("--gerado-em=") + stamp};
            if (!character.isEmpty()) {
                arguments << QStringLiteral("--personagem=") + character;
            }
            QProcess cli;
            cli.start(QString::fromUtf8(TALLYFORGE_CLI_BINARY), arguments);
            QVERIFY(cli.waitForFinished(30000));
            QCOMPARE(cli.exitCode(), 0);
            const QByteArray fromWindow = written.readAll();
            // Two empty outputs would be equal as well, so a minimum size is asked for before the
            // comparison.
            QVERIFY(fromWindow.size() > 1000);
            QVERIFY(fromWindow == cli.readAllStandardOutput());
        }
    }

    void chartIsTheCoresSvgAndFollowsTheCampaign() {
        open(twoNights());
        QDockWidget* panel = reports()->chartPanel();
        // The button toggles the panel, so pressing it when the panel is already showing would
        // hide it.
        if (!panel->isVisible()) {
            press("ChartButton");
        }
        QTRY_VERIFY(panel->isVisible());
        ProgressChartView* chart = reports()->chart();
        const auto svgOf = [](const campaign::Book& book) {
            return bytes(campaign::progressChartSvg(campaign::progressChart(book)));
        };
        QTRY_VERIFY(chart->svg() == svgOf(campaign::replay(twoNights())));
        QVERIFY(ProgressChartView::drawsSvg());
        // Drawn: the grid and a line per character bring colours of their own.
        const QImage image = chart->grab().toImage();
        QSet<QRgb> colours;
        // Every second pixel of every second row is enough to find the colours and reads about a
        // quarter of the image.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                colours.insert(image.pixel(x, y));
            }
        }
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
        // To look at: TALLYFORGE_SCREENSHOTS=folder.
        if (const QString shots = qEnvironmentVariable("TALLYFORGE_SCREENSHOTS");
            !shots.isEmpty()) {
            window_->grab().save(QDir(shots).filePath(QStringLiteral("campaign-window-chart.png")));
        }
        // A recording shows in the chart at once.
        std::vector<campaign::Entry> more = twoNights();
        // This goes straight into the store through a second connection, so the window is told to
        // read it with `reload()`.
        storage::SqliteStore(path().toStdString())
            .record(campaign::StoryRequest{"100", std::nullopt}, {"2026-01-09", ""});
        window_->reload();
        // Read back from the store instead of built by hand, so the expected chart includes the
        // entry just as `record()` wrote it.
        more = storage::SqliteStore(path().toStdString()).entries();
        QTRY_VERIFY(chart->svg() == svgOf(campaign::replay(more)));
        // Closed, it is not kept up to date; shown again, it is.
        press("ChartButton");
        QTRY_VERIFY(!panel->isVisible());
        press("ChartButton");
        QTRY_VERIFY(panel->isVisible());
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(CampaignReportsTest)
#include "campaign_reports_test.moc"
