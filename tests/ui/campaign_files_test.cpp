/*
 * Drives the choice, opening, listing and export of campaign files through the main form's menu,
 * `openGivenCampaign()` and a window's export button. The tests share one temporary folder, where
 * `campaignWith()` makes a fresh store for each that needs one. `initTestCase()` points the XDG
 * variables into that folder before a default path is looked up. Around each test, `init()` clears
 * the recent list and installs a `ModalCatcher`, which `cleanup()` asks about unexpected boxes.
 */
#include "campaign/journal.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_menu.hpp"
#include "ui/campaign_window.hpp"
#include "ui/command_dialog.hpp"
#include "ui/recent_campaigns.hpp"
#include "ui/unit1.hpp"
#include "window_test.hpp"

#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

using tallyforge::CampaignWindow;
using tallyforge::test::ModalCatcher;

namespace {

campaign::Entry joinEntry(std::int64_t number, std::string name) {
    return {.number = number,
            .date = "2026-12-17",
            .note = {},
            .action = campaign::Join{.name = std::move(name), .xp = 0}};
}

// Gives empty bytes for a file that cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts stay raw: a single '&' marks the access key and "&&" shows as one '&', so a comparison
// covers both.
QStringList captions(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts.append(action->text());
    }
    return texts;
}

} // namespace

