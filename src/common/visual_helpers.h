#pragma once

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

/// Fades the label of its node out and in.
class TextAlphaLoop : public Component {
    void Frame() override;
    float data = 1;
};

/// The two answers of the review prompt.
class ReviewOpen : public Component {
public:
    void OnYesClick();
    void OnNoClick() { node().Hide(); }
};
