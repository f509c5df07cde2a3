/*
 * Posts finger events to the engine and checks which buttons are held and which releases count as
 * a click. Posted events are handled in the next frame, so a test calls Frames before it looks,
 * whereas Press and Release on a button act at once. BuildPad sets up the same two buttons for
 * each test, and both add to one count of clicks.
 */
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "engine_fixture.h"

namespace {

struct Pad {
    Button* left;
    Button* right;
    int clicks = 0;
};

/// Two buttons 100 square at the bottom left and right of the canvas.
void BuildPad(Scene& scene, Pad& pad) {
    auto add = [&](const char* name, Vec2 anchor) {
        Node& node = scene.canvas.Child(name).Size(100, 100).At(anchor);
        Button& button = node.Add<Button>();
        button.OnTap([&pad] { ++pad.clicks; });
        return &button;
    };
    pad.left = add("left", anchor::kBottomLeft);
    pad.right = add("right", anchor::kBottomRight);
}

FingerEvent Finger(FingerEvent::Phase phase, std::int64_t id, Vec2 at) { return {phase, id, at}; }

TEST_F(EngineTest, TwoFingersHoldTwoButtonsEachOnItsOwn) {
    using P = FingerEvent::Phase;
    Pad pad;
    Open([&](Scene& scene) { BuildPad(scene, pad); });
    // The middle of each button: 50 in from its side, and 50 up from a lower edge at 720, as y
    // grows downwards.
    const Vec2 left{50, 670}, right{engine.CanvasSize().x - 50, 670};

    engine.Post(Finger(P::Down, 1, left));
    engine.Post(Finger(P::Down, 2, right));
    Frames(1);
    EXPECT_TRUE(pad.left->Held());
    EXPECT_TRUE(pad.right->Held());

    // The first finger lifts; the second still holds its button.
    engine.Post(Finger(P::Up, 1, left));
    Frames(1);
    EXPECT_FALSE(pad.left->Held());
    EXPECT_TRUE(pad.right->Held());
    EXPECT_EQ(pad.clicks, 1);

    // A finger that slides off before it lifts releases without a click.
    engine.Post(Finger(P::Move, 2, {640, 360}));
    engine.Post(Finger(P::Up, 2, {640, 360}));
    Frames(1);
    EXPECT_FALSE(pad.right->Held());
    EXPECT_EQ(pad.clicks, 1);
}

TEST_F(EngineTest, AKeyAndAFingerHoldOneButtonTogether) {
    using P = FingerEvent::Phase;
    Pad pad;
    Open([&](Scene& scene) { BuildPad(scene, pad); });
    // The button now has two holders. The finger's release must end only its own hold, so the
    // button stays down until the key's Release.
    pad.left->Press();  // As a key does.
    engine.Post(Finger(P::Down, 7, {50, 670}));
    engine.Post(Finger(P::Up, 7, {50, 670}));
    Frames(1);
    EXPECT_TRUE(pad.left->Held());
    pad.left->Release(true);
    EXPECT_FALSE(pad.left->Held());
}

TEST_F(EngineTest, ACoverBlocksTheButtonBelowIt) {
    using P = FingerEvent::Phase;
    Pad pad;
    Open([&](Scene& scene) {
        BuildPad(scene, pad);
        // Added after the buttons, so it lies over them and takes the touch although it has no
        // handler.
        scene.canvas.Child("cover").Add<Touchable>();
    });
    engine.Post(Finger(P::Down, 1, {50, 670}));
    engine.Post(Finger(P::Up, 1, {50, 670}));
    Frames(1);
    EXPECT_EQ(pad.clicks, 0);
    EXPECT_FALSE(pad.left->Held());
}

}  // namespace
