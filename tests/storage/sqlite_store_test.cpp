#include "campaign/campaign_error.hpp"
#include "campaign/recap.hpp"
#include "storage/campaign_path.hpp"
#include "storage/campaign_schema.hpp"
#include "storage/entry_body.hpp"
#include "storage/sqlite_store.hpp"
#include "storage/storage_error.hpp"
#include "tests/param_name.hpp"
#include "tests/storage/campaign_file.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace {

using storage::SqliteStore;
using storage::StorageError;
using namespace storage_test;

class SqliteStoreTest : public testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder.path() / "campanha.sqlite";

    campaign::Entry record(SqliteStore& store, const campaign::Entry& entry) {
        return store.record([&](const std::vector<campaign::Entry>&) { return entry; });
    }

    // A campaign of `count` joins, written by the store.
    void makeCampaign(int count) {
        std::vector<campaign::Entry> journal;
        for (int i = 0; i < count; ++i) {
            journal.push_back(
                joinEntry("Personagem " + std::to_string(i), i, std::string(100, 'x')));
        }
        SqliteStore(file).importEntries(journal);
    }
};

TEST_F(SqliteStoreTest, KeepsTextsWithQuotesAndSqlExactly) {
    const std::vector<campaign::Entry> typed{
        joinEntry("Robert'); DROP TABLE entries;--", 0, "nota com 'aspas' e \"aspas\""),
        joinEntry("O \"Grande\" ; SELECT * FROM metadata", 1000, "%s %d ?1 :nome @x $y"),
        joinEntry("Zoë 名前 🐉", 3000, "linha 1\nlinha 2\ttab \\ barra")};
    {
        SqliteStore store(file);
        for (const campaign::Entry& entry : typed) {
            record(store, entry);
        }
    }
    std::vector<campaign::Entry> expected = typed;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i].number = static_cast<std::int64_t>(i) + 1;
    }
    EXPECT_EQ(bodies(SqliteStore(file).entries()), bodies(expected));
}

TEST_F(SqliteStoreTest, MissingFileIsAnEmptyCampaignMadeOnFirstRecord) {
    const std::filesystem::path deep = folder.path() / "a" / "b" / "campanha.sqlite";
    SqliteStore store(deep);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(std::filesystem::exists(deep));
    EXPECT_EQ(record(store, joinEntry("Ana", 0)).number, 1);
    EXPECT_EQ(record(store, joinEntry("Bia", 0)).number, 2);
    EXPECT_EQ(SqliteStore(deep).entries().size(), 2U);
}

// "--arquivo=campanha.sqlite": a name without a folder, in the current one.
TEST_F(SqliteStoreTest, MissingFileNamedWithoutAFolderIsMadeInTheCurrentOne) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    try {
        SqliteStore store("campanha.sqlite");
        EXPECT_EQ(record(store, joinEntry("Ana", 0)).number, 1);
    } catch (const StorageError& error) {
        ADD_FAILURE() << error.message();
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(SqliteStore(file).entries().size(), 1U);
}

TEST_F(SqliteStoreTest, SeesAFileAnotherWriterMadeAfterIt) {
    SqliteStore reader(file);
    EXPECT_TRUE(reader.entries().empty());
    SqliteStore writer(file);
    record(writer, joinEntry("Ana", 0));
    EXPECT_EQ(reader.entries().size(), 1U);
}

// What a view polls to learn that another program wrote: every commit of
// another writer shows, however close in time to the last one (a file's time
// stamp may not move between them); its own commits and mere reads do not.
TEST_F(SqliteStoreTest, OthersVersionMovesOnlyForAnotherWritersCommits) {
    SqliteStore viewer(file);
    EXPECT_EQ(viewer.othersVersion(), 0);
    SqliteStore writer(file);
    record(writer, joinEntry("Ana", 0));
    std::int64_t seen = viewer.othersVersion();
    for (int i = 0; i < 3; ++i) {
        record(writer, joinEntry("Bia " + std::to_string(i), 0));
        const std::int64_t now = viewer.othersVersion();
        EXPECT_NE(now, seen) << "commit " << i;
        seen = now;
    }
    record(viewer, joinEntry("Caio", 0));
    EXPECT_EQ(viewer.entries().size(), 5U);
    EXPECT_EQ(viewer.othersVersion(), seen);
}

