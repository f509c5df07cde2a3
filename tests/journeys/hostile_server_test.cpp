// The lobby against a scripted server that answers out of turn, too briefly, too much or not at all.

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <climits>
#include <fstream>
#include <mutex>

#include "coupon/coupon_win.h"
#include "drive/driver.h"
#include "engine/ui/controls.h"
#include "net/wire.h"
#include "support/temp_folder.h"

namespace {

using namespace wire;

// Upper limit handed to WaitUntil for anything that depends on the socket. A wait that runs out
// gives false, so a silent game fails a check instead of hanging the run.
constexpr float kPatience = 30;
constexpr int kAccount = 7;
// The low 34 bits set, 17179869183 in all. That is past 32 bits, hence the long long.
constexpr long long kEveryTrophy = (1ll << 34) - 1;  // So that none pops up over the buttons.
// Follows the payment message after a line break, and only when a part of the payment was dropped.
constexpr const char* kBalanceFull = "You hold as much as you can: what did not fit is lost.";

/// The lines logged while it lives. An error fails the test, as it does under the driver's own watch.
class LogLines {
public:
    // Counts lines, not occurrences: a line that holds the part twice still counts once. The count
    // covers the object's whole life, so a test that loops has to expect a running total.
    int Count(std::string_view part) {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(
            std::ranges::count_if(lines_, [&](auto& line) { return line.find(part) != line.npos; }));
    }

private:
    // Guards lines_, which the capture's callback fills and Count reads.
    std::mutex mutex_;
    std::vector<std::string> lines_;
    // Declared last, so the mutex and the list exist before the first line can arrive and are
    // destroyed after the capture. ADD_FAILURE does not leave the callback, so an error line is
    // stored and can be counted like the others.
    platform::LogCapture capture_{[this](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) ADD_FAILURE() << line;
        const std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }};
};

/// The first code of the game's coupon list.
std::string ACouponCode() {
    // Read from the source tree, so the test follows the list as it changes. If the file cannot be
    // opened the code stays empty, and the coupon tests then fail at their first message.
    std::ifstream list(SOURCE_DIR "/assets/lists/coupons.txt");
    std::string code;
    std::getline(list, code);
    return code;
}

/// A load reply that holds the whole record, with `inventory` from its count on.
Bytes Loaded(const Bytes& inventory, const Progress& progress = {}) {
    // The leading 1 says that a record was found; a reply with 0 there stands for no such record.
    // The inventory is passed as raw bytes so that a test can send one that is malformed.
    return Frame(2, I32(1) + progress.Record() + inventory);
}
// For tests that care only about the name, which is also how they tell one reply from another; the
// other fields keep their defaults.
Bytes Loaded(const Bytes& inventory, const std::string& name) { return Loaded(inventory, Progress{.name = name}); }

/// The progress with one change.
Progress With(const std::function<void(Progress&)>& change) {
    // Starts from a default record that loads, so a refusal can only come from the one field that
    // the change touched.
    Progress progress;
    change(progress);
    return progress;
}

// An inventory is a 32-bit count, two bytes for each relic and a closing byte of 2. This one has a
// count of zero, so nothing stands between the count and the closing byte.
const Bytes kNoItems = I32(0) + I8(2);
const std::string kCannotMove = "This progress cannot be moved to another device. It stays on this one, as it is.";

// A game and the server it talks to, both in the test's hands. The game is pointed at a local
// listener through a settings file, and the test reads requests from `server` and writes whatever
// answers it likes. Nothing is answered by itself: a request that a test leaves unread is what its
// next Receive returns.
struct HostileServer : testing::Test {
    HostileServer() { game.Set("TrophyData", kEveryTrophy); }

    /// Opens the lobby for a player with an account and a name, takes its connection and answers the rank request.
    void EnterLobby() {
        // SN and ID have to be set before the scene loads, because they decide what the lobby asks
        // for first: with an account it asks for the rank, without one for an account number.
        game.Set("SN", kAccount);
        game.Set("ID", "Ann");
        game.Load("Lobby");
        // Replaces the socket of an earlier visit, so a test may enter the lobby again in a loop.
        server = listener.Accept();
        ASSERT_EQ(Receive(), Frame(7, I32(kAccount)));
        // Ranks count from zero on the wire: 4 is shown as "Rank.5 ", the text that Push later
        // returns to.
        server.Send(Frame(7, I32(4)));
        // Either button will do, because a score that still waits to be sent puts its own window,
        // with send-score, over the lobby.
        ASSERT_TRUE(Await(
            [&] { return game.Shows("rank-text") && (game.CanTap("ranking-button") || game.CanTap("send-score")); }));
    }

    // Returns whether the condition came true in time, which leaves the caller to choose between
    // EXPECT and ASSERT.
    bool Await(const std::function<bool()>& done) { return game.WaitUntil(done, kPatience, true); }

    /// The next frame that the game sends, while it plays on. Empty once the game has hung up.
    Bytes Receive() {
        // A closed connection counts as readable too, which is how a hang-up arrives here as an
        // empty frame. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Await([&] { return server.Readable(); }));
        return server.ReceiveFrame();
    }

    // Waits for the exact text and then closes the window, even when the text was wrong. Closing
    // it uncovers the buttons for the next step, and keeps a later call for the same text from
    // matching the old message.
    bool PopUpSays(const std::string& text) {
        const bool said = Await([&] { return game.Shows("message-text") && game.Text("message-text") == text; });
        if (game.Shows("message-close")) game.Tap("message-close");
        return said;
    }

    /// Asks for a load by that code, which the server receives.
    void AskToLoad(const std::string& code) {
        // The field may still hold the code of an earlier call, so it is emptied first. Twelve
        // presses are enough for the codes used here, of six digits at most; the code must be a
        // number that fits an int, because the expected frame is built from it.
        game.Tap("load-code");
        for (int i = 0; i < 12; ++i) game.TapKey("Backspace");
        game.Type(code);
        game.Tap("load");
        EXPECT_EQ(Receive(), Frame(2, I32(std::stoi(code))));
    }

