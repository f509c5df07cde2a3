#pragma once

#include "engine/scene/node.h"

class LoadingScene;

/// A cover that says the game is loading and, once shown, opens the scene that its `LoadingScene` names. Hidden at
/// first.
LoadingScene& LoadingCover(Node& layer, std::string name, int iStory);

/// The cover that a scene shows for a moment as it opens.
Node& OpeningCover(Node& layer);
