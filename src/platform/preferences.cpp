#include "platform/preferences.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/handle.h"
#include "platform/log.h"
#include "platform/sqlite.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using FolderLock = Handle<DIR, closedir>;

/// Another game holds the folder.
struct InUse : std::runtime_error {
    InUse() : std::runtime_error("another game is using it") {}
};

/// The system drops this lock with the process, so a crash leaves nothing stale behind.
FolderLock Lock(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error(error.message());
    FolderLock lock(opendir(folder.c_str()));
    if (!lock) throw std::runtime_error(std::strerror(errno));
    if (flock(dirfd(lock.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) throw InUse();
    return lock;
}

/// Whether something lies under that name, a link that leads nowhere included.
bool Lies(const fs::path& name) {
    std::error_code unknown;
    return fs::exists(fs::symlink_status(name, unknown));
}

/// A name beside `file` that nothing has yet.
fs::path FreeName(const fs::path& file) {
    std::string aside = file.string() + ".damaged";
    for (int n = 2; Lies(aside); ++n) aside = fmt::format("{}.damaged-{}", file.string(), n);
    return aside;
}

/// What lies beside a file under its name and these endings: its log and the database's other companions.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

/// Something that lies there and no database can be: a folder, a device, a link to either or to nothing.
bool NoFile(const fs::path& name) {
    std::error_code unknown;
    return Lies(name) && !fs::is_regular_file(fs::status(name, unknown));
}

/// Moves the file and its log under the other name. A link is moved itself, never what it leads to.
void MoveWithLog(const fs::path& file, const fs::path& aside, bool file_too) {
    if (file_too && Lies(file)) fs::rename(file, aside);
    for (const char* suffix : kCompanions) {
        if (Lies(file.string() + suffix)) fs::rename(file.string() + suffix, aside.string() + suffix);
    }
}

/// A companion that is no file holds nothing, and stops the database from opening: it goes aside under a free name.
void SetAsideCompanionsThatAreNoFile(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        if (!NoFile(companion)) continue;
        const fs::path aside = FreeName(companion);
        fs::rename(companion, aside);
        LogWarning(fmt::format("{} is no file; it is kept as {}", companion.string(), aside.string()));
    }
}

void SyncFolder(DIR* folder) {
    if (fsync(dirfd(folder)) != 0) throw std::system_error(errno, std::generic_category(), "syncing the folder");
}

void SyncFile(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
    const int synced = fsync(descriptor);
    close(descriptor);
    if (synced != 0) throw std::system_error(errno, std::generic_category(), file.string());
}

constexpr const char* kEntries = "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, value)";
/// Made with the first entry that is kept there, so that a save with none keeps its old form.
constexpr const char* kDamagedEntries = "CREATE TABLE IF NOT EXISTS damaged_entries(name TEXT, value)";
constexpr const char* kKeep = "INSERT INTO damaged_entries(name, value) VALUES(?, ?)";

/// Copies what was kept aside into the file.
void Keep(SqlDatabase& file, const std::vector<std::pair<std::string, std::variant<int, std::string>>>& kept) {
    if (kept.empty()) return;
    file.Execute(kDamagedEntries);
    SqlStatement keep = file.Prepare(kKeep);
    for (const auto& entry : kept) {
        std::visit([&](const auto& raw) { keep.With(entry.first, raw).Step(); }, entry.second);
    }
}

}  // namespace

/// The file behind the entries. Its operations throw.
class Preferences::Database {
public:
    /// Sets `kept` where a file that is no database was set aside.
    Database(const fs::path& folder, Entries& entries, std::optional<fs::path>& kept)
        : lock_(Lock(folder)), file_(folder / "prefs.db") {
        const bool no_file = NoFile(file_);
        SetAsideCompanionsThatAreNoFile(file_);
        if (!no_file) {
            try {
                entries = Open();
                return;
            } catch (const SqliteError& error) {
                if (!error.damaged_file) throw;
            }
        }
        kept = FreeName(file_);
        MoveWithLog(file_, *kept, true);
        LogWarning(fmt::format("{} is {}; it is kept as {}", file_.string(),
                               no_file ? "no file" : "not a readable database", kept->string()));
        entries = Open();
    }