    // Opening the ranking window sends a request for the rows. It is taken off the socket here, or
    // the next Receive would return it in place of the load or the save.
    void OpenTransferPage() {
        game.Tap("ranking-button");
        EXPECT_EQ(Receive(), Frame(4, I32(kAccount)));
        game.Tap("transfer-tab");
    }

    /// Asks for a save from the transfer page, which the server receives.
    void AskToSave() {
        // Only the kind of the frame is checked, which is the byte after the two of its size. The
        // test that compares a save byte for byte covers the rest.
        OpenTransferPage();
        game.Tap("save");
        EXPECT_EQ(Receive().at(2), 1);
    }

    /// Sends the frames and waits until the game has had the time to take them.
    void Push(const Bytes& frames) {
        // Frames are handled in the order they were sent, so once the rank 98 shows as "Rank.99 "
        // those before it have been dealt with. This lets a test claim that a frame changed
        // nothing without guessing at a delay.
        server.Send(frames + Frame(7, I32(98)));
        EXPECT_TRUE(Await([&] { return game.Text("rank-text").starts_with("Rank.99 "); }));
        // Puts the rank back, or a second Push would find "Rank.99 " already on the screen and
        // return before its frames were read. The space after the number keeps "Rank.5 " from
        // matching a rank such as 50.
        server.Send(Frame(7, I32(4)));
        EXPECT_TRUE(Await([&] { return game.Text("rank-text").starts_with("Rank.5 "); }));
    }

    // The order of these members matters, as they are built from top to bottom: WriteSettings
    // needs the listener's port and the scratch folder, and the game needs the finished settings
    // file. Destruction runs the other way, so the game goes first, while its server and its files
    // still exist.
    Socket listener = Socket::Listen();
    Socket server;
    TempFolder scratch;
    const std::filesystem::path settings_file = WriteSettings();
    Driver game{{.settings = settings_file}};

private:
    // Runs while the fixture is still being built, so it may use only members declared above
    // settings_file.
    std::filesystem::path WriteSettings() const {
        auto file = scratch.path() / "settings.toml";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the game reads it.
        std::ofstream(file) << "[server]\nport = " << listener.Port() << "\n";
        return file;
    }
};

// The coins and the relic at place 3 stand for the player's present progress. Each bad reply must
// leave both alone, and the good one at the end must replace both.
TEST_F(HostileServer, ARecordIsCheckedWholeBeforeItReplacesAnything) {
    game.Set("Coin", 50);
    game.Set("LBEQITEM3", 7);
    EnterLobby();
    OpenTransferPage();
    // Each reply breaks one rule and keeps the others. The 257 items come with their full 514
    // bytes, so only the count is wrong, and 120 is the first number past the last relic, 119.
    // Several rows sit one step past a value that the next test loads: 161 stages against 160, 11
    // stat levels against 10, 3 tries against 2.
    const std::pair<const char*, Bytes> bad_replies[] = {
        {"more items than places", Loaded(I32(257) + Bytes(514, 1) + I8(2))},
        {"no such item", Loaded(I32(1) + Bytes{120, 0} + I8(2))},
        {"cut short", Loaded(I32(2) + Bytes{45, 7, 12})},
        {"without its inventory", Frame(2, I32(1) + Record(kAccount, "Ann"))},
        {"no such record", Frame(2, I32(0))},
        // Progress that no player can have, and that no save could carry on.
        {"a name of 800 bytes", Loaded(kNoItems, std::string(800, 'a'))},
        {"a name of 13 letters", Loaded(kNoItems, std::string(13, 'a'))},
        {"an empty name", Loaded(kNoItems, "")},
        {"no account", Loaded(kNoItems, With([](Progress& p) { p.account = 0; }))},
        {"coins below zero", Loaded(kNoItems, With([](Progress& p) { p.coins = -5; }))},
        {"energy that no refill brings", Loaded(kNoItems, With([](Progress& p) { p.energy = INT_MAX; }))},
        {"energy below zero", Loaded(kNoItems, With([](Progress& p) { p.energy = -1; }))},
        {"a level below the first", Loaded(kNoItems, With([](Progress& p) { p.level = -100; }))},
        {"the experience of a new level", Loaded(kNoItems, With([](Progress& p) { p.experience = 15; }))},
        {"no hero", Loaded(kNoItems, With([](Progress& p) { p.heroes = 0; }))},
        {"not the hero that a load plays", Loaded(kNoItems, With([](Progress& p) { p.heroes = 0b100; }))},
        {"a hero that the game lacks", Loaded(kNoItems, With([](Progress& p) { p.heroes |= 1 << 9; }))},
        {"a hero past the last level", Loaded(kNoItems, With([](Progress& p) { p.hero_levels[8] = 1000; }))},
        {"more tries than a day brings", Loaded(kNoItems, With([](Progress& p) { p.event_tries[3] = 3; }))},
        {"box keys below zero", Loaded(kNoItems, With([](Progress& p) { p.box_keys[1] = -1; }))},
        {"a stage past the last", Loaded(kNoItems, With([](Progress& p) { p.stages_cleared[1] = 161; }))},
        {"a stat past its top", Loaded(kNoItems, With([](Progress& p) { p.stat_levels[7] = 11; }))},
        {"scrolls below zero", Loaded(kNoItems, With([](Progress& p) { p.scrolls[0] = -1; }))},
        {"a common relic past its top", Loaded(I32(1) + Bytes{19, 21} + I8(2))},
    };
    for (const auto& [what, reply] : bad_replies) {
        // The page stays open after a failed load and PopUpSays has closed the message, so the
        // next code can be typed straight away on the same connection.
        AskToLoad("123456");
        server.Send(reply);
        EXPECT_TRUE(PopUpSays("Load Failed!")) << what;
        EXPECT_EQ(game.GetInt("Coin"), 50) << what;
        EXPECT_EQ(game.GetInt("LBEQITEM3"), 7) << what;
        EXPECT_EQ(game.SceneName(), "Lobby") << what;
    }

    AskToLoad("123456");
    // A load reply lists the relics first and their levels after them: relics 45 and 7, then
    // levels 12 and 0.
    server.Send(Loaded(I32(2) + Bytes{45, 7, 12, 0} + I8(2)));
    ASSERT_TRUE(Await([&] { return game.SceneName() == "Logo"; }));
    EXPECT_EQ(game.GetInt("SN"), kAccount);
    EXPECT_EQ(game.GetInt("Coin"), 101);
    EXPECT_EQ(game.GetInt("LBEQITEM0"), 45);
    EXPECT_EQ(game.GetInt("LBEQITEMLEVEL1"), 0);
    // The old relic is gone, although the reply says nothing of place 3: a load replaces the
    // inventory and does not merge into it.
    EXPECT_EQ(game.Get("LBEQITEM3"), "");
    EXPECT_EQ(game.GetInt("Stf"), 21);  // Stage 122 is cleared: the story is told to its end.
}

