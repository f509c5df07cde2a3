/*
 * Tests timed removal of nodes and the blinking of a label by stepping whole frames and reading
 * what is left or how opaque the text is.
 */
#include "common/visual_helpers.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/engine_fixture.h"

namespace {

using VisualHelpers = EngineTest;

TEST_F(VisualHelpers, AnObjectWithNoTimeLeftGoesOnItsFirstFrame) {
    Ref<Node> brief, lasting;
    Open([&](Scene& scene) {
        brief = scene.world.Child();
        brief->Add<AutoDestroy>(0);
        lasting = scene.world.Child();
        lasting->Add<AutoDestroy>(0.5f);
    });
    Frames(1);
    EXPECT_FALSE(brief);
    EXPECT_TRUE(lasting);
    // With the frame above this makes 31, just over the half second that the node was given.
    Frames(30);
    EXPECT_FALSE(lasting);
}

TEST_F(VisualHelpers, ABlinkingTextFadesOutFromFullAndStandsStillWhilePaused) {
    Ref<Label> label;
    Open([&](Scene& scene) {
        Node& node = scene.canvas.Child();
        label = node.Add<Label>("Tap to start");
        node.Add<TextAlphaLoop>();
    });
    const auto alpha_after = [&](float seconds) {
        Frames(static_cast<int>(std::lround(seconds * 60)));
        return label->color.a;
    };
    // The expected values fit a steady 0.6 a second: 1 falls to 0.4 after one second, reaches 0 at
    // 5/3, is back at 0.2 after two and full at 10/3. The paused five seconds don't count.
    EXPECT_NEAR(alpha_after(1), 0.4f, 0.02f);
    Clock::SetScale(0);
    EXPECT_NEAR(alpha_after(5), 0.4f, 0.02f);
    Clock::SetScale(1);
    EXPECT_NEAR(alpha_after(1), 0.2f, 0.02f);
    EXPECT_NEAR(alpha_after(10.0f / 3 - 2), 1, 0.02f);
}

}  // namespace
