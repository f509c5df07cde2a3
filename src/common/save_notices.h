#pragma once

#include <string>
#include <string_view>

#include "platform/preferences.h"

/// Tells the player in the scene's message pop-up what became of the save: a damaged file set aside or written anew,
/// or progress that cannot be saved right now. Waits, keeping the news, until a scene has a pop-up to tell it in.
void TellOfTheSave(platform::Preferences& prefs);

/// What the player is told, in the language of that locale, of a save folder that the game cannot start on.
std::string TextOfTheRefusal(std::string_view locale, const platform::Preferences::Refusal& refusal);