// The counterpart of the refusals above: the check must not turn away a player who stands exactly
// at a limit.
TEST_F(HostileServer, ProgressAtTheEdgesOfWhatAPlayerCanHaveLoads) {
    // A name is measured in letters, not bytes: these twelve take 48 bytes and load, while
    // thirteen plain letters are refused.
    const Progress most{
        .name =
            "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
            "\U0001F600\U0001F600\U0001F600",  // 12 letters of four bytes
        .coins = INT_MAX,
        .gems = INT_MAX,
        .runs = INT_MAX,
        .heroes = 0b1'1111'1111,
        .hero_levels = {81, 81, 81, 81, 81, 81, 81, 81, 81},
        .level = INT_MAX,
        .experience = INT_MAX / 2 - 1,
        .energy = 1'000'000,
        .event_tries = {2, 2, 2, 2},
        .box_keys = {INT_MAX, INT_MAX},
        .stages_cleared = {160, 160},
        .stat_levels = {10, 10, 10, 10, 10, 10, 10, 10},
        .scrolls = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    // The hero mask is 1 and not 0, because a record without the first hero is refused. This
    // record must stay last in the loop, since the check after the loop reads the name it leaves
    // behind.
    const Progress least{.account = 1,
                         .name = "???",
                         .coins = 0,
                         .gems = 0,
                         .runs = 0,
                         .heroes = 1,
                         .hero_levels = {},
                         .level = 1,
                         .experience = 0,
                         .energy = 0,
                         .event_tries = {},
                         .box_keys = {},
                         .stages_cleared = {},
                         .shop_packs = 0,
                         .stat_levels = {},
                         .scrolls = {}};
    for (const Progress& progress : {most, least}) {
        // The load before has moved the game on to the Logo scene, so each round needs a fresh
        // lobby and connection.
        EnterLobby();
        OpenTransferPage();
        AskToLoad("123456");
        server.Send(
            Loaded(I32(2) + Bytes{119, 0, 60, 20} + I8(2), progress));  // A legend and a common relic, at their tops.
        ASSERT_TRUE(Await([&] { return game.SceneName() == "Logo"; })) << progress.name;
        for (const auto& [key, value] : progress.Saved()) EXPECT_EQ(game.GetInt(key), value) << key;
        // Relics come before levels in a load, so the bytes 119, 0, 60, 20 give relic 119 the
        // level 60 and relic 0 the level 20.
        EXPECT_EQ(game.Get("LBEQITEMLEVEL0"), "60");
        EXPECT_EQ(game.GetInt("SN"), progress.account);
    }
    EXPECT_EQ(game.Get("ID"), "");  // No name saved stands for none.
}

// The device applies the limits of a load before it sends a save. Otherwise the player would get a
// code for a record that every load refuses.
TEST_F(HostileServer, ASaveThatNoGameCouldLoadStaysOnTheDeviceAndSaysSo) {
    game.Set("Coin", 50);
    for (int place = 0; place < 22; ++place) game.Set("LBEQITEM" + std::to_string(place), place);
    EnterLobby();
    OpenTransferPage();
    const std::pair<std::string, std::string> unloadable[] = {
        {"ID", std::string(800, 'a')},  // which an older game took from a load
        {"Energy", "2147483647"},      {"SkinData", "0"}, {"SkinLevel3", "1000"}, {"PlayerLevel", "-100"},
    };
    for (const auto& [key, value] : unloadable) {
        // The old value is put back after each round, so only one key is wrong at a time and the
        // refusal can be laid to it.
        const std::string before = game.Get(key);
        game.Set(key, value);
        game.Tap("save");
        EXPECT_TRUE(PopUpSays(kCannotMove)) << key;
        // Nothing may reach the server, since the message alone would not show that the save was
        // held back. The wait is short because it runs to its end whenever the test passes.
        EXPECT_FALSE(server.Readable(std::chrono::milliseconds(50))) << key;
        EXPECT_EQ(game.GetInt("Coin"), 50) << key;
        game.Set(key, before);
    }

    // The longest name that the server takes and every relic place filled make the largest frame, which fits.
    game.Set("ID",
             "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
             "\U0001F600\U0001F600\U0001F600\U0001F600");
    // The remainder keeps the relic numbers from 0 to 119: place 120 holds relic 0 again. A number
    // past 119 would have the save refused.
    for (int place = 0; place < 256; ++place) game.Set("LBEQITEM" + std::to_string(place), place % 120);
    game.Tap("save");
    const Bytes save = Receive();
    // The 256 relics take 512 of these bytes, two for each.
    EXPECT_EQ(save.size(), 741u);
    EXPECT_EQ(save.at(2), 1);
}

// Replies carry no mark of the request they belong to, so the game can only match them by order. A
// reply to an abandoned load must be used up without being applied, and must not be taken for the
// answer to a later one.
TEST_F(HostileServer, ALoadGivenUpWithItsWindowIsIgnored) {
    game.Set("Coin", 50);
    EnterLobby();
    OpenTransferPage();
    // Unlike OpenTransferPage this reads no request: opening the window again here sends nothing,
    // and AskToLoad would fail on a stray frame.
    const auto reopen = [&] {
        game.Tap("ranking-button");
        game.Tap("transfer-tab");
    };
    AskToLoad("111");
    game.TapKey("Escape");
    // Push returns once the late reply has been handled, so the checks below cannot pass merely
    // because it had not arrived yet.
    Push(Loaded(I32(0) + I8(2), "Bob"));
    EXPECT_EQ(game.GetInt("Coin"), 50);
    EXPECT_EQ(game.SceneName(), "Lobby");

    // Two given up before the one that waits: only the last reply is its answer.
    for (const char* code : {"222", "333"}) {
        reopen();
        AskToLoad(code);
        game.Tap("ranking/frame/close");
    }
    reopen();
    AskToLoad("444");
    // The first two answer 222 and 333, which were given up, and the third answers 444. Bob in the
    // end would mean that an old reply was taken for the new one.
    server.Send(Loaded(I32(0) + I8(2), "Bob") + Loaded(I32(0) + I8(2), "Bob") + Loaded(I32(0) + I8(2), "Cat"));
    ASSERT_TRUE(Await([&] { return game.SceneName() == "Logo"; }));
    EXPECT_EQ(game.Get("ID"), "Cat");
}

// The only request on its way is the one for the ranking rows, so no frame pushed here answers
// anything the player did.
TEST_F(HostileServer, ProgressThatNobodyAskedForIsIgnored) {
    game.Set("Coin", 50);
    game.Set("Gem", 60);
    EnterLobby();
    OpenTransferPage();
    // Well formed but for its amounts, so that if it were applied the loss would show in both
    // balances.
    const Bytes reward = Frame(5, I8(1) + I32(3) + I32(INT_MIN) + I32(INT_MIN));
    const Bytes coupon = Frame(10, I8(1));
    // Some of these frames are also too short for their kind, such as the rank, name and reward
    // frames with no body or a single byte. The connection has to survive them, or Push would
    // never see its own rank arrive.
    Push(Frame(1, I32(512)) + Loaded(I32(0) + I8(2)) + Frame(7) + Frame(11) + Frame(5, I8(1)) + reward + coupon +
         coupon + Frame(0, I32(999)));
    EXPECT_EQ(game.GetInt("Coin"), 50);
    EXPECT_EQ(game.GetInt("Gem"), 60);
    EXPECT_EQ(game.GetInt("SN"), kAccount);
    // Still empty and not 0: the coupon's mark was never written at all.
    EXPECT_EQ(game.Get("CouponS"), "");
    EXPECT_EQ(game.Get("ID"), "Ann");
    EXPECT_EQ(game.SceneName(), "Lobby");
    EXPECT_FALSE(game.Shows("message-text"));
}

TEST_F(HostileServer, ARewardPaysOnceForItsRequestAndUpToWhatABalanceHolds) {
    struct Case {
        int coins, gems;
        std::optional<std::pair<int, int>> paid;  ///< None when the reward is refused.
    };
    // The player starts with 50 coins and 60 gems. A reward of INT_MAX - 50 coins fills the
    // balance exactly and is paid whole; one coin more pays the same amount and adds the notice. A
    // negative part refuses the whole reward, so 500 coins with -1 gems pays no coins either.
    const Case cases[] = {
        {500, 20, {{500, 20}}},
        {INT_MAX - 50, 0, {{INT_MAX - 50, 0}}},  // Coins to the limit.
        {INT_MAX - 49, 0, {{INT_MAX - 50, 0}}},  // One coin past it.
        {INT_MAX, INT_MAX, {{INT_MAX - 50, INT_MAX - 60}}},
        {500, -1, std::nullopt},
        {INT_MIN, INT_MIN, std::nullopt},
    };
    // Lives across the cases, so its count grows with each refusal. The refusal must be logged
    // below the error level, because an error line fails the test.
    LogLines log;
    int refused = 0;
    for (const auto& [coins, gems, paid] : cases) {
        game.Set("Coin", 50);
        game.Set("Gem", 60);
        EnterLobby();
        game.Tap("ranking-button");
        EXPECT_EQ(Receive(), Frame(4, I32(kAccount)));
        game.Tap("reward-tab");
        game.Tap("check-reward");
        EXPECT_EQ(Receive(), Frame(5, I32(kAccount)));
        const Bytes reward = Frame(5, I8(1) + I32(3) + I32(coins) + I32(gems));
        // Sent twice for one request: the second must neither pay nor, when the reward is refused,
        // log another line.
        Push(reward + reward);
        const auto [paid_coins, paid_gems] = paid.value_or(std::pair(0, 0));
        // True when either balance had no room for its share.
        const bool cut_short = paid && (paid_coins < coins || paid_gems < gems);
        EXPECT_TRUE(PopUpSays(!paid ? "There is no reward to receive."
                                    : fmt::format("Ranking : 3\nCoin +{}\nGem +{}{}", paid_coins, paid_gems,
                                                  cut_short ? std::string("\n") + kBalanceFull : "")))
            << coins;
        EXPECT_EQ(game.GetInt("Coin"), 50 + paid_coins) << coins;
        EXPECT_EQ(game.GetInt("Gem"), 60 + paid_gems) << coins;
        // Adds one for each refused case, in step with the log's running total.
        refused += !paid;
        EXPECT_EQ(log.Count("reward of"), refused) << coins;
    }
}

TEST_F(HostileServer, ACouponPaysOnceForItsRequestAndUpToWhatABalanceHolds) {
    // A coupon is worth 500 gems. From INT_MAX - 500 the balance lands exactly on INT_MAX with
    // nothing lost; from INT_MAX - 499 one gem is lost and the notice appears.
    for (const int gems : {60, INT_MAX - 500, INT_MAX - 499, INT_MAX}) {
        // Written as a subtraction because gems + 500 would overflow for the very cases it has to
        // pick out.
        const bool cut_short = gems > INT_MAX - 500;
        game.Set("Gem", gems);
        // Clears the mark of the round before, so the same code can be redeemed again.
        game.Set("CouponS", 0);
        EnterLobby();
        game.Tap("coupon-button");
        game.Tap("coupon-code");
        game.Type(ACouponCode());
        game.Tap("redeem");
        EXPECT_TRUE(PopUpSays("Please Wait.."));
        EXPECT_EQ(Receive(), Frame(10, I32(kAccount)));
        // One request and two answers. The second must not pay again, and must not open a message
        // after the first is closed.
        Push(Frame(10, I8(1)) + Frame(10, I8(1)));
        EXPECT_TRUE(PopUpSays(cut_short ? std::string("received 500 Gem\n") + kBalanceFull : "received 500 Gem"))
            << gems;
        EXPECT_FALSE(game.Shows("message-text"));
        EXPECT_EQ(game.GetInt("Gem"), cut_short ? INT_MAX : gems + 500) << gems;
        EXPECT_EQ(game.GetInt("CouponS"), 1) << gems;
    }
}

TEST_F(HostileServer, ACouponsWaitEndsInTheAnswerOrInAFailure) {
    enum class Server { Answers, IsSilent, AnswersLate, HasHungUp };
    // Each server comes with the gems expected in the end: 560 where the answer pays its 500, and
    // 60 where none comes.
    const std::pair<Server, int> cases[] = {
        {Server::Answers, 560}, {Server::IsSilent, 60}, {Server::AnswersLate, 560}, {Server::HasHungUp, 60}};
    for (const auto& [kind, gems] : cases) {
        const int what = static_cast<int>(kind);
        game.Set("Gem", 60);
        game.Set("CouponS", 0);
        EnterLobby();
        if (kind == Server::HasHungUp) {
            server.Close();
            // The game has to notice the loss before the code is entered, or the request might
            // still go out.
            ASSERT_TRUE(Await([&] { return game.Shows("offline"); }));
        }
        game.Tap("coupon-button");
        game.Tap("coupon-code");
        game.Type(ACouponCode());
        game.Tap("redeem");
        if (kind == Server::HasHungUp) {
            EXPECT_TRUE(PopUpSays("Failed to connect server")) << what;  // Nothing went out.
        } else {
            // Read directly, since PopUpSays would close the message and this case needs it to
            // stay open while the wait runs.
            EXPECT_EQ(game.Text("message-text"), "Please Wait..") << what;
            EXPECT_EQ(Receive(), Frame(10, I32(kAccount))) << what;
        }
        if (kind == Server::IsSilent || kind == Server::AnswersLate) {
            // One second past the limit, so the game's own timer must have ended the wait.
            game.Wait(CouponWin::kReplyPatience + 1);
            EXPECT_TRUE(PopUpSays("Failed to connect server")) << what;
        }
        if (kind == Server::Answers || kind == Server::AnswersLate) {
            server.Send(Frame(10, I8(1)));
            EXPECT_TRUE(PopUpSays("received 500 Gem")) << what;  // A late answer is taken all the same.
        }
        // Waits out the limit once more: a timer left running after an answer would bring up a
        // failure message here.
        game.Wait(CouponWin::kReplyPatience + 1);
        EXPECT_FALSE(game.Shows("message-text")) << what << " still says " << game.Text("message-text");
        EXPECT_EQ(game.GetInt("Gem"), gems) << what;
    }
}

TEST_F(HostileServer, TheWindowCanBeLeftWhileASaveWaitsAndACodeThatComesLaterChangesNothing) {
    game.Set("Coin", 50);
    EnterLobby();
    AskToSave();
    Push(Frame(1, I16(5)));                                               // Too short for a code.
    // The short frame must not count as the answer either, so the button stays disabled and the
    // save is still waiting.
    EXPECT_FALSE(Ref(game.Find("save")->Get<Button>())->Interactable());  // It says that it has been asked.
    EXPECT_TRUE(game.CanTap("ranking/frame/close"));
    game.TapKey("Escape");
    EXPECT_FALSE(game.Shows("ranking"));

    // The real answer, arriving after the window was closed. It must not reopen the window, and
    // must not empty the device as a code that is shown does.
    Push(Frame(1, I32(512)));
    EXPECT_FALSE(game.Shows("ranking"));
    EXPECT_EQ(game.GetInt("Coin"), 50);
    game.Tap("ranking-button");
    game.Tap("transfer-tab");
    // Opening the page again must not bring up the late code.
    EXPECT_FALSE(game.Shows("code"));
    game.Tap("ranking/frame/close");
    EXPECT_FALSE(game.Shows("ranking"));
}

TEST_F(HostileServer, AFloodOfMessagesClosesTheConnection) {
    LogLines log;
    EnterLobby();
    Bytes flood;
    // Sent in one go, so that many messages wait for the game at once, more than it is willing to
    // take.
    for (int i = 0; i < 5'000; ++i) std::ranges::copy(Frame(6), std::back_inserter(flood));
    server.Send(flood);
    ASSERT_TRUE(Await([&] { return game.Shows("offline"); }));
    // An empty frame: the game hung up by itself, for the server never closed its side.
    EXPECT_EQ(Receive(), Bytes());
    // Logged once, not once for each message left over.
    EXPECT_EQ(log.Count("more messages"), 1);
    game.Tap("ranking-button");
    EXPECT_TRUE(PopUpSays("Possible when internet connection is success"));
}

TEST_F(HostileServer, TheStorePageOpensOnceHoweverOftenTheGameIsCalledOld) {
    EnterLobby();
    // Three notices arrive together and a fourth after the message is closed, so the page must
    // neither open for each frame nor open again later.
    Push(Frame(12) + Frame(12) + Frame(12));
    EXPECT_TRUE(PopUpSays("Due to low version, Ranking is not possible\n Please update"));
    game.Wait(3);
    Push(Frame(12));
    game.Wait(3);
    EXPECT_EQ(game.app.opened_urls.size(), 1u);
}

TEST_F(HostileServer, ALostConnectionDuringASaveIsToldAndLosesNothing) {
    game.Set("Coin", 50);
    EnterLobby();
    AskToSave();
    // Closed with the save unanswered, so the wait must end in the message, and the progress may
    // not be erased as it is when a code arrives.
    server.Close();
    EXPECT_TRUE(PopUpSays("Failed to connect server"));
    EXPECT_TRUE(game.CanTap("ranking/frame/close"));
    EXPECT_TRUE(game.Shows("offline"));
    EXPECT_EQ(game.GetInt("Coin"), 50);

    game.Tap("save");  // The marker is shown now.
    EXPECT_TRUE(PopUpSays("Failed to connect server"));
}

TEST_F(HostileServer, AFrameOfAnImpossibleSizeClosesTheConnection) {
    game.Set("SN", kAccount);
    game.Set("ID", "Ann");
    for (const int size : {1023, -1}) {
        game.Load("Lobby");
        server = listener.Accept();
        EXPECT_EQ(Receive(), Frame(7, I32(kAccount)));
        // A good rank, then a size that no frame can have, then another good rank. What follows
        // the bad size must not be read: the text checked below stays at "Rank.1 " and never
        // becomes "Rank.2 ".
        server.Send(Frame(7, I32(0)) + I16(size) + Frame(7, I32(1)));
        EXPECT_EQ(Receive(), Bytes()) << size;
        EXPECT_TRUE(Await([&] { return game.Shows("offline") && game.CanTap("ranking-button"); }));
        EXPECT_EQ(game.Text("rank-text"), "Rank.1 Ann");
        game.Tap("ranking-button");
        EXPECT_TRUE(PopUpSays("Possible when internet connection is success"));
    }
}

TEST_F(HostileServer, LeavingTheLobbyClosesItsConnectionWhereverItStands) {
    game.Set("SN", kAccount);
    // The remainder picks the moment of leaving, ten rounds each: just after connecting, with an
    // answer on its way, or after one more step of the game.
    for (int attempt = 0; attempt < 30; ++attempt) {
        game.Load("Lobby");
        server = listener.Accept();
        if (attempt % 3 == 1) server.Send(Frame(7, I32(0)));
        if (attempt % 3 == 2) game.Step();
        game.Load("Story1");  // Which opens no connection of its own.
        // The game's rank request may still be waiting on the socket, so frames are taken until
        // the empty one that marks the hang-up.
        EXPECT_TRUE(Await([&] { return server.Readable() && Receive().empty(); })) << attempt;
    }
}

TEST_F(HostileServer, HidingAndShowingTheLobbysPartsKeepsItsOneConnection) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        Bytes asked;  ///< What the taps send, if anything.
    };
    const Case cases[] = {
        {"screenshot mode", {"options", "screenshot", "leave-screenshot", "close"}},
        {"the options window", {"options", "close"}},
        {"the ranking window", {"ranking-button", "ranking/frame/close"}, Frame(4, I32(kAccount))},
        {"the coupon window", {"coupon-button", "coupon/frame/close"}},
        {"the hero shop", {"heroes", "hero-shop/frame/close"}},
    };
    EnterLobby();
    for (const auto& [what, taps, asked] : cases) {
        for (const auto& name : taps) {
            // Each tap gets a moment of play, so that a part which reconnects as it is hidden or
            // shown has the time to do so.
            game.Tap(name);
            game.Wait(0.2f);
        }
        EXPECT_FALSE(game.Shows("offline")) << what;
        if (!asked.empty()) {
            // Taken off the socket, or the check for a silent connection below would find this
            // request.
            EXPECT_EQ(Receive(), asked) << what;
        }
        // Nothing but Push's own ranks: they must still reach the screen after the parts were
        // hidden and shown.
        Push(Bytes());  // The connection still delivers.
        EXPECT_FALSE(server.Readable(std::chrono::milliseconds(20))) << what << " closed the connection";
    }
    // A second connection would be waiting here to be accepted.
    EXPECT_FALSE(listener.Readable(std::chrono::milliseconds(20))) << "the lobby connected again";
}

