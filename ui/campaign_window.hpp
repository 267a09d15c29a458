#pragma once

#include "campaign/book.hpp"
#include "campaign/command_form.hpp"
#include "storage/sqlite_store.hpp"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <exception>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace tallyforge {

class Announcer;
class CharacterTableModel;
class CommandDialog;
class JournalModel;

// The "Campanha" window: the characters and the journal of one campaign
// file, the commands that record entries in it, undo, export and import. It
// shows what another writer (the command line) records in the same file.
// Not modal; it belongs to its parent and closes with it.
class CampaignWindow : public QMainWindow {
    Q_OBJECT

public:
    // Shows the campaign file at `path`; throws when it cannot be read.
    explicit CampaignWindow(const QString& path, QWidget* parent = nullptr);
    ~CampaignWindow() override;
    CampaignWindow(const CampaignWindow&) = delete;
    CampaignWindow& operator=(const CampaignWindow&) = delete;
    CampaignWindow(CampaignWindow&&) = delete;
    CampaignWindow& operator=(CampaignWindow&&) = delete;

    // Shows another campaign file in place of the one shown (a missing file
    // is an empty campaign, made by its first entry); a file that cannot be read is refused (it
    // throws) and the window goes on showing the campaign it had.
    void setCampaign(const QString& path);
    const QString& path() const { return path_; }

    // Reads the journal again and shows its replay.
    void reload();
    // Shows a replayed book, keeping the current entry current.
    void showBook(std::shared_ptr<const campaign::Book> book);
    const campaign::Book& book() const;

    // Opens the form of `command`; "Registrar" records it.
    CommandDialog* openForm(campaign::Command command);
    // Opens the encounter's form filled from the encounter window.
    CommandDialog* openEncounterForm(const award::EncounterTexts& encounter);
    // The form open now, if any.
    CommandDialog* currentForm() const;
    // Records a filled form as one entry; throws when it is refused.
    void record(const campaign::CommandForm& form);
    // Opens the undo of the journal's current entry: its form names the entry
    // and shows what undoing it changes; "Confirmar" records it. None without
    // a current entry.
    CommandDialog* undoSelected();

    enum class ExportFormat { json, csv };
    // "Exportar JSON…", "Exportar CSV…", "Importar…": a file dialog, then
    // the file. A file that cannot be written or read is an error; an import
    // goes only into a campaign without entries.
    void exportJson();
    void exportCsv();
    void importJson();
    void exportTo(const QString& target, ExportFormat format);
    void importFrom(const QString& source);

    QTableView* charactersView() const { return characters_; }
    QTableView* journalView() const { return journal_; }
    QLabel* statusLabel() const;
    QPushButton* button(const char* objectName) const;

signals:
    // A book is shown: the campaign was opened, reloaded or recorded into.
    void bookShown();

protected:
    bool event(QEvent* event) override;

private:
    void buildLayout();
    void fitToScreen();
    QWidget* buildButtons();
    void connectCommands();
    void watchFile();
    void askAndExport(ExportFormat format);

    // Shows the campaign with the entry this window has just recorded.
    void showRecorded(const campaign::Entry& entry);
    void reloadShortly();
    void reloadIfChanged();
    // Reads and replays the journal away from the window, then shows it.
    void reloadInBackground();
    struct Loaded {
        std::shared_ptr<const campaign::Book> book;
        std::exception_ptr error;
    };
    void showLoaded(std::uint64_t load, const Loaded& loaded);
    void announce(const QString& message);
    void announceAfterForm();
    CommandDialog* showForm(campaign::CommandForm form);

    std::unique_ptr<storage::SqliteStore> store_;
    QString path_;
    CharacterTableModel* characterModel_ = nullptr;
    JournalModel* journalModel_ = nullptr;
    QTableView* characters_ = nullptr;
    QTableView* journal_ = nullptr;
    Announcer* status_ = nullptr;
    QPointer<CommandDialog> form_;
    // Where the focus goes back to when the form closes.
    QPointer<QWidget> focusBeforeForm_;
    // What the form recorded, said once it has closed.
    QString afterForm_;
    QFileSystemWatcher watcher_;
    // Another writer's commit touches the file several times; one look
    // shortly after the first touch sees them all.
    QTimer reloadSoon_;
    // The store's count of other writers' commits when the journal shown
    // was read.
    std::int64_t shownVersion_ = 0;
    // Counts the readings started; only the latest is shown.
    std::uint64_t loads_ = 0;
    // Last, so it is the first to go: its reading ends while the rest of
    // the window is still there.
    QThreadPool loaders_;
};

} // namespace tallyforge
