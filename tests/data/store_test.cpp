/*
 * Checks that `Store` keeps its entries in `prefs` under hashed names and as encrypted text, and
 * that an entry it can't decode reads as the caller's default. The tests work from both ends: they
 * write through `Store` and look at the raw text, or put raw text into `prefs` and read it through
 * `Store`. Fixed secrets make the raw text predictable; the last two tests need no known secrets
 * and cover number parsing and deletion.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <functional>

#include "data/progress_fixture.h"
#include "data/security_player_prefs.h"
#include "platform/handle.h"

namespace {

using Store = SecurityPlayerPrefs;

// Computed with `openssl kdf`, `openssl md5` and `openssl enc` from the secrets of `KnownSecrets`.
constexpr const char* kCoinName = "5fa966ddc7f444ea3a888acac7d9d09b";
constexpr const char* kCoin1250 = "hE5HcTaE2p8Uh8QzN4Omuxe4ik+LjjFLEgPiVx+H1HFq18fHiUKZ4K3TSsKc4yqr";
constexpr const char* kIdName = "964e90b900a33e3e5dc4c8f977e8aed1";
constexpr const char* kIdInKorean = "OanbuJggTmYxtxZcVfKh4nztVOAylDskoxKhNH4WT3wiO0K1dkEqkBu5aLgpIerZ";
constexpr const char* kWrongDigest = "Sci+GcUlQrYPHjOMa/oUeohO8ryhMe1hIQdV7p9Dxy/qh3NjqZgI0G6t/psuX6zY";
constexpr const char* kNoDigest = "iaY0+d25n4JVpdVHeixgGQ==";

class KnownSecrets : public Progress {
protected:
    KnownSecrets() {
        // Set in the constructor, so that the secrets are in place before a test body makes its
        // first `Store` call.
        settings.save = {
            "abcdefghijklmnopqrstuvwxyz012345678", "zyxwvutsrqponmlkjihgfedcba987654", {1, 2, 3, 4, 5, 6, 7, 8}};
    }
};

TEST_F(KnownSecrets, EntriesMatchTheOpensslCommandLine) {
    Store::SetInt("Coin", 1250);
    EXPECT_EQ(prefs.GetString(kCoinName), kCoin1250);
    prefs.SetString(kIdName, kIdInKorean);
    EXPECT_EQ(Store::GetString("ID", "???"), "용사");
}

TEST_F(KnownSecrets, EachSecretIsNeededToReadAnEntry) {
    Store::SetInt("Coin", 1250);
    const auto right = settings.save;
    std::array wrong{right, right, right};
    // Each copy differs from the right secrets in one place: the first character of one password,
    // or the last byte of the salt.
    wrong[0].key_password[0] = wrong[1].cipher_password[0] = '0';
    wrong[2].salt[7] = 0;
    for (const auto& secrets : wrong) {
        settings.save = secrets;
        EXPECT_EQ(Store::GetInt("Coin", -1), -1);
    }
    // The entry must still be readable now, so a failed read may not remove or rewrite it.
    settings.save = right;
    EXPECT_EQ(Store::GetInt("Coin", -1), 1250);
}

TEST_F(KnownSecrets, ADamagedEntryReadsAsItsDefaultAndDisturbsNoOther) {
    Store::SetInt("Gem", 5);
    const std::string whole = kCoin1250;
    std::vector<std::string> damaged{kWrongDigest, kNoDigest, "====", "A===", whole + "\n", whole + "AAAA"};
    // The 64 characters give 64 prefixes, the first of them empty, and 192 texts with one
    // character swapped. `_` is outside the Base64 alphabet, while `0` is inside it and only
    // changes the decoded bytes. The text contains none of the three characters, so no swap leaves
    // it whole.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        damaged.push_back(whole.substr(0, i));
        for (const char c : {'_', '=', '0'}) damaged.push_back(std::string(whole).replace(i, 1, 1, c));
    }
    for (const std::string& entry : damaged) {
        prefs.SetString(kCoinName, entry);
        EXPECT_EQ(Store::GetInt("Coin", -1), -1) << entry;
        EXPECT_EQ(Store::GetInt("Gem", -1), 5);
    }
}

TEST_F(KnownSecrets, ADamagedEntryIsKeptAsideWhenAWriteOrADeletionWouldDestroyIt) {
    const std::function<void()> replacements[] = {[] { Store::SetInt("Coin", 100); }, [] { Store::DeleteKey("Coin"); }};
    for (const auto& replace : replacements) {
        prefs.SetString(kCoinName, kWrongDigest);
        EXPECT_EQ(Store::GetInt("Coin", 0), 0);
        replace();
        // A whole entry goes as usual.
        Store::SetInt("Coin", 5);
        // Replaces the readable 5, which must add no row to the table read below.
        Store::SetInt("Coin", 6);
        // Committed first, because the rows are read through a second connection to the file.
        ASSERT_TRUE(prefs.Commit());
    }
    platform::Handle<sqlite3, sqlite3_close> file;
    sqlite3* opened = nullptr;
    sqlite3_open((folder.path() / "prefs.db").c_str(), &opened);
    file.reset(opened);
    std::vector<std::string> kept;
    const auto collect = [](void* into, int, char** columns, char**) {
        static_cast<std::vector<std::string>*>(into)->push_back(std::string(columns[0]) + "=" + columns[1]);
        return 0;
    };
    sqlite3_exec(file.get(), "SELECT name, value FROM damaged_entries", collect, &kept, nullptr);
    const std::string row = std::string(kCoinName) + "=" + kWrongDigest;
    // One row for each of the two replacements, with the damaged text unchanged.
    EXPECT_THAT(kept, testing::ElementsAre(row, row));
    EXPECT_EQ(Store::GetInt("Coin", 0), 6);
}

TEST_F(Progress, AValueReadsOnlyAsATypeThatHoldsIt) {
    struct Case {
        const char* text;
        int as_int;
        std::int64_t as_long;
        float as_float;
    };
    // The default 7 marks a refusal: 4294967296 is 2^32, too large for an int but exact as a long
    // and as a float, and "1,000.5" reads as a float only.
    const Case cases[] = {{"-5", -5, -5, -5},  {" +12 ", 12, 12, 12},     {"4294967296", 7, 4294967296, 4294967296.0f},
                          {"1.5", 7, 7, 1.5f}, {"1,000.5", 7, 7, 1000.5}, {"1E+07", 7, 7, 1e7f},
                          {"+-1", 7, 7, 7},    {"12x", 7, 7, 7},          {"NAN", 7, 7, 7},
                          {"", 7, 7, 7}};
    for (const Case& c : cases) {
        Store::SetString("k", c.text);
        EXPECT_EQ(Store::GetInt("k", 7), c.as_int) << c.text;
        EXPECT_EQ(Store::GetLong("k", 7), c.as_long) << c.text;
        EXPECT_EQ(Store::GetFloat("k", 7), c.as_float) << c.text;
    }
    // The last case left an empty string under `k`, which gives the default here too.
    EXPECT_EQ(Store::GetString("k", "x"), "x");
    Store::SetFloat("k", 0.1f);
    EXPECT_EQ(Store::GetFloat("k", 1), 0.1f);
}

TEST_F(Progress, DeletingAllTakesThePlainOptionsToo) {
    Store::SetInt("a", 1);
    Store::SetInt("b", 2);
    prefs.SetInt("SoundOnOff", 0);
    Store::DeleteKey("a");
    EXPECT_EQ(Store::GetInt("a", 0) + Store::GetInt("b", 0), 2);
    Store::DeleteAll();
    EXPECT_EQ(Store::GetInt("b", 0), 0);
    EXPECT_FALSE(prefs.Has("SoundOnOff"));
}

}  // namespace