TEST_F(HostileServer, ABanSentTheMomentTheConnectionOpensIsObeyed) {
    game.Set("SN", kAccount);
    game.Load("Lobby");
    server = listener.Accept();
    // The ban and the hang-up follow at once, so the game finds both together. It must handle the
    // message before it acts on the closed connection.
    server.Send(Frame(9));
    server.Close();
    EXPECT_TRUE(PopUpSays("Your account has been suspended.\nPlease contact administrator."));
    EXPECT_EQ(game.GetInt("Ban"), 1818);
}

TEST_F(HostileServer, RowsShowWhatPlayersWroteAsPlainTextAndNoMoreThanFit) {
    EnterLobby();
    game.Tap("ranking-button");
    EXPECT_EQ(Receive(), Frame(4, I32(kAccount)));
    Bytes rows = I32(15);
    for (int i = 1; i <= 15; ++i) rows = rows + Row("P" + std::to_string(i), "", 100 - i);
    // The player's own row comes first with its rank counted from zero, so 2 is shown as "3.";
    // then follow the count and the rows of the others. The own row is top-0, which makes top-10
    // the tenth of the others.
    server.Send(Frame(4, I8(1) + I32(2) + Row("<color=red>Ann</color>", "a\nb\xFF", 50) + rows));
    ASSERT_TRUE(Await([&] { return game.Shows("top-0"); }));
    EXPECT_EQ(game.Text("top-0-name"), "3.<color=red>Ann</color>");
    // The line break became a space, so a message cannot spread over more than its row.
    EXPECT_EQ(game.Text("top-0-message"), "a b?");  // The mark of an invalid byte has no glyph: a plain one.
    EXPECT_EQ(game.Text("top-10-name"), "10.P10");
    EXPECT_FALSE(game.Shows("no-scores"));
}

