/*
 * Shows and pays a level reward in one call: the labels and the play data take the same two
 * constants, so each call to OpenLevel pays again, then the node shows itself and is set to be
 * destroyed.
 */
#include "common/level_up_reward_window.h"

#include "common/sound_manager.h"
#include "data/play_data_manager.h"
#include "engine/scene/node.h"

namespace {

constexpr int kEnergy = 5, kGems = 35;
constexpr float kSecondsShown = 3;

}  // namespace

void LevelUpRewardWindow::OpenLevel(int level) {
    LevelText->text = std::to_string(level);
    EnergyText->text = "+" + std::to_string(kEnergy);
    GemText->text = "+" + std::to_string(kGems);
    auto& play = *PlayDataManager::current;
    play.SetEnergy(kEnergy);
    play.AddGem(kGems);
    node().Show();
    SounPlay(Sfx::Door);
    node().DestroyAfter(kSecondsShown);
}
