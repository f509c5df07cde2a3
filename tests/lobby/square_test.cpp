// The square: the title's way in, the story's characters and the hero who walks among them.

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "lobby_fixture.h"

namespace {

TEST(Title, OpensTheStoryWhereAChapterWaitsToBeTold) {
    const std::pair<int, std::string> cases[] = {{0, "Story1"}, {3, "Lobby"},   {5, "Story1"},  {9, "Lobby"},
                                                 {10, "Lobby"}, {19, "Story1"}, {20, "Story1"}, {21, "Lobby"}};
    for (const auto& [flow, scene] : cases) {
        Driver game;
        game.Set("Stf", flow);
        game.Load("Logo");
        game.Wait(0.5f);
        game.Tap("start");
        game.Wait(1);
        EXPECT_EQ(game.SceneName(), scene) << flow;
    }
}

struct Square : LobbyTest {
    float X(const std::string& name) { return game.scene().world.Find(name)->WorldPosition().x; }
    bool Present(const std::string& name) { return game.scene().world.Find(name)->VisibleInScene(); }

    /// Walks the hero with the arrows until it stands within a step of `x`.
    void WalkTo(float x) {
        const std::string arrow = x < X("hero") ? "walk-left" : "walk-right";
        game.Press(arrow);
        for (int step = 0; step < 600 && std::abs(X("hero") - x) > 0.05f; ++step) game.Step();
        game.Release(arrow);
    }
};

TEST_F(Square, CharactersJoinTheSquareAsTheStoryReachesThem) {
    Enter({{"Stf", 0}});
    EXPECT_TRUE(Present("wick")) << "he is there from the start";
    const std::pair<const char*, int> joins[] = {{"brenna", 3}, {"velvet", 6}, {"cinder", 6}, {"curator", 9}};
    for (const auto& [character, flow] : joins) {
        Enter({{"Stf", flow - 1}});
        EXPECT_FALSE(Present(character)) << character;
        Enter({{"Stf", flow}});
        EXPECT_TRUE(Present(character)) << character;
    }
}

TEST_F(Square, ACharactersPromptShowsWhileTheHeroStandsNearAndOpensItsWindow) {
    Enter({{"Stf", 21}});
    EXPECT_FALSE(game.Shows("brenna-prompt"));
    struct Visit {
        std::string character, other;
        float side;  ///< Where the hero stands: right of the character, or left.
        std::string window;
    };
    for (const Visit& visit : {Visit{"brenna", "wick", 0.1f, "relics"}, Visit{"wick", "brenna", -0.1f, "chapters"}}) {
        SCOPED_TRACE(visit.character);
        WalkTo(X(visit.character) + visit.side);
        game.Step();
        EXPECT_TRUE(game.Shows(visit.character + "-prompt"));
        EXPECT_FALSE(game.Shows(visit.other + "-prompt"));
        // The character turns to the hero; drawn facing left, it is mirrored to face right.
        EXPECT_EQ(game.scene().world.Find(visit.character)->scale.x<0, visit.side> 0);
        game.Tap(visit.character + "-opens");
        EXPECT_TRUE(game.Shows(visit.window));
        game.Tap(visit.window + "/close");
    }
}

TEST_F(Square, TheHeroStopsAtTheEndsOfTheSquare) {
    Enter();
    const float start = X("hero");
    game.Press("walk-left");
    game.Wait(10);
    game.Release("walk-left");
    const float left = X("hero");
    EXPECT_LT(left, start - 0.5f);
    game.Wait(1);
    EXPECT_EQ(X("hero"), left) << "it stands once the arrow is let go";
    EXPECT_LT(game.scene().world.Find("hero")->scale.x, 0) << "and keeps facing the way it went";
}

TEST_F(Square, WickSaysSomethingEveryTenSeconds) {
    Enter();
    game.Wait(9.3f);  // Ten seconds after the lobby opened, less the cover's.
    EXPECT_FALSE(game.Shows("bubble"));
    game.Wait(0.4f);
    ASSERT_TRUE(game.Shows("bubble"));
    EXPECT_FALSE(game.Text("saying").empty());
    EXPECT_TRUE(game.Faults().empty());
}

}  // namespace