TEST_F(HostileServer, NamesAndMessagesOfAnyLengthOrScriptKeepToTheirRows) {
    struct Case {
        std::string name, message;
        std::string shown_name, shown_message;  ///< The labels' texts, before they are cut to their rows.
    };
    // Three hundred letters of three bytes each, so a cut at a byte instead of a letter would
    // leave a broken character.
    std::string cjk;
    for (int i = 0; i < 300; ++i) cjk += "\u540d";
    const Case cases[] = {
        {std::string(800, 'A'), "m", "1." + std::string(800, 'A'), "m"},
        {cjk, "", "1." + cjk, ""},
        {"Ann", cjk, "1.Ann", cjk},
        {"Dani \U0001F3AE\U0001F3B2!", "hi \U0001F600\uFE0F", "1.Dani ?!", "hi ?"},  // Emoji, and a run of them.
        {"\u05D3\u05E0\u05D9", "\u0645\u0631\u062D\u0628\u0627 " + std::string(60, 'x'), "1.?",
         "? " + std::string(60, 'x')},  // Hebrew and Arabic.
    };
    EnterLobby();
    game.Tap("ranking-button");
    EXPECT_EQ(Receive(), Frame(4, I32(kAccount)));
    for (const auto& [name, message, shown_name, shown_message] : cases) {
        server.Send(Frame(4, I8(1) + I32(0) + Row(name, message, 1234) + I32(0)));
        // The window stays open between the cases and top-0 still shows the row before, so the new
        // name has to appear before the rest is checked.
        ASSERT_TRUE(Await([&, shown_name = shown_name] {
            return game.Shows("top-0") && game.Text("top-0-name") == shown_name;
        })) << name;
        EXPECT_EQ(game.Text("top-0-message"), shown_message);
        game.Step();  // Laid out.
        std::vector<std::string> row_faults;
        // Only the faults that name a row count here. Comparing the list with an empty one, and
        // not just its size, prints the faults when the check fails.
        std::ranges::copy_if(game.Faults(), std::back_inserter(row_faults),
                             [](const std::string& fault) { return fault.find("top-") != fault.npos; });
        EXPECT_EQ(row_faults, std::vector<std::string>()) << name;
    }
}

