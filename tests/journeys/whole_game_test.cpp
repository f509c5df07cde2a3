// The whole game, played by the fair player on a veteran's save: every chapter of both modes and every event stage,
// each begun from the lobby and played through input alone until it is cleared.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "data/heroes.h"
#include "data/play_data_manager.h"
#include "data/relic_code.h"
#include "drive/driver.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"
#include "fight/stage/stage_manager.h"
#include "fight/stage/waves.h"

namespace {

constexpr int kTopStatLevel = 10, kTopRelicLevel = 60, kTopRarity = kRelicClasses - 1;
/// The relic kind worn in each slot, the best for a fighter in the last chapters: a bow for damage, a mantle for hit
/// points and crash armour, the power and wisdom rings that add to every blow of a melee weapon on the ground, the
/// octopus for a strong recovery and the bear for hearts, and the two amulets that matter most there: the pearl
/// necklace's crash armour and the gold medal's dodge.
constexpr int kSlotKinds[kEquipmentSlots] = {0, 5, 9, 11, 14, 13, 17, 18};
constexpr int kLizard = 6;  ///< The hero who fares best in the last chapters.
constexpr int kEveryHero = (1 << kHeroCount) - 1;

constexpr float kTurn = 0.5f;         ///< Game seconds that the player plays between two looks of the journey.
constexpr float kLongestStage = 240;  ///< Game seconds; a stage that lasts longer cannot end.
constexpr int kRuns = 12;             ///< Runs that a veteran may need for one chapter, deaths included.
constexpr float kLongestRun = 20 * kLongestStage;

/// A player who has been at it a long while: every hero bought and at the top level, every stat trained to that
/// level, the best relics at their highest level worn in every slot, rich, and the story told. Nothing here is beyond
/// what the training, the hero shop and the relic upgrades allow.
void Veteran(Driver& game) {
    game.Set("ID", "Veteran");
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);
    game.Set("PlayerLevel", kMaxHeroLevel);
    game.Set("SkinData", kEveryHero);
    game.Set("SkinNum", kLizard);
    for (int hero = 0; hero < kHeroCount; ++hero) game.Set("SkinLevel" + std::to_string(hero), kMaxHeroLevel);
    for (int type = 0; type < 8; ++type) game.Set("st" + std::to_string(type), kTopStatLevel);
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        game.Set("LBEQITEM" + std::to_string(slot), RelicCode(kSlotKinds[slot], kTopRarity));
        game.Set("LBEQITEMLEVEL" + std::to_string(slot), kTopRelicLevel);
        game.Set("LoobyEquipIT" + std::to_string(slot), slot);
    }
    game.Set("Coin", 1'000'000);
    game.Set("Gem", 100'000);
    game.Set("Energy", 1000);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// What one run, played by the fair player until it is over and the lobby is back, came to.
struct Outcome {
    bool cleared = false;  ///< Every stage was cleared, rather than the hero falling for good.
    float seconds = 0;
};

/// Plays the run that has just begun until the player is back in the lobby. Fails if a stage never ends.
Outcome PlayRun(Driver& game) {
    Outcome run;
    int stage = game.GetInt("SNNUM");
    float stage_began = 0;
    while (game.SceneName() == "main" && run.seconds < kLongestRun) {
        game.Bot(kTurn);
        run.seconds += kTurn;
        run.cleared = run.cleared || game.GetInt("SNNUM") == waves::kStages;
        if (game.GetInt("SNNUM") != stage) {
            stage = static_cast<int>(game.GetInt("SNNUM"));
            stage_began = run.seconds;
        }
        if (run.seconds - stage_began > kLongestStage) {
            ADD_FAILURE() << "stage " << stage << " never ends";
            break;
        }
    }
    EXPECT_NE(game.SceneName(), "main") << "the run never ends";
    return run;
}

struct Tally {
    int runs = 0;
    float game_seconds = 0;
    double wall_began = WallSeconds();

    void Add(const Outcome& run) {
        ++runs;
        game_seconds += run.seconds;
    }
    void Print(const std::string& what) const {
        std::printf("%s: %d runs, %.0f game seconds, %.2f wall seconds\n", what.c_str(), runs, game_seconds,
                    WallSeconds() - wall_began);
    }
};

/// From an empty save: the title, the story, the lesson's run and whatever runs follow, until the first chapter is won.
TEST(NewPlayer, WinsTheFirstChapterWithinAFewRunsFromTheTitle) {
    constexpr int kFewRuns = 3;
    Driver game;
    game.Load("Logo");
    Tally tally;
    std::string scene = game.SceneName();
    while (game.GetInt("StageClearLevel0") < waves::kStages && tally.runs <= kFewRuns &&
           tally.game_seconds < kFewRuns * kLongestRun) {
        game.Bot(kTurn);
        tally.game_seconds += kTurn;
        if (game.SceneName() == "main" && scene != "main") ++tally.runs;
        scene = game.SceneName();
    }
    tally.Print("a new player's first chapter");
    EXPECT_EQ(game.GetInt("StageClearLevel0"), waves::kStages) << "in " << tally.runs << " runs";
    EXPECT_LE(tally.runs, kFewRuns);
}

/// The veteran's save, worked out by hand from the tables, reaches the last chapter's fight whole: every bonus of the
/// heroes, the training and the eight relics counts once, and a monster's touch costs what the armour leaves of it.
TEST(Veteran, FightsTheLastChapterWithEveryBonusOfItsSaveOnce) {
    Driver game;
    Veteran(game);
    constexpr int kChapter = waves::kChapters - 1;
    game.Set("StageClearLevel0", kChapter * waves::kStages);
    game.Set("SNLEVEL0", kChapter);
    game.Load("Lobby");
    for (float waited = 0; game.SceneName() != "main" && waited < kLongestStage; waited += kTurn) game.Bot(kTurn);
    ASSERT_EQ(game.SceneName(), "main");
    const PlayDataManager& play = *PlayDataManager::current;
    // Hit points: the lizard's 250 and 45 a level, heroes 0 and 5 at 100 and 200, 50 innate, the mantle's 800 and 60 a
    // level, the training's 600; raised by 26 % (heroes 0, 4 and 7, the wisdom ring, the octopus and the bear).
    // Damage: the lizard's 57, 12 a level and 50, heroes 1 and 8 at 25 and 55, 100 innate, the bow's 200 and 16 a
    // level, the training's 300; raised by 23 % (the lizard, heroes 3 and 8, the bow).
    const std::pair<Stat, float> totals[] = {
        {Stat::Hp, 11649},
        {Stat::Damage, 3344},
        {Stat::Protect, 60},
        {Stat::CriRatio, 25},
        {Stat::CriDam, 89},
        {Stat::Dodge, 87},
        {Stat::HpRecover, 760},
        {Stat::HeartRecover, 230},
        {Stat::DirectProtect, 93},
        {Stat::GroundDamage, 460},
        {Stat::NearDamage, 460},
        {Stat::AirDamage, 0},
        {Stat::ProjectileProtect, 0},
        {Stat::HeartReRatio, 22},
        {Stat::BodyDamage, 1},
    };
    for (const auto& [stat, total] : totals) EXPECT_EQ(play.GetTotalState(stat), total) << static_cast<int>(stat);
    const Health& hero = *Player::current->PlayerHealth;
    EXPECT_EQ(hero.MaxHp, 11649);
    // The first stage sends snails of level 27: 70 and 25 times 1 + 27 x 1.4. Standing still, the hero is touched.
    ASSERT_TRUE(game.WaitUntil([&] { return hero.Hp < hero.MaxHp; }, kLongestStage));
    const Node* snail = StageManager::current->MonsterList.front().Get();
    ASSERT_TRUE(snail);
    const Health& body = *snail->Find("hit-box")->Get<Health>();
    EXPECT_EQ(body.BodyDamage, 970);
    EXPECT_EQ(body.MaxHp, 2716);
    // What the armour and the crash armour leave of it; both snails may touch in the same frame.
    const float touch = 970 * 100.f / (60 + 100 + 93), touches = (hero.MaxHp - hero.Hp) / touch;
    EXPECT_GE(touches, 0.999f);
    EXPECT_NEAR(touches, std::round(touches), 0.001f);
}

/// A mode and a chapter.
using Chapter = std::pair<int, int>;

class ChapterRuns : public testing::TestWithParam<Chapter> {};

TEST_P(ChapterRuns, AVeteranClearsTheChapterFromTheLobby) {
    const auto [mode, chapter] = GetParam();
    const std::string cleared = "StageClearLevel" + std::to_string(mode), selected = "SNLEVEL" + std::to_string(mode);
    Driver game;
    Veteran(game);
    // The chapters before this one are cleared; the hard mode opens once the normal mode is cleared.
    game.Set("StageClearLevel0", mode == kHardMode ? waves::kChapters * waves::kStages : chapter * waves::kStages);
    game.Set(cleared, chapter * waves::kStages);
    game.Set(selected, chapter);
    game.Set("STAGEMODE", mode);
    game.Load("Lobby");

    Tally tally;
    while (game.GetInt(cleared) < (chapter + 1) * waves::kStages && tally.runs < kRuns && !HasFailure()) {
        // The player starts the run from the lobby.
        for (float waited = 0; game.SceneName() != "main" && waited < kLongestStage; waited += kTurn) {
            game.Bot(kTurn);
        }
        ASSERT_EQ(game.SceneName(), "main") << "no run began";
        ASSERT_EQ(game.GetInt(selected), chapter);
        tally.Add(PlayRun(game));
    }
    tally.Print((mode == kHardMode ? "hard chapter " : "chapter ") + std::to_string(chapter));
    EXPECT_EQ(game.GetInt(cleared), (chapter + 1) * waves::kStages) << "in " << tally.runs << " runs";
    if (chapter + 1 < waves::kChapters) {
        EXPECT_EQ(game.GetInt(selected), chapter + 1) << "the next is chosen";
    }
}

std::vector<Chapter> EveryChapter() {
    std::vector<Chapter> chapters;
    for (const int mode : {kNormalMode, kHardMode}) {
        for (int chapter = 0; chapter < waves::kChapters; ++chapter) chapters.emplace_back(mode, chapter);
    }
    return chapters;
}

INSTANTIATE_TEST_SUITE_P(BothModes, ChapterRuns, testing::ValuesIn(EveryChapter()),
                         [](const testing::TestParamInfo<Chapter>& info) {
                             return (info.param.first == kHardMode ? "Hard" : "Normal") +
                                    std::to_string(info.param.second);
                         });

/// The day on which the lobby offers that event stage, found by looking at the list on each day of a month.
int DayOfEvent(int event) {
    for (int day = 1; day <= 31; ++day) {
        Driver game;
        Veteran(game);
        game.Set("StageClearLevel0", waves::kStages);
        game.Set("ToDayVal", day);
        game.Load("Lobby");
        if (!game.WaitUntil([&] { return game.CanTap("events"); }, kLongestStage)) return 0;
        game.Tap("events");
        if (game.Shows("event-" + std::to_string(event))) return day;
    }
    return 0;
}

/// Taps away whatever the lobby shows on coming back from a run. True when nothing was left to tap.
bool CloseWhatPopsUp(Driver& game) {
    for (const char* name : {"message-close", "trophy-tap", "score-window/frame/close", "review/no", "idle-claim"}) {
        if (game.CanTap(name)) {
            game.Tap(name);
            return false;
        }
    }
    return true;
}

class EventRuns : public testing::TestWithParam<int> {};

TEST_P(EventRuns, AVeteranClearsTheEventStageFromTheLobby) {
    const int event = GetParam();
    const int day = DayOfEvent(event);
    ASSERT_GT(day, 0) << "no day offers event " << event;
    const std::string card = "event-" + std::to_string(event);
    Driver game;
    Veteran(game);
    game.Set("StageClearLevel0", waves::kChapters * waves::kStages);
    game.Set("ToDayVal", day);
    game.Load("Lobby");

    Tally tally;
    bool cleared = false;
    while (!cleared && tally.runs < kRuns && !HasFailure()) {
        ASSERT_TRUE(game.WaitUntil([&] { return CloseWhatPopsUp(game) && game.CanTap("events"); }, kLongestStage))
            << "the lobby is busy";
        game.Tap("events");
        game.Tap(card);
        if (game.CanTap("event-buy-start")) game.Tap("event-buy-start");  // The day's free tries are spent.
        ASSERT_TRUE(game.WaitUntil([&] { return game.SceneName() == "main"; }, 5)) << "no run began";
        ASSERT_EQ(game.GetInt("STAGEMODE"), kEventMode);
        ASSERT_EQ(game.GetInt("SNLEVEL2"), event);
        const Outcome run = PlayRun(game);
        tally.Add(run);
        cleared = run.cleared;
    }
    tally.Print("event " + std::to_string(event));
    EXPECT_TRUE(cleared) << "in " << tally.runs << " runs";
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, EventRuns, testing::Range(0, waves::kEvents));

}  // namespace
