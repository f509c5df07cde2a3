/*
 * Drives the preferences store in real folders and reads the results back through separate SQLite
 * connections, so that the checks see what reached the disk and not what the store holds in
 * memory. Entries that are set wait in the store until a commit, a save or the store's destruction
 * writes them. Tests harm the file or take away the free room between those steps, then look at
 * the return values, the notices, the captured log and a store opened afresh. A store has to be
 * gone before its folder is opened again, which is why many tests put one in a block of its own.
 */
#include "platform/preferences.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fmt/core.h>

#include <fstream>
#include <iterator>

#include "platform/handle.h"
#include "platform/log.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

using namespace testing;
using platform::Preferences;
using Notice = Preferences::Notice;
namespace fs = std::filesystem;

/// The first column of each row that `sql` gives, on a connection of its own.
std::vector<std::string> Read(const fs::path& file, const char* sql) {
    platform::Handle<sqlite3, sqlite3_close> connection;
    sqlite3* opened = nullptr;
    // A read-only connection does not create the file if it is missing, so the query then fails
    // instead of finding an empty database.
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a connection even when opening fails, and that one must be closed too,
    // so the handle takes it without a look at the result.
    connection.reset(opened);
    std::vector<std::string> rows;
    const auto collect = [](void* into, int, char** columns, char**) {
        // SQLite passes a NULL value as a null pointer, from which no string may be built.
        static_cast<std::vector<std::string>*>(into)->emplace_back(columns[0] ? columns[0] : "");
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(connection.get(), sql, collect, &rows, nullptr), SQLITE_OK) << sql;
    return rows;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SaveFolder : public Test {
protected:
    /// Runs `sql` on a connection of its own, and returns the first column of each row. The connection is new each
    /// time, since the game puts a new file in the old one's place at each commit.
    std::vector<std::string> Query(const char* sql) {
        platform::Handle<sqlite3, sqlite3_close> outsider;
        sqlite3* connection = nullptr;
        sqlite3_open((path / "prefs.db").c_str(), &connection);
        outsider.reset(connection);
        std::vector<std::string> rows;
        const auto collect = [](void* into, int, char** columns, char**) {
            static_cast<std::vector<std::string>*>(into)->emplace_back(columns[0]);
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(outsider.get(), sql, collect, &rows, nullptr), SQLITE_OK) << sql;
        return rows;
    }
    std::vector<std::string> OnDisk() { return Query("SELECT name || '=' || value FROM prefs ORDER BY name"); }

    TempFolder folder;
    std::filesystem::path path = folder.path() / "save";
    std::vector<std::string> log;
    // Declared after the log that it writes to, so it is destroyed before it.
    platform::LogCapture capture{[this](platform::LogLevel, std::string_view line) { log.emplace_back(line); }};
};

TEST_F(SaveFolder, EntriesKeepTheirTypesAcrossARestart) {
    {
        Preferences prefs(path);
        prefs.SetInt("SoundOnOff", 0);
        prefs.SetString("it's", "007");
        prefs.SetInt("gone", 1);
        prefs.Commit();
        // This deletion comes after the commit, so it reaches the disk through the store's
        // destructor or not at all.
        prefs.Delete("gone");
    }
    const Preferences prefs(path);
    EXPECT_EQ(prefs.GetInt("SoundOnOff", 1), 0);
    EXPECT_EQ(prefs.GetString("it's"), "007");
    // An entry that holds text does not read as a number, so the default of 3 comes back.
    EXPECT_EQ(prefs.GetInt("it's", 3), 3);
    EXPECT_FALSE(prefs.Has("gone"));
}

TEST_F(SaveFolder, AWipeAndTheWritesAfterItAreOneCommit) {
    Preferences prefs(path);
    prefs.SetInt("old", 1);
    prefs.SetInt("same", 2);
    prefs.Commit();
    prefs.DeleteAll();
    // The value is the one already on disk. A store that skipped unchanged values without minding
    // the wipe would lose this entry.
    prefs.SetInt("same", 2);
    EXPECT_THAT(OnDisk(), ElementsAre("old=1", "same=2"));
    EXPECT_TRUE(prefs.Save());
    EXPECT_THAT(OnDisk(), ElementsAre("same=2"));
}

TEST_F(SaveFolder, AFailedCommitStoresNothingAndIsTriedAgain) {
    FullDisk disk(FullDisk::Kind::Layer);
    Preferences prefs(path);
    // The store is opened while there is still room, so what fails is the commit and not the
    // opening.
    disk.Fill();
    prefs.SetInt("gems", 0);
    prefs.SetInt("hero", 1);
    EXPECT_FALSE(prefs.Commit());
    // The second commit has to fail as well. Success here would mean that the first one had
    // dropped the two waiting entries.
    EXPECT_FALSE(prefs.Commit());
    EXPECT_THAT(OnDisk(), IsEmpty());
    EXPECT_THAT(log, SizeIs(1));

    disk.Free();
    EXPECT_TRUE(prefs.Commit());
    EXPECT_THAT(OnDisk(), ElementsAre("gems=0", "hero=1"));
}

TEST_F(SaveFolder, AFileThatIsNoDatabaseIsSetAsideAndNeverOverwritten) {
    std::filesystem::create_directory(path);
    // The sizes tell the two files apart afterwards. The second round writes its junk over the
    // good database of the first, finds the name for damaged files taken, and so gets the numbered
    // one.
    for (const std::size_t size : {200, 300}) {
        std::ofstream(path / "prefs.db") << std::string(size, 'x');
        Preferences prefs(path);
        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Commit());
    }
    EXPECT_EQ(file_size(path / "prefs.db.damaged"), 200);
    EXPECT_EQ(file_size(path / "prefs.db.damaged-2"), 300);
}

