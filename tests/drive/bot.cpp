/*
 * Hands a stretch of game time to the player that suits the current scene, one glance at a time,
 * and stops once the scene changes.
 */
#include "drive/bot.h"

#include "drive/driver.h"
#include "engine/scene/scene.h"

float bot::Glances(Driver& driver, float seconds, float glance, const std::function<void()>& decide) {
    const std::string scene = driver.SceneName();
    float spent = 0;
    while (spent < seconds && driver.SceneName() == scene) {
        decide();
        driver.Wait(glance);  // Also after a change of scene, so that the next scene has begun.
        spent += glance;
    }
    return spent;
}

void Driver::Bot(float seconds) {
    const std::string start = SceneName();
    float left = seconds;
    while (left > 0 && SceneName() == start) {
        // Any scene not named here is played as the title.
        const float spent = start == "main"     ? bot::PlayFight(*this, left)
                            : start == "Lobby"  ? bot::PlayLobby(*this, left)
                            : start == "Story1" ? bot::PlayStory(*this, left)
                                                : bot::PlayTitle(*this, left);
        // A turn that spent nothing uses up the rest, so the loop can't spin forever.
        left -= spent > 0 ? spent : left;
    }
}
