#include "fight/combat/layers.h"
#include "fight/hero/cam_follower.h"
#include "fight/hero/player.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/hud/in_game_key_option_active.h"
#include "fight/hud/result_window.h"
#include "scenes/fight/hero.h"
#include "scenes/fight/hud.h"
#include "scenes/fight/items.h"
#include "scenes/fight/monsters.h"
#include "scenes/kit/shell.h"
#include "scenes/kit/trophies.h"
#include "scenes/scenes.h"

void BuildFight(Scene& scene) {
    // The hero's attacks, the monsters, the hero and the pickups: each meets its neighbours.
    for (int layer = layers::kHeroAttack; layer < layers::kPickup; ++layer) scene.physics.Meet(layer, layer + 1);
    const auto shell =
        kit::BuildShell(scene, {"Music/fight-0", "Music/fight-1", "Music/fight-2"}, kit::PopUp::Floating);
    Player& player = BuildHero(shell);
    Node& hero_root = *player.node().Parent();
    BuildItems(shell, player);
    const Hud hud = BuildHud(shell, player);

    auto& camera = shell.managers.Child("camera").Add<CamFollower>();
    camera.Target = hero_root;
    hud.manager.CamF = camera;

    BuildStage(shell, hero_root, hud.stage_text);
    BuildTutorial(shell.hud, hud);
    BuildBackKey(shell, hud.options_button);
    // The combo trophies are won during the fight, though never over its result; the others, and a combo trophy that
    // the fight had no moment for, wait for the lobby.
    auto& trophies = kit::TrophyPopUp(shell);
    trophies.max_combo = [] { return ComboManager::current ? ComboManager::current->GetMaxCombo() : 0; };
    if (hud.manager.result) trophies.waits_for.emplace_back(hud.manager.result->node());
    // The pop-up waits for its taps, as in the lobby.
    Ref(shell.managers.Get<InGameKeyOptionActive>())
        ->NoRunWindowArray.emplace_back(Ref(shell.managers.Get<GetTrophyWindow>())->PopUp);
}
