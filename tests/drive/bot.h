#pragma once

#include <functional>

class Driver;

/// The fair player's moves, a file for each scene. Each plays for at most `seconds` of game time through input
/// alone, and returns the game time spent; it returns early when the scene changes.
namespace bot {

float PlayTitle(Driver& driver, float seconds);
float PlayStory(Driver& driver, float seconds);
float PlayLobby(Driver& driver, float seconds);
float PlayFight(Driver& driver, float seconds);

/// Looks at the screen and acts with `decide`, a glance at a time, until `seconds` are spent or the scene changes.
/// Returns the time spent.
float Glances(Driver& driver, float seconds, float glance, const std::function<void()>& decide);

}  // namespace bot