/// Harm that a file may come to after it was saved whole, and whether the game can still read all of its entries.
struct Damage {
    const char* name;
    void (*harm)(const fs::path& file);
    bool whole;
    Notice::Kind told;
};

const Damage kDamages[] = {
    {"overwritten inside",
     [](const fs::path& file) {
         // Opening for both reading and writing keeps the rest of the file, where writing alone
         // would empty it. Bytes 8192 to 12287 change and the length stays the same.
         std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
             .seekp(8192)
             .write(std::string(4096, '\xa5').data(), 4096);
     },
     true, Notice::Kind::Rewritten},
    {"truncated in the middle", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, false,
     Notice::Kind::SetAside},
};

TEST_F(SaveFolder, ADamagedFileIsKeptAsItIsAndWhatTheGameHoldsIsWrittenAnew) {
    constexpr int kEntries = 300;
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const fs::path save = folder.path() / damage.name, file = save / "prefs.db";
        {
            Preferences prefs(save);
            // Entry n holds 64 copies of one letter, so entry-27 holds b's. A value that came back
            // under a neighbour's name would show.
            for (int n = 0; n < kEntries; ++n)
                prefs.SetString(fmt::format("entry-{}", n), std::string(64, 'a' + n % 26));
            ASSERT_TRUE(prefs.Save());
        }
        damage.harm(file);
        // Taken before the store opens the file, since the copy set aside must match these bytes
        // exactly.
        const std::string harmed = Bytes(file);
        int held = 0;  // The entries that read back, each with its own value.
        {
            Preferences prefs(save);
            for (int n = 0; n < kEntries; ++n) {
                const std::string name = fmt::format("entry-{}", n);
                if (!prefs.Has(name)) continue;
                ++held;
                EXPECT_EQ(prefs.GetString(name), std::string(64, 'a' + n % 26)) << name;
            }
            if (damage.whole) {
                EXPECT_EQ(held, kEntries);
            } else {
                EXPECT_THAT(held, AllOf(Gt(0), Lt(kEntries))) << "the pages that are whole are read";
            }
            prefs.SetInt("bought", 1);
            EXPECT_TRUE(prefs.Commit());
            const auto notices = prefs.TakeNotices();
            // An assertion that ends the test, because the next line reads the first notice.
            ASSERT_THAT(notices, ElementsAre(Field(&Notice::kind, damage.told)));
            EXPECT_EQ(Bytes(notices[0].kept), harmed);
            prefs.SetInt("later", 2);
            EXPECT_TRUE(prefs.Commit());
            // The file is whole again after the first commit, so a later one has nothing more to
            // tell.
            EXPECT_THAT(prefs.TakeNotices(), IsEmpty());
        }
        EXPECT_THAT(Read(file, "PRAGMA integrity_check"), ElementsAre("ok"));
        const Preferences prefs(save);
        EXPECT_EQ(prefs.GetInt("bought") + prefs.GetInt("later"), 3);
        // The two extra rows are the entries bought and later. After the truncation this also
        // shows that the new file holds the rows that could be read and no others.
        EXPECT_THAT(Read(file, "SELECT count(*) FROM prefs"), ElementsAre(std::to_string(held + 2)));
    }
}

