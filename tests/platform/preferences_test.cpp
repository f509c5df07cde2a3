#include "platform/preferences.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/handle.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

using namespace testing;
using platform::Preferences;

class SaveFolder : public Test {
protected:
    /// Runs `sql` on a connection of its own, and returns the first column of each row.
    std::vector<std::string> Query(const char* sql) {
        if (!outsider) {
            sqlite3* connection = nullptr;
            sqlite3_open((path / "prefs.db").c_str(), &connection);
            outsider.reset(connection);
        }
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
    platform::Handle<sqlite3, sqlite3_close> outsider;
    std::vector<std::string> log;
    platform::LogCapture capture{[this](platform::LogLevel, std::string_view line) { log.emplace_back(line); }};
};

TEST_F(SaveFolder, EntriesKeepTheirTypesAcrossARestart) {
    {
        Preferences prefs(path);
        prefs.SetInt("SoundOnOff", 0);
        prefs.SetString("it's", "007");
        prefs.SetInt("gone", 1);
        prefs.Commit();
        prefs.Delete("gone");
    }
    const Preferences prefs(path);
    EXPECT_EQ(prefs.GetInt("SoundOnOff", 1), 0);
    EXPECT_EQ(prefs.GetString("it's"), "007");
    EXPECT_EQ(prefs.GetInt("it's", 3), 3);
    EXPECT_FALSE(prefs.Has("gone"));
}

TEST_F(SaveFolder, AWipeAndTheWritesAfterItAreOneCommit) {
    Preferences prefs(path);
    prefs.SetInt("old", 1);
    prefs.SetInt("same", 2);
    prefs.Commit();
    prefs.DeleteAll();
    prefs.SetInt("same", 2);
    EXPECT_THAT(OnDisk(), ElementsAre("old=1", "same=2"));
    EXPECT_TRUE(prefs.Save());
    EXPECT_THAT(OnDisk(), ElementsAre("same=2"));
}

TEST_F(SaveFolder, AFailedCommitStoresNothingAndIsTriedAgain) {
    Preferences prefs(path);
    Query(
        "CREATE TRIGGER jam BEFORE INSERT ON prefs WHEN (SELECT count(*) FROM prefs) > 0 "
        "BEGIN SELECT RAISE(ABORT, 'full'); END");
    prefs.SetInt("gems", 0);
    prefs.SetInt("hero", 1);
    EXPECT_FALSE(prefs.Commit());
    EXPECT_FALSE(prefs.Commit());
    EXPECT_THAT(OnDisk(), IsEmpty());
    EXPECT_THAT(log, SizeIs(1));

    Query("DROP TRIGGER jam");
    EXPECT_TRUE(prefs.Commit());
    EXPECT_THAT(OnDisk(), ElementsAre("gems=0", "hero=1"));
}

TEST_F(SaveFolder, AFileThatIsNoDatabaseIsSetAsideAndNeverOverwritten) {
    std::filesystem::create_directory(path);
    for (const std::size_t size : {200, 300}) {
        std::ofstream(path / "prefs.db") << std::string(size, 'x');
        Preferences prefs(path);
        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Commit());
    }
    EXPECT_EQ(file_size(path / "prefs.db.damaged"), 200);
    EXPECT_EQ(file_size(path / "prefs.db.damaged-2"), 300);
}

TEST_F(SaveFolder, AFolderInUseOrUnusableIsRefused) {
    const Preferences first(path);
    EXPECT_THAT([&] { Preferences{path}; }, ThrowsMessage<std::runtime_error>(HasSubstr("another game")));
    EXPECT_THAT([&] { Preferences{path / "prefs.db" / "below"}; },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot use the save folder")));
}

}  // namespace
