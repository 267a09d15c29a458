#pragma once

#include <cstdint>
#include <filesystem>

namespace storage {

class Connection;

// The tables of a campaign file and the steps that bring an older one up to
// date. Each function runs inside the caller's transaction.

// The schema this version writes (PRAGMA user_version), and the application
// id in every campaign file's header (PRAGMA application_id, "TFCG").
inline constexpr std::int64_t schemaVersion = 4;
inline constexpr std::int64_t applicationId = 0x54464347;

// The file's schema version: 0 for a file with nothing in it yet (new, or
// empty), else the version it was written with. Reads only. Throws
// StorageError naming `path` when the file is not a campaign, is corrupt or
// is from a newer version than this one.
std::int64_t checkedSchemaVersion(Connection& connection, const std::filesystem::path& path);

// Brings the file from version `from` (0: nothing yet) to schemaVersion.
void upgradeSchema(Connection& connection, std::int64_t from);

// Whether the triggers that drop the standing and the checkpoints when the
// entries change otherwise are all there, as made: without them the
// standing can lie (a trigger dropped by hand, then an entry edited).
bool standingTriggersIntact(Connection& connection);

// Makes those triggers again, and drops the standing and the checkpoints,
// which nothing guarded while they were missing.
void restoreStandingTriggers(Connection& connection);

} // namespace storage
