/*
 * Makes the things in a room act when the hero touches them. Pickup filters the contact and calls
 * Reached, where a coin or heart pays out, a dropped item goes to the inventory, a chest opens,
 * and a stall opens its shop or panel. What hops does so under HoppingPickup, which enables the
 * collider on landing.
 */
#include "fight/items/eat_item.h"
#include "common/sound_manager.h"
#include "data/global_data.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "fight/combat/layers.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/items/event_windows.h"
#include "fight/items/item_manager.h"
#include "fight/stage/stage_manager.h"

namespace {

constexpr float kHopRise = 30, kHopSlowing = 0.2f;
constexpr float kPickupSeconds = 7, kOpenChestSeconds = 4;
constexpr int kChestStars = 10;
constexpr int kStarPickup = 0;  ///< Its place among the director's pickups.
constexpr Color kGemColor{1, 0, 0.8f};

/// The score that a pickup earns in this mode and chapter.
int RankPoints() {
    const PlayDataManager& data = *PlayDataManager::current;
    // The 1 added lets chapter index 0 score too: index 2 gives 3 points, or 6 in hard mode.
    const int chapters = data.GetStageLevel() + 1;
    switch (data.GetStageMode()) {
        case kHardMode: return 2 * chapters;
        case kEventMode: return 2;
        default: return chapters;
    }
}

}  // namespace

void Pickup::Touched(Collider& other) {
    // A node already marked for removal is ignored, so a second contact cannot pay twice.
    if (other.node().tag == tags::kHero && !node().Doomed()) Reached();
}

void HoppingPickup::Frame() {
    const float dt = Clock::Delta();
    if (IsJump) {
        timer += kHopSlowing * dt;
        // The speed falls steadily from lift_ and turns negative, which brings the pickup down.
        // With a lift of 0.05 it peaks after 0.25 seconds and, if it began at height 0, is back
        // there after about 0.5.
        rise_ = lift_ - timer;
    }
    Vec2 at = node().position;
    at.y += rise_ * kHopRise * dt;
    at.x = std::clamp(at.x, GlobalData::MapMin, GlobalData::MapMax);
    if (at.y < 0) {
        at.y = 0;
        // With the speed cleared the height stays at 0, so this block runs once per hop.
        timer = rise_ = 0;
        IsJump = false;
        if (collider) collider->Enable();
    }
    node().position = at;
}

void HoppingPickup::Vanish() {
    if (Effect) node().scene().world.Spawn(Effect, node().WorldPosition()).scale = node().scale;
    node().Destroy();
}

void EatItem::SetPoint(int data) {
    Point = data;
    node().DestroyAfter(kPickupSeconds);
}

void EatItem::ItemGetCheck() {
    if (node().Doomed()) return;
    PlayDataManager& data = *PlayDataManager::current;
    const int times = isChain ? 2 : 1;
    const std::string good = isChain ? " Good" : "";
    const auto say = [this, &good](std::string text, Color color) {
        StageManager::current->CreateDamageText(std::move(text) + good, node(), color);
    };
    switch (index) {
        case Kind::Coin:
            data.AddCoin(Point * times);
            say("+" + std::to_string(Point * times), colors::kYellow);
            break;
        case Kind::Gem:
            // A gem pickup is worth one gem, or two when chained; Point plays no part.
            data.AddGem(times);
            say("+" + std::to_string(times), kGemColor);
            break;
        case Kind::Heart:
            FightUIManager::current->AddHp(static_cast<float>(Point * times));
            say("HP +" + std::to_string(Point * times), colors::kRed);
            break;
        default: data.AddStar(Point * times); say("+" + std::to_string(Point * times), colors::kYellow);
    }
    SounPlay(isChain ? Sfx::Chest : Sfx::Pickup);
    data.AddRankPoint(RankPoints() * times);
    FightUIManager::current->ScoreRefresh();
    Vanish();
}

void DropItem::Drop(int Itemindex) {
    DropIndex = Itemindex;
    ItemImage->picture = ItemDataManager::current->GetItemImage(Itemindex);
}

void DropItem::Reached() {
    // When GetItem reports failure, the item stays on the ground and can be touched again.
    if (ItemManager::current->GetItem(DropIndex)) Vanish();
}

void ItemBox::Reached() {
    SounPlay(Sfx::Chest);
    if (CoinDrop) StageManager::current->CreateEatItem(node(), kStarPickup, kChestStars);
    if (look) look->picture = opened;
    if (anim) anim->Trigger("Open");
    // The opened chest stays in view for four seconds, so its collider goes now to keep it from
    // paying out again.
    if (auto* box = node().Get<Collider>()) box->Remove();
    node().DestroyAfter(kOpenChestSeconds);
}

void Stall::Reached() {
    Open();
    node().Destroy();
}

void WeaponShop::Open() { ItemManager::current->ShopOpen(); }

void UpgradeShop::Open() { ItemManager::current->FoodWindowActive(); }

void RouletteShop::Open() { StateFreeWindow::current->OnOpenWindow(Eventindex); }
