/*
 * Plays at random for a number of steps, and finds a way out of whatever covers the screen. Monkey
 * draws strokes, keys, texts and pauses from a seeded stream, and regularly lets go of the keys
 * and calls Leave, which throws if the game is stuck. Both use a finger id of their own and steer
 * clear of the forbidden buttons.
 */
#include "drive/driver.h"
#include "engine/random.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_router.h"

namespace {

/// The buttons that quit and that lead to the wipe.
bool Forbidden(const Touchable* hit) { return hit && (hit->node().name == "quit" || hit->node().name == "reset"); }

/// The monkey's finger, clear of the fingers that the driver's taps use.
constexpr std::int64_t kFinger = 100;

// A node counts as within itself, so a cover that is also a control is included.
bool Within(const Node& node, const Node& outer) {
    for (const Node* above = &node; above; above = above->Parent()) {
        if (above == &outer) return true;
    }
    return false;
}

}  // namespace

void Driver::Leave() {
    constexpr int kTries = 40, kBackOrCloseTries = 12;
    const std::string start = SceneName();
    const Rect screen = scene().canvas.placement.rect;
    const auto tap = [&](const Node& widget) {
        const Vec2 at = CanvasBox(widget).Centre();
        game.engine.Post(FingerEvent{FingerEvent::Phase::Down, kFinger, at});
        Step();
        game.engine.Post(FingerEvent{FingerEvent::Phase::Up, kFinger, at});
        Step();
    };
    std::string names;
    for (int tries = 0; tries < kTries; ++tries) {
        const auto covers = Covers();
        // Covers are asked for afresh on each try, since the last input may have closed one window
        // or opened another. A change of scene also counts as having left.
        if (covers.empty() || SceneName() != start) return;
        names.clear();
        for (const Node* cover : covers) names += " " + cover->name;
        std::vector<Node*> inside;
        for (Node* button : Buttons()) {
            // Only controls below the last cover in the tree are considered, so a window's buttons
            // must be descendants of the node that blocks the screen.
            if (Within(*button, *covers.back()) && !Forbidden(button->Get<Touchable>())) inside.push_back(button);
        }
        names += ", with the buttons";
        for (const Node* button : inside) names += " " + button->name;
        const auto close = std::ranges::find_if(inside, [](Node* button) { return button->name == "close"; });
        const auto anywhere = std::ranges::find_if(inside, [&](Node* button) { return CoversScreen(*button, screen); });
        // Every third try is the back key, in case the close button is dead.
        if (close != inside.end() && tries % 3 != 2) {
            tap(**close);
        } else if (anywhere != inside.end() && tries % 3 != 2) {
            tap(**anywhere);  // A pop-up that any tap continues.
        } else if (tries < kBackOrCloseTries || inside.empty() || tries % 3 == 2) {
            TapKey("Escape");
        } else {
            tap(*inside[tries % inside.size()]);  // Its own way out, such as the result's way to the lobby.
        }
        Wait(0.5f);
    }
    throw std::runtime_error("no input leaves what covers the screen:" + names);
}

void Driver::Monkey(int steps) {
    constexpr const char* kTexts[] = {"a", "Robin", "1234567", "문지기", "<color=red>", "\xff\xfe", " "};
    // Each run gets its own repeatable stream: seed 1 gives 1000 for the first run and 1001 for
    // the second, while seed 2 starts at 2000.
    Random::Stream dice(options.seed * 1000 + monkey_runs_++);
    const auto pick = [&](const auto& list) { return list[dice.Int(0, static_cast<int>(std::size(list)))]; };
    const auto anywhere = [&] { return game.engine.CanvasSize() * Vec2{dice.Float(0, 1), dice.Float(0, 1)}; };
    const auto stroke = [&](Vec2 from, Vec2 to) {
        LayOut(scene());
        // Tested against a fresh layout, because the buttons may have moved since the point was
        // chosen.
        if (Forbidden(HitTest(scene(), from))) return;
        game.engine.Post(FingerEvent{FingerEvent::Phase::Down, kFinger, from});
        Step();
        game.engine.Post(FingerEvent{FingerEvent::Phase::Move, kFinger, to});
        game.engine.Post(FingerEvent{FingerEvent::Phase::Up, kFinger, to});
    };

    constexpr int kLeaveEvery = 500;
    const auto let_go = [&] {
        for (int key = 0; key < static_cast<int>(Key::Count); ++key)
            game.engine.Post(KeyEvent{static_cast<Key>(key), false});
        Step();
    };
    for (int step = 1; step <= steps; ++step) {
        if (step % kLeaveEvery == 0) {
            // Keys stay down across steps, so they are released first; otherwise a held key could
            // disturb the attempt to leave.
            let_go();
            Leave();
        }
        const int roll = dice.Int(0, 100);
        if (roll < 55) {
            const auto buttons = Buttons();
            // A roll of 3 touches a random point, and a roll of 30 the centre of a random button,
            // if there is one.
            const Vec2 at = roll < 5 || buttons.empty() ? anywhere() : CanvasBox(*pick(buttons)).Centre();
            stroke(at, at);
        } else if (roll < 62) {
            // Drawn in a statement of its own: the order in which arguments are evaluated is
            // unspecified, and a different order would change what a seed replays.
            const Vec2 from = anywhere();
            stroke(from, anywhere());
        } else if (roll < 84) {
            const auto key = static_cast<Key>(dice.Int(0, static_cast<int>(Key::Count)));
            game.engine.Post(KeyEvent{key, !Keys::Held(key)});
        } else if (roll < 87) {
            game.engine.Post(TextEvent{pick(kTexts)});
        } else {
            Wait(dice.Float(0, 1.5f));
        }
        Step();
    }
    let_go();
}
