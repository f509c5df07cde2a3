#pragma once

#include "engine/ui/label.h"

/// Pays for a new player level, and says so for three seconds.
class LevelUpRewardWindow : public Component {
public:
    Ref<Label> LevelText, EnergyText, GemText;

    void OpenLevel(int level);
};
