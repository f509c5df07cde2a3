#include "scenes/fight/hud.h"

#include "engine/input/input.h"
#include "fight/combat/layers.h"
#include "fight/hero/player.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/damage_text.h"
#include "fight/hud/fight_ui_manager.h"
#include "scenes/kit/kit.h"

/// Walks the hero by the keyboard.
class HeroControls : public Component {
public:
    explicit HeroControls(Player& player) : player_(player) {}

private:
    void Frame() override {
        if (Keys::Held(Key::A) || Keys::Held(Key::Left)) {
            player_->OnClick(Player::Order::Left);
        } else if (Keys::Held(Key::D) || Keys::Held(Key::Right)) {
            player_->OnClick(Player::Order::Right);
        } else {
            player_->StopMove();
        }
    }
    Ref<Player> player_;
};

Template DamageTextTemplate() {
    return [](Node& node) {
        node.order = orders::kTexts;
        node.Add<DamageText>(node.Add<Label>());
    };
}

Hud BuildHud(const kit::Shell& shell, Player& player) {
    auto& manager = shell.managers.Add<FightUIManager>();
    manager.PlayerHealth = player.PlayerHealth;
    shell.managers.Add<ComboManager>();
    auto& controls = shell.hud.Add<HeroControls>(player);
    Label& stage_text = kit::Heading(shell.hud, "stage-text", {}, 30);
    stage_text.node().Size(300, 48).At(anchor::kTop, {0, 20});
    Node& options = shell.hud.Child("options");
    return {manager, controls, stage_text, options};
}

void BuildTutorial(Node& /*layer*/, const Hud& /*hud*/) {}
