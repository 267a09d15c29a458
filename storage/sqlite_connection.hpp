#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of SQLite's handles: the store speaks to the library only
// through these, so every statement is prepared and every failure is typed.
namespace storage {

// A failure SQLite reported: its primary result code and its own message.
class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int code, int systemErrno, const std::string& message)
        : std::runtime_error(message), code_(code), systemErrno_(systemErrno) {}
    int code() const noexcept { return code_; }
    int systemErrno() const noexcept { return systemErrno_; }

private:
    int code_;
    int systemErrno_;
};

class Statement;

class Connection {
public:
    // `create`: the file is made when missing; else opening a missing file fails.
    Connection(const std::filesystem::path& path, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement prepare(std::string_view sql);
    // Runs a statement that takes no values and returns no rows needed.
    void run(std::string_view sql);
    // The first column of the first row of a statement without values.
    std::int64_t integer(std::string_view sql);
    // Runs `sql` without waiting for another connection: false when the
    // file is busy (nothing done), else as run().
    bool runIfFree(std::string_view sql);
    // True once the file opened is no longer the one under its name (another
    // file renamed over it, or it was deleted): this connection would go on
    // reading and writing a file no one else sees.
    bool fileHasMoved() const;

    [[noreturn]] void fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* statement)
        : connection_(&connection), statement_(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Values are numbered from 1, as in SQL's "?NNN".
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);
    // True while there is a row to read.
    bool step();
    std::int64_t integer(int column) const;
    // Valid until the next step.
    std::string_view text(int column) const;
    bool isNull(int column) const;

private:
    Connection* connection_;
    sqlite3_stmt* statement_;
};

} // namespace storage
