#include "platform/preferences.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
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
using Clock = std::chrono::steady_clock;
using Row = std::pair<std::string, std::variant<int, std::string>>;

/// Setting a damaged file aside writes the whole save and waits for the disk twice; one that failed (for want of room,
/// most likely) is tried again this much later rather than every frame.
constexpr auto kSetAsideRetry = std::chrono::seconds(3);
/// Commits, a frame each, between two comparisons of the file with what it was written as: two minutes of play.
constexpr int kCommitsBetweenChecks = 60 * 120;
/// A rowid larger than any that a save reaches; the search for readable rows past a damaged page stops there.
constexpr std::int64_t kLastRowid = std::int64_t{1} << 40;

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
    // Every save is a file written anew in the folder, so a folder that takes none is of no use.
    if (faccessat(dirfd(lock.get()), ".", W_OK, AT_EACCESS) != 0) throw std::runtime_error(std::strerror(errno));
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

/// Moves the file under a free name beside it, and says where. A link is moved itself, never what it leads to.
fs::path MoveAside(const fs::path& file) {
    fs::path aside = FreeName(file);
    fs::rename(file, aside);
    return aside;
}

/// What lies beside a file under its name and these endings: its log, the database's other companions, the spare
/// that takes each write and the new file of a set-aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal", ".spare", ".whole"};

/// Something that lies there and no database can be: a folder, a device, a link to either or to nothing.
bool NoFile(const fs::path& name) {
    std::error_code unknown;
    return Lies(name) && !fs::is_regular_file(fs::status(name, unknown));
}

/// A companion that is no file holds nothing, and stops the database from opening: it goes aside under a free name.
void SetAsideCompanionsThatAreNoFile(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        if (!NoFile(companion)) continue;
        LogWarning(fmt::format("{} is no file; it is kept as {}", companion.string(), MoveAside(companion).string()));
    }
}

/// Puts `file` in `place`, and what was there in its own. Where the file system cannot swap, the old one is dropped.
void Swap(const fs::path& file, const fs::path& place) {
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) return;
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) {
        throw std::system_error(errno, std::generic_category(), place.string());
    }
    fs::rename(file, place);
}

void SyncFolder(DIR* folder) {
    if (fsync(dirfd(folder)) != 0) throw std::system_error(errno, std::generic_category(), "syncing the folder");
}

constexpr const char* kEntries = "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, value)";
/// Made with the first entry that is kept there, so that a save with none keeps its old form.
constexpr const char* kDamagedEntries = "CREATE TABLE IF NOT EXISTS damaged_entries(name TEXT, value)";
constexpr const char* kKeep = "INSERT INTO damaged_entries(name, value) VALUES(?, ?)";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs(name, value) VALUES(?, ?)";
/// What the player is yet to be told of the save, kept in it until then, so that a game that ends before it could tell
/// still tells at the next start. Made with the first notice, and dropped once all are told.
constexpr const char* kNotices = "CREATE TABLE IF NOT EXISTS save_notices(kind INTEGER, kept TEXT)";

/// Copies what was kept aside into the file.
void Keep(SqlDatabase& file, const std::vector<Row>& kept) {
    if (kept.empty()) return;
    file.Execute(kDamagedEntries);
    SqlStatement keep = file.Prepare(kKeep);
    for (const auto& entry : kept) {
        std::visit([&](const auto& raw) { keep.With(entry.first, raw).Step(); }, entry.second);
    }
}

/// The statements that read one table of a file row by row, in the order of its rowids.
struct Table {
    const char* name;
    bool always;        ///< Every file of the store has it: a file without it is not read whole.
    const char* scan;   ///< The rows from a rowid on.
    const char* probe;  ///< The first row from a rowid on, read as whole as the scan reads it.
};
constexpr Table kPrefsTable{"prefs", true, "SELECT rowid, name, value FROM prefs WHERE rowid >= ? ORDER BY rowid",
                            "SELECT rowid, name, value FROM prefs WHERE rowid >= ? ORDER BY rowid LIMIT 1"};
constexpr Table kNoticesTable{"save_notices", false,
                              "SELECT rowid, kind, kept FROM save_notices WHERE rowid >= ? ORDER BY rowid",
                              "SELECT rowid, kind, kept FROM save_notices WHERE rowid >= ? ORDER BY rowid LIMIT 1"};
constexpr Table kKeptTable{"damaged_entries", false,
                           "SELECT rowid, name, value FROM damaged_entries WHERE rowid >= ? ORDER BY rowid",
                           "SELECT rowid, name, value FROM damaged_entries WHERE rowid >= ? ORDER BY rowid LIMIT 1"};

