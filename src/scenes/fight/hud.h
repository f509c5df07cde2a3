#pragma once

#include "engine/ui/label.h"
#include "scenes/kit/shell.h"

class FightUIManager;
class HeroControls;
class Player;

Template DamageTextTemplate();

struct Hud {
    FightUIManager& manager;
    HeroControls& controls;
    Label& stage_text;
    Node& options_button;
};
/// The bars and counters along the top of the screen, the combo, and the controls along the bottom.
Hud BuildHud(const kit::Shell& shell, Player& player);
/// Build it after the stage, whose monsters it holds back.
void BuildTutorial(Node& layer, const Hud& hud);
