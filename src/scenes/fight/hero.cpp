#include "scenes/fight/hero.h"

#include "data/play_data_manager.h"
#include "engine/physics/physics.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/layers.h"
#include "fight/hero/player.h"
#include "scenes/kit/figures.h"

Player& BuildHero(const kit::Shell& shell) {
    Node& effects = shell.scene.world.Child("effects");
    effects.order = orders::kEffects;
    shell.managers.Add<EffectManager>().FxTrans = effects;

    Node& root = shell.scene.world.Child("hero");
    root.order = orders::kHero;
    Node& body = root.Child("player");
    kit::Hero(body.Child("figure"), PlayDataManager::current ? PlayDataManager::current->GetSkinNum() : 0);
    kit::Shadow(root);
    auto& player = body.Add<Player>();

    Node& hit_box = body.Child("body");
    hit_box.tag = tags::kHero;
    hit_box.layer = layers::kHeroBody;
    hit_box.Add<Collider>(Vec2{0.12f, 0.25f}, Vec2{0, 0.125f});
    player.PlayerHealth = hit_box.Add<Health>();
    return player;
}