TEST_F(HostileServer, ASaveCarriesTheWholeRecordByteForByte) {
    for (const auto& [key, value] : Progress().Saved()) game.Set(key, value);
    // Two relics with gaps between their places, and the second without a level.
    game.Set("LBEQITEM3", 45), game.Set("LBEQITEMLEVEL3", 12), game.Set("LBEQITEM200", 7);
    game.Set("Star", 9);

    EnterLobby();
    OpenTransferPage();
    game.Tap("save");
    game.Tap("save");
    // The gaps are closed, and a missing level is sent as 0. Unlike a load reply, a save puts each
    // level right after its relic: 45 with 12, then 7 with 0.
    EXPECT_EQ(Receive(), Frame(1, I16(4) + Record(kAccount, "Ann") + I32(2) + Bytes{45, 12, 7, 0} + I8(2)));
    // A code is a plain 32-bit number, so a negative one must reach the player unchanged.
    server.Send(Frame(1, I32(-5)));
    EXPECT_TRUE(Await([&] { return game.Shows("code"); }));
    EXPECT_EQ(game.Text("code"), "-5");
    // The coins read as never set: once the code has come, the progress belongs to the code and no
    // longer to this device.
    EXPECT_EQ(game.Get("Coin"), "");
    EXPECT_FALSE(server.Readable(std::chrono::milliseconds(50)));  // One save for the two presses.
}

