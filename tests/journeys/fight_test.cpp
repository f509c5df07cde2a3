// Runs of the fight, played by the bot through the real scene.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <tuple>

#include "data/heroes.h"
#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "engine/graphics/sdl_handles.h"
#include "fight/items/item_manager.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"
#include "support/temp_folder.h"
#include "text/language_mgr.h"

namespace {

TEST(FightJourney, ANewPlayerLearnsTheControlsAndThenTheMonstersCome) {
    Driver game;
    game.Load("main");
    EXPECT_FALSE(game.Shows("options")) << "no pause button during the lesson";
    EXPECT_FALSE(game.Shows("controls/attack")) << "the buttons come one at a time";
    game.Wait(6);
    EXPECT_TRUE(StageManager::current->MonsterList.empty()) << "the monsters wait for the lesson";

    game.Bot(40);
    EXPECT_EQ(game.Get("TutoFir"), "1010");
    EXPECT_TRUE(game.Shows("options"));
    for (const char* control : {"left", "right", "jump", "attack", "swap"}) {
        EXPECT_TRUE(game.CanTap(std::string("controls/") + control)) << control;
    }
    EXPECT_FALSE(StageManager::current->MonsterList.empty());
}

/// Whether `node` is `ancestor` or lies within it.
bool Within(const Node& node, const Node& ancestor) {
    for (const Node* at = &node; at; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

TEST(FightJourney, NoTipOfTheLessonLiesOverAWindowAndTheLastGoesAsTheFightBegins) {
    // Each step of the lesson, and the press or the wait that moves it on.
    const struct {
        const char* press;
        float wait;
    } steps[] = {{"controls/right", 0}, {"controls/left", 0}, {nullptr, 7},           {nullptr, 3},
                 {"controls/jump", 0},  {nullptr, 5},         {"controls/attack", 0}, {nullptr, 5},
                 {"controls/swap", 0},  {nullptr, 5}};
    // The windows that a player can open in the middle of the lesson: by the back key, or by a button.
    const struct {
        const char* window;
        const char* opener;
    } windows[] = {{"options-window", nullptr}, {"inventory", "bag"}};
    for (const bool looks_around : {true, false}) {
        SCOPED_TRACE(looks_around ? "the windows opened at each step" : "no window opened");
        Driver game;
        game.Load("main");
        game.Step();
        for (const auto& step : steps) {
            for (const auto& [name, opener] : windows) {
                if (!looks_around) break;
                SCOPED_TRACE(name);
                opener ? game.Tap(opener) : game.TapKey("Escape");
                const Node* window = game.Find(name);
                ASSERT_TRUE(window);
                for (const Node* button : game.Buttons()) EXPECT_TRUE(Within(*button, *window)) << button->name;
                for (int press = 0; press < 3 && game.Shows(name); ++press) game.TapKey("Escape");
                ASSERT_FALSE(game.Shows(name));
            }
            step.press ? game.Tap(step.press) : game.Wait(step.wait + 0.1f);
        }
        ASSERT_EQ(game.Get("TutoFir"), "1010") << "the lesson is over";
        for (const Label* label : game.Labels()) EXPECT_NE(label->PlainText(), GetMsg(Msg::TutorialEnd));
    }
}

/// Lets the bot play until the run is over and the player has left for the lobby, looking at the screen now and then.
void PlayToTheLobby(
    Driver& game, const std::function<void()>& glance = [] {}) {
    constexpr float kLongestRun = 900;
    for (float played = 0; played < kLongestRun && game.SceneName() == "main"; played += 0.5f) {
        game.Bot(0.5f);
        if (game.SceneName() == "main") glance();
    }
    // The lobby may pass a player on to the story at once.
    ASSERT_NE(game.SceneName(), "main");
}

TEST(FightJourney, AHeroClearsTheFirstChapterAndIsPaid) {
    Driver game;
    game.Set("TutoFir", 1010);
    game.Load("main");
    bool saw_result = false;
    PlayToTheLobby(game, [&] { saw_result = saw_result || game.Shows("result"); });
    EXPECT_TRUE(saw_result);
    EXPECT_EQ(game.Get("StageClearLevel0"), "10");
    EXPECT_EQ(game.Get("StageReward"), "0") << "the chapter's reward waits in the lobby";
    EXPECT_EQ(game.Get("PlayerLevel"), "2");
    EXPECT_GT(game.GetInt("Coin"), 0);
    EXPECT_NE(game.Get("LBEQITEM0"), "") << "a relic was won";
    EXPECT_EQ(game.Get("SNNUM"), "-1");
    EXPECT_GE(game.GetInt("PlayTime"), 2) << "a minute of play counted for each minute of the fight";
}

TEST(FightJourney, AHeroFallsGetsUpOnceAndFallsForGood) {
    // With gems the player pays for the revive, and without them watches the ad.
    for (const int gems : {0, 30}) {
        Driver game;
        game.Set("TutoFir", 1010);
        game.Set("Gem", gems);
        game.Set("STAGEMODE", 1);
        game.Set("SNLEVEL1", 15);  // The hardest chapter, where a new hero does not last.
        game.Load("main");
        bool revived = false, buried = false;
        int last_gems = gems;
        PlayToTheLobby(game, [&] {
            const bool paid = game.GetInt("Gem") < last_gems;
            last_gems = game.GetInt("Gem");
            revived = revived || ((paid || game.Shows("ad")) && !buried);
            buried = buried || game.scene().world.Find("tomb") != nullptr;
            EXPECT_FALSE(buried && (paid || game.Shows("revive"))) << "one revive a run";
        });
        EXPECT_TRUE(revived) << gems << " gems";
        EXPECT_TRUE(buried) << gems << " gems";
        EXPECT_EQ(game.Get("FirstRe"), "102") << "the next run has its revive again";
    }
}

TEST(FightJourney, EveryHeroJumpsAtAFlierThatHoversAboveItsHand) {
    for (int hero = 0; hero < kHeroCount; ++hero) {
        for (const EnemyType type : {EnemyType::OCTOPUS, EnemyType::GHOSTDIR}) {
            SCOPED_TRACE("hero " + std::to_string(hero) + ", type " + std::to_string(static_cast<int>(type)));
            Driver game;
            game.Set("TutoFir", 1010);
            game.Set("SkinData", 511);
            game.Set("SkinNum", hero);
            game.Load("main");
            StageManager::current->SetSpawnStop();
            Ref<Node> flier = StageManager::current->CreateEnemy(type, 200, 1);
            StageManager::current->MonsterList.emplace_back(flier);
            ASSERT_TRUE(game.WaitUntil([&] { return !flier->Get<EnemySpawn>(); }, 3));
            flier->position = {2.2f, 0.4f};  // Far off, and higher than any weapon reaches from the ground.
            EXPECT_TRUE(game.WaitUntil(
                [&] {
                    game.Bot(0.1f);
                    return !flier || flier->Doomed();
                },
                30));
        }
    }
}

/// One device, played in turns: each `Open` is the game started again on the same save.
struct Device {
    std::unique_ptr<Driver> Open() {
        auto game = std::make_unique<Driver>(Driver::Options{.save = save.path()});
        game->Set("TutoFir", 1010);
        game->Set("Stf", 21);  // The story is told, so no fight leads back into it.
        return game;
    }
    TempFolder save;
};

/// Lets the bot fight until the first stage is cleared, which leaves a run to resume.
bool ClearTheFirstStage(Driver& game) {
    return game.WaitUntil(
        [&] {
            game.Bot(0.1f);
            return game.Get("SNNUM") == "1";
        },
        120);
}

/// The continue prompt of the lobby, taken: the run goes on in the fight.
void ContinueFromTheLobby(Driver& game) {
    game.Load("Lobby");
    ASSERT_TRUE(game.WaitUntil([&] { return game.CanTap("continue/yes"); }, 5));
    game.Tap("continue/yes");
    ASSERT_TRUE(game.WaitUntil([&] { return game.SceneName() == "main"; }, 10));
    game.Step();
}

TEST(FightJourney, ARunLeftAfterItsTenthClearIsPaidOnceWhenTheGameComesBack) {
    Device device;
    {
        auto game = device.Open();
        game->Set("SNNUM", 10);  // What the tenth clear leaves, with the door still to take.
        game->Set("FirstStart", 7);
        game->Set("pHp", 80);
    }
    auto game = device.Open();
    game->Load("main");
    ASSERT_TRUE(game->Shows("result")) << "the run ends as it resumes";
    EXPECT_EQ(game->Get("StageClearLevel0"), "10") << "the first chapter is done";
    EXPECT_EQ(game->Get("PlayerLevel"), "2");
    game->Bot(5);
    EXPECT_EQ(game->SceneName(), "Lobby");

    game.reset();
    game = device.Open();
    game->Load("main");
    EXPECT_FALSE(game->Shows("result"));
    EXPECT_EQ(StageManager::current->GetStageText(), "Stage 0/9");
    EXPECT_EQ(game->Get("PlayerLevel"), "2") << "paid once";
}

TEST(FightJourney, AGameLeftOnTheReviveWindowAndThenBeforeTheResultPaysOnce) {
    Device device;
    {
        auto game = device.Open();
        game->Set("STAGEMODE", 1);
        game->Set("SNLEVEL1", 15);
        game->Load("main");
        ASSERT_TRUE(game->WaitUntil(
            [&] {
                game->Bot(0.1f);
                return game->Shows("revive");
            },
            300))
            << "the hero falls";
    }
    {
        auto game = device.Open();
        game->Load("main");
        EXPECT_FALSE(game->Shows("revive")) << "the revive was spent when its window opened";
        EXPECT_TRUE(game->scene().world.Find("tomb"));
        game->Wait(2);  // And the game is left again, with the result still to come.
    }
    auto game = device.Open();
    game->Load("main");
    EXPECT_TRUE(game->scene().world.Find("tomb"));
    ASSERT_TRUE(game->WaitUntil([&] { return game->Shows("result"); }, 4.1f));
    EXPECT_EQ(game->Get("PlayerLevel"), "2");
    EXPECT_EQ(game->Get("FirstRe"), "102");
    game->Bot(5);

    game.reset();
    game = device.Open();
    game->Load("main");
    EXPECT_FALSE(game->scene().world.Find("tomb")) << "a fresh run";
    EXPECT_EQ(game->Get("PlayerLevel"), "2") << "paid once";
}

TEST(FightJourney, AGameLeftInARestRoomResumesWithTheHitPointsTheStageEndedWith) {
    Device device;
    std::string hit_points;
    {
        auto game = device.Open();
        game->Load("main");
        ASSERT_TRUE(ClearTheFirstStage(*game));
        hit_points = game->Text("hp-text");
    }
    auto game = device.Open();
    game->Load("main");
    EXPECT_EQ(StageManager::current->GetStageText(), "Stage 1/9");
    EXPECT_EQ(game->Text("hp-text"), hit_points);
    EXPECT_EQ(game->Text("kills-left"), std::to_string(StageManager::current->ClearCount) + " Kills left");
    game->Bot(60);
    EXPECT_NE(game->Get("SNNUM"), "1") << "and plays on";
}

/// What a run has from its hero, relics, food and items, for a resume to rebuild.
struct RunBonuses {
    const char* name;
    int hero_level;
    bool armor_relic;
    std::vector<std::pair<int, int>> foods;  ///< Each food with its servings, bought before the items are found.
    std::vector<int> items;
};

/// Opens the rest room's food window until it offers that food, and buys it.
void Eat(Driver& game, int food, int servings) {
    const std::string offer = "food-" + std::to_string(food);
    for (int opening = 0; opening < 50 && !game.Shows(offer); ++opening) {
        if (game.Shows("food-shop")) game.Tap("food-shop/frame/close");
        ItemManager::current->FoodWindowActive();
        game.Step();
    }
    for (int serving = 0; serving < servings; ++serving) game.Tap(offer);
    game.Tap("food-shop/frame/close");
}

/// Every total of the hero's stats, and the hit points as the bar shows them.
std::vector<std::string> Totals(Driver& game) {
    std::vector<std::string> totals{game.Text("hp-text")};
    for (int stat = 0; stat < kStatCount; ++stat) {
        totals.push_back(std::to_string(PlayDataManager::current->GetTotalState(stat)));
    }
    return totals;
}

TEST(FightJourney, ARunLeftForTheLobbyAndContinuedHasEveryBonusItHad) {
    constexpr int kArmorRelic = 4 + 20 * 2;  // A rare armour, whose hit points the potatoes take a share of.
    const RunBonuses runs[] = {
        {"three potatoes", 0, false, {{1, 3}}, {}},
        {"a levelled hero's potatoes and beer", 45, false, {{1, 2}, {2, 2}}, {}},
        {"armour worn and found after the potato", 0, true, {{1, 1}}, {11, 9}},
        {"every food, a jacket and a shirt",
         20,
         true,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
         {12, 6}},
    };
    for (const RunBonuses& run : runs) {
        SCOPED_TRACE(run.name);
        Device device;
        std::vector<std::string> before;
        {
            auto game = device.Open();
            game->Set("TrophyData", (1ll << 34) - 1);  // No trophy pops up over the continue prompt.
            game->Set("SkinLevel0", run.hero_level);
            if (run.armor_relic) {
                game->Set("LBEQITEM0", kArmorRelic);
                game->Set("LBEQITEMLEVEL0", 3);
                game->Set("LoobyEquipIT1", 0);
            }
            game->Load("main");
            ASSERT_TRUE(ClearTheFirstStage(*game));
            game->Set("Star", 100000);
            for (const auto& [food, servings] : run.foods) Eat(*game, food, servings);
            for (const int item : run.items) ASSERT_TRUE(ItemManager::current->GetItem(item));
            game->Step();
            before = Totals(*game);
        }
        auto game = device.Open();
        ASSERT_NO_FATAL_FAILURE(ContinueFromTheLobby(*game));
        EXPECT_EQ(Totals(*game), before);
    }
}

TEST(FightJourney, ARunContinuedWithoutItsArmourHasNoMoreHitPointsThanItsNewMaximum) {
    Device device;
    {
        auto game = device.Open();
        game->Set("TrophyData", (1ll << 34) - 1);
        game->Set("LBEQITEM0", 4 + 20 * 2);  // A rare armour, worn.
        game->Set("LoobyEquipIT1", 0);
        game->Load("main");
        ASSERT_TRUE(ClearTheFirstStage(*game));
    }
    auto game = device.Open();
    game->Set("LoobyEquipIT1", -1);  // Taken off in the lobby, before the run goes on.
    ASSERT_NO_FATAL_FAILURE(ContinueFromTheLobby(*game));
    const std::string shown = game->Text("hp-text");
    const auto slash = shown.find('/');
    ASSERT_NE(slash, std::string::npos);
    EXPECT_LE(std::stoi(shown.substr(0, slash)), std::stoi(shown.substr(slash + 1))) << shown;
    EXPECT_EQ(std::stoi(shown.substr(slash + 1)), PlayDataManager::current->GetTotalState(Stat::Hp));
}

}  // namespace

namespace {

/// The colours of one row of a screenshot.
std::vector<SDL_Color> Row(const std::filesystem::path& shot, int y) {
    const SurfaceHandle loaded(IMG_Load(shot.c_str()));
    if (!loaded) return {};
    const SurfaceHandle surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<SDL_Color> row;
    row.reserve(static_cast<std::size_t>(surface->w));
    const auto* pixels = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) row.push_back({pixels[4 * x], pixels[4 * x + 1], pixels[4 * x + 2], 255});
    return row;
}

}  // namespace

/// The soil runs on past the end of the arena without an edge across it: below the pebbles and the controls a row of
/// it changes colour only by degrees. The rooms of these chapters have plain soil there; the others draw bricks, bones
/// and roots, which have edges of their own.
TEST(FightJourney, TheGroundRunsOnPastTheArenasEndWithoutASeam) {
    constexpr int kWidth = 1680, kSoilRow = 719, kLargestStep = 3;
    TempFolder shots;
    for (const int chapter : {0, 3, 7, 9, 10, 14}) {
        Driver game({.width = kWidth, .height = 720});
        game.Set("TutoFir", 1010);
        game.Set("SNLEVEL0", chapter);
        game.Load("main");
        game.Wait(1);
        const std::filesystem::path shot = shots.path() / "room.png";
        game.Shot(shot);
        const std::vector<SDL_Color> row = Row(shot, kSoilRow);
        ASSERT_EQ(row.size(), std::size_t{kWidth}) << chapter;
        int largest = 0, at = 0;
        for (int x = 1; x < kWidth; ++x) {
            for (const auto channel : {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b}) {
                const int step = std::abs(row[x].*channel - row[x - 1].*channel);
                if (step > largest) std::tie(largest, at) = std::pair(step, x);
            }
        }
        EXPECT_LE(largest, kLargestStep) << "chapter " << chapter << ": an edge at x " << at;
    }
}
