#include "fight/hero/player.h"

#include "data/global_data.h"

void Player::Created() {
    Register("Player");
    ParTrans = node().Parent();
}

void Player::Started() {}

void Player::Frame() { Move(); }

void Player::Move() {
    auto& at = ParTrans->position;
    at.x = std::clamp(at.x + MoveDirection.x * m_fSpeed * Clock::Delta(), GlobalData::MapMin, GlobalData::MapMax);
}

void Player::Walk(float direction) {
    MoveDirection.x = direction;
    node().scale.x = direction;
}

void Player::OnClick(Order order) {
    if (order == Order::Left) Walk(-1);
    if (order == Order::Right) Walk(1);
}

void Player::ChangeItem() {}
void Player::InvenActive() {}
void Player::SuperInvoke() { PlayerHealth->SetNoDamage(); }

void Player::WeaponSetting(const std::array<Template, 2>& /*weaponArray*/) {}

void Player::BuffSetting(ItemStateData& data) { CurrentBUFFlist = data.GetBUfflist(); }

bool Player::GetBuffCheck(BUFFTYPE type) const {
    return std::ranges::find(CurrentBUFFlist, type) != CurrentBUFFlist.end();
}
