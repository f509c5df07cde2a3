#pragma once

#include "engine/ui/label.h"
#include "scenes/kit/shell.h"

/// Adds the `StageManager` with its rooms, monsters and door. Built after the HUD, which it calls when it is created.
void BuildStage(const kit::Shell& shell, Node& hero_root, Label& stage_text);
