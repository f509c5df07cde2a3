#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// What every failing operation below throws.
struct SqliteError : std::runtime_error {
    explicit SqliteError(int result);
    /// The file is no database, or a broken one.
    bool damaged_file;
    /// The disk has no room for what was written.
    bool full;
};

struct SqliteCloser {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
};

/// A prepared statement. Values reach it as bound parameters only.
class SqlStatement {
public:
    /// Starts over, with these parameters in order.
    SqlStatement& With(const auto&... values) {
        Reset();
        [[maybe_unused]] int place = 0;
        (Bind(++place, values), ...);
        return *this;
    }
    /// Runs to the next row; false once there is none.
    bool Step();

    bool IsInteger(int column) const;
    int Integer(int column) const;
    std::int64_t Long(int column) const;
    /// The bytes of a text or a blob; empty for null.
    std::string Text(int column) const;

private:
    friend class SqlDatabase;

    void Reset();
    void Bind(int place, std::int64_t value);
    void Bind(int place, std::string_view text);
    void Bind(int place, std::span<const std::uint8_t> blob);

    std::unique_ptr<sqlite3_stmt, SqliteCloser> handle_;
};

/// A writable SQLite file, made if it is missing; or a database held in memory.
class SqlDatabase {
public:
    explicit SqlDatabase(const std::filesystem::path& file);
    /// A database in memory that begins as these bytes of a file, or empty.
    static SqlDatabase InMemory(std::span<const std::uint8_t> image = {});

    /// A copy in memory of all that the database holds, its log included.
    SqlDatabase CopyInMemory();
    /// The bytes of the file that a database in memory stands for. Valid until its next change.
    std::span<const std::uint8_t> Image();

    void Execute(const char* statements);
    SqlStatement Prepare(const char* statement);
    /// Closing leaves the log beside the file as it is, rather than copying it into the file.
    void KeepLogOnClose();
    /// From now on, `LogPages` tells the pages that the write-ahead log holds after each commit of this connection,
    /// and the connection no longer copies the log into the file by itself.
    void CountLogPages();
    int LogPages() const { return *log_pages_; }

    /// Runs one statement, and tells whether it changed a row.
    bool Change(const char* statement, const auto&... values) {
        Prepare(statement).With(values...).Step();
        return ChangedRows() > 0;
    }

    /// The same with a statement prepared before, for changes that come often.
    bool Change(SqlStatement& statement, const auto&... values) {
        statement.With(values...).Step();
        return ChangedRows() > 0;
    }

    /// Keeps all that `body` changes or, if it throws, nothing.
    void Transaction(auto body) {
        Execute("BEGIN IMMEDIATE");
        try {
            body();
            Execute("COMMIT");
        } catch (...) {
            RollBack();
            throw;
        }
    }

private:
    SqlDatabase() = default;
    int ChangedRows() const;
    void RollBack() noexcept;

    std::unique_ptr<sqlite3, SqliteCloser> handle_;
    std::unique_ptr<int> log_pages_ = std::make_unique<int>(0);  ///< Where SQLite writes it, wherever this moves.
};

/// Whole files, written and read through the database's file layer, so that whatever stands below it serves them too.
namespace whole_file {
/// Makes or replaces the file with these bytes; with `sync`, returns once the disk has them.
void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, bool sync);
/// All the file's bytes.
std::string Read(const std::filesystem::path& file);
}  // namespace whole_file

}  // namespace platform