/// The rows of one table that read back whole, and whether that was all of them.
struct Salvage {
    std::vector<Row> rows;
    bool whole = true;
};

bool Reads(SqlStatement& probe, std::int64_t after) {
    try {
        probe.With(after).Step();
        return true;
    } catch (const SqliteError&) {
        return false;
    }
}

/// The least rowid past `after` from which the rows read again, where the first row past `after` does not: the rows
/// on a damaged page lie between the two. None if no row past it reads. A seek from the last rowid of a page goes
/// through that page, so the probes seek from a rowid on rather than past one.
std::optional<std::int64_t> NextReadable(SqlStatement& probe, std::int64_t after) {
    std::int64_t gap = 1;
    while (!Reads(probe, after + gap)) {
        if (gap > kLastRowid) return std::nullopt;
        gap *= 2;
    }
    std::int64_t unreadable = after + gap / 2, readable = after + gap;
    while (readable - unreadable > 1) {
        const std::int64_t middle = unreadable + (readable - unreadable) / 2;
        (Reads(probe, middle) ? readable : unreadable) = middle;
    }
    return readable;
}

/// Every row of the table that reads back whole: the b-tree is walked by rowid, so that a damaged page costs only the
/// rows that it holds, and not those of the pages after it.
Salvage ReadTable(SqlDatabase& file, const Table& table) {
    Salvage read;
    try {
        if (!file.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?").With(table.name).Step()) {
            read.whole = !table.always;
            return read;
        }
        SqlStatement scan = file.Prepare(table.scan), probe = file.Prepare(table.probe);
        std::int64_t from = 0, after = 0;
        for (;;) {
            try {
                scan.With(from);
                while (scan.Step()) {
                    after = scan.Long(0);
                    Row& row = read.rows.emplace_back(scan.Text(1), 0);
                    if (!scan.IsInteger(2))
                        row.second = scan.Text(2);
                    else
                        row.second = scan.Integer(2);
                }
                return read;
            } catch (const SqliteError&) {
                read.whole = false;
                const auto next = NextReadable(probe, std::max(after, from));
                if (!next) return read;
                from = *next;
            }
        }
    } catch (const SqliteError&) {
        read.whole = false;
    }
    return read;
}

/// A database in memory with these rows.
SqlDatabase Fresh(const std::vector<Row>& entries, const std::vector<Row>& kept, const std::vector<Row>& notices = {}) {
    SqlDatabase memory = SqlDatabase::InMemory();
    memory.Execute(kEntries);
    memory.Transaction([&] {
        SqlStatement put = memory.Prepare(kPut);
        for (const auto& entry : entries) {
            std::visit([&](const auto& raw) { put.With(entry.first, raw).Step(); }, entry.second);
        }
        Keep(memory, kept);
        if (notices.empty()) return;
        memory.Execute(kNotices);
        SqlStatement tell = memory.Prepare("INSERT INTO save_notices(kind, kept) VALUES(?, ?)");
        for (const auto& [kind, kept_as] : notices) tell.With(kind, std::get<std::string>(kept_as)).Step();
    });
    return memory;
}

/// The first 100 bytes of a file say how to read the rest. These parts of them are alike in every file that this store
/// writes: page size, format versions, reserved space, payload fractions; schema format, cache size, vacuum, text
/// encoding, user version, vacuum mode, application.
struct Span {
    std::size_t from, to;
};
constexpr Span kFixedHeader[] = {{16, 24}, {44, 72}};
constexpr std::size_t kHeaderSize = 100;
/// Where the format versions lie; 2 and 2 mark a file of the store's earlier form, which kept a log beside it, and 1
/// and 1 this form, which keeps none.
constexpr std::size_t kWriteVersion = 18, kReadVersion = 19;
constexpr char kLogged = 2, kUnlogged = 1;

bool OfEarlierForm(const std::string& image) {
    return image.size() >= kHeaderSize && image[kWriteVersion] == kLogged && image[kReadVersion] == kLogged;
}