    void Store(const Entries& entries, const std::unordered_set<std::string>& changed, bool wipe, const Kept& kept) {
        if (!connection_) Open();
        connection_->Transaction([&] {
            Keep(*connection_, kept);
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
    void Sync() {
        if (!connection_) Open();
        connection_->Execute("PRAGMA wal_checkpoint(FULL)");
    }

    /// Writes all of `entries` into a new file, which then takes the damaged one's place at once, and returns where
    /// the damaged one is kept. Until the new file is whole, the damaged one stays as it is.
    fs::path Rewrite(const Entries& entries, const Kept& kept) {
        const fs::path fresh = file_.string() + ".new";
        try {
            WriteWhole(fresh, entries, kept);
        } catch (...) {
            std::error_code ignored;
            fs::remove(fresh, ignored);
            throw;
        }
        // The damaged file keeps the log that belongs to it, and the new file must not meet that log.
        if (connection_) connection_->KeepLogOnClose();
        Close();
        fs::path aside = FreeName(file_);
        std::error_code unlinkable;
        fs::create_hard_link(file_, aside, unlinkable);
        if (unlinkable) fs::copy_file(file_, aside);
        MoveWithLog(file_, aside, false);
        fs::rename(fresh, file_);
        SyncFolder(lock_.get());
        LogWarning(fmt::format("{} was damaged; it is kept as {}, and written anew", file_.string(), aside.string()));
        Open();
        return aside;
    }

private:
    static void WriteWhole(const fs::path& file, const Entries& entries, const Kept& kept) {
        for (const char* suffix : {"", "-journal"}) fs::remove(file.string() + suffix);
        {
            SqlDatabase copy(file);
            copy.Execute("PRAGMA synchronous = FULL");
            copy.Execute(kEntries);
            SqlStatement put = copy.Prepare("INSERT INTO prefs(name, value) VALUES(?, ?)");
            copy.Transaction([&] {
                for (const auto& entry : entries) {
                    std::visit([&](const auto& raw) { put.With(entry.first, raw).Step(); }, entry.second);
                }
                Keep(copy, kept);
            });
        }
        SyncFile(file);
    }

    /// Statements go first: a connection with a statement left open does not close.
    void Close() {
        put_ = {};
        erase_ = {};
        connection_.reset();
    }

    /// Leaves no connection behind if it throws.
    Entries Open() try {
        connection_.emplace(file_);
        connection_->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        connection_->Execute(kEntries);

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
        put_ = connection_->Prepare("INSERT OR REPLACE INTO prefs(name, value) VALUES(?, ?)");
        erase_ = connection_->Prepare("DELETE FROM prefs WHERE name = ?");
        return entries;
    } catch (...) {
        Close();
        throw;
    }

    FolderLock lock_;
    fs::path file_;
    std::optional<SqlDatabase> connection_;
    SqlStatement put_;
    SqlStatement erase_;
};

Preferences::Preferences(const fs::path& folder) {
    try {
        std::optional<fs::path> kept;
        database_ = std::make_unique<Database>(folder, entries_, kept);
        if (kept) notices_.push_back({Notice::Kind::SetAside, *kept});
    } catch (const std::runtime_error& error) {
        const bool in_use = dynamic_cast<const InUse*>(&error) != nullptr;
        throw Refusal(in_use ? Refusal::Reason::InUse : Refusal::Reason::Unwritable, folder,
                      fmt::format("cannot use the save folder {}: {}", folder.string(), error.what()));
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

void Preferences::KeepAside(std::string_view name) {
    if (const auto entry = entries_.find(name); entry != entries_.end())
        kept_.emplace_back(entry->first, entry->second);
}

void Preferences::DeleteAll() {
    entries_.clear();
    changed_.clear();
    wiped_ = true;
}

bool Preferences::Commit() { return Write(false); }
bool Preferences::Save() { return Write(true); }

bool Preferences::Write(bool sync) {
    const auto committed = [this] {
        changed_.clear();
        kept_.clear();
        wiped_ = false;
    };
    try {
        try {
            if (wiped_ || !changed_.empty() || !kept_.empty()) {
                database_->Store(entries_, changed_, wiped_, kept_);
                committed();
            }
            if (sync) database_->Sync();
        } catch (const SqliteError& error) {
            if (!error.damaged_file) throw;
            notices_.push_back({Notice::Kind::Rewritten, database_->Rewrite(entries_, kept_)});
            committed();
        }
        failing_ = false;
    } catch (const std::runtime_error& error) {
        // Every frame tries again, so only the first failure in a row is worth a line, and a word to the player.
        if (!std::exchange(failing_, true)) {
            LogWarning(fmt::format("progress could not be saved: {}", error.what()));
            notices_.push_back({Notice::Kind::Unsaved, {}});
        }
    }
    return !failing_;
}

}  // namespace platform
