#include "campaign/journal.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_window.hpp"
#include "ui/command_dialog.hpp"
#include "ui/form_preview.hpp"
#include "window_test.hpp"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using tallyforge::CampaignWindow;
using tallyforge::CommandDialog;
using tallyforge::test::ModalCatcher;

namespace {

campaign::Entry joinEntry(std::int64_t number, std::string name, campaign::Xp xp) {
    return {.number = number,
            .date = "2026-12-17",
            .note = {},
            .action = campaign::Join{.name = std::move(name), .xp = xp}};
}

QPlainTextEdit* previewArea(const CommandDialog* form) {
    return form->findChild<QPlainTextEdit*>(QStringLiteral("PreviewArea"));
}

QPushButton* recordButton(const CommandDialog* form) {
    return form->findChild<QPushButton*>(QStringLiteral("RecordButton"));
}

QString shownIn(const CommandDialog* form) {
    return previewArea(form)->toPlainText();
}

void retype(QWidget* control, const QString& text) {
    auto* field = qobject_cast<QLineEdit*>(control);
    QVERIFY(field != nullptr);
    field->selectAll();
    field->insert(text);
}

} // namespace

// What a form would record, shown before it is: every recording form and the
// undo preview their entry on the campaign as it stands, a refusal holds
// "Registrar" back, and the journal and the party then show what changed.
class FormPreviewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<CampaignWindow> window_;
    std::unique_ptr<ModalCatcher> catcher_;

    QString path() const { return folder_.filePath(QStringLiteral("campanha.sqlite")); }

    std::size_t storedEntries() const {
        return storage::SqliteStore(path().toStdString()).entries().size();
    }

    CommandDialog* press(const char* button) {
        QTest::mouseClick(window_->button(button), Qt::LeftButton);
        return window_->currentForm();
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        QFile::remove(path());
        {
            // Ana 100 XP short of level 3, Bia at the start, Cida well into level 5.
            storage::SqliteStore store(path().toStdString());
            store.importEntries(std::vector{joinEntry(1, "Ana", 2900), joinEntry(2, "Bia", 0),
                                            joinEntry(3, "Cida", 11100)});
        }
        catcher_ = std::make_unique<ModalCatcher>();
        window_ = std::make_unique<CampaignWindow>(path());
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() {
        catcher_->failOnUnexpected();
        catcher_.reset();
        window_.reset();
    }

    // Each form opens on its preview, follows what is typed, and shows a
    // refusal's reason with "Registrar" held back.
    void everyRecordingFormPreviewsItsEntry_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<QString>("reason");
        using campaign::FieldKey;
        QTest::newRow("encounter")
            << QByteArray("EncounterButton") << static_cast<int>(FieldKey::foes)
            << QStringLiteral("2")
            << QStringLiteral("Ana: +200 XP; total 3100 XP, sobe para o nível 3")
            << QStringLiteral("2:x") << QStringLiteral("Oponente 1");
        QTest::newRow("storyAward")
            << QByteArray("StoryAwardButton") << static_cast<int>(FieldKey::xp)
            << QStringLiteral("200") << QStringLiteral("Bia: +200 XP; total 200 XP, nível 1")
            << QStringLiteral("x") << QStringLiteral("XP: 'x'");
        QTest::newRow("cost") << QByteArray("CostButton") << static_cast<int>(FieldKey::xp)
                              << QStringLiteral("50")
                              << QStringLiteral("Ana: gasta 50 XP; total 2850 XP, nível 2")
                              << QStringLiteral("-5") << QStringLiteral("XP: '-5'");
        QTest::newRow("levelLoss")
            << QByteArray("LevelLossButton") << static_cast<int>(FieldKey::date)
            << QStringLiteral("2026-12-18")
            << QStringLiteral("Ana: -2400 XP; total 500 XP, desce para o nível 1")
            << QStringLiteral("ontem") << QStringLiteral("Data: 'ontem'");
    }
    void everyRecordingFormPreviewsItsEntry() {
        QFETCH(QByteArray, button);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, refusing);
        QFETCH(QString, reason);
        CommandDialog* form = press(button.constData());
        QVERIFY(form != nullptr);
        QVERIFY(previewArea(form) != nullptr && previewArea(form)->isVisible());
        QCOMPARE(previewArea(form)->accessibleName(), QStringLiteral("Prévia"));
        QWidget* control = form->control(static_cast<campaign::FieldKey>(field));
        retype(control, typed);
        QVERIFY2(shownIn(form).contains(shown), qPrintable(shownIn(form)));
        QVERIFY(recordButton(form)->isEnabled());
        retype(control, refusing);
        QVERIFY2(shownIn(form).contains(reason), qPrintable(shownIn(form)));
        QVERIFY(!shownIn(form).contains(shown));
        QVERIFY(!recordButton(form)->isEnabled());
        // Enter records nothing while the form is refused.
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(window_->currentForm(), form);
        retype(control, typed);
        QVERIFY(recordButton(form)->isEnabled());
        QTest::keyClick(control, Qt::Key_Return);
        QTRY_VERIFY(window_->currentForm() == nullptr);
        QCOMPARE(storedEntries(), 4U);
        // Nothing of the preview was recorded before: the journal holds what
        // it showed, once.
        QVERIFY(window_->journalView()->model()->index(0, 1).data().toString().contains(shown));
    }

    // A ticked or unticked character changes the preview at once; what it
    // shows is said once the form rests, not at every change.
    void presentListUpdatesThePreviewAndIsSaidWhenSettled() {
        CommandDialog* form = press("StoryAwardButton");
        QVERIFY(form != nullptr);
        retype(form->control(campaign::FieldKey::xp), QStringLiteral("200"));
        auto* recipients =
            qobject_cast<QListWidget*>(form->control(campaign::FieldKey::recipients));
        QVERIFY(recipients != nullptr);
        QVERIFY(shownIn(form).contains(QStringLiteral("Cida:")));
        recipients->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(!shownIn(form).contains(QStringLiteral("Cida:")));
        auto* preview = form->findChild<tallyforge::FormPreview*>();
        QVERIFY(preview->said() != preview->text());
        QTRY_COMPARE(preview->said(), preview->text());
        auto* announcer = form->findChild<QLabel*>(QStringLiteral("PreviewAnnouncer"));
        QVERIFY(announcer != nullptr);
        QCOMPARE(announcer->text(), QStringLiteral("Prévia: ") + preview->text());
        // Nobody to give it to: refused, and said so.
        for (int row = 0; row < recipients->count(); ++row) {
            recipients->item(row)->setCheckState(Qt::Unchecked);
        }
        QVERIFY(!recordButton(form)->isEnabled());
        form->reject();
    }

    // The undo's form names the entry and says, per character, what undoing
    // it changes; confirmed, the entry is struck through in the journal, the
    // level it took back is marked in the party, and the level change leads
    // what is announced.
    void undoPreviewsThenShowsWhatChanged() {
        QPointer<CommandDialog> form = press("LevelLossButton");
        QVERIFY(form != nullptr);
        qobject_cast<QComboBox*>(form->control(campaign::FieldKey::name))
            ->setCurrentText(QStringLiteral("Cida"));
        QVERIFY(shownIn(form).contains(QStringLiteral("desce para o nível 4")));
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(form.isNull());
        QTableView* party = window_->charactersView();
        QCOMPARE(party->model()->index(2, 1).data().toString(), QStringLiteral("4 ▼"));
        QCOMPARE(party->model()->index(2, 1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("4, desceu de nível na última entrada"));
        QCOMPARE(party->model()->index(0, 1).data().toString(), QStringLiteral("2"));
        QTRY_VERIFY(window_->statusLabel()->text().startsWith(
            QStringLiteral("Cida desce para o nível 4.")));

        QTableView* journal = window_->journalView();
        journal->setFocus();
        journal->setCurrentIndex(journal->model()->index(0, 0));
        QTest::keyClick(journal, Qt::Key_Delete);
        form = window_->currentForm();
        QVERIFY(form != nullptr);
        QCOMPARE(recordButton(form)->text(), QStringLiteral("Confirmar"));
        auto* subject = form->findChild<QLabel*>(QStringLiteral("SubjectLabel"));
        QVERIFY(subject != nullptr);
        QVERIFY2(subject->text().startsWith(QStringLiteral("Entrada a desfazer: Entrada 4,")) &&
                     subject->text().contains(QStringLiteral("perda de nível")),
                 qPrintable(subject->text()));
        QVERIFY2(
            shownIn(form).contains(QStringLiteral("Cida: 8000 → 11100 XP, sobe para o nível 5")),
            qPrintable(shownIn(form)));
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(form.isNull());
        QCOMPARE(storedEntries(), 5U);
        QTRY_COMPARE(QApplication::focusWidget(), journal);
        // The undone entry, now the second row, is struck through and says so.
        const QModelIndex undone = journal->model()->index(1, 0);
        QVERIFY(undone.data(Qt::FontRole).value<QFont>().strikeOut());
        QVERIFY(
            undone.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("desfeita")));
        QVERIFY(!journal->model()->index(0, 0).data(Qt::FontRole).isValid());
        QCOMPARE(party->model()->index(2, 1).data().toString(), QStringLiteral("5 ▲"));
        QTRY_VERIFY(
            window_->statusLabel()->text().startsWith(QStringLiteral("Cida sobe para o nível 5.")));

        // The undone entry cannot be undone again: the preview says why.
        journal->setCurrentIndex(journal->model()->index(1, 0));
        form = window_->undoSelected();
        QVERIFY(form != nullptr);
        QVERIFY(!recordButton(form)->isEnabled());
        QVERIFY(!shownIn(form).isEmpty());
        form->reject();
    }

    // Another program records while a form is open: its preview is decided
    // again on the campaign as it now stands (Bia, still ticked, is retired
    // meanwhile).
    void previewFollowsAnotherWriter() {
        CommandDialog* form = press("StoryAwardButton");
        QVERIFY(form != nullptr);
        retype(form->control(campaign::FieldKey::xp), QStringLiteral("200"));
        QVERIFY(shownIn(form).contains(QStringLiteral("Entrada 4,")));
        QVERIFY(recordButton(form)->isEnabled());
        storage::SqliteStore(path().toStdString())
            .record(campaign::RetireRequest{.name = "Bia"}, {.date = "2026-12-18", .note = {}});
        QTRY_VERIFY2(shownIn(form).contains(QStringLiteral("Bia")) &&
                         shownIn(form).contains(QStringLiteral("retirad")),
                     qPrintable(shownIn(form)));
        QVERIFY(!recordButton(form)->isEnabled());
        form->reject();
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(FormPreviewTest)
#include "form_preview_test.moc"
