#include "storage/campaign_schema.hpp"

#include "storage/sqlite_connection.hpp"
#include "storage/storage_error.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace storage {

namespace {

constexpr std::string_view formatKey = "format";
constexpr std::string_view formatName = "tallyforge-campaign";

// Step N takes a file from version N to N + 1; the version itself is set
// after the last step. A step is never changed once released: a new version
// adds a step.
const std::array<std::span<const std::string_view>, schemaVersion>& upgradeSteps() {
    // 1: the entries, each the body the core's codec writes, and a marker
    // that says what the file is even to someone without this program.
    static constexpr std::array<std::string_view, 4> toVersion1{
        "PRAGMA application_id = 1413890887",
        "CREATE TABLE metadata (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
        "INSERT INTO metadata (key, value) VALUES ('format', 'tallyforge-campaign')",
        "CREATE TABLE entries (number INTEGER PRIMARY KEY, body TEXT NOT NULL)"};
    // 2: when each entry was typed (UTC), apart from the date the game master
    // gave it; unknown for entries recorded before.
    static constexpr std::array<std::string_view, 1> toVersion2{
        "ALTER TABLE entries ADD COLUMN recorded_at TEXT"};
    // 3: the standing the journal replays to, kept by every recording in its
    // own transaction so that a recording need not replay the journal, and
    // for good every so many entries the standing of the entries up to there
    // alone, so that an undo replays only what follows. Any change to the
    // entries that does not also write these (another program, a hand in the
    // sqlite3 shell) drops what it can have changed, and the next reader
    // replays.
    static constexpr std::array<std::string_view, 5> toVersion3{
        "CREATE TABLE standing (id INTEGER PRIMARY KEY CHECK (id = 1), "
        "entries INTEGER NOT NULL, body TEXT NOT NULL)",
        "CREATE TABLE checkpoints (entries INTEGER PRIMARY KEY, body TEXT NOT NULL)",
        "CREATE TRIGGER entries_inserted AFTER INSERT ON entries BEGIN "
        "DELETE FROM standing; DELETE FROM checkpoints WHERE entries >= NEW.number; END",
        "CREATE TRIGGER entries_updated AFTER UPDATE ON entries BEGIN DELETE FROM standing; "
        "DELETE FROM checkpoints WHERE entries >= min(OLD.number, NEW.number); END",
        "CREATE TRIGGER entries_deleted AFTER DELETE ON entries BEGIN "
        "DELETE FROM standing; DELETE FROM checkpoints WHERE entries >= OLD.number; END"};
    // 4: characters may join with a level adjustment. The entries stay as
    // they were recorded (a "personagem" body without "ajuste" has none),
    // but the kept standings, which a reader trusts only whole, gain each
    // character's, 0, so an upgraded file keeps them; one this program
    // cannot read is left for the next reader to replay past.
    static constexpr std::array<std::string_view, 2> toVersion4{
        "UPDATE standing SET body = json_set(body, '$.personagens', json((SELECT "
        "json_group_array(json_set(value, '$.ajuste', 0)) FROM json_each(standing.body, "
        "'$.personagens')))) WHERE json_valid(body) AND json_type(body, '$.personagens') = 'array'",
        "UPDATE checkpoints SET body = json_set(body, '$.personagens', json((SELECT "
        "json_group_array(json_set(value, '$.ajuste', 0)) FROM json_each(checkpoints.body, "
        "'$.personagens')))) WHERE json_valid(body) AND json_type(body, '$.personagens') = "
        "'array'"};
    static const std::array<std::span<const std::string_view>, schemaVersion> steps{
        toVersion1, toVersion2, toVersion3, toVersion4};
    return steps;
}

static_assert(applicationId == 1413890887, "the first upgrade step writes this id");

std::string message(const std::filesystem::path& path, std::string_view what) {
    return "O arquivo " + quotedPath(path) + " " + std::string(what);
}

bool isCampaignFormat(Connection& connection) {
    try {
        Statement statement = connection.prepare("SELECT value FROM metadata WHERE key = ?1");
        statement.bind(1, formatKey);
        return statement.step() && statement.text(0) == formatName;
    } catch (const SqliteFailure& failure) {
        if (failure.code() == SQLITE_ERROR) { // no such table
            return false;
        }
        throw;
    }
}

} // namespace

std::int64_t checkedSchemaVersion(Connection& connection, const std::filesystem::path& path) {
    const std::int64_t id = connection.integer("PRAGMA application_id");
    const std::int64_t version = connection.integer("PRAGMA user_version");
    const std::int64_t objects = connection.integer("SELECT count(*) FROM sqlite_schema");
    if (id == 0 && version == 0 && objects == 0) {
        return 0;
    }
    if (id != applicationId || version < 1 || !isCampaignFormat(connection)) {
        throw StorageError(message(path, "não é uma campanha do Tallyforge"));
    }
    if (version > schemaVersion) {
        throw StorageError(message(path, "é de uma versão mais nova do Tallyforge (formato " +
                                             std::to_string(version) + "; esta lê até o " +
                                             std::to_string(schemaVersion) +
                                             "): atualize o programa para abri-lo"));
    }
    return version;
}

namespace {

// The triggers the standing relies on, as the step that made them has them.
std::vector<std::string_view> standingTriggers() {
    constexpr std::string_view create = "CREATE TRIGGER ";
    std::vector<std::string_view> triggers;
    for (const std::span<const std::string_view> step : upgradeSteps()) {
        std::copy_if(step.begin(), step.end(), std::back_inserter(triggers),
                     [&](std::string_view statement) { return statement.starts_with(create); });
    }
    return triggers;
}

} // namespace

bool standingTriggersIntact(Connection& connection) {
    for (const std::string_view trigger : standingTriggers()) {
        Statement count = connection.prepare(
            "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND sql = ?1");
        count.bind(1, trigger);
        if (!count.step() || count.integer(0) != 1) {
            return false;
        }
    }
    return true;
}

void restoreStandingTriggers(Connection& connection) {
    constexpr std::string_view create = "CREATE TRIGGER ";
    for (const std::string_view trigger : standingTriggers()) {
        const std::string_view rest = trigger.substr(create.size());
        const std::string name(rest.substr(0, rest.find(' ')));
        connection.run("DROP TRIGGER IF EXISTS " + name);
        connection.run(trigger);
    }
    connection.run("DELETE FROM standing");
    connection.run("DELETE FROM checkpoints");
}

void upgradeSchema(Connection& connection, std::int64_t from) {
    for (std::int64_t step = from; step < schemaVersion; ++step) {
        for (const std::string_view statement : upgradeSteps()[static_cast<std::size_t>(step)]) {
            connection.run(statement);
        }
    }
    if (from < schemaVersion) {
        connection.run("PRAGMA user_version = " + std::to_string(schemaVersion));
    }
}

} // namespace storage
