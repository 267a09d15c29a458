/*
 * Opens a SQLite database and runs statements on it, with failures to open, prepare, bind or step
 * thrown as SqliteFailure. Connection holds the database handle and prepare hands out a Statement,
 * which is bound, stepped, and read one row at a time. A Statement points back to its Connection
 * to report failures and must be destroyed before it, as sqlite3_close refuses while a statement
 * is unfinalized.
 */
#include "storage/sqlite_connection.hpp"

#include <climits>
#include <sqlite3.h>

namespace storage {

namespace {

// The application's own code of a failure that comes before there is a handle.
[[noreturn]] void failWithoutHandle(int code) {
    throw SqliteFailure(code, 0, sqlite3_errstr(code));
}

} // namespace

Connection::Connection(const std::filesystem::path& path, bool create) {
    // NOMUTEX leaves the handle without a lock of its own, so two threads must not use one
    // connection at once.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        if (db_ == nullptr) {
            failWithoutHandle(code);
        }
        // The message belongs to the handle, so it is copied before the close. The destructor does
        // not run when a constructor throws, hence the close here.
        const SqliteFailure failure(code & 0xFF, sqlite3_system_errno(db_), sqlite3_errmsg(db_));
        sqlite3_close(db_);
        throw failure;
    }
    // Another writer holds the file for a few milliseconds at a time: wait
    // for it however long it takes rather than report a failure.
    sqlite3_busy_timeout(db_, INT_MAX);
    // Files from elsewhere are never trusted to run code or reach other files.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

Connection::~Connection() {
    sqlite3_close(db_);
}

void Connection::fail(int code) const {
    // The low byte of an extended code is the primary one: 517 (SQLITE_BUSY_SNAPSHOT) becomes 5
    // (SQLITE_BUSY), which runIfFree can compare.
    throw SqliteFailure(code & 0xFF, sqlite3_system_errno(db_), sqlite3_errmsg(db_));
}

Statement Connection::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int code =
        sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), 0, &statement, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
    }
    return {*this, statement};
}

void Connection::run(std::string_view sql) {
    Statement statement = prepare(sql);
    while (statement.step()) {
    }
}

bool Connection::runIfFree(std::string_view sql) {
    sqlite3_busy_timeout(db_, 0);
    bool done = true;
    try {
        run(sql);
    } catch (const SqliteFailure& failure) {
        if (failure.code() != SQLITE_BUSY && failure.code() != SQLITE_LOCKED) {
            // The timeout belongs to the connection, so it is put back before the rethrow too;
            // otherwise later statements would stop waiting.
            sqlite3_busy_timeout(db_, INT_MAX);
            throw;
        }
        done = false;
    }
    sqlite3_busy_timeout(db_, INT_MAX);
    return done;
}

std::int64_t Connection::integer(std::string_view sql) {
    Statement statement = prepare(sql);
    // No row and a NULL both read as 0.
    return statement.step() ? statement.integer(0) : 0;
}

bool Connection::fileHasMoved() const {
    int moved = 0;
    // A failed query counts as not moved.
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), statement_(other.statement_) {
    // Finalizing null does nothing, so only the new owner releases the statement.
    other.statement_ = nullptr;
}

void Statement::bind(int index, std::int64_t value) {
    if (const int code = sqlite3_bind_int64(statement_, index, value); code != SQLITE_OK) {
        connection_->fail(code);
    }
}

void Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go once this
    // returns. A view with null data binds NULL, not an empty text.
    const int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) {
        connection_->fail(code);
    }
}

bool Statement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        connection_->fail(code);
    }
    return false;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view Statement::text(int column) const {
    // The text is asked for before its size, since this call may convert the value and the size
    // must be that of the result. NULL gives an empty view; isNull tells the two apart.
    const auto* data = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (data == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)};
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace storage
