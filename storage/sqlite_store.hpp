#pragma once

#include "campaign/store.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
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
    // gave it.
    campaign::Entry record(
        const std::function<campaign::Entry(const std::vector<campaign::Entry>&)>& decide) override;

    // A whole journal into a campaign that has no entries yet, in one
    // transaction; refused when the campaign already has some.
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
