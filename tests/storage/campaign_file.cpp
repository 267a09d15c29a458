/*
 * Gives the storage tests a scratch folder, raw access to a campaign file's bytes, and SQL run on
 * that file outside the store. The SQL helpers open and close their own connection on each call,
 * so they share no state with a store that has the same file open. Entries built here are compared
 * as text, number first.
 */
#include "tests/storage/campaign_file.hpp"

#include "storage/entry_body.hpp"

#include <cstdlib>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>

namespace storage_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallyforge-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the text; it is null on success.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        throw std::runtime_error(message);
    }
}

// Gives -1 when the SQL fails or yields no row.
std::int64_t sqlInteger(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    // Finalized first: sqlite3_close refuses a connection with an open statement. Null is
    // accepted.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

campaign::Entry joinEntry(const std::string& name, campaign::Xp xp, const std::string& note) {
    // Number 0 is not a journal number; set the real one before comparing through bodies().
    return campaign::Entry{0, "2026-12-17", note, campaign::Join{name, xp}};
}

std::vector<std::string> bodies(const std::vector<campaign::Entry>& entries) {
    std::vector<std::string> result;
    for (const campaign::Entry& entry : entries) {
        result.push_back(std::to_string(entry.number) + ":" + storage::entryBody(entry));
    }
    return result;
}

} // namespace storage_test
