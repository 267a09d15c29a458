// How the campaign window follows its file: another program's commits are
// noticed by the file's watcher and SQLite's data version, and the journal is
// read and replayed away from the window, which only swaps the book in.
#include "campaign/book.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_window.hpp"
#include "ui/event_handler.hpp"

#include <QFileInfo>
#include <exception>
#include <memory>
#include <vector>

namespace tallyforge {

void CampaignWindow::watchFile() {
    // inotify follows the file, not its name: a file replaced under the name
    // (a restored backup) is watched afresh at each reload.
    if (!watcher_.files().isEmpty()) {
        watcher_.removePaths(watcher_.files());
    }
    if (!path_.isEmpty() && QFileInfo::exists(path_)) {
        watcher_.addPath(path_);
    }
}

void CampaignWindow::reloadShortly() {
    // Not restarted by every touch: a command line recording without pause
    // would otherwise keep the window from ever showing its entries.
    if (!reloadSoon_.isActive()) {
        reloadSoon_.start();
    }
}

void CampaignWindow::reloadIfChanged() {
    // Our own commits, a notice for them and a focus that comes back all
    // ask; a campaign of thousands of entries is replayed only when another
    // writer really committed. SQLite's own count says so exactly, where the
    // file's time stamp can stay the same across two commits made within
    // one tick of the file system's clock.
    if (store_->othersVersion() != shownVersion_) {
        reloadInBackground();
    }
}

void CampaignWindow::reload() {
    if (!watcher_.files().contains(path_)) {
        watchFile();
    }
    // Taken before reading: a commit made meanwhile shows at the next look.
    shownVersion_ = store_->othersVersion();
    ++loads_; // a reading still under way is older than this one
    const std::vector<campaign::Entry> entries = store_->entries();
    showBook(std::make_shared<const campaign::Book>(campaign::replay(entries)));
}

void CampaignWindow::showRecorded(const campaign::Entry& entry) {
    // The first entry of a campaign made its file: followed from now on.
    if (!watcher_.files().contains(path_)) {
        watchFile();
    }
    // With no other writer's commit since the book shown was read, the file's
    // journal is that book's plus this entry: extending the book gives its
    // replay exactly, without reading ten thousand entries again.
    if (store_->othersVersion() != shownVersion_ ||
        entry.number != static_cast<std::int64_t>(book().history.size()) + 1) {
        reload();
        return;
    }
    ++loads_; // a reading still under way is older than this one
    auto extended = std::make_shared<campaign::Book>(book());
    campaign::extend(*extended, entry);
    showBook(std::move(extended));
}

void CampaignWindow::reloadInBackground() {
    if (!watcher_.files().contains(path_)) {
        watchFile();
    }
    shownVersion_ = store_->othersVersion();
    const std::uint64_t load = ++loads_;
    // Reading and replaying a long journal takes tens of milliseconds: done
    // on a connection of its own away from the window, which only swaps the
    // result in.
    loaders_.start([this, load, path = path_.toStdString()] {
        auto loaded = std::make_shared<Loaded>();
        try {
            storage::SqliteStore store(path);
            loaded->book =
                std::make_shared<const campaign::Book>(campaign::replay(store.entries()));
        } catch (...) {
            loaded->error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, load, loaded] { showLoaded(load, *loaded); }, Qt::QueuedConnection);
    });
}

void CampaignWindow::showLoaded(std::uint64_t load, const Loaded& loaded) {
    // A later reading, or another campaign, has been shown since.
    if (load != loads_) {
        return;
    }
    runHandler(this, [this, &loaded] {
        if (loaded.error) {
            std::rethrow_exception(loaded.error);
        }
        showBook(loaded.book);
    });
}

} // namespace tallyforge
