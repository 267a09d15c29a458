#pragma once

#include "campaign/book.hpp"
#include "campaign/commands.hpp"
#include "campaign/recap.hpp"
#include "campaign/store.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace storage {

class Connection;

// A campaign kept in one SQLite file. The file is checked before anything is
// written to it: another program's database, a corrupt file or one from a
// newer version is refused with a StorageError and left byte for byte as it
// was. Between commands the file is whole on its own (rollback journal, not
// write-ahead log), so it can be copied or backed up at any moment no command
// is running. Every command is one transaction that waits for any other
// writer, so two programs can record into one campaign and lose nothing. A
// file renamed over the path (a backup restored) is the one read and written
// from the next command on, never the file it replaced.
class SqliteStore final : public campaign::Store {
public:
    // A missing file is an empty campaign, made (with its folders) when
    // something is first recorded or by create(). An existing one is checked
    // and, when from an older version, brought up to this one.
    explicit SqliteStore(std::filesystem::path path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::vector<campaign::Entry> entries() override;
    // The entry is appended as number (entries so far + 1), whatever `decide`
    // gave it; refused (a CampaignError) when the journal with it does not
    // replay.
    campaign::Entry record(
        const std::function<campaign::Entry(const std::vector<campaign::Entry>&)>& decide) override;

    // The journal's standing as the file keeps it, nullopt when the file
    // keeps none that is current (none recorded yet, a file from an older
    // version, entries changed by another program): the caller replays.
    std::optional<campaign::Standing> standing();

    // What the recap of `selection` needs, without the whole journal where a
    // kept checkpoint serves: the standing there and the replay of the
    // entries from there on, which hold the whole night. A selection that
    // names neither entries nor a date is given the latest date. nullopt: the
    // caller replays the journal, which also says what is wrong.
    std::optional<campaign::TailReplay> nightTail(campaign::NightSelection& selection);

    // Records `request` in one write transaction, as record() would with
    // campaign::decision, and keeps the file's standing current. Anything but
    // an undo is decided on the stored standing when it is current, without
    // reading the journal.
    campaign::Step record(const campaign::Request& request, const campaign::Stamp& stamp);

    // What record() would append and do, decided the same way on the same
    // standing, in a read transaction: the file is neither made nor
    // changed. Throws the refusal record() would.
    campaign::Step preview(const campaign::Request& request, const campaign::Stamp& stamp);

    // A whole journal into a campaign that has no entries yet, in one
    // transaction; refused when the campaign already has some, or (a
    // CampaignError) when the journal does not replay.
    void importEntries(std::span<const campaign::Entry> entries);

    // Makes the file now if it does not exist (a new campaign, empty).
    void create();

    // A number that changes whenever another connection (another program)
    // has committed to the file since it was last asked, or another file has
    // taken its name; this store's own commits leave it as it was. Asking costs one read of the
    // file's header, so a view can ask often and replay only when it changed.
    std::int64_t othersVersion();

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    // Drops the connection to a file that is no longer the one under the
    // path, so the next command opens the one that is.
    void followPath();
    // Follows the path and opens the file if there is one now.
    bool reachFile();
    template <class Read> auto readCampaign(Read&& read);
    void open(bool create);
    template <class Work> auto guarded(Work&& work);
    template <class Work> auto inWriteTransaction(Work&& work);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
    // Connections dropped by followPath(): a new connection counts other
    // writers' commits afresh.
    std::int64_t reopened_ = 0;
};

} // namespace storage
