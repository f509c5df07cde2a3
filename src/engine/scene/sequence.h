#pragma once

#include <coroutine>
#include <utility>

/// What a step sequence waits for with `co_await`.
struct Wait {
    enum class Kind { Seconds, Frame, PhysicsStep } kind = Kind::Frame;
    float seconds = 0;
};
inline Wait Seconds(float game_seconds) { return {Wait::Kind::Seconds, game_seconds}; }
/// Comes while the game is paused too.
inline Wait NextFrame() { return {Wait::Kind::Frame}; }
/// Comes after that step's contacts.
inline Wait NextPhysicsStep() { return {Wait::Kind::PhysicsStep}; }

/// A method that runs across frames. `Component::Run` starts it.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Wait wait;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Wait next) {
            wait = next;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Wait& Waiting() { return handle_.promise().wait; }
    bool Done() const { return handle_.done(); }
    void Resume() { handle_.resume(); }

private:
    explicit Sequence(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};
