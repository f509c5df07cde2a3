#include "platform/sqlite.h"

#include <sqlite3.h>

namespace platform {
namespace {

int Check(int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) throw SqliteError(result);
    return result;
}

}  // namespace

SqliteError::SqliteError(int result)
    : std::runtime_error(sqlite3_errstr(result)), damaged_file(result == SQLITE_NOTADB || result == SQLITE_CORRUPT) {}

void SqliteCloser::operator()(sqlite3* connection) const { sqlite3_close(connection); }
void SqliteCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool SqlStatement::Step() {
    const int result = sqlite3_step(handle_.get());
    if (result != SQLITE_ROW) Reset();
    return Check(result) == SQLITE_ROW;
}

bool SqlStatement::IsInteger(int column) const { return sqlite3_column_type(handle_.get(), column) == SQLITE_INTEGER; }

int SqlStatement::Integer(int column) const { return sqlite3_column_int(handle_.get(), column); }

std::string SqlStatement::Text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_.get(), column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(handle_.get(), column)) : std::string();
}

void SqlStatement::Reset() { sqlite3_reset(handle_.get()); }

void SqlStatement::Bind(int place, std::int64_t value) { Check(sqlite3_bind_int64(handle_.get(), place, value)); }

void SqlStatement::Bind(int place, std::string_view text) {
    const char* bytes = text.empty() ? "" : text.data();  // A null pointer would bind null.
    Check(sqlite3_bind_text64(handle_.get(), place, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqlStatement::Bind(int place, std::span<const std::uint8_t> blob) {
    Check(sqlite3_bind_blob64(handle_.get(), place, blob.data(), blob.size(), SQLITE_TRANSIENT));
}

SqlDatabase::SqlDatabase(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    handle_.reset(connection);
    Check(result);
    if (sqlite3_db_readonly(connection, "main")) throw SqliteError(SQLITE_READONLY);
}

void SqlDatabase::Execute(const char* statements) {
    Check(sqlite3_exec(handle_.get(), statements, nullptr, nullptr, nullptr));
}

SqlStatement SqlDatabase::Prepare(const char* statement) {
    sqlite3_stmt* handle = nullptr;
    Check(sqlite3_prepare_v2(handle_.get(), statement, -1, &handle, nullptr));
    SqlStatement prepared;
    prepared.handle_.reset(handle);
    return prepared;
}

void SqlDatabase::KeepLogOnClose() {
    Check(sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
}

void SqlDatabase::CountLogPages() {
    const auto count = [](void* pages, sqlite3*, const char*, int count) {
        *static_cast<int*>(pages) = count;
        return SQLITE_OK;
    };
    sqlite3_wal_hook(handle_.get(), count, log_pages_.get());
}

int SqlDatabase::ChangedRows() const { return sqlite3_changes(handle_.get()); }

void SqlDatabase::RollBack() noexcept { sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

}  // namespace platform