// Which campaign the window shows, and the files it reads and writes: the
// last campaign comes back, "Recentes" lists the others, a file named on the
// command line opens or is refused, looking makes no file, and an export is
// suggested a name and says where it went.
class CampaignFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<ModalCatcher> catcher_;

    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Makes a campaign with one entry, the character's joining. The old file goes first because
    // the folder outlives each test and "mesa.sqlite" is used by two of them. The store is a
    // temporary that ends with its statement, before a window opens the path.
    QString campaignWith(const char* name, const char* character) const {
        const QString path = file(name);
        QFile::remove(path);
        storage::SqliteStore(path.toStdString())
            .importEntries(std::vector{joinEntry(1, character)});
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        qputenv("XDG_DATA_HOME", file("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", file("config").toUtf8());
    }

    void init() {
        // The list is a file and would carry over from one test to the next; the menu test expects
        // exactly its own two campaigns.
        QFile::remove(tallyforge::recentCampaignsPath());
        catcher_ = std::make_unique<ModalCatcher>();
    }

    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
    }

    void lookingMakesNoFile() {
        TForm1 form;
        form.JanelaCampanha1->trigger();
        auto* window = form.findChild<CampaignWindow*>();
        QVERIFY(window != nullptr);
        QCOMPARE(window->path(), tallyforge::defaultCampaignPath());
        QVERIFY(!QFile::exists(window->path()));
        campaign::CommandForm join =
            campaign::commandForm(campaign::Command::join, window->book(), "2026-12-18");
        // Only the first field is filled; the others keep what `commandForm()` put there.
        join.fields.front().text = "Ana";
        window->record(join);
        QVERIFY(QFile::exists(window->path()));
        QFile::remove(window->path());
    }

    void lastCampaignComesBackAndRecentOnesAreListed() {
        const QString mesa = campaignWith("Mesa & amigos.sqlite", "Ana");
        const QString sabado = campaignWith("sábado.sqlite", "Bia");
        {
            // This form and its windows are gone before the second form is made, so the second can
            // only learn the last campaign from what was stored. "sumiu.sqlite" is never created,
            // and "Mesa & amigos.sqlite" is shown twice: it must come first and be listed once.
            TForm1 form;
            tallyforge::showCampaignWindow(&form, mesa);
            tallyforge::showCampaignWindow(&form, sabado);
            tallyforge::showCampaignWindow(&form, file("sumiu.sqlite"));
            tallyforge::showCampaignWindow(&form, mesa);
        }
        TForm1 form;
        form.JanelaCampanha1->trigger();
        auto* window = form.findChild<CampaignWindow*>();
        QCOMPARE(window->path(), mesa);
        auto* recent = form.findChild<QMenu*>(QStringLiteral("RecentCampaignsMenu"));
        QVERIFY(recent != nullptr);
        QCOMPARE(captions(*form.Campanha1), QStringList({"&Nova campanha…", "&Abrir campanha…",
                                                         "&Recentes", "&Janela da campanha"}));
        // Emitting the signal by hand stands in for opening the menu, so its entries are up to
        // date when the captions are read.
        emit recent->aboutToShow();
        // A file that is gone is not offered; an '&' of a name stays text.
        const QString where = QDir::toNativeSeparators(folder_.path());
        QCOMPARE(captions(*recent), QStringList({"&1 Mesa && amigos.sqlite — " + where,
                                                 "&2 sábado.sqlite — " + where}));
        // Index 1 is the second entry, "sábado.sqlite". The window already open switches to it,
        // and the campaign moves to the front of the stored list.
        recent->actions().at(1)->trigger();
        QCOMPARE(window->path(), sabado);
        QCOMPARE(tallyforge::recentCampaigns(tallyforge::recentCampaignsPath()).value(0), sabado);
    }

    // "Tallyforge ARQUIVO": a campaign opens; anything else is refused in the
    // error box and left byte for byte as it was.
    void givenFileOpensOrIsRefused() {
        // The line is 29 bytes in UTF-8, so 200 of them make 5800 bytes of plain text. The inner
        // block closes the file, which writes out the buffer before `bytesOf()` reads it.
        const QString notes = file("notas.txt");
        {
            QFile text(notes);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("Sessão 3: os lobos do vale.\n").repeated(200));
        }
        const QByteArray before = bytesOf(notes);
        TForm1 form;
        tallyforge::openGivenCampaign(&form, {QStringLiteral("Tallyforge"), notes});
        const QList<tallyforge::test::ShownBox> shown = catcher_->take();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("notas.txt")), qPrintable(shown[0].text));
        QCOMPARE(bytesOf(notes), before);
        QVERIFY(form.findChild<CampaignWindow*>() == nullptr);

        const QString mesa = campaignWith("mesa.sqlite", "Ana");
        // With the folder as current directory, the bare name "mesa.sqlite" can be found, and the
        // window must still report the full path. The change lasts for the rest of the process.
        QDir::setCurrent(folder_.path());
        tallyforge::openGivenCampaign(&form, {QStringLiteral("Tallyforge"), "mesa.sqlite"});
        auto* window = form.findChild<CampaignWindow*>();
        QVERIFY(window != nullptr);
        QCOMPARE(window->path(), mesa);
        QCOMPARE(window->charactersView()->model()->index(0, 0).data().toString(), "Ana");
    }

    // The export's dialog is titled by its action and suggests the
    // campaign's name and the day; a name typed without an extension gets
    // it, and the status line says which file was written.
    void exportIsNamedAndSaid() {
        const QString mesa = campaignWith("mesa.sqlite", "Ana");
        CampaignWindow window(mesa);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        catcher_.reset(); // this test answers the file dialog itself
        QString title;
        QString suggested;
        // The timer is set before the click because the modal dialog keeps the click from
        // returning. It fires inside the dialog's own event loop, when there is an active modal
        // widget to answer.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            title = dialog->windowTitle();
            suggested = dialog->selectedFiles().value(0);
            dialog->selectFile(file("saída"));
            // `accept()` is protected in `QFileDialog`, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::mouseClick(window.button("ExportJsonButton"), Qt::LeftButton);
        // `cleanup()` uses `catcher_` without a null check, so a new one must be in place before
        // the test ends.
        catcher_ = std::make_unique<ModalCatcher>();
        QCOMPARE(title, QStringLiteral("Exportar JSON"));
        // For "mesa.sqlite" on 2026-12-18 this is "mesa 2026-12-18.json", in the campaign's own
        // folder.
        QCOMPARE(suggested, file("mesa ") + QDate::currentDate().toString(Qt::ISODate) +
                                QStringLiteral(".json"));
        QVERIFY(QFile::exists(file("saída.json")));
        QVERIFY(bytesOf(file("saída.json")).contains("Ana"));
        QCOMPARE(window.statusLabel()->text(),
                 "Campanha exportada em " + QDir::toNativeSeparators(file("saída.json")) + ".");
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(CampaignFilesTest)
#include "campaign_files_test.moc"