TEST_F(HostileServer, TheMessageFieldHoldsWhatTheScoreCarriesAndNoMore) {
    const std::string smile = "\U0001F600";  // Two units of UTF-16, which the wire counts.
    const auto times = [](const std::string& text, int count) {
        std::string repeated;
        for (int i = 0; i < count; ++i) repeated += text;
        return repeated;
    };
    struct Case {
        std::string typed, held;
    };
    // The limit is 20 units and a smile takes two. Eleven smiles make 22, so ten are held. One
    // letter and ten smiles make 21, so the last smile goes as a whole and 19 units stay. One
    // letter, nine smiles and "bc" make 21, so only the c is dropped.
    const Case cases[] = {
        {"twenty characters ok", "twenty characters ok"},
        {"twenty-one characters", "twenty-one character"},
        {times(smile, 11), times(smile, 10)},
        {"a" + times(smile, 10), "a" + times(smile, 9)},
        {"a" + times(smile, 9) + "bc", "a" + times(smile, 9) + "b"},
    };
    game.Set("Coin", 30);
    game.Set("Gem", 40);
    game.Set("PlayTime", 3);
    // The score rises with each case, so each one is a new best and the check of BestRankP holds
    // in every round.
    for (int score = 1000; const auto& [typed, held] : cases) {
        game.Set("RankPoint", ++score);
        EnterLobby();
        EXPECT_EQ(game.Text("score-text"),
                  std::to_string(score) + " points registered\n Would you like to save at server?");
        game.Tap("rank-message");
        game.Type(typed);
        // The bar at the end is the field's cursor and not a part of the message, as the frame
        // below shows.
        EXPECT_EQ(game.Text("rank-message-text"), held + "|") << typed;
        game.Tap("send-score");
        EXPECT_EQ(Receive(),
                  Frame(3, I32(kAccount) + I32(score) + Text("Ann") + Text(held) + I32(30) + I32(40) + I16(4) + I32(3)))
            << typed;
        // The server has sent no answer to the score: the game reports success as soon as the
        // frame is out.
        EXPECT_TRUE(PopUpSays("Register Complete!"));
        EXPECT_EQ(game.GetInt("RankPoint"), 0);
        EXPECT_EQ(game.GetInt("BestRankP"), score);
    }
}

