#include "platform/preferences.h"

#include <dirent.h>
#include <fmt/core.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/handle.h"
#include "platform/log.h"
#include "platform/sqlite.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using FolderLock = Handle<DIR, closedir>;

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
            if (!error.damaged_file) throw;
            connection_.reset();
            SetAside(file);
            entries = Open(file);
        }
        put_ = connection_->Prepare("INSERT OR REPLACE INTO prefs(name, value) VALUES(?, ?)");
        erase_ = connection_->Prepare("DELETE FROM prefs WHERE name = ?");
    }

    void Store(const Entries& entries, const std::unordered_set<std::string>& changed, bool wipe) {
        connection_->Transaction([&] {
            if (wipe) connection_->Execute("DELETE FROM prefs");
            for (const std::string& name : changed) {
                if (const auto entry = entries.find(name); entry != entries.end()) {
                    std::visit([&](const auto& value) { put_.With(name, value).Step(); }, entry->second);
                } else {
                    erase_.With(name).Step();
                }
            }
        });
    }

    /// A checkpoint syncs the log, and then the file that it copies the log into.
    void Sync() { connection_->Execute("PRAGMA wal_checkpoint(FULL)"); }

private:
    Entries Open(const fs::path& file) {
        connection_.emplace(file);
        connection_->Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, value)");

        Entries entries;
        SqlStatement rows = connection_->Prepare("SELECT name, value FROM prefs");
        while (rows.Step()) {
            Value& value = entries[rows.Text(0)];
            if (rows.IsInteger(1)) {
                value = rows.Integer(1);
            } else {
                value = rows.Text(1);
            }
        }
        return entries;
    }

    FolderLock lock_;
    std::optional<SqlDatabase> connection_;
    SqlStatement put_;
    SqlStatement erase_;
};

Preferences::Preferences(const fs::path& folder) {
    try {
        database_ = std::make_unique<Database>(folder, entries_);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("cannot use the save folder {}: {}", folder.string(), error.what()));
    }
}

Preferences::~Preferences() {
    // A failed write is logged by Save. Anything else (memory, most likely) must not end the game in terminate.
    try {
        Save();
    } catch (...) {
        LogError("progress could not be saved on closing");
    }
}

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