/// Whether the image's header says to read it as this store writes its files.
bool HeaderAsWritten(const std::string& image) {
    static const std::string written = [] {
        SqlDatabase fresh = Fresh({}, {});
        const auto bytes = fresh.Image();
        return std::string(reinterpret_cast<const char*>(bytes.data()), kHeaderSize);
    }();
    if (image.size() < kHeaderSize) return false;
    return std::ranges::all_of(kFixedHeader, [&](Span span) {
        return std::equal(image.begin() + span.from, image.begin() + span.to, written.begin() + span.from);
    });
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// What a file holds, as far as it reads.
struct Contents {
    std::vector<Row> entries, kept;
    std::vector<Row> notices;  ///< Each the kind of a notice, as its number, and where the file that it tells of lies.
    bool whole = true;         ///< Every row read back.
    bool sound = true;         ///< And nothing else in the file is amiss.
};

Contents ReadImage(std::string image) {
    Contents read;
    if (image.empty()) return read;  // An empty file is an empty database.
    if (OfEarlierForm(image)) image[kWriteVersion] = image[kReadVersion] = kUnlogged;
    try {
        SqlDatabase file = SqlDatabase::InMemory(Bytes(image));
        // The copy is only read: a header that counts more pages than there are must not keep the pages that are
        // there from being read.
        file.Execute("PRAGMA writable_schema = ON");
        Salvage entries = ReadTable(file, kPrefsTable), kept = ReadTable(file, kKeptTable);
        read.entries = std::move(entries.rows);
        read.kept = std::move(kept.rows);
        // A notice that does not read is one the player is not told; it costs no progress.
        for (Row& notice : ReadTable(file, kNoticesTable).rows) {
            const bool known = notice.first == "0" || notice.first == "1";
            if (known && std::holds_alternative<std::string>(notice.second)) read.notices.push_back(std::move(notice));
        }
        read.whole = entries.whole && kept.whole;
        SqlStatement check = file.Prepare("PRAGMA quick_check");
        read.sound = read.whole && check.Step() && check.Text(0) == "ok" && HeaderAsWritten(image);
    } catch (const SqliteError&) {
        read.whole = read.sound = false;
    }
    return read;
}

}  // namespace

/// The file behind the entries, written whole from a copy in memory each time, so that no log lies beside it and the
/// file is always one whole save. A write goes into the spare, prefs.db.spare, in place, which one swap of names then
/// puts in the file's place; the spare then holds the save before, and takes the next write. Writing in place needs no
/// more room than the save takes, and the swap keeps the file system from flushing the file at each commit, as a rename
/// over it would. Its operations throw.
class Preferences::Database {
public:
    /// Reads the file into `entries`, after finishing what a setting aside that a kill cut short began, and setting
    /// aside logs that do not belong to the file and what lies in the file's place and is no file. Tells in `notices`
    /// of the latter.
    Database(const fs::path& folder, Entries& entries, std::vector<Notice>& notices)
        : folder_(folder),
          lock_(Lock(folder)),
          file_(folder / "prefs.db"),
          spare_(file_.string() + ".spare"),
          whole_(file_.string() + ".whole"),
          log_(file_.string() + "-wal") {
        SetAsideCompanionsThatAreNoFile(file_);
        if (Lies(whole_)) FinishSettingAside();
        const bool logged = SetLogsAside();
        if (NoFile(file_)) {
            // Set aside by the first write, which puts a save in its place in the same step.
            LogWarning(fmt::format("{} is no file; it is set aside", file_.string()));
            aside_ = Notice::Kind::SetAside;
        }
        if (aside_ || !fs::exists(file_)) {
            memory_ = Fresh({}, {});
            Prepare();
            dirty_ = true;  // Written at once, so that the folder holds a save from the start on.
            return;
        }
        on_disk_ = whole_file::Read(file_);
        Contents read = ReadImage(logged ? Logged() : on_disk_);
        memory_ = Fresh(read.entries, read.kept, read.notices);
        for (const auto& [kind, kept] : read.notices) {
            notices.push_back({static_cast<Notice::Kind>(std::stoi(kind)), std::get<std::string>(kept)});
        }
        for (auto& [name, value] : read.entries) entries[name] = std::move(value);
        Prepare();
        if (!read.sound) aside_ = read.whole ? Notice::Kind::Rewritten : Notice::Kind::SetAside;
        if (!read.whole) {
            LogWarning(fmt::format("{} is not wholly readable; {} entries of it were read", file_.string(),
                                   read.entries.size()));
        }
        earlier_ = OfEarlierForm(on_disk_);
    }

    /// Whether the file is to be written at once: a damaged file to set aside, one of the earlier form, or none.
    bool Pending() const { return aside_ || earlier_ || dirty_; }

    /// The player has been told all that the save kept to tell; the next write leaves it out.
    void Told() {
        if (!memory_.Prepare("SELECT 1 FROM sqlite_master WHERE name = 'save_notices'").Step()) return;
        memory_.Execute("DROP TABLE save_notices");
        dirty_ = true;
    }

