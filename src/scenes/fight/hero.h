#pragma once

#include "scenes/kit/shell.h"

class Player;

/// The hero of the run in the world, with its weapons. Built first, since the items, the HUD and the stage all reach
/// it.
Player& BuildHero(const kit::Shell& shell);