// A backup restored by renaming it over the campaign while a window has the
// campaign open: the window reads and records into the restored file, not
// into the one that no longer has a name (whatever went there would be lost).
TEST_F(SqliteStoreTest, FollowsAFileRenamedOverItsPath) {
    SqliteStore open(file);
    record(open, joinEntry("Ana", 0));
    const std::int64_t before = open.othersVersion();
    const std::filesystem::path backup = folder.path() / "copia.sqlite";
    {
        SqliteStore restored(backup);
        record(restored, joinEntry("Bia", 0));
    }
    std::filesystem::rename(backup, file);
    EXPECT_NE(open.othersVersion(), before);
    campaign::Entry bia = joinEntry("Bia", 0);
    bia.number = 1;
    EXPECT_EQ(bodies(open.entries()), bodies({bia}));
    record(open, joinEntry("Caio", 0));
    EXPECT_EQ(SqliteStore(file).entries().size(), 2U);
}

TEST_F(SqliteStoreTest, RefusedCommandWritesNothing) {
    makeCampaign(3);
    const std::string before = bytesOf(file);
    SqliteStore store(file);
    EXPECT_THROW(store.record([](const std::vector<campaign::Entry>& journal) -> campaign::Entry {
        EXPECT_EQ(journal.size(), 3U);
        throw award::Exception("recusado");
    }),
                 award::Exception);
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(store.entries().size(), 3U);
}

TEST_F(SqliteStoreTest, ImportsOnlyIntoAnEmptyCampaign) {
    const std::vector<campaign::Entry> journal{joinEntry("Ana", 0), joinEntry("Bia", 6000)};
    SqliteStore store(file);
    store.importEntries(journal);
    EXPECT_EQ(store.entries().size(), 2U);
    const std::string before = bytesOf(file);
    try {
        store.importEntries(journal);
        FAIL() << "imported into a campaign with entries";
    } catch (const campaign::CampaignError& error) {
        // The core's words, as the page says them.
        EXPECT_EQ(error.message(), "A campanha já tem entradas: a importação só entra numa "
                                   "campanha vazia (um arquivo novo ou vazio)");
    }
    EXPECT_EQ(bytesOf(file), before);
}

TEST_F(SqliteStoreTest, EmptyFileBecomesACampaign) {
    writeBytes(file, "");
    SqliteStore store(file);
    EXPECT_TRUE(store.entries().empty());
    record(store, joinEntry("Ana", 0));
    EXPECT_EQ(SqliteStore(file).entries().size(), 1U);
}

// A file as the first released schema wrote it: no recorded_at column.
TEST_F(SqliteStoreTest, UpgradesAVersion1File) {
    const campaign::Entry ana = joinEntry("Ana", 0);
    runSql(file, "PRAGMA application_id = 1413890887;"
                 "CREATE TABLE metadata (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                 "WITHOUT ROWID;"
                 "INSERT INTO metadata VALUES ('format', 'tallyforge-campaign');"
                 "CREATE TABLE entries (number INTEGER PRIMARY KEY, body TEXT NOT NULL);"
                 "INSERT INTO entries VALUES (1, '" +
                     storage::entryBody(ana) +
                     "');"
                     "PRAGMA user_version = 1;");
    {
        SqliteStore store(file);
        ASSERT_EQ(store.entries().size(), 1U);
        EXPECT_EQ(store.entries()[0].number, 1);
        record(store, joinEntry("Bia", 0));
    }
    // Every step ran: the recording time of the second entry, and the
    // standing it left.
    EXPECT_EQ(sqlInteger(file, "PRAGMA user_version"), storage::schemaVersion);
    EXPECT_EQ(sqlInteger(file, "SELECT count(*) FROM entries WHERE recorded_at IS NOT NULL"), 1);
    SqliteStore store(file);
    EXPECT_EQ(store.entries().size(), 2U);
    ASSERT_TRUE(store.standing());
    EXPECT_EQ(store.standing()->characters.size(), 2U);
}

