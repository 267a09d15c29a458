#include "storage/sqlite_store.hpp"

#include "award/errors.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/entry_json.hpp"
#include "campaign/request_text.hpp"
#include "storage/campaign_schema.hpp"
#include "storage/entry_body.hpp"
#include "storage/sqlite_connection.hpp"
#include "storage/storage_error.hpp"

#include <algorithm>
#include <cerrno>
#include <new>
#include <sqlite3.h>
#include <system_error>
#include <type_traits>

namespace storage {

namespace {

// Ends with a rollback unless committed, so a refused command or a failed
// write leaves the file as it was.
class Transaction {
public:
    Transaction(Connection& connection, bool write) : connection_(connection) {
        // A write transaction takes the file's write lock before it reads, so
        // two writers queue rather than decide on the same journal.
        connection_.run(write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    ~Transaction() {
        if (!done_) {
            try {
                connection_.run("ROLLBACK");
            } catch (const SqliteFailure&) {
                // SQLite has already rolled back after an I/O failure.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction(Transaction&&) = delete;
    Transaction& operator=(Transaction&&) = delete;

    void commit() {
        connection_.run("COMMIT");
        done_ = true;
    }

private:
    Connection& connection_;
    bool done_ = false;
};

std::string aboutFile(const std::filesystem::path& path, std::string_view what) {
    return "O arquivo " + quotedPath(path) + " " + std::string(what);
}

[[noreturn]] void reportFailure(const SqliteFailure& failure, const std::filesystem::path& path) {
    const int error = failure.systemErrno();
    switch (failure.code()) {
    case SQLITE_NOTADB:
        throw StorageError(aboutFile(path, "não é uma campanha do Tallyforge"));
    case SQLITE_CORRUPT:
        throw StorageError(aboutFile(path, "está corrompido"));
    case SQLITE_ERROR:
        // The file said it is a campaign of a version this program reads,
        // yet its tables are not that version's: it was changed by hand.
        throw StorageError(aboutFile(path, "está danificado: as tabelas da campanha não são as "
                                           "da versão que o arquivo declara"));
    case SQLITE_FULL:
        throw StorageError("Não há espaço no disco para gravar " + quotedPath(path) +
                           "; a campanha ficou como estava");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw StorageError(permissionProblem(path));
    case SQLITE_NOMEM:
        throw std::bad_alloc();
    case SQLITE_CANTOPEN:
        if (error == EACCES || error == EPERM || error == ENOENT) {
            throw StorageError(permissionProblem(path));
        }
        break;
    default:
        break;
    }
    throw StorageError("Não foi possível ler ou gravar " + quotedPath(path) + ": " +
                       (error != 0 ? systemErrorText(error)
                                   : "erro de leitura ou gravação no disco (SQLite " +
                                         std::to_string(failure.code()) + ")"));
}

// The entries from number `first` on.
std::vector<campaign::Entry> readEntries(Connection& connection, const std::filesystem::path& path,
                                         std::int64_t first = 1) {
    std::vector<campaign::Entry> entries;
    campaign::json::Parser parser;
    Statement rows =
        connection.prepare("SELECT number, body FROM entries WHERE number >= ?1 ORDER BY number");
    rows.bind(1, first);
    while (rows.step()) {
        const std::int64_t number = rows.integer(0);
        const auto expected = first + static_cast<std::int64_t>(entries.size());
        if (number != expected) {
            throw StorageError(
                aboutFile(path, "está corrompido: falta a entrada " + std::to_string(expected)));
        }
        try {
            entries.push_back(entryFromBody(number, rows.text(1), parser));
        } catch (const award::Exception& error) {
            throw StorageError(aboutFile(path, "está corrompido: entrada " +
                                                   std::to_string(number) + ": " +
                                                   error.message()));
        }
    }
    return entries;
}

void appendEntry(Connection& connection, const campaign::Entry& entry) {
    Statement insert = connection.prepare("INSERT INTO entries (number, body, recorded_at) "
                                          "VALUES (?1, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))");
    insert.bind(1, entry.number);
    insert.bind(2, entryBody(entry));
    insert.step();
}

std::optional<campaign::Standing> readStanding(Connection& connection) {
    // Without its triggers, nothing kept the standing in step with the
    // entries: a writer makes them again, a reader replays.
    if (!standingTriggersIntact(connection)) {
        return std::nullopt;
    }
    Statement row =
        connection.prepare("SELECT entries, body FROM standing "
                           "WHERE entries = (SELECT coalesce(max(number), 0) FROM entries)");
    if (!row.step()) {
        return std::nullopt;
    }
    return standingFromBody(row.integer(0), row.text(1));
}

void writeStanding(Connection& connection, const campaign::Standing& standing) {
    Statement upsert = connection.prepare(
        "INSERT OR REPLACE INTO standing (id, entries, body) VALUES (1, ?1, ?2)");
    upsert.bind(1, standing.entries);
    upsert.bind(2, standingBody(standing));
    upsert.step();
}

// Every this many entries the standing is kept for good: an undo of a
// later entry replays only the entries since.
constexpr std::int64_t checkpointEvery = 256;

void writeCheckpoint(Connection& connection, const campaign::Standing& standing) {
    Statement upsert =
        connection.prepare("INSERT OR REPLACE INTO checkpoints (entries, body) VALUES (?1, ?2)");
    upsert.bind(1, standing.entries);
    upsert.bind(2, standingBody(standing));
    upsert.step();
}

// The standing after the entry just appended, which is the journal's whole.
void keepStanding(Connection& connection, const campaign::Standing& standing) {
    writeStanding(connection, standing);
    if (standing.entries % checkpointEvery == 0) {
        writeCheckpoint(connection, standing);
    }
}

// The standing of the latest kept checkpoint before entry `reach` behind
// which no later undo reaches, and the entries after it: the replay from it
// on is the journal's. nullopt when no checkpoint serves.
std::optional<campaign::TailReplay>
tailBefore(Connection& connection, const std::filesystem::path& path, std::int64_t reach) {
    while (true) {
        Statement row = connection.prepare("SELECT entries, body FROM checkpoints "
                                           "WHERE entries < ?1 ORDER BY entries DESC LIMIT 1");
        row.bind(1, reach);
        if (!row.step()) {
            return std::nullopt;
        }
        std::optional<campaign::Standing> before = standingFromBody(row.integer(0), row.text(1));
        if (!before) {
            return std::nullopt;
        }
        std::vector<campaign::Entry> entries = readEntries(connection, path, before->entries + 1);
        for (const campaign::Entry& entry : entries) {
            if (const auto* undo = std::get_if<campaign::Undo>(&entry.action)) {
                reach = std::min(reach, undo->target);
            }
        }
        if (reach > before->entries) {
            campaign::Book tail = campaign::replayTail(*before, std::move(entries));
            return campaign::TailReplay{.before = std::move(*before), .tail = std::move(tail)};
        }
    }
}

// An undo of entry `target` decided on the entries from a kept checkpoint
// on, replayed from it, where no undo among them (the new one included)
// reaches before it. nullopt when no checkpoint serves.
std::optional<campaign::Step> decidedOnTail(Connection& connection,
                                            const std::filesystem::path& path, std::int64_t target,
                                            const campaign::Request& request,
                                            const campaign::Stamp& stamp) {
    std::optional<campaign::TailReplay> replayed = tailBefore(connection, path, target);
    if (!replayed) {
        return std::nullopt;
    }
    return campaign::decideAfter(std::move(replayed->before), std::move(replayed->tail), request,
                                 stamp);
}

// The first entry of the night `selection` asks for; the latest date's when
// it names neither entries nor a date, which it then names. nullopt when no
// entry has the date, or no date can be read in the file: the journal's
// replay says what is wrong.
std::optional<std::int64_t> nightStart(Connection& connection,
                                       campaign::NightSelection& selection) {
    if (selection.from) {
        return selection.from;
    }
    const std::string date = "json_extract(body, '$." + std::string(campaign::dateField) + "')";
    try {
        if (!selection.date) {
            // The latest date and its first entry in one pass over the rows.
            Statement latest = connection.prepare("SELECT number, " + date +
                                                  " AS date FROM entries "
                                                  "ORDER BY date DESC, number LIMIT 1");
            if (!latest.step() || latest.isNull(1)) {
                return std::nullopt;
            }
            selection.date = std::string(latest.text(1));
            return latest.integer(0);
        }
        Statement first =
            connection.prepare("SELECT min(number) FROM entries WHERE " + date + " = ?1");
        first.bind(1, *selection.date);
        if (first.step() && !first.isNull(0)) {
            return first.integer(0);
        }
    } catch (const SqliteFailure& failure) {
        // A body that is not JSON: the replay names its entry.
        if (failure.code() != SQLITE_ERROR) {
            throw;
        }
    }
    return std::nullopt;
}

// The entry an undo request names, when it is one of the journal's.
std::optional<std::int64_t> undoTarget(Connection& connection, const campaign::Request& request) {
    const auto* undo = std::get_if<campaign::UndoRequest>(&request);
    if (undo == nullptr) {
        return std::nullopt;
    }
    try {
        const std::int64_t target = campaign::readEntryNumber(undo->entry);
        const std::int64_t count =
            connection.integer("SELECT coalesce(max(number), 0) FROM entries");
        return target <= count ? std::optional<std::int64_t>(target) : std::nullopt;
    } catch (const award::Exception&) {
        return std::nullopt; // decided on the journal, which says what is wrong
    }
}

// A file another program switched to a write-ahead log keeps recent commits
// in a "-wal" file beside it; a campaign is a file that holds everything
// between commands, so a writer puts it back to the rollback journal. When
// another connection has it open, that waits for a later recording.
void keepRollbackJournal(Connection& connection) {
    bool writeAhead = false;
    {
        Statement mode = connection.prepare("PRAGMA journal_mode");
        writeAhead = mode.step() && mode.text(0) == "wal";
    }
    if (writeAhead) {
        connection.runIfFree("PRAGMA journal_mode = DELETE");
    }
}

void makeFolders(const std::filesystem::path& path) {
    // A bare file name lives in the current folder, which exists: asked to
    // make "", the library refuses.
    if (path.parent_path().empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw StorageError("Não foi possível criar a pasta " + quotedPath(path.parent_path()) +
                           ": " + error.message());
    }
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path path) : path_(std::move(path)) {
    refuseUnlessRegularFile(path_);
    std::error_code error;
    if (std::filesystem::exists(path_, error)) {
        open(false);
    }
}

SqliteStore::~SqliteStore() = default;

template <class Work> auto SqliteStore::guarded(Work&& work) {
    try {
        return work();
    } catch (const SqliteFailure& failure) {
        reportFailure(failure, path_);
    }
}

// Opening writes nothing: the file is checked in a read transaction first,
// and only a campaign of this version or an older one is brought up to date.
void SqliteStore::open(bool create) {
    refuseUnlessRegularFile(path_);
    guarded([&] {
        if (create) {
            makeFolders(path_);
        }
        auto connection = std::make_unique<Connection>(path_, create);
        // Each commit reaches the disk before the command says it recorded.
        connection->run("PRAGMA synchronous = FULL");
        std::int64_t version = 0;
        {
            Transaction check(*connection, false);
            version = checkedSchemaVersion(*connection, path_);
            check.commit();
        }
        if (version != 0 && version < schemaVersion) {
            Transaction upgrade(*connection, true);
            upgradeSchema(*connection, checkedSchemaVersion(*connection, path_));
            upgrade.commit();
        }
        connection_ = std::move(connection);
    });
}

void SqliteStore::followPath() {
    if (connection_ && connection_->fileHasMoved()) {
        connection_.reset();
        ++reopened_;
    }
}

// Checks the file again inside the transaction (another program may have
// made it since), makes or upgrades its tables, then runs `work`.
template <class Work> auto SqliteStore::inWriteTransaction(Work&& work) {
    followPath();
    if (!connection_) {
        open(true);
    }
    return guarded([&] {
        keepRollbackJournal(*connection_);
        Transaction transaction(*connection_, true);
        upgradeSchema(*connection_, checkedSchemaVersion(*connection_, path_));
        if (!standingTriggersIntact(*connection_)) {
            restoreStandingTriggers(*connection_);
        }
        auto result = work(*connection_);
        transaction.commit();
        return result;
    });
}

void SqliteStore::create() {
    inWriteTransaction([](Connection&) { return 0; });
}

bool SqliteStore::reachFile() {
    followPath();
    // Another program may have made the file since this store found none.
    std::error_code error;
    if (!connection_ && std::filesystem::exists(path_, error)) {
        open(false);
    }
    return connection_ != nullptr;
}

// `read` in one read transaction; what an empty campaign gives when there is
// no campaign yet.
template <class Read> auto SqliteStore::readCampaign(Read&& read) {
    using Result = std::invoke_result_t<Read&, Connection&>;
    if (!reachFile()) {
        return Result{};
    }
    return guarded([&] {
        Transaction transaction(*connection_, false);
        if (checkedSchemaVersion(*connection_, path_) == 0) {
            return Result{};
        }
        Result result = read(*connection_);
        transaction.commit();
        return result;
    });
}

std::vector<campaign::Entry> SqliteStore::entries() {
    return readCampaign([&](Connection& connection) { return readEntries(connection, path_); });
}

std::optional<campaign::Standing> SqliteStore::standing() {
    return readCampaign([](Connection& connection) { return readStanding(connection); });
}

std::optional<campaign::TailReplay> SqliteStore::nightTail(campaign::NightSelection& selection) {
    return readCampaign([&](Connection& connection) -> std::optional<campaign::TailReplay> {
        const std::optional<std::int64_t> start = nightStart(connection, selection);
        return start ? tailBefore(connection, path_, *start) : std::nullopt;
    });
}

std::int64_t SqliteStore::othersVersion() {
    reachFile();
    // A connection's count starts afresh: the number of connections dropped
    // keeps each one's numbers apart from the last one's.
    constexpr std::int64_t connectionShift = std::int64_t{1} << 32;
    if (!connection_) {
        return reopened_ * connectionShift;
    }
    return reopened_ * connectionShift +
           guarded([&] { return connection_->integer("PRAGMA data_version"); });
}

campaign::Entry SqliteStore::record(
    const std::function<campaign::Entry(const std::vector<campaign::Entry>&)>& decide) {
    return inWriteTransaction([&](Connection& connection) {
        const std::vector<campaign::Entry> journal = readEntries(connection, path_);
        campaign::Entry entry = decide(journal);
        entry.number = static_cast<std::int64_t>(journal.size()) + 1;
        // The standing kept current, in one step when it can be.
        std::optional<campaign::Standing> after;
        if (!std::holds_alternative<campaign::Undo>(entry.action)) {
            after = readStanding(connection);
        }
        if (after) {
            campaign::advance(*after, entry);
        } else {
            campaign::Book book = campaign::replay(journal);
            campaign::extend(book, entry);
            after = campaign::standingOf(book);
        }
        appendEntry(connection, entry);
        keepStanding(connection, *after);
        return entry;
    });
}

namespace {

// `request` decided on the file's standing when it keeps a current one (on
// the tail after a checkpoint for an undo), else on its whole journal.
campaign::Step decidedIn(Connection& connection, const std::filesystem::path& path,
                         const campaign::Request& request, const campaign::Stamp& stamp) {
    std::optional<campaign::Step> step;
    if (!campaign::needsJournal(request)) {
        if (std::optional<campaign::Standing> kept = readStanding(connection)) {
            step = campaign::decideStep(std::move(*kept), request, stamp);
        }
    } else if (const std::optional<std::int64_t> target = undoTarget(connection, request)) {
        step = decidedOnTail(connection, path, *target, request, stamp);
    }
    if (!step) {
        campaign::Decision decided =
            campaign::decision(readEntries(connection, path), request, stamp);
        step = campaign::Step{.effect = std::move(decided.book.history.back()),
                              .standing = campaign::standingOf(decided.book)};
    }
    return std::move(*step);
}

} // namespace

campaign::Step SqliteStore::record(const campaign::Request& request, const campaign::Stamp& stamp) {
    return inWriteTransaction([&](Connection& connection) {
        campaign::Step step = decidedIn(connection, path_, request, stamp);
        appendEntry(connection, step.effect.entry);
        keepStanding(connection, step.standing);
        return step;
    });
}

campaign::Step SqliteStore::preview(const campaign::Request& request,
                                    const campaign::Stamp& stamp) {
    std::optional<campaign::Step> step = readCampaign([&](Connection& connection) {
        // A file of an older version is brought up to date only when
        // something is recorded: until then its journal is all there is.
        if (checkedSchemaVersion(connection, path_) < schemaVersion) {
            campaign::Decision decided =
                campaign::decision(readEntries(connection, path_), request, stamp);
            return std::optional<campaign::Step>(
                campaign::Step{.effect = std::move(decided.book.history.back()),
                               .standing = campaign::standingOf(decided.book)});
        }
        return std::optional<campaign::Step>(decidedIn(connection, path_, request, stamp));
    });
    if (!step) {
        // No campaign yet: an empty one, as the first recording would make.
        campaign::Decision decided = campaign::decision({}, request, stamp);
        step = campaign::Step{.effect = std::move(decided.book.history.back()),
                              .standing = campaign::standingOf(decided.book)};
    }
    return std::move(*step);
}

void SqliteStore::importEntries(std::span<const campaign::Entry> entries) {
    inWriteTransaction([&](Connection& connection) {
        campaign::checkImportTarget(connection.integer("SELECT count(*) FROM entries"));
        std::vector<campaign::Entry> numbered(entries.begin(), entries.end());
        std::int64_t number = 0;
        for (campaign::Entry& entry : numbered) {
            entry.number = ++number;
            appendEntry(connection, entry);
        }
        const campaign::Book book = campaign::replay(std::move(numbered));
        writeStanding(connection, campaign::standingOf(book));
        for (const campaign::Standing& prefix : campaign::prefixStandings(book, checkpointEvery)) {
            writeCheckpoint(connection, prefix);
        }
        return 0;
    });
}

} // namespace storage
