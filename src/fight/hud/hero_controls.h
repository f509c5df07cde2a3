#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/ui/controls.h"

class Player;

/// The on-screen buttons that steer the hero. Each finger holds its own button, and the keyboard holds them too, so
/// a key does what a finger on its button would, and only while a finger could reach it.
class HeroControls : public Component {
public:
    Ref<Player> player;
    Ref<Button> left, right, jump, attack, swap, bag;

    /// A key that holds a button while it is down.
    void Bind(Key key, Button& button) { keys_.push_back({key, button}); }

private:
    struct Binding {
        Key key;
        Ref<Button> button;
        bool held = false;
    };

    void Created() override;
    void Frame() override;
    void Disabled() override;
    /// A move button let go: walk on the way the other one says, if it is still held.
    void MoveReleased();
    bool Reachable(const Button& button) const;

    std::vector<Binding> keys_;
};