// A file of version 3, before level adjustments: no entry, standing or
// checkpoint has one. It upgrades in place, its kept standings too, so the
// first recording after it need not replay the journal.
TEST_F(SqliteStoreTest, UpgradesAVersion3FileKeepingItsStandings) {
    {
        SqliteStore store(file);
        record(store, joinEntry("Ana", 2700));
        record(store, joinEntry("Bia", 0));
    }
    const std::string before = R"({"personagens":[{"nome":"Ana","xp":2700,"ativo":true}],)"
                               R"("desfeitos":[]})";
    const std::string after = R"({"personagens":[{"nome":"Ana","xp":2700,"ativo":true},)"
                              R"({"nome":"Bia","xp":0,"ativo":true}],"desfeitos":[]})";
    runSql(file, "UPDATE entries SET body = json_remove(body, '$.ajuste');"
                 "INSERT INTO standing (id, entries, body) VALUES (1, 2, '" +
                     after + "');INSERT INTO checkpoints (entries, body) VALUES (1, '" + before +
                     "');PRAGMA user_version = 3;");

    SqliteStore store(file);
    const std::vector<campaign::Entry> entries = store.entries();
    EXPECT_EQ(sqlInteger(file, "PRAGMA user_version"), storage::schemaVersion);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_TRUE(entries[0].action == campaign::Action(campaign::Join{.name = "Ana", .xp = 2700}));
    ASSERT_TRUE(store.standing());
    EXPECT_TRUE(*store.standing() == campaign::standingOf(campaign::replay(entries)));
    EXPECT_EQ(sqlInteger(file, "SELECT json_extract(body, '$.personagens[0].ajuste') "
                               "FROM checkpoints WHERE entries = 1"),
              0);
    const std::optional<campaign::Standing> checkpoint = storage::standingFromBody(
        1, R"({"personagens":[{"nome":"Ana","xp":2700,"ativo":true,"ajuste":0}],)"
           R"("desfeitos":[]})");
    ASSERT_TRUE(checkpoint);
    EXPECT_EQ(checkpoint->characters.at(0).adjustment, 0);
    // A standing of this version without its adjustments is not trusted.
    EXPECT_FALSE(storage::standingFromBody(2, after));
}

const campaign::Stamp stamp{.date = "2026-12-18", .note = ""};

campaign::JoinRequest joining(std::string name, std::string xp) {
    return {.name = std::move(name), .xp = std::move(xp), .level = {}, .adjustment = {}};
}

// A file switched to a write-ahead log by another program is put back to
// the rollback journal by the next recording: byte 18 of the header is 2
// in WAL mode, 1 with a rollback journal.
TEST_F(SqliteStoreTest, RecordingPutsAWriteAheadLogBackToTheRollbackJournal) {
    SqliteStore(file).record(joining("Ana", "0"), stamp);
    runSql(file, "PRAGMA journal_mode = WAL;");
    ASSERT_EQ(bytesOf(file).at(18), 2);
    SqliteStore store(file);
    store.record(joining("Bia", "0"), stamp);
    EXPECT_EQ(bytesOf(file).at(18), 1);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_EQ(store.entries().size(), 2U);
}