    void Store(const Entries& entries, const std::unordered_set<std::string>& changed, bool wipe, const Kept& kept) {
        memory_.Transaction([&] {
            Keep(memory_, kept);
            if (wipe) memory_.Execute("DELETE FROM prefs");
            for (const std::string& name : changed) {
                if (const auto entry = entries.find(name); entry != entries.end()) {
                    std::visit([&](const auto& value) { put_.With(name, value).Step(); }, entry->second);
                } else {
                    erase_.With(name).Step();
                }
            }
        });
        dirty_ = true;
    }

    /// Brings the file up to memory, with `sync` on the disk too. Returns what the player is to be told when a
    /// damaged file was set aside for it.
    std::optional<Notice> Write(bool sync) {
        if (sync || ++commits_ >= kCommitsBetweenChecks) Compare();
        sync = sync || sync_wanted_;  // A save that failed waits for the disk when it is tried again.
        if (aside_) {
            if (Clock::now() < retry_at_) throw std::runtime_error("the damaged file waits to be set aside");
            retry_at_ = Clock::now() + kSetAsideRetry;
            const Notice told{*aside_, SetAsideAndWrite(*aside_)};
            aside_.reset();
            return told;
        }
        if (dirty_ || (sync && !synced_) || earlier_) {
            sync_wanted_ = sync;
            WriteSpare(sync);
            Swap(spare_, file_);
            Wrote();
            if (sync) SyncFolder(lock_.get());
            synced_ = sync;
            sync_wanted_ = false;
        }
        return std::nullopt;
    }

private:
    void Prepare() {
        put_ = memory_.Prepare(kPut);
        erase_ = memory_.Prepare("DELETE FROM prefs WHERE name = ?");
    }

    /// Any log beside the file is set aside, unless the file is of the earlier form, which kept one: this form keeps
    /// none, so any other log belongs to another file, and applying it would put that file's pages into this one.
    /// Tells whether there is a log to apply.
    bool SetLogsAside() {
        const fs::path journal = file_.string() + "-journal", index = file_.string() + "-shm";
        if (fs::exists(journal)) {
            LogWarning(fmt::format("{} belongs to no file of this game; it is kept as {}", journal.string(),
                                   MoveAside(journal).string()));
        }
        bool logged = false;
        if (fs::exists(log_)) {
            logged = fs::is_regular_file(file_) && OfEarlierForm(whole_file::Read(file_));
            if (!logged) {
                LogWarning(fmt::format("{} belongs to another file; it is kept as {}", log_.string(),
                                       MoveAside(log_).string()));
            }
        }
        std::error_code ignored;
        if (!logged) fs::remove(index, ignored);
        return logged;
    }

    /// The file with its log applied; the log stays as it is until a file of this form has taken the file's place.
    std::string Logged() {
        try {
            SqlDatabase file(file_);
            file.KeepLogOnClose();
            // Holding the file alone, the database keeps the log's index in memory rather than beside the file, so
            // that a log whose index is gone is read on a full disk too. The folder's lock keeps every other game out.
            file.Execute("PRAGMA locking_mode = EXCLUSIVE");
            SqlDatabase copy = file.CopyInMemory();
            const auto bytes = copy.Image();
            return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
        } catch (const SqliteError& error) {
            LogWarning(fmt::format("the log of {} could not be applied ({}); it is kept as {}", file_.string(),
                                   error.what(), MoveAside(log_).string()));
            return on_disk_;
        }
    }

    /// A set-aside that a kill cut short left a whole new file that has not yet taken the old one's place.
    void FinishSettingAside() {
        if (Lies(file_)) {
            LogWarning(fmt::format("{} is kept as {}", file_.string(), MoveAside(file_).string()));
        }
        fs::rename(whole_, file_);
        SyncFolder(lock_.get());
    }

    /// Looks whether the file is still what was last written. One that is gone is simply written again; one that holds
    /// anything else is set aside first.
    void Compare() {
        commits_ = 0;
        if (aside_) return;
        if (!fs::exists(file_)) {
            if (written_) LogWarning(fmt::format("{} is gone; it is written anew", file_.string()));
            dirty_ = true;
            return;
        }
        try {
            if (whole_file::Read(file_) == on_disk_) return;
        } catch (const SqliteError&) {
        }
        LogWarning(fmt::format("{} is not as it was written", file_.string()));
        aside_ = Notice::Kind::Rewritten;
    }

