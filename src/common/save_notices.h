#pragma once

#include "platform/preferences.h"

/// Tells the player in the scene's message pop-up what became of the save: a damaged file set aside or written anew,
/// or progress that cannot be saved right now. Waits, keeping the news, until a scene has a pop-up to tell it in.
void TellOfTheSave(platform::Preferences& prefs);