// A trigger dropped by hand, then an entry edited: the standing is not
// trusted while a trigger is missing (reading replays), and the next
// recording makes the triggers again and keeps a standing that is true.
TEST_F(SqliteStoreTest, StandingWithoutItsTriggersIsNotTrusted) {
    SqliteStore store(file);
    store.record(joining("Ana", "1000"), stamp);
    store.record(campaign::StoryRequest{.xp = "1", .names = {}}, stamp);
    for (const char* trigger : {"entries_inserted", "entries_updated", "entries_deleted"}) {
        runSql(file, std::string("DROP TRIGGER ") + trigger +
                         "; UPDATE entries SET body = replace(body, '\"xp\":1}', "
                         "'\"xp\":101}') WHERE number = 2;");
        const campaign::Book edited = campaign::replay(store.entries());
        const std::optional<campaign::Standing> read = store.standing();
        EXPECT_TRUE(!read || *read == campaign::standingOf(edited)) << trigger;

        const campaign::Step step =
            store.record(campaign::StoryRequest{.xp = "1", .names = {}}, stamp);
        const campaign::Book book = campaign::replay(store.entries());
        EXPECT_TRUE(step.effect == book.history.back()) << trigger;
        ASSERT_TRUE(store.standing()) << trigger;
        EXPECT_TRUE(*store.standing() == campaign::standingOf(book)) << trigger;
        EXPECT_EQ(sqlInteger(file, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"), 3)
            << trigger;
        runSql(file, "UPDATE entries SET body = replace(body, '\"xp\":101}', '\"xp\":1}') "
                     "WHERE number = 2;");
    }
}

// A recording reads only the stored standing, so the standing must be what
// the journal replays to after every kind of command, and any change to the
// entries that does not keep it (another program) must drop it.
TEST_F(SqliteStoreTest, KeepsTheStandingTheJournalReplaysTo) {
    SqliteStore store(file);
    const std::vector<campaign::Request> requests{
        joining("Ana", "2700"),
        joining("Bia", "0"),
        joining("Caio", "0"),
        campaign::UndoRequest{.entry = "3"},
        campaign::StoryRequest{.xp = "5000", .names = {}},
        campaign::EncounterRequest{.foes = campaign::foesFromList("2:2,3"),
                                   .absent = {"Bia"},
                                   .allies = {},
                                   .divisor = {},
                                   .multiplier = {}},
        campaign::UndoRequest{.entry = "5"},
        campaign::CostRequest{.name = "Ana", .xp = "10"},
        campaign::LevelLossRequest{.name = "Ana"},
        campaign::RetireRequest{.name = "Ana"},
        campaign::UndoRequest{.entry = "10"},
    };
    for (const campaign::Request& request : requests) {
        const campaign::Step step = store.record(request, stamp);
        const campaign::Book book = campaign::replay(store.entries());
        EXPECT_TRUE(step.effect == book.history.back()) << step.effect.entry.number;
        ASSERT_TRUE(store.standing());
        EXPECT_TRUE(*store.standing() == campaign::standingOf(book)) << step.effect.entry.number;
    }
    // "Caio" joined in entry 3, since undone: the name stays taken.
    EXPECT_THROW(store.record(joining("Caio", "0"), stamp), campaign::CampaignError);

    for (const char* change :
         {"UPDATE entries SET body = body WHERE number = 3",
          "DELETE FROM entries WHERE number = (SELECT max(number) FROM entries)",
          "UPDATE standing SET body = 'x'"}) {
        runSql(file, change);
        EXPECT_FALSE(store.standing()) << change;
        store.record(campaign::StoryRequest{.xp = "1", .names = {}}, stamp);
        const campaign::Book book = campaign::replay(store.entries());
        ASSERT_TRUE(store.standing()) << change;
        EXPECT_TRUE(*store.standing() == campaign::standingOf(book)) << change;
    }
}

// An undo is checked on the entries after the last standing kept for good
// that nothing after it reaches before; an undo that reaches further back,
// or entries another program changed, take the whole journal.
TEST_F(SqliteStoreTest, UndoReplaysOnlyFromTheLastCheckpointItLeavesWhole) {
    std::vector<campaign::Entry> journal{joinEntry("Ana", 0), joinEntry("Bia", 1000)};
    while (journal.size() < 600) {
        campaign::Entry entry = journal.back();
        entry.number = static_cast<std::int64_t>(journal.size()) + 1;
        entry.action = campaign::StoryAward{.names = {"Ana", "Bia"}, .xp = 10};
        if (entry.number == 400) {
            entry.action = campaign::Undo{.target = 100};
        }
        journal.push_back(std::move(entry));
    }
    SqliteStore store(file);
    store.importEntries(journal);
    // Entry 400 reaches back to entry 100: the standing after 256 entries
    // alone is not the journal's there, the one after 512 is.
    EXPECT_EQ(sqlInteger(file, "SELECT count(*) FROM checkpoints"), 1);
    EXPECT_EQ(sqlInteger(file, "SELECT entries FROM checkpoints"), 512);

    const auto undo = [&](const char* entry) {
        const campaign::Step step = store.record(campaign::UndoRequest{.entry = entry}, stamp);
        const campaign::Book book = campaign::replay(store.entries());
        EXPECT_TRUE(step.effect == book.history.back()) << entry;
        ASSERT_TRUE(store.standing()) << entry;
        EXPECT_TRUE(*store.standing() == campaign::standingOf(book)) << entry;
    };
    undo("590"); // from entry 513 on
    undo("601"); // restores 590: from 513 on
    EXPECT_THROW(store.record(campaign::UndoRequest{.entry = "601"}, stamp),
                 campaign::CampaignError);

    // A change to an entry after the checkpoint leaves it; one at or before
    // it drops it.
    runSql(file, "UPDATE entries SET body = body WHERE number = 513");
    EXPECT_EQ(sqlInteger(file, "SELECT count(*) FROM checkpoints"), 1);

    // Which entries an undo reads: entry 10, spoilt behind the triggers'
    // back (and the trigger made again as it was, which a store would
    // otherwise see missing), is not among them; once the checkpoint is
    // gone, it is.
    runSql(file, "DROP TRIGGER entries_updated; UPDATE entries SET body = 'x' WHERE number = 10; "
                 "CREATE TRIGGER entries_updated AFTER UPDATE ON entries BEGIN DELETE FROM "
                 "standing; DELETE FROM checkpoints WHERE entries >= min(OLD.number, NEW.number); "
                 "END");
    EXPECT_NO_THROW(store.record(campaign::UndoRequest{.entry = "595"}, stamp));
    runSql(file, "DELETE FROM entries WHERE number = 512");
    EXPECT_EQ(sqlInteger(file, "SELECT count(*) FROM checkpoints"), 0);
    try {
        store.record(campaign::UndoRequest{.entry = "596"}, stamp);
        ADD_FAILURE() << "recorded";
    } catch (const StorageError& error) {
        EXPECT_NE(error.message().find("entrada 10"), std::string::npos) << error.message();
    }
}

// An undo reaching before every checkpoint is checked on the whole journal,
// and so is every undo after it, which reaches as far back through it.
TEST_F(SqliteStoreTest, UndoReachingBeforeEveryCheckpointReplaysTheWholeJournal) {
    std::vector<campaign::Entry> journal{joinEntry("Ana", 0)};
    while (journal.size() < 300) {
        campaign::Entry entry = journal.back();
        entry.number = static_cast<std::int64_t>(journal.size()) + 1;
        entry.action = campaign::StoryAward{.names = {"Ana"}, .xp = 10};
        journal.push_back(std::move(entry));
    }
    SqliteStore store(file);
    store.importEntries(journal);
    ASSERT_EQ(sqlInteger(file, "SELECT count(*) FROM checkpoints"), 1);
    for (const char* entry : {"100", "290", "301"}) {
        const campaign::Step step = store.record(campaign::UndoRequest{.entry = entry}, stamp);
        const campaign::Book book = campaign::replay(store.entries());
        EXPECT_TRUE(step.effect == book.history.back()) << entry;
        EXPECT_TRUE(*store.standing() == campaign::standingOf(book)) << entry;
    }
}

// A night among the latest entries is read from the checkpoint before it
// on, and recapped as from the whole journal; a night the checkpoints do not
// serve (one reaching before them all, or behind an undo) is not read so.
TEST_F(SqliteStoreTest, NightTailRecapsAsTheWholeJournal) {
    std::vector<campaign::Entry> journal;
    const auto add = [&journal](campaign::Action action, std::int64_t night) {
        const auto number = static_cast<std::int64_t>(journal.size()) + 1;
        journal.push_back(
            {.number = number,
             .date = "2026-" + std::string(night < 10 ? "0" : "") + std::to_string(night) + "-01",
             .note = "",
             .action = std::move(action)});
    };
    add(campaign::Join{.name = "Ana", .xp = 0}, 1);
    add(campaign::Join{.name = "Bia", .xp = 2700}, 1);
    while (journal.size() < 820) {
        const auto number = static_cast<std::int64_t>(journal.size()) + 1;
        const std::int64_t night = 1 + number / 80;
        if (number == 600) {
            add(campaign::Join{.name = "Caio", .xp = 1000}, night);
        } else if (number == 700) {
            add(campaign::Retire{.name = "Bia"}, night);
        } else if (number == 780) {
            add(campaign::Undo{.target = 520}, night); // behind the checkpoint at 768
        } else if (number == 810) {
            add(campaign::Undo{.target = 805}, night); // inside the last night
        } else if (number == 815) {
            add(campaign::StoryAward{.names = {"Ana"}, .xp = 5}, 3); // recorded late
        } else {
            add(campaign::StoryAward{.names = {"Ana"}, .xp = 50}, night);
        }
    }
    SqliteStore store(file);
    store.importEntries(journal);
    const campaign::Book book = campaign::replay(journal);
    struct Night {
        campaign::NightSelection selection;
        std::int64_t replayedFrom; // 0: the whole journal is replayed
    };
    const std::vector<Night> nights{
        {{}, 513},                                           // the latest night, 800 to 820
        {{.date = "2026-10-01", .from = {}, .to = {}}, 513}, // 720 to 799: the undo of 520
        {{.date = "2026-08-01", .from = {}, .to = {}}, 513}, // 560 to 639: Caio joins
        {{.date = "2026-09-01", .from = {}, .to = {}}, 513}, // 640 to 719: Bia leaves
        {{.date = {}, .from = 700, .to = 710}, 513},
        {{.date = {}, .from = 513, .to = {}}, 513},
        {{.date = {}, .from = 512, .to = {}}, 257},
        {{.date = "2026-03-01", .from = {}, .to = {}}, 0}, // 160 to 239, and 815
        {{.date = {}, .from = 100, .to = 120}, 0},
    };
    for (const Night& night : nights) {
        campaign::NightSelection asked = night.selection;
        const std::optional<campaign::TailReplay> tail = store.nightTail(asked);
        const std::string which = asked.date.value_or("") + " " +
                                  std::to_string(asked.from.value_or(0)) + "-" +
                                  std::to_string(asked.to.value_or(0));
        if (night.replayedFrom == 0) {
            EXPECT_FALSE(tail) << which;
            continue;
        }
        ASSERT_TRUE(tail) << which;
        EXPECT_EQ(tail->before.entries + 1, night.replayedFrom) << which;
        EXPECT_TRUE(campaign::recapOf(*tail, asked) == campaign::recapOf(book, night.selection))
            << which;
    }
}

struct BadFile {
    const char* name;
    // Spoils the campaign at `file` (made with 200 entries) or replaces it.
    std::function<void(const std::filesystem::path& file)> spoil;
    const char* message; // a part of the message
};

void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.name;
}

class BadFileTest : public SqliteStoreTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsRefusedAndLeftAsItWas) {
    makeCampaign(200);
    GetParam().spoil(file);
    const std::string before = bytesOf(file);
    try {
        SqliteStore store(file);
        store.entries();
        record(store, joinEntry("Novo", 0));
        FAIL() << "accepted";
    } catch (const StorageError& error) {
        EXPECT_NE(error.message().find(GetParam().message), std::string::npos) << error.message();
        EXPECT_NE(error.message().find(file.string()), std::string::npos) << error.message();
    }
    EXPECT_EQ(bytesOf(file), before);
}

