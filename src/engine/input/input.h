#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/geometry.h"

/// The keys that the game listens to. Escape is a phone's back key too.
enum class Key { Escape, Return, Backspace, Space, Left, Right, Up, A, D, H, I, J, K, L, W, Y, Digit1, Digit2, Count };

/// By SDL's name for it, in any letter case.
std::optional<Key> KeyNamed(const std::string& name);

/// The keyboard as of this frame.
class Keys {
public:
    static bool Held(Key key) { return held_[Index(key)]; }
    static bool Pressed(Key key) { return pressed_[Index(key)]; }
    static bool Released(Key key) { return released_[Index(key)]; }

private:
    friend class Engine;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static inline std::bitset<static_cast<std::size_t>(Key::Count)> held_, pressed_, released_;
};

/// How long the player's hands have been still, so that something that pops up can wait for them rather than catch a
/// tap meant for what lay below it.
class Presses {
public:
    /// Unscaled seconds since a finger or a key last went down.
    static double Since() { return since_; }

private:
    friend class Engine;
    static inline double since_ = 0;
};

struct KeyEvent {
    Key key;
    bool down;
};
/// A finger, or the mouse as one more finger. Places are canvas pixels.
struct FingerEvent {
    enum class Phase { Down, Move, Up } phase;
    std::int64_t finger;
    Vec2 at;
};
struct WheelEvent {
    Vec2 at;
    float notches;
};
struct TextEvent {
    std::string text;
    bool composing = false;  ///< An input method's text that is not yet final.
};
using InputEvent = std::variant<KeyEvent, FingerEvent, WheelEvent, TextEvent>;
