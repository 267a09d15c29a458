#include "campaign/journal.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_window.hpp"
#include "ui/command_dialog.hpp"
#include "window_test.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <set>

using tallyforge::CampaignWindow;
using tallyforge::CommandDialog;
using tallyforge::test::ModalCatcher;

namespace {

campaign::Entry joinEntry(std::int64_t number, std::string name) {
    return {.number = number,
            .date = "2026-12-17",
            .note = {},
            .action = campaign::Join{.name = std::move(name), .xp = 0}};
}

// The letter after a caption's '&', lower case; none without one.
QChar accessKeyOf(const QString& caption) {
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

} // namespace

// The campaign window without the mouse, and as a screen reader gets it:
// Enter and access keys press its buttons, the journal answers Home, End and
// Delete (its undo's form), a form gives the focus back where it found it; the party's numbers
// come with their column, and ticking a box is said.
class CampaignAccessTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<CampaignWindow> window_;
    std::unique_ptr<ModalCatcher> catcher_;

    QString path() const { return folder_.filePath(QStringLiteral("campanha.sqlite")); }

    std::size_t storedEntries() const {
        return storage::SqliteStore(path().toStdString()).entries().size();
    }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        QFile::remove(path());
        {
            storage::SqliteStore store(path().toStdString());
            store.importEntries(
                std::vector{joinEntry(1, "Ana"), joinEntry(2, "Bia"), joinEntry(3, "Caio")});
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

    void everyButtonHasItsOwnAccessKey() {
        std::set<QChar> keys;
        const QList<QPushButton*> buttons =
            window_->findChild<QWidget*>(QStringLiteral("CommandRow"))
                ->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 10);
        for (const QPushButton* button : buttons) {
            const QChar key = accessKeyOf(button->text());
            QVERIFY2(!key.isNull(), qPrintable(button->text()));
            QVERIFY2(keys.insert(key).second, qPrintable(button->text()));
            // A screen reader says the caption, not its '&'.
            QVERIFY(!button->accessibleName().contains(QLatin1Char('&')));
        }
    }

    // Enter and Alt+letter open a form; Escape closes it, and the focus is
    // back on the button that opened it.
    void enterAndAccessKeysOpenForms() {
        QPushButton* join = window_->button("JoinButton");
        join->setFocus(Qt::TabFocusReason);
        QTest::keyClick(join, Qt::Key_Return);
        QPointer<CommandDialog> form = window_->currentForm();
        QVERIFY(form != nullptr);
        QCOMPARE(form->windowTitle(), QStringLiteral("Novo personagem"));
        // Keys go to the form once it is the active window, as they do for
        // a user.
        QTRY_COMPARE(QApplication::activeWindow(), form.data());
        // Alt+C in a field of the form types nothing.
        auto* name = qobject_cast<QLineEdit*>(form->control(campaign::FieldKey::name));
        QTest::keyClick(name, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(name->text(), QString());
        QTest::keyClick(form, Qt::Key_Escape);
        QTRY_VERIFY(form.isNull());
        QTRY_COMPARE(QApplication::focusWidget(), join);

        QTest::keyClick(window_.get(), Qt::Key_P, Qt::AltModifier);
        // An access key presses its button as a click shown on screen does.
        QTRY_VERIFY(window_->currentForm() != nullptr);
        QCOMPARE(window_->currentForm()->windowTitle(), QStringLiteral("Prêmio de história"));
        window_->currentForm()->reject();
    }

    // The cost, level loss and retirement start on the character selected
    // in the party.
    void formsStartOnTheSelectedCharacter_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("cost") << QByteArray("CostButton");
        QTest::newRow("levelLoss") << QByteArray("LevelLossButton");
        QTest::newRow("retire") << QByteArray("RetireButton");
    }
    void formsStartOnTheSelectedCharacter() {
        QFETCH(QByteArray, button);
        QTableView* party = window_->charactersView();
        party->setCurrentIndex(party->model()->index(1, 2));
        QTest::mouseClick(window_->button(button.constData()), Qt::LeftButton);
        CommandDialog* form = window_->currentForm();
        QVERIFY(form != nullptr);
        QCOMPARE(qobject_cast<QComboBox*>(form->control(campaign::FieldKey::name))->currentText(),
                 QStringLiteral("Bia"));
        form->reject();
    }

    void partyNumbersComeWithTheirColumn() {
        QAccessibleInterface* party =
            QAccessible::queryAccessibleInterface(window_->charactersView());
        QVERIFY(party != nullptr && party->tableInterface() != nullptr);
        QCOMPARE(party->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
                 QStringLiteral("Bia"));
        QCOMPARE(party->tableInterface()->cellAt(1, 1)->text(QAccessible::Name),
                 QStringLiteral("Nível: 1"));
        QCOMPARE(party->tableInterface()->cellAt(1, 2)->text(QAccessible::Name),
                 QStringLiteral("XP: 0"));
    }

    // Home and End go to the newest and the oldest entry; Delete undoes the
    // entry with the focus.
    void journalKeys() {
        QTableView* journal = window_->journalView();
        journal->setFocus(Qt::TabFocusReason);
        journal->setCurrentIndex(journal->model()->index(1, 1));
        QTest::keyClick(journal, Qt::Key_End);
        QCOMPARE(journal->currentIndex().row(), 2);
        QTest::keyClick(journal, Qt::Key_Home);
        QCOMPARE(journal->currentIndex().row(), 0);
        QTest::keyClick(journal, Qt::Key_End);
        // Delete opens the entry's undo; Escape leaves it undone.
        QTest::keyClick(journal, Qt::Key_Delete);
        QPointer<CommandDialog> undo = window_->currentForm();
        QVERIFY(undo != nullptr);
        QCOMPARE(undo->windowTitle(), QStringLiteral("Desfazer entrada"));
        QTest::keyClick(undo->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(undo.isNull());
        QCOMPARE(storedEntries(), 3U);
        QTRY_COMPARE(QApplication::focusWidget(), journal);
        QCOMPARE(journal->currentIndex().row(), 2);
        // Enter confirms it, and the focus comes back to the journal.
        QTest::keyClick(journal, Qt::Key_Delete);
        undo = window_->currentForm();
        QVERIFY(undo != nullptr);
        QTest::keyClick(undo->focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(undo.isNull());
        QCOMPARE(storedEntries(), 4U);
        QVERIFY(journal->model()->index(0, 0).data().toString().startsWith(
            QStringLiteral("Entrada 4,")));
        QCOMPARE(window_->charactersView()->model()->rowCount(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), journal);
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(CampaignAccessTest)
#include "campaign_access_test.moc"
