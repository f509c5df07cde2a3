#include "drive/driver.h"
#include "engine/random.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_router.h"

namespace {

/// The buttons that quit and that lead to the wipe.
bool Forbidden(const Touchable* hit) { return hit && (hit->node().name == "quit" || hit->node().name == "reset"); }

}  // namespace

void Driver::Monkey(int steps) {
    constexpr std::int64_t kFinger = 100;
    constexpr const char* kTexts[] = {"a", "Robin", "1234567", "문지기", "<color=red>", "\xff\xfe", " "};
    Random::Stream dice(options.seed * 1000 + monkey_runs_++);
    const auto pick = [&](const auto& list) { return list[dice.Int(0, static_cast<int>(std::size(list)))]; };
    const auto anywhere = [&] { return game.engine.CanvasSize() * Vec2{dice.Float(0, 1), dice.Float(0, 1)}; };
    const auto stroke = [&](Vec2 from, Vec2 to) {
        LayOut(scene());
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
            let_go();
            Leave();
        }
        const int roll = dice.Int(0, 100);
        if (roll < 55) {
            const auto buttons = Buttons();
            const Vec2 at = roll < 5 || buttons.empty() ? anywhere() : CanvasBox(*pick(buttons)).Centre();
            stroke(at, at);
        } else if (roll < 62) {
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
