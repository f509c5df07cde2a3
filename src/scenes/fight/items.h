#pragma once

#include "scenes/kit/shell.h"

class Player;
class StageManager;

/// Gives the stage its pickups and its rest-room objects, all but the door.
void AddStageObjects(StageManager& stage);

/// The inventory, both shops and the event panels. Built before the HUD, so that a run starts at full hit points.
void BuildItems(const kit::Shell& shell, Player& player);

/// The options window that `options` opens, and the back key. Built last, since it looks up the windows that it
/// closes.
void BuildBackKey(const kit::Shell& shell, Node& options);
