#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/label.h"

/// Gives a character a speech bubble with a random saying every ten seconds.
class NpcTalk : public Component {
public:
    static constexpr float kPeriod = 10;

    Ref<Label> TalkText;
    Ref<Node> TalkOjbect;

    void TalkMsgUp();

private:
    void Started() override;
};

/// Turns the hero in the square and switches it between idling and walking. The figure below it may be dressed
/// anew at any time, so its animation is found afresh.
class LobbyPlayer : public Component {
public:
    static constexpr int kLeft = 0, kRight = 1, kIdle = 3;

    void OnClick(int Key);
    bool Idle() const { return idle_; }

private:
    void Frame() override;
    bool idle_ = true;
};

/// Walks the hero while it is not idling, within the square.
class Stroll : public Component {
public:
    static constexpr float kSpeed = 0.9f;

    float left = 0, right = 0;

private:
    void Frame() override;
};

/// Shows a character once the story has reached it, turns it to the hero, and shows its prompt while the hero is
/// near.
class LobbyNPCActive : public Component {
public:
    static constexpr float kNear = 0.25f;

    int StoryIndex = 0;
    Ref<Node> PlayerPos, ShopUI;
    float DirSetting = 1;

private:
    void Created() override;
    void Frame() override;
};
