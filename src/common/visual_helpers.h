#pragma once

#include "common/sound_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"

/// Removes its node after a while.
class AutoDestroy : public Component {
public:
    explicit AutoDestroy(float Deathtime = 1) : Deathtime(Deathtime) {}

private:
    void Started() override { node().DestroyAfter(Deathtime); }
    float Deathtime;
};

/// Advances a texture offset by `Direction` a second.
class RawImagMoving : public Component {
public:
    explicit RawImagMoving(Vec2 Direction) : Direction(Direction) {}

protected:
    void Frame() override;
    Vec2 Scroll, Direction;
};

/// Scrolls the sprite of its node round and round.
class BackGroundMoving : public RawImagMoving {
public:
    using RawImagMoving::RawImagMoving;

private:
    void Frame() override;
};

/// Shows the running average of the frame time.
class FPSDisplay : public Component {
public:
    explicit FPSDisplay(Label& fpsText) : fpsText(fpsText) {}

private:
    void Frame() override;
    Ref<Label> fpsText;
    float deltaTime = 0;
};

/// Fades the label of its node out and in.
class TextAlphaLoop : public Component {
    void Frame() override;
    float data = 1;
};

/// Turns its node slowly.
class UIRotation : public Component {
    void Frame() override;
};

/// Plays an effect whenever its node is shown.
class SoundPlayEnable : public Component {
public:
    explicit SoundPlayEnable(Sfx index) : index(index) {}

private:
    void Enabled() override { SounPlay(index); }
    Sfx index;
};

/// The two answers of the review prompt.
class ReviewOpen : public Component {
public:
    void OnYesClick();
    void OnNoClick() { node().Hide(); }
};
