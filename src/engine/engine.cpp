/*
 * Runs the frame loop: each `Step` advances the clock, delivers queued input, steps the scene and
 * only then changes scene if one was asked for. `Post` and `LoadScene` merely record their
 * request, so both can be called at any point of a frame. One engine exists at a time, and the
 * clock and key states it drives are static.
 */
#include "engine/engine.h"

#include <stdexcept>

#include "engine/scene/clock.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_router.h"
#include "platform/log.h"

namespace {

Engine* running = nullptr;

bool SameName(std::string_view a, std::string_view b) {
    // `tolower` is undefined for negative values, hence the unsigned characters.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

Engine::Engine() : touches_(std::make_unique<TouchRouter>()) {
    if (running) throw std::logic_error("an engine is running already");
    running = this;
    // These are static and would otherwise carry over from an earlier engine.
    Clock::now_ = Clock::delta_ = Clock::unscaled_delta_ = 0;
    Clock::scale_ = 1;
    Keys::held_.reset();
    Presses::since_ = 0;
}

Engine::~Engine() {
    // The scene goes first, so that its nodes can still call `Get` while they are destroyed.
    scene_.reset();
    running = nullptr;
}

Engine& Engine::Get() {
    if (!running) throw std::logic_error("no engine is running");
    return *running;
}

void Engine::AddScene(std::string name, SceneBuilder build) {
    builders_.emplace_back(std::move(name), std::move(build));
}

void Engine::LoadScene(std::string_view name) {
    const auto found = std::ranges::find_if(builders_, [&](const auto& known) { return SameName(known.first, name); });
    if (found == builders_.end()) return platform::LogError("no scene is named " + std::string(name));
    // Only noted here, because the caller may belong to the scene that is to be destroyed. The
    // last request in a frame wins, and an unknown name leaves an earlier one standing.
    next_scene_ = found - builders_.begin();
}

void Engine::SetScreenSize(int width, int height) {
    // The height is fixed and the width follows the screen's shape: a 2:1 screen gives a canvas
    // twice as wide as `kCanvasHeight`. A height of 0 counts as 1.
    canvas_size_.x = kCanvasHeight * static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (scene_) scene_->canvas.placement.rect = {0, 0, canvas_size_.x, canvas_size_.y};
}

void Engine::Post(const InputEvent& event) { events_.push_back(event); }

void Engine::Step(float seconds) {
    // After a long stall the game moves on by at most `kLongestFrame`. With a scale of 0 game time
    // stands still, while unscaled time runs on.
    Clock::unscaled_delta_ = std::min(seconds, kLongestFrame);
    Clock::delta_ = Clock::unscaled_delta_ * Clock::scale_;
    Clock::now_ += Clock::delta_;
    Presses::since_ += Clock::unscaled_delta_;

    DeliverInput();
    if (scene_) scene_->Step();
    if (next_scene_) ChangeScene();
    if (on_frame_end) on_frame_end();
}

void Engine::DeliverInput() {
    Keys::pressed_.reset();
    Keys::released_.reset();
    // Taking the queue out keeps the loop's iterators valid if a handler posts an event.
    std::vector<InputEvent> events = std::exchange(events_, {});
    for (auto next = events.begin(); next != events.end(); ++next) {
        const InputEvent& event = *next;
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            // The game reads a key once a frame, so a second press within one frame waits for the next, and all that
            // came after it waits too: every press counts, in the order they came.
            if (key->down && Keys::pressed_[Keys::Index(key->key)]) {
                events_.assign(std::make_move_iterator(next), std::make_move_iterator(events.end()));
                return;
            }
            (key->down ? Keys::pressed_ : Keys::released_).set(Keys::Index(key->key));
            if (key->down) Presses::since_ = 0;
            // Follows the latest event: a key that goes down and up within one frame counts as
            // pressed and released, but not as held.
            Keys::held_[Keys::Index(key->key)] = key->down;
            // Deleting is editing, like typing: each press takes effect in its place among the typed text.
            if (key->down && key->key == Key::Backspace && InputField::focused) InputField::focused->Erase();
        } else if (const auto* text = std::get_if<TextEvent>(&event)) {
            if (InputField::focused) InputField::focused->Type(*text);
        } else if (const auto* finger = std::get_if<FingerEvent>(&event); finger && scene_) {
            if (finger->phase == FingerEvent::Phase::Down) Presses::since_ = 0;
            touches_->Handle(*scene_, *finger);
        } else if (const auto* wheel = std::get_if<WheelEvent>(&event); wheel && scene_) {
            touches_->Handle(*scene_, *wheel);
        }
    }
}

void Engine::ChangeScene() {
    // The request is cleared before building, so a builder that calls `LoadScene` itself gets its
    // change on the next step.
    const auto& [name, build] = builders_[*std::exchange(next_scene_, std::nullopt)];
    // The old scene is gone before the callback runs and before the new one exists, so the two
    // never overlap.
    scene_.reset();
    if (on_scene_unloaded) on_scene_unloaded();
    scene_ = std::make_unique<Scene>(name);
    scene_->canvas.placement.rect = {0, 0, canvas_size_.x, canvas_size_.y};
    try {
        scene_->Build([&, &build = build] { build(*scene_); });
    } catch (const std::exception& error) {
        // What was built before the error stays as the current scene and is stepped as usual.
        platform::LogError("building " + name + ": " + error.what());
    }
}
