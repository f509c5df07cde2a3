#include "platform/preferences.h"

#include <dirent.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/handle.h"
#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Statement = Handle<sqlite3_stmt, sqlite3_finalize>;
using FolderLock = Handle<DIR, closedir>;

struct SqliteError : std::runtime_error {
    explicit SqliteError(int result) : std::runtime_error(sqlite3_errstr(result)), code(result) {}
    int code;
};

int Check(int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) throw SqliteError(result);
    return result;
}

std::string ColumnText(const Statement& row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
}

void Bind(const Statement& statement, int place, int value) { Check(sqlite3_bind_int(statement.get(), place, value)); }

void Bind(const Statement& statement, int place, const std::string& text) {
    Check(sqlite3_bind_text(statement.get(), place, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
}

void Run(const Statement& statement) {
    const int result = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    Check(result);
}

/// The system drops this lock with the process, so a crash leaves nothing stale behind.
FolderLock Lock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error(error.message());
    FolderLock lock(opendir(folder.c_str()));
    if (!lock) throw std::runtime_error(std::strerror(errno));
    if (flock(dirfd(lock.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw std::runtime_error("another game is using it");
    }
    return lock;
}

void SetAside(const fs::path& file) {
    std::string aside = file.string() + ".damaged";
    for (int n = 2; fs::exists(aside); ++n) aside = fmt::format("{}.damaged-{}", file.string(), n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside + suffix);
    }
    LogWarning(fmt::format("{} is not a readable database; it is kept as {}", file.string(), aside));
}

}  // namespace

/// The file behind the entries. Its operations throw.
class Preferences::Database {
public:
    Database(const fs::path& folder, Entries& entries) : lock_(Lock(folder)) {
        const fs::path file = folder / "prefs.db";
        try {
            entries = Open(file);
        } catch (const SqliteError& error) {
            if (error.code != SQLITE_NOTADB && error.code != SQLITE_CORRUPT) throw;
            connection_.reset();
            SetAside(file);
            entries = Open(file);
        }
        put_ = Prepare("INSERT OR REPLACE INTO prefs(name, value) VALUES(?, ?)");
        erase_ = Prepare("DELETE FROM prefs WHERE name = ?");
    }

    void Store(const Entries& entries, const std::unordered_set<std::string>& changed, bool wipe) {
        Execute("BEGIN IMMEDIATE");
        try {
            if (wipe) Execute("DELETE FROM prefs");
            for (const std::string& name : changed) {
                const auto entry = entries.find(name);
                const bool present = entry != entries.end();
                const Statement& statement = present ? put_ : erase_;
                Bind(statement, 1, name);
                if (present) std::visit([&](const auto& value) { Bind(statement, 2, value); }, entry->second);
                Run(statement);
            }
            Execute("COMMIT");
        } catch (const SqliteError&) {
            sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    /// A checkpoint syncs the log, and then the file that it copies the log into.
    void Sync() { Execute("PRAGMA wal_checkpoint(FULL)"); }

private:
    Entries Open(const fs::path& file) {
        sqlite3* connection = nullptr;
        const int result = sqlite3_open(file.c_str(), &connection);
        connection_.reset(connection);
        Check(result);
        if (sqlite3_db_readonly(connection, "main")) throw SqliteError(SQLITE_READONLY);
        Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, value)");

        Entries entries;
        const Statement rows = Prepare("SELECT name, value FROM prefs");
        while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
            Value& value = entries[ColumnText(rows, 0)];
            if (sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER) {
                value = sqlite3_column_int(rows.get(), 1);
            } else {
                value = ColumnText(rows, 1);
            }
        }
        return entries;
    }

    void Execute(const char* sql) { Check(sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    FolderLock lock_;
    Handle<sqlite3, sqlite3_close> connection_;
    Statement put_;
    Statement erase_;
};

Preferences::Preferences(const fs::path& folder) {
    try {
        database_ = std::make_unique<Database>(folder, entries_);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("cannot use the save folder {}: {}", folder.string(), error.what()));
    }
}

Preferences::~Preferences() { Save(); }

template <class T>
const T* Preferences::Find(std::string_view name) const {
    const auto entry = entries_.find(name);
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
}

std::string Preferences::GetString(std::string_view name, std::string_view fallback) const {
    const auto* text = Find<std::string>(name);
    return text ? *text : std::string(fallback);
}

int Preferences::GetInt(std::string_view name, int fallback) const {
    const int* number = Find<int>(name);
    return number ? *number : fallback;
}

void Preferences::Set(std::string_view name, Value value) {
    const auto [entry, added] = entries_.try_emplace(std::string(name));
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    changed_.insert(entry->first);
}

void Preferences::Delete(std::string_view name) {
    if (entries_.erase(std::string(name)) > 0) changed_.emplace(name);
}

void Preferences::DeleteAll() {
    entries_.clear();
    changed_.clear();
    wiped_ = true;
}

bool Preferences::Commit() { return Write(false); }
bool Preferences::Save() { return Write(true); }

bool Preferences::Write(bool sync) {
    try {
        if (wiped_ || !changed_.empty()) {
            database_->Store(entries_, changed_, wiped_);
            changed_.clear();
            wiped_ = false;
        }
        if (sync) database_->Sync();
        failing_ = false;
    } catch (const SqliteError& error) {
        // Every frame tries again, so only the first failure in a row is worth a line.
        if (!std::exchange(failing_, true)) LogError(fmt::format("progress could not be saved: {}", error.what()));
    }
    return !failing_;
}

}  // namespace platform
