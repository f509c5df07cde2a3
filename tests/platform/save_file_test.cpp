// The save file on a player's worst day: every damaged header byte, a damaged page, logs left by other files, a kill
// at each system call of setting a damaged file aside, and a set-aside that finds no room.

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

#include "platform/handle.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

using namespace testing;
using platform::Preferences;
using Notice = Preferences::Notice;
namespace fs = std::filesystem;
using Connection = platform::Handle<sqlite3, sqlite3_close>;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// Writes `bytes` over the file's own at `at`.
void Scribble(const fs::path& file, std::size_t at, const std::string& bytes) {
    // Reading and writing together keep the file's other bytes, where writing alone would empty it
    // first.
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(static_cast<std::streamoff>(at))
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Connection Open(const fs::path& file) {
    sqlite3* opened = nullptr;
    // This creates the file if there is none, which the makers of leftover logs and of the earlier
    // form rely on. The handle owns the connection whatever the result.
    sqlite3_open(file.c_str(), &opened);
    return Connection(opened);
}

void Sql(const Connection& connection, const std::string& sql) {
    // A failed assertion leaves this helper and not its caller, so the test is marked as failed
    // but runs on.
    ASSERT_EQ(sqlite3_exec(connection.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

/// The entries of a test's save, by name.
using Entries = std::map<std::string, std::string>;

Entries Numbered(int count, std::size_t size, const std::string& prefix = "entry-") {
    // Numbered(5, 10, "bought-") gives bought-0 with ten a's up to bought-4 with ten e's. From the
    // 27th entry on the letters repeat.
    Entries entries;
    for (int n = 0; n < count; ++n)
        entries[prefix + std::to_string(n)] = std::string(size, static_cast<char>('a' + n % 26));
    return entries;
}

/// A veteran's keys, beside those of a test.
const Entries kVeteran = {{"Coin", "123456"}, {"ID", "Tester"}, {"TutoFir", "1010"}, {"Stf", "21"}};

void Write(const fs::path& save, const Entries& entries) {
    // The store is destroyed on return, which frees the folder for the test to harm the file or
    // open it again.
    Preferences prefs(save);
    for (const auto& [name, value] : entries) prefs.SetString(name, value);
    ASSERT_TRUE(prefs.Save());
}

/// Which of `entries` the store holds, with their values.
Entries Held(const Preferences& prefs, const Entries& entries) {
    Entries held;
    // A missing entry is left out and a wrong value is kept as read, so comparing the result with
    // the expected map catches both.
    for (const auto& [name, value] : entries) {
        if (prefs.Has(name)) held[name] = prefs.GetString(name);
    }
    return held;
}

/// Quiets the log of the store's warnings, which these tests provoke by the thousand.
class SaveFile : public Test {
protected:
    platform::LogCapture quiet{[](platform::LogLevel, std::string_view) {}};
};

TEST_F(SaveFile, EveryValueOfEveryHeaderByteReadsHealsOrIsSetAsideAndTheSavingGoesOn) {
    // Fsync is free on a memory disk; the sweep runs in the temporary folder where none can be mounted.
    FullDisk disk(FullDisk::Kind::Small);
    const fs::path work = disk.Usable() ? disk.Folder() : disk.Folder().parent_path() / "work";
    Entries entries = Numbered(40, 30);
    entries.insert(kVeteran.begin(), kVeteran.end());
    Write(work / "whole", entries);
    const std::string whole = Bytes(work / "whole" / "prefs.db");

    // These three and the sixteen small values below make 19 for each offset, so at most 1900
    // cases, less those where the byte already has that value.
    std::vector<int> values = {0x00, 0x80, 0xff};
    for (int value = 0x01; value <= 0x10; ++value) values.push_back(value);
    std::map<Notice::Kind, int> told;
    int silent = 0;
    // The header of an SQLite file is its first 100 bytes.
    for (std::size_t offset = 0; offset < 100; ++offset) {
        for (const int value : values) {
            if (static_cast<unsigned char>(whole[offset]) == value) continue;
            SCOPED_TRACE(fmt::format("byte {} set to {:#04x}", offset, value));
            const fs::path save = work / "case";
            // Starting from an empty folder keeps the files set aside by one case from changing
            // the names or notices of the next.
            fs::remove_all(save);
            fs::create_directories(save);
            std::string harmed = whole;
            harmed[offset] = static_cast<char>(value);
            Put(save / "prefs.db", harmed);
            Entries held;
            {
                // The optional lets the assertion wrap the construction while the store lives on
                // to the end of the block, where it releases the folder for the reopening below.
                std::optional<Preferences> prefs;
                ASSERT_NO_THROW(prefs.emplace(save));
                const auto notices = prefs->TakeNotices();
                held = Held(*prefs, entries);
                if (notices.empty()) {
                    ++silent;
                    EXPECT_EQ(held, entries) << "a file read without a word holds everything";
                } else {
                    ASSERT_THAT(notices, ElementsAre(Field(&Notice::kind,
                                                           AnyOf(Notice::Kind::Rewritten, Notice::Kind::SetAside))));
                    ++told[notices[0].kind];
                    EXPECT_EQ(Bytes(notices[0].kept), harmed) << "kept as it was";
                    if (notices[0].kind == Notice::Kind::Rewritten) {
                        EXPECT_EQ(held, entries) << "nothing is lost";
                    }
                }
                prefs->SetString("bought", "1");
                EXPECT_TRUE(prefs->Save());
            }
            Preferences reopened(save);
            EXPECT_THAT(reopened.TakeNotices(), IsEmpty()) << "saved whole";
            EXPECT_EQ(reopened.GetString("bought"), "1");
            // Compared with what the first opening found and not with all entries: a file set
            // aside may have cost some rows, but saving and reopening may cost no more.
            EXPECT_EQ(Held(reopened, entries), held);
        }
    }
    RecordProperty("read", silent);
    RecordProperty("written anew", told[Notice::Kind::Rewritten]);
    RecordProperty("set aside", told[Notice::Kind::SetAside]);
    // Each of the three ways comes up in the sweep.
    EXPECT_GT(silent, 0);
    // Looking up a kind that did not come up gives zero, so the check fails as it should.
    EXPECT_GT(told[Notice::Kind::Rewritten], 0);
    EXPECT_GT(told[Notice::Kind::SetAside], 0);
}

/// The pages of the prefs table in a file, by number: what each is, and how many rows it holds.
struct Page {
    std::string kind;  ///< "leaf", "internal" or "overflow", of the table or of its index.
    bool table;
    int rows;
};

std::map<int, Page> Pages(const fs::path& file) {
    const Connection connection = Open(file);
    std::map<int, Page> pages;
    const auto collect = [](void* into, int, char** columns, char**) {
        (*static_cast<std::map<int, Page>*>(into))[std::atoi(columns[0])] = {
            columns[2], std::string_view(columns[1]) == "prefs", std::atoi(columns[3])};
        return 0;
    };
    // The dbstat table exists only where SQLite was built with it. It names the tree that each
    // page belongs to, and whatever is not called prefs counts here as no table. That takes in the
    // schema's first page, so callers have to look at the page number as well.
    EXPECT_EQ(
        sqlite3_exec(connection.get(), "SELECT pageno, name, pagetype, ncell FROM dbstat", collect, &pages, nullptr),
        SQLITE_OK);
    return pages;
}

TEST_F(SaveFile, AScribbleOnOnePageCostsNoMoreThanTheRowsOnThatPage) {
    TempFolder work;
    // 290 values of 900 bytes come to 261,000 bytes, or about 64 pages of table, so there are many
    // leaves to damage one by one.
    Entries entries = Numbered(290, 900);
    entries.insert(kVeteran.begin(), kVeteran.end());
    Write(work.path() / "whole", entries);
    const fs::path original = work.path() / "whole" / "prefs.db";
    const std::string whole = Bytes(original);
    const auto pages = Pages(original);
    ASSERT_GT(pages.size(), 70u);
    constexpr int kPage = 4096;

    for (const auto& [number, page] : pages) {
        // Past a damaged branch of the table, nothing tells which rows it led to; the first page's header has a sweep
        // of its own.
        if ((page.table && page.kind == "internal") || number == 1) continue;
        SCOPED_TRACE(fmt::format("page {}, {} of {}", number, page.kind, page.table ? "the table" : "the index"));
        const fs::path save = work.path() / fmt::format("page-{}", number);
        fs::create_directories(save);
        Put(save / "prefs.db", whole);
        // Pages count from 1, so page 3 starts at byte 8192. The 64 bytes cover the start of the
        // page, where a tree page keeps its header.
        Scribble(save / "prefs.db", static_cast<std::size_t>(number - 1) * kPage, std::string(64, '\x5a'));
        {
            Preferences prefs(save);
            EXPECT_THAT(prefs.TakeNotices(), SizeIs(1));
            const Entries held = Held(prefs, entries);
            int lost = 0;
            // The order matters, since at() throws for a name that is missing.
            for (const auto& [name, value] : entries) lost += !held.contains(name) || held.at(name) != value;
            // The index holds nothing that the table lacks, so losing a page of it may cost no
            // row. An overflow page carries part of a single row, and a leaf takes at most its own
            // rows with it.
            const int allowed = !page.table ? 0 : page.kind == "overflow" ? 1 : page.rows;
            EXPECT_LE(lost, allowed);
        }
        EXPECT_EQ(Bytes(save / "prefs.db.damaged").size(), whole.size()) << "the damaged file is kept";
    }
}

/// A log of one kind that another file left, put beside a save.
struct Leftover {
    const char* name;
    const char* suffix;
    /// Makes that log in `other`'s folder, for a file of other entries.
    void (*make)(const fs::path& other);
};

void OtherSave(const Connection& connection) {
    Sql(connection, "CREATE TABLE prefs(name TEXT PRIMARY KEY, value)");
    // Coin and ID are in the veteran's save too, with other values, so a log applied to the wrong
    // file would show in the comparison.
    Sql(connection, "INSERT INTO prefs VALUES('Coin', '1'), ('ID', 'Someone else')");
}

const Leftover kLeftovers[] = {
    {"the log of another save", "-wal",
     [](const fs::path& other) {
         const Connection connection = Open(other);
         Sql(connection, "PRAGMA journal_mode = WAL");
         OtherSave(connection);
         // Closing the last connection would otherwise move the log into the database and delete
         // it, leaving nothing to put beside the save.
         sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
     }},
    {"the hot journal of another save", "-journal",
     [](const fs::path& other) {
         const Connection connection = Open(other);
         OtherSave(connection);
         // A transaction too large for the cache writes pages into the file before its end, so its journal is hot.
         Sql(connection, "PRAGMA cache_size = 1; BEGIN");
         for (int n = 0; n < 200; ++n) {
             Sql(connection, fmt::format("INSERT INTO prefs VALUES('filler-{}', '{}')", n, std::string(200, 'z')));
         }
         // The journal is copied while the transaction is open, because the rollback removes it.
         // The copy takes its name afterwards.
         fs::copy_file(other.string() + "-journal", other.string() + "-kept");
         Sql(connection, "ROLLBACK");
         fs::rename(other.string() + "-kept", other.string() + "-journal");
     }},
};

TEST_F(SaveFile, ALogThatAnotherFileLeftIsSetAsideAndNotApplied) {
    for (const Leftover& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.name);
        TempFolder work;
        const fs::path save = work.path() / "save", other = work.path() / "other.db";
        Write(save, kVeteran);
        leftover.make(other);
        const std::string log = Bytes(other.string() + leftover.suffix);
        // An empty log would make the rest of the test pass without testing anything.
        ASSERT_FALSE(log.empty());
        Put(save / (std::string("prefs.db") + leftover.suffix), log);
        {
            const Preferences prefs(save);
            EXPECT_EQ(Held(prefs, kVeteran), kVeteran);
        }
        EXPECT_FALSE(fs::exists(save / (std::string("prefs.db") + leftover.suffix)));
        EXPECT_EQ(Bytes(save / (std::string("prefs.db") + leftover.suffix + ".damaged")), log) << "kept as it was";
        const Preferences reopened(save);
        EXPECT_EQ(Held(reopened, kVeteran), kVeteran);
    }
}

TEST_F(SaveFile, ASaveOfTheEarlierFormOpensWithItsLogAndAllThatIsInIt) {
    for (const bool with_log : {false, true}) {
        SCOPED_TRACE(with_log ? "with the log of a game that was killed" : "closed cleanly");
        TempFolder save;
        {
            const Connection connection = Open(save.path() / "prefs.db");
            Sql(connection, "PRAGMA journal_mode = WAL");
            Sql(connection, "CREATE TABLE prefs(name TEXT PRIMARY KEY, value)");
            Sql(connection, "INSERT INTO prefs VALUES('Coin', '123456'), ('ID', 'Tester'), ('SoundOnOff', 0)");
            // This moves the first three rows into the database and empties the log, so the two
            // rows inserted next are in the log alone until the connection closes.
            Sql(connection, "PRAGMA wal_checkpoint(TRUNCATE)");
            Sql(connection, "INSERT INTO prefs VALUES('TutoFir', '1010'), ('Stf', '21')");
            // Without this setting the close folds the log into the database and removes it, which
            // is the clean case.
            if (with_log) sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        ASSERT_EQ(fs::exists(save.path() / "prefs.db-wal"), with_log);
        {
            Preferences prefs(save.path());
            EXPECT_EQ(Held(prefs, kVeteran), kVeteran);
            EXPECT_EQ(prefs.GetInt("SoundOnOff", 1), 0);
            EXPECT_THAT(prefs.TakeNotices(), IsEmpty());
        }
        EXPECT_FALSE(fs::exists(save.path() / "prefs.db-wal"));
        // Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for a
        // write-ahead log.
        EXPECT_EQ(Bytes(save.path() / "prefs.db")[18], 1) << "written in this form, which keeps no log";
        const Preferences reopened(save.path());
        EXPECT_EQ(Held(reopened, kVeteran), kVeteran);
    }
}

TEST_F(SaveFile, ASetAsideThatFindsNoRoomIsTriedAgainAfterSomeSecondsAndNotEveryFrame) {
    FullDisk disk(FullDisk::Kind::Layer);
    Write(disk.Folder(), kVeteran);
    {
        Preferences prefs(disk.Folder());
        // SQLite reserves bytes 72 to 91 of the header, and the six written here fall among them,
        // so the rows still read as before.
        Scribble(disk.Folder() / "prefs.db", 80, "damage");  // Where nothing reads it: only the check finds it.
        disk.Fill();
        prefs.SetString("letter", std::string(20'000, 'x'));  // More than the room that the save had.
        EXPECT_FALSE(prefs.Save());
        // The count after the first failure is the baseline. The commits of the next 120 frames
        // must fail without adding to it.
        const int tries = disk.Refused();
        EXPECT_GT(tries, 0);
        for (int frame = 0; frame < 120; ++frame) {
            prefs.SetInt("Gem", frame);
            EXPECT_FALSE(prefs.Commit());
        }
        EXPECT_EQ(disk.Refused(), tries) << "two seconds of frames, and no try";
        disk.Free();
        EXPECT_FALSE(prefs.Commit()) << "not yet";
        // This has to outlast the store's wait between tries. A longer wait there needs a longer
        // sleep here.
        std::this_thread::sleep_for(std::chrono::milliseconds(3100));
        EXPECT_TRUE(prefs.Commit());
        // The failed tries may have left a notice of their own, so this asks for one among them
        // and not for the whole list.
        EXPECT_THAT(prefs.TakeNotices(), Contains(Field(&Notice::kind, Notice::Kind::Rewritten)));
    }
    const Preferences reopened(disk.Folder());
    EXPECT_EQ(reopened.GetInt("Gem"), 119);
    EXPECT_EQ(reopened.GetString("letter").size(), 20'000u);
}

/// Runs `body` in a process of its own after `setup`, and ends it by SIGKILL as it makes its `kill_at`-th system call
/// of the body (that call not made). Tells whether the body came to its end first.
bool KilledAt(int kill_at, const std::function<void()>& setup, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Setup runs before the tracing begins, so its system calls are not counted.
        setup();
        // Exiting without a stop is how the child says that it may not be traced. The parent then
        // returns true, which MayTrace reads as a refusal.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(0);
        // The stop gives the parent time to set its options before the body makes its first call.
        raise(SIGSTOP);
        body();
        // Leaving this way runs no destructors, so a store that setup opened does not get to write
        // once more at the end.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) return true;
    // The first option marks stops at system calls with bit 0x80, which tells them from ordinary
    // traps. The second kills the child if the test itself dies.
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int calls = 0, signal = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, signal);
        waitpid(child, &status, 0);
        // A child that crashed or exited with an error does not count as having finished, so the
        // caller's sweep goes on and its final check can fail.
        if (WIFEXITED(status) || WIFSIGNALED(status)) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);  // A signal of its own is passed on.
        __ptrace_syscall_info call{};
        // The child stops twice for each system call, on entry and on exit, and the counter,
        // tested last, moves on entries alone. With kill_at at 3, the two earlier calls run in
        // full and the third is stopped before it starts.
        if (signal != 0 || ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0 ||
            call.op != PTRACE_SYSCALL_INFO_ENTRY || ++calls < kill_at) {
            continue;
        }
        kill(child, SIGKILL);
        // Waiting until the child is gone lets the caller open the same folder without finding it
        // in use.
        waitpid(child, &status, 0);
        return false;
    }
}

/// Whether this process may trace its children.
bool MayTrace() {
    // With an empty body, a traced child is killed at its first call, at the latest the one that
    // exits, so the result is false. A true result means that the tracing was refused.
    return !KilledAt(
        1, [] {}, [] {});
}

/// Damage for the kill test, and what the start after a kill is to find.
struct Harm {
    const char* name;
    void (*harm)(const fs::path& file);
    bool rows_whole;  ///< Every row still reads from the harmed file.
};

const Harm kHarms[] = {
    {"a scribble where nothing reads it", [](const fs::path& file) { Scribble(file, 80, "damage"); }, true},
    {"a page of the index overwritten",
     [](const fs::path& file) {
         // The map goes by page number, so this takes the first index leaf and leaves the others
         // alone. Page 1 is passed over because it holds the schema and also counts as no table.
         for (const auto& [number, page] : Pages(file)) {
             if (page.kind == "leaf" && !page.table && number > 1) {
                 Scribble(file, static_cast<std::size_t>(number - 1) * 4096, std::string(4096, '\xa5'));
                 return;
             }
         }
     },
     true},
    {"half of it cut off", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, false},
};

TEST_F(SaveFile, AKillAtAnySystemCallOfASetAsideDuringPlayLeavesWhatTheGameHeld) {
    if (!MayTrace()) GTEST_SKIP() << "this process may not trace its children";
    Entries before = Numbered(100, 100);
    before.insert(kVeteran.begin(), kVeteran.end());
    const Entries shown = Numbered(5, 10, "bought-");
    Entries all = before;
    all.insert(shown.begin(), shown.end());
    for (const Harm& harm : kHarms) {
        SCOPED_TRACE(harm.name);
        int whole_from = 0;  // The first kill point from which the start finds all.
        bool finished = false;
        int kill_at = 1;
        // Each round kills one call later, until the body gets through. The limit of 1000 keeps a
        // body that never finishes from looping for good.
        for (; !finished && kill_at < 1000; ++kill_at) {
            SCOPED_TRACE(fmt::format("killed at system call {}", kill_at));
            TempFolder work;
            const fs::path save = work.path() / "save";
            Write(save, before);
            // Setup fills this in the child's copy of memory. Here it stays empty, so this process
            // does not hold the folder when it reopens the save.
            std::optional<Preferences> prefs;
            finished = KilledAt(
                kill_at,
                [&] {
                    prefs.emplace(save);
                    for (const auto& [name, value] : shown) prefs->SetString(name, value);
                    // The shown purchases reach the disk before the harm is done, so a later loss
                    // of one is the fault of the set-aside.
                    prefs->Commit();
                    harm.harm(save / "prefs.db");
                },
                [&] {
                    // A purchase not yet shown: its frame ends with this save.
                    prefs->SetString("unshown", "1");
                    prefs->Save();
                });
            const Preferences reopened(save);
            // The unshown purchase is not among these, so a kill may cost it without failing the
            // test.
            const Entries found = Held(reopened, all);
            // Where the harm took rows, early kills may leave some missing. If round 30 is the
            // first to find them all, a row missing in round 31 fails.
            if (found == all && whole_from == 0) whole_from = kill_at;
            if (whole_from > 0) {
                EXPECT_EQ(found, all) << "from the first whole start on, every one is whole";
            }
            // The start after the kill must also clear away a new file that was left under its
            // temporary name.
            EXPECT_FALSE(fs::exists(save / "prefs.db.whole"));
        }
        EXPECT_TRUE(finished);
        // The loop still counts up after the round that finished, so one less is that round's
        // number.
        RecordProperty(std::string("system calls of the save, ") + harm.name, kill_at - 1);
        EXPECT_GT(whole_from, 0);
        if (harm.rows_whole) {
            EXPECT_EQ(whole_from, 1) << "the harm took no row, so no kill may";
        }
    }
}

TEST_F(SaveFile, AKillAtAnySystemCallOfASetAsideAtStartLeavesWhatAStartWithoutOneFinds) {
    if (!MayTrace()) GTEST_SKIP() << "this process may not trace its children";
    Entries entries = Numbered(400, 100);
    entries.insert(kVeteran.begin(), kVeteran.end());
    TempFolder work;
    const fs::path whole = work.path() / "whole";
    Write(whole, entries);
    fs::resize_file(whole / "prefs.db", fs::file_size(whole / "prefs.db") / 2);
    const std::string harmed = Bytes(whole / "prefs.db");
    // What an undisturbed start recovers from the same bytes is the measure for the killed ones.
    // The lambda closes that store before the sweep begins.
    const Entries expected = [&] {
        const fs::path save = work.path() / "unkilled";
        fs::create_directories(save);
        Put(save / "prefs.db", harmed);
        const Preferences prefs(save);
        return Held(prefs, entries);
    }();
    // Finding nothing, or everything, would leave the sweep with no loss to compare.
    ASSERT_THAT(expected, SizeIs(AllOf(Gt(0u), Lt(entries.size()))));

    bool finished = false;
    int kill_at = 1;
    for (; !finished && kill_at < 1000; ++kill_at) {
        SCOPED_TRACE(fmt::format("killed at system call {}", kill_at));
        const fs::path save = work.path() / fmt::format("killed-{}", kill_at);
        fs::create_directories(save);
        Put(save / "prefs.db", harmed);
        // Opening the store is itself the body here, so the calls of the start are counted, and
        // those of the store's destruction after them.
        finished = KilledAt(
            kill_at, [] {}, [&] { const Preferences prefs(save); });
        int kept = 0;
        // Counted before the reopening, which may itself move the file. One match means that the
        // kill neither lost the damaged bytes nor left them in two places.
        for (const auto& file : fs::directory_iterator(save)) kept += Bytes(file.path()) == harmed;
        EXPECT_EQ(kept, 1) << "the damaged file lies at one place or the other";
        const Preferences reopened(save);
        EXPECT_EQ(Held(reopened, entries), expected);
        EXPECT_FALSE(fs::exists(save / "prefs.db.whole"));
    }
    EXPECT_TRUE(finished);
    RecordProperty("system calls of the start", kill_at - 1);
}

}  // namespace