    /// Writes the save whole from memory in the file's place, which keeps the file there under another name. The new
    /// file is whole on the disk under a name of its own before the old one moves, with the notice of `kind` in it,
    /// and a start finishes what a kill cut short from there; before it, the old file is as it was. Returns where the
    /// old one is kept.
    fs::path SetAsideAndWrite(Notice::Kind kind) {
        fs::path aside = Lies(file_) ? FreeName(file_) : fs::path();
        Remember({kind, aside});
        WriteSpare(true);
        fs::rename(spare_, whole_);
        SyncFolder(lock_.get());
        if (!aside.empty()) fs::rename(file_, aside);
        fs::rename(whole_, file_);
        Wrote();
        SyncFolder(lock_.get());
        synced_ = true;
        LogWarning(fmt::format("{} was damaged; it is kept as {}, and written anew", file_.string(), aside.string()));
        return aside;
    }

    /// Writes the save from memory into the spare. A write that finds no room is tried once more with the copy's
    /// unused pages given up.
    void WriteSpare(bool sync) {
        if (!fs::exists(folder_)) {
            lock_ = Lock(folder_);
            LogWarning(fmt::format("the save folder {} is gone; it is made anew", folder_.string()));
        }
        for (bool again = true;; again = false) {
            try {
                whole_file::Write(spare_, memory_.Image(), sync);
                return;
            } catch (const SqliteError& error) {
                if (!error.full || !again || !Shrink()) throw;
            }
        }
    }

    /// Keeps the notice in the save until the player has been told it. A set-aside that is tried again tells of the
    /// same place, and keeps one notice of it.
    void Remember(const Notice& notice) {
        memory_.Execute(kNotices);
        memory_.Prepare("DELETE FROM save_notices WHERE kept = ?").With(notice.kept.string()).Step();
        memory_.Prepare("INSERT INTO save_notices(kind, kept) VALUES(?, ?)")
            .With(static_cast<std::int64_t>(notice.kind), notice.kept.string())
            .Step();
    }

    /// Tells whether the copy in memory had unused pages to give up.
    bool Shrink() {
        SqlStatement free = memory_.Prepare("PRAGMA freelist_count");
        if (!free.Step() || free.Integer(0) == 0) return false;
        free = {};
        memory_.Execute("VACUUM");
        return true;
    }

    /// Takes note of what the file now is, before the wait for the disk: a failed wait is tried again, but must not
    /// make the file look damaged.
    void Wrote() {
        const auto image = memory_.Image();
        on_disk_.assign(reinterpret_cast<const char*>(image.data()), image.size());
        dirty_ = false;
        synced_ = false;
        written_ = true;
        if (std::exchange(earlier_, false)) {
            std::error_code ignored;
            fs::remove(log_, ignored);
            fs::remove(file_.string() + "-shm", ignored);
        }
    }

    fs::path folder_;
    FolderLock lock_;
    fs::path file_, spare_, whole_, log_;
    SqlDatabase memory_ = SqlDatabase::InMemory();
    SqlStatement put_, erase_;
    std::string on_disk_;                ///< The file's bytes as read or last written.
    std::optional<Notice::Kind> aside_;  ///< The file is to be set aside before the next write, and the player told.
    Clock::time_point retry_at_;
    int commits_ = 0;
    bool dirty_ = false, synced_ = true, sync_wanted_ = false, written_ = false, earlier_ = false;
};

Preferences::Preferences(const fs::path& folder) {
    try {
        database_ = std::make_unique<Database>(folder, entries_, notices_);
    } catch (const std::runtime_error& error) {
        const bool in_use = dynamic_cast<const InUse*>(&error) != nullptr;
        throw Refusal(in_use ? Refusal::Reason::InUse : Refusal::Reason::Unwritable, folder,
                      fmt::format("cannot use the save folder {}: {}", folder.string(), error.what()));
    }
    // A damaged file is set aside at once, while the player looks at the title, rather than at the first purchase.
    if (database_->Pending()) Write(true);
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

std::vector<Preferences::Notice> Preferences::TakeNotices() {
    if (!notices_.empty()) database_->Told();
    return std::exchange(notices_, {});
}

bool Preferences::Commit() { return Write(false); }
bool Preferences::Save() { return Write(true); }

bool Preferences::Write(bool sync) {
    try {
        if (wiped_ || !changed_.empty() || !kept_.empty()) {
            database_->Store(entries_, changed_, wiped_, kept_);
            changed_.clear();
            kept_.clear();
            wiped_ = false;
        }
        if (auto told = database_->Write(sync)) notices_.push_back(std::move(*told));
        failing_ = false;
    } catch (const std::runtime_error& error) {
        // A failure is tried again at the next commit, so only the first in a row is worth a line, and a word to the
        // player.
        if (!std::exchange(failing_, true)) {
            LogWarning(fmt::format("progress could not be saved: {}", error.what()));
            notices_.push_back({Notice::Kind::Unsaved, {}});
        }
    }
    return !failing_;
}

}  // namespace platform