// Stands apart from the fixture because the server that is absent has to be gone before the game
// starts.
TEST(ConnectingJourney, TheMarkerSaysConnectingUntilTheConnectionComesOrIsGivenUp) {
    enum class Server { Answers, AnswersThenHangsUp, IsAbsent };
    struct Case {
        const char* what;
        Server server;
        const char* marker;  ///< What the marker says in the end, if it is shown.
    };
    const Case cases[] = {
        {"a server that answers", Server::Answers, nullptr},
        {"a server that hangs up", Server::AnswersThenHangsUp, "Offline"},
        {"no server", Server::IsAbsent, "Offline"},
    };
    for (const auto& [what, kind, marker] : cases) {
        TempFolder scratch;
        Socket listener = Socket::Listen();
        const auto settings = scratch.path() / "settings.toml";
        std::ofstream(settings) << "[server]\nport = " << listener.Port() << "\n";
        // Closed after its port was written, so the settings name a port where nobody listens.
        if (kind == Server::IsAbsent) listener.Close();
        Driver game({.settings = settings});
        game.Set("TrophyData", kEveryTrophy);
        game.Set("SN", kAccount);
        game.Load("Lobby");
        Socket server;
        if (kind == Server::IsAbsent) {
            game.Wait(5);  // A refused connection is told nobody; the marker gives it ten seconds.
            EXPECT_TRUE(game.Shows("offline"));
            EXPECT_EQ(game.Text("offline-text"), "Connecting...");
        } else {
            server = listener.Accept();  // A connection on loopback may come in the first frame.
        }
        if (kind == Server::AnswersThenHangsUp) {
            // The marker must go first. Only then does "Offline" in the end tell of a connection
            // that was lost and not of one that never came.
            ASSERT_TRUE(game.WaitUntil([&] { return !game.Shows("offline"); }, kPatience, true)) << what;
            server.Close();
        }
        // No marker text means that the marker has to be hidden; otherwise it must be shown with
        // exactly that text.
        const auto settled = [&, marker = marker] {
            return marker ? game.Shows("offline") && game.Text("offline-text") == marker : !game.Shows("offline");
        };
        EXPECT_TRUE(game.WaitUntil(settled, kPatience, true))
            << what << ": the marker says " << (game.Shows("offline") ? game.Text("offline-text") : "nothing");
    }
}

// The same server for a player without an account or a name. Its EnterLobby hides the one of the
// base, so the tests of this fixture begin at the request for an account number, which is left
// unanswered.
struct HostileServerForANewPlayer : HostileServer {
    /// The request for an account number carries a zero and the coins and gems, added as 32-bit numbers.
    void EnterLobby() {
        // A score that waits to be sent, for the test that must find it unchanged.
        game.Set("RankPoint", 300);
        game.Set("Coin", 0x7FFF'FFFF);
        game.Set("Gem", 2);
        game.Load("Lobby");
        server = listener.Accept();
        // 0x7FFFFFFF + 2 is one past the lowest 32-bit number once it wraps round, which is
        // -0x7FFFFFFF.
        EXPECT_EQ(Receive(), Frame(0, I32(0) + I32(-0x7FFF'FFFF)));
        ASSERT_TRUE(Await([&] { return game.CanTap("name") && !game.Shows("offline"); }));
    }
};

TEST_F(HostileServerForANewPlayer, TakesOneAccountNumberForItsOneRequest) {
    EnterLobby();
    // Two numbers for one request: the first is taken, and the second must not replace it.
    Push(Frame(0, I32(31)) + Frame(0, I32(999)));
    EXPECT_EQ(game.GetInt("SN"), 31);
}

TEST_F(HostileServerForANewPlayer, TheNameSavedIsTheOneSent) {
    EnterLobby();
    game.Tap("name");
    game.Type("Ann");
    game.Tap("register-name");
    game.Tap("register-name");
    EXPECT_EQ(Receive(), Frame(11, Text("Ann")));
    // Typed while the request is on its way, so the field no longer holds what the server was
    // asked about. The name saved must come from the request, not from the field.
    game.Type("ie");
    server.Send(Frame(11, I8(1)));
    EXPECT_TRUE(PopUpSays("Complete!"));
    EXPECT_EQ(game.Get("ID"), "Ann");
    EXPECT_FALSE(server.Readable(std::chrono::milliseconds(50)));  // One request for the two presses.
}

TEST_F(HostileServerForANewPlayer, AScoreThatCouldNotBeSentIsKept) {
    EnterLobby();
    game.Tap("name");
    game.Type("Ann");
    game.Tap("register-name");
    EXPECT_EQ(Receive(), Frame(11, Text("Ann")));
    server.Send(Frame(11, I8(1)));
    EXPECT_TRUE(PopUpSays("Complete!"));

    game.Tap("send-score");  // The server never gave the player an account number.
    // The failure has a window of its own, which warns about the points, so the common message
    // must stay closed.
    EXPECT_TRUE(Await([&] { return game.Shows("failure-text"); }));
    EXPECT_EQ(game.Text("failure-text"),
              "Failed to connect server\n If you refuse to register, your points will be erased");
    EXPECT_FALSE(game.Shows("message-text"));
    // A failed attempt does not touch the score; a score that is sent sets it to 0.
    EXPECT_EQ(game.GetInt("RankPoint"), 300);
}

}  // namespace