TEST_F(SaveFolder, AnEntryKeptAsideStaysBesideTheOneThatReplacesIt) {
    {
        Preferences prefs(path);
        prefs.SetString("Coin", "garbled");
        prefs.SetInt("Gem", 7);
        prefs.Commit();
        prefs.KeepAside("Coin");
        prefs.KeepAside("Gem");
        // A name without an entry must leave no row among the damaged entries.
        prefs.KeepAside("never written");
        // Nothing commits from here on, so the destructor has to write the kept copies, the new
        // Coin and the removal of Gem.
        prefs.SetString("Coin", "100");
        prefs.Delete("Gem");
    }
    EXPECT_THAT(OnDisk(), ElementsAre("Coin=100"));
    EXPECT_THAT(Query("SELECT name || '=' || value FROM damaged_entries ORDER BY name"),
                ElementsAre("Coin=garbled", "Gem=7"));
}

/// A disk that fills while the game runs, by each of the ways that a test may have one.
class FullDiskSave : public TestWithParam<FullDisk::Kind> {
protected:
    std::vector<std::pair<platform::LogLevel, std::string>> log;
    platform::LogCapture capture{
        [this](platform::LogLevel level, std::string_view line) { log.emplace_back(level, line); }};
};

TEST_P(FullDiskSave, FailedWritesAreToldOnceKeptAndLandOnceThereIsRoomAgain) {
    FullDisk disk(GetParam());
    // A disk of the small kind may need a mount, which not each process is allowed to make.
    if (!disk.Usable()) GTEST_SKIP() << "this process may not mount a file system";
    const fs::path file = disk.Folder() / "prefs.db";
    {
        Preferences prefs(disk.Folder());
        prefs.SetInt("Gem", 1);
        ASSERT_TRUE(prefs.Save());

        disk.Fill();
        // The letter is set just once, yet must be there at the end, so the failed commits may not
        // drop it.
        prefs.SetString("letter", std::string(100'000, 'x'));
        for (int gem = 2; gem <= 15; ++gem) {
            prefs.SetInt("Gem", gem);
            EXPECT_FALSE(prefs.Commit()) << gem;
        }
        EXPECT_FALSE(prefs.Save());
        // Fourteen failed commits and a failed save give one notice and one line in the log.
        EXPECT_THAT(prefs.TakeNotices(), ElementsAre(Field(&Notice::kind, Notice::Kind::Unsaved)));
        EXPECT_THAT(log, ElementsAre(Pair(platform::LogLevel::Warning, HasSubstr("progress could not be saved"))));

        disk.Free();
        EXPECT_TRUE(prefs.Commit());
        EXPECT_THAT(Read(file, "SELECT value FROM prefs WHERE name = 'Gem'"), ElementsAre("15"));

        // And the last of them, at the end.
        disk.Fill();
        prefs.SetInt("Gem", 16);
        EXPECT_FALSE(prefs.Commit());
        // The room comes back before the store is destroyed, so its last write can still land the
        // 16 that the commit could not.
        disk.Free();
    }
    const Preferences prefs(disk.Folder());
    EXPECT_EQ(prefs.GetInt("Gem"), 16);
    EXPECT_EQ(prefs.GetString("letter").size(), 100'000);
    // The second line comes from the second filling. A success in between makes the next failure
    // worth telling again.
    EXPECT_THAT(log, SizeIs(2));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskSave, Values(FullDisk::Kind::Small, FullDisk::Kind::Layer),
                         [](const auto& disk) { return disk.param == FullDisk::Kind::Small ? "Small" : "Layer"; });

TEST_F(SaveFolder, AFolderInUseOrUnusableIsRefused) {
    const Preferences first(path);
    // The braces matter: with parentheses the statement would declare a new variable called path
    // instead of opening a store.
    EXPECT_THAT([&] { Preferences{path}; }, ThrowsMessage<std::runtime_error>(HasSubstr("another game")));
    // The path leads through a file, so no folder can be made there.
    EXPECT_THAT([&] { Preferences{path / "prefs.db" / "below"}; },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot use the save folder")));
}

}  // namespace