std::string randomBytes(std::size_t size) {
    std::mt19937 random(2026);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFFU);
    }
    return bytes;
}

void truncateTo(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

const BadFile badFiles[] = {
    {"RandomBytes", [](const auto& file) { writeBytes(file, randomBytes(8192)); },
     "não é uma campanha"},
    {"Text", [](const auto& file) { writeBytes(file, "nome,xp\nAna,0\n"); }, "não é uma campanha"},
    {"HeaderOnly", [](const auto& file) { truncateTo(file, 60); }, "corrompido"},
    {"TruncatedHalf",
     [](const auto& file) { truncateTo(file, std::filesystem::file_size(file) / 2); },
     "corrompido"},
    {"FirstPage", [](const auto& file) { truncateTo(file, 4096); }, "corrompido"},
    {"OtherDatabase",
     [](const auto& file) {
         std::filesystem::remove(file);
         runSql(file, "CREATE TABLE entries (number INTEGER PRIMARY KEY, body TEXT);");
     },
     "não é uma campanha"},
    {"OtherApplication", [](const auto& file) { runSql(file, "PRAGMA application_id = 42;"); },
     "não é uma campanha"},
    {"NoMarker", [](const auto& file) { runSql(file, "DELETE FROM metadata;"); },
     "não é uma campanha"},
    {"NewerVersion",
     [](const auto& file) {
         runSql(file, "PRAGMA user_version = " + std::to_string(storage::schemaVersion + 1));
     },
     "versão mais nova"},
    {"GapInEntries",
     [](const auto& file) { runSql(file, "DELETE FROM entries WHERE number = 7;"); },
     "falta a entrada 7"},
    {"BodyUnreadable",
     [](const auto& file) { runSql(file, "UPDATE entries SET body = 'x' WHERE number = 9;"); },
     "entrada 9"},
    // Files changed by hand below what their version says they hold.
    {"EntriesDropped", [](const auto& file) { runSql(file, "DROP TABLE entries;"); },
     "está danificado: as tabelas da campanha não são as da versão que o arquivo declara"},
    {"VersionSetBack", [](const auto& file) { runSql(file, "PRAGMA user_version = 1;"); },
     "está danificado"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, testing::ValuesIn(badFiles), ParamName{});

struct NotAFileCase {
    const char* name;
    // Makes something at `path` (in an empty folder) or names another path.
    std::function<std::filesystem::path(const std::filesystem::path& path)> make;
    const char* message; // what follows the quoted path
};

class NotAFileTest : public SqliteStoreTest, public testing::WithParamInterface<NotAFileCase> {};

// Refused before SQLite opens it, which would take a device for an empty
// database and make its journal beside it (in /dev, run as root).
TEST_P(NotAFileTest, IsRefusedBeforeSqliteOpensIt) {
    const std::filesystem::path path = GetParam().make(file);
    const std::filesystem::path journal = path.string() + "-journal";
    const bool journalBefore = std::filesystem::exists(journal);
    try {
        SqliteStore store(path);
        record(store, joinEntry("Ana", 0));
        FAIL() << "recorded";
    } catch (const StorageError& error) {
        EXPECT_TRUE(error.message().starts_with("'" + path.string() + "'" + GetParam().message))
            << error.message();
    }
    EXPECT_EQ(std::filesystem::exists(journal), journalBefore);
}

const NotAFileCase notAFileCases[] = {
    {"Folder",
     [](const auto& path) {
         std::filesystem::create_directory(path);
         return path;
     },
     " é uma pasta; a campanha é um arquivo (por exemplo '"},
    {"Fifo",
     [](const auto& path) {
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     " não é um arquivo comum (é um dispositivo, um FIFO ou um socket); a campanha é guardada "
     "num arquivo comum"},
    {"Device", [](const auto&) { return std::filesystem::path("/dev/null"); },
     " não é um arquivo comum (é um dispositivo, um FIFO ou um socket); a campanha é guardada "
     "num arquivo comum"},
};

INSTANTIATE_TEST_SUITE_P(Paths, NotAFileTest, testing::ValuesIn(notAFileCases), ParamName{});

struct PathCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected; // empty: refused
};

void PrintTo(const PathCase& row, std::ostream* out) {
    *out << row.name;
}

class DefaultPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPathTest, FollowsXdgRules) {
    const PathCase& row = GetParam();
    if (std::string(row.expected).empty()) {
        EXPECT_THROW(storage::defaultCampaignPath(row.xdgDataHome, row.home), StorageError);
    } else {
        EXPECT_EQ(storage::defaultCampaignPath(row.xdgDataHome, row.home), row.expected);
    }
}

const PathCase pathCases[] = {
    {"XdgDataHome", "/d", "/h", "/d/tallyforge/campanha.sqlite"},
    {"Home", nullptr, "/h", "/h/.local/share/tallyforge/campanha.sqlite"},
    {"EmptyXdg", "", "/h", "/h/.local/share/tallyforge/campanha.sqlite"},
    {"RelativeXdg", "dados", "/h", "/h/.local/share/tallyforge/campanha.sqlite"},
    {"Neither", nullptr, nullptr, ""},
    {"RelativeHome", nullptr, "h", ""},
};

INSTANTIATE_TEST_SUITE_P(Paths, DefaultPathTest, testing::ValuesIn(pathCases), ParamName{});

} // namespace
