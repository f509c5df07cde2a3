#include "drive/bot.h"

#include "drive/driver.h"
#include "engine/scene/scene.h"

void Driver::Bot(float seconds) {
    const std::string start = SceneName();
    float left = seconds;
    while (left > 0 && SceneName() == start) {
        const float spent = start == "main"     ? bot::PlayFight(*this, left)
                            : start == "Lobby"  ? bot::PlayLobby(*this, left)
                            : start == "Story1" ? bot::PlayStory(*this, left)
                                                : bot::PlayTitle(*this, left);
        left -= spent > 0 ? spent : left;
    }
}
