// The story scene, tapped page by page.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/scene/scene.h"
#include "lobby/story/story.h"
#include "text/language_mgr.h"

namespace {

/// The story scene at that point of the story, showing its first page.
std::unique_ptr<Driver> StoryAt(int flow) {
    // The flow is stored before the load, so that the scene starts with the chapter belonging to
    // it.
    auto game = std::make_unique<Driver>();
    game->Set("Stf", flow);
    game->Load("Story1");
    return game;
}

// One step follows the tap, so the scene has dealt with it before a test looks at the result.
void Turn(Driver& game) {
    game.Tap("story-tap");
    game.Step();
}

TEST(Story, ANewPlayerIsToldTheFirstChapterAndSentToTheFirstFight) {
    auto game = StoryAt(0);
    EXPECT_EQ(game->Text("story-title"), GetMsg(139));
    EXPECT_EQ(game->Text("speaker"), GetMsg(157));
    EXPECT_EQ(game->Text("line"), GetMsg(159));
    EXPECT_TRUE(game->scene().world.Find("character-0")->Shown());
    EXPECT_FALSE(game->scene().world.Find("character-1")->Shown());
    // Spot checks: the number of taps made and the line then shown. The page on show after the
    // load counts as 0, so 13 taps reach the last page and a fourteenth leaves the scene.
    const std::pair<int, std::string> pages[] = {{1, GetMsg(160)}, {3, "..."}, {13, GetMsg(169)}};
    for (int page = 1, next = 0; page <= 13; ++page) {
        Turn(*game);
        EXPECT_EQ(game->Shows("picture-0"), page == 10) << page;
        if (next < 3 && pages[next].first == page) {
            EXPECT_EQ(game->Text("line"), pages[next++].second) << page;
        }
    }
    // Starting from a value other than 100 shows that the last tap itself writes the 100. The flow
    // stays 0, as this chapter does not move it on.
    game->Set("FirstStart", 7);
    Turn(*game);
    EXPECT_EQ(game->SceneName(), "main");
    EXPECT_EQ(game->GetInt("FirstStart"), 100);
    EXPECT_EQ(game->GetInt("Stf"), 0);
}

TEST(Story, EachChapterEndsWhereTheStoryGoesOn) {
    struct Ending {
        int flow;
        std::string scene;
        int flow_after;
    };
    // Where the scene is Story1 again, the next chapter follows directly, as from flow 1 to 2.
    // Flows 10 and 18 stay as they are.
    const Ending endings[] = {{1, "Story1", 2},   {2, "Lobby", 3}, {4, "Story1", 5}, {5, "main", 6},
                              {7, "Story1", 8},   {8, "main", 9},  {10, "main", 10}, {18, "main", 18},
                              {19, "Story1", 20}, {20, "main", 21}};
    for (const Ending& ending : endings) {
        auto game = StoryAt(ending.flow);
        // Both amounts differ from the purse, so a chapter that wrongly pays out or wipes them is
        // noticed.
        game->Set("Coin", 5);
        game->Set("Gem", 7);
        // The result is dereferenced at once, so a flow listed above must have a chapter.
        const StoryChapter& chapter = *StoryChapterOf(ending.flow);
        EXPECT_EQ(game->Text("story-title"), GetMsg(chapter.title));
        // The load already shows the first page, so a chapter of n pages stays for n - 1 taps and
        // ends on the next.
        for (std::size_t page = 1; page < chapter.pages.size(); ++page) {
            Turn(*game);
            ASSERT_EQ(game->SceneName(), "Story1") << ending.flow << " ended early at " << page;
        }
        Turn(*game);
        EXPECT_EQ(game->SceneName(), ending.scene) << ending.flow;
        EXPECT_EQ(game->GetInt("Stf"), ending.flow_after) << ending.flow;
        // Only the second chapter hands out the starting purse, whatever the player had.
        const bool purse = ending.flow == 1;
        EXPECT_EQ(game->GetInt("Coin"), purse ? 300 : 5);
        EXPECT_EQ(game->GetInt("Gem"), purse ? 1500 : 7);
    }
}

TEST(Story, TheCameraTurnsToWhoeverThePageNames) {
    auto game = StoryAt(12);
    Scene& scene = game->scene();
    // Noted before a page is turned, to compare with where the camera ends up.
    const float hero = scene.world.Find("hero")->position.x;
    for (int page = 1; page <= 8; ++page) Turn(*game);
    // The hero speaks page 8, but the camera goes to the character who has just arrived.
    game->Wait(2);
    EXPECT_EQ(game->Text("speaker"), GetMsg(158));
    EXPECT_GT(scene.camera.position.x, hero + 0.5f);
    EXPECT_TRUE(scene.world.Find("character-0")->Shown());
    EXPECT_FALSE(scene.world.Find("character-9")->Shown());  // Faded away two pages before.
}

TEST(Story, AFlowWithoutAChapterShowsAnEmptyScene) {
    // Flows 3, 6, 9 and 21 are what the endings of chapters 2, 5, 8 and 20 leave behind.
    for (const int flow : {3, 6, 9, 21}) {
        auto game = StoryAt(flow);
        // Twenty taps are more than the 14 that finish the first chapter, yet neither scene nor
        // flow may change.
        for (int tap = 0; tap < 20; ++tap) Turn(*game);
        EXPECT_EQ(game->SceneName(), "Story1");
        EXPECT_EQ(game->GetInt("Stf"), flow);
        EXPECT_FALSE(game->Shows("story-title") && !game->Text("story-title").empty());
        EXPECT_TRUE(game->Text("line").empty() || !game->Shows("line"));
    }
}

}  // namespace
