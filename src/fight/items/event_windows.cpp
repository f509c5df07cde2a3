/*
 * Runs the rest rooms' event panels, which offer an item, a heal or stars. StateFreeWindow shows
 * one panel and stops the clock. The panel sets itself up when enabled, applies its offer on a
 * click, and ends through OnCloseWindow, which hides the panels and restarts the clock.
 */
#include "fight/items/event_windows.h"

#include "common/sound_manager.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "fight/hero/player.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/items/item_manager.h"
#include "platform/numbers.h"
#include "platform/services.h"
#include "text/language_mgr.h"

namespace {

constexpr int kFreeStars = 100, kDoubleHealRoll = 30;
constexpr float kRecoveriesPerHeal = 3;

float HealAmount() { return kRecoveriesPerHeal * PlayDataManager::current->GetTotalState(Stat::HpRecover); }
bool MayHealDouble() { return ItemManager::current->player->GetBuffCheck(BUFFTYPE::LOWHP_HPRECOVERUP_BUFF); }

void CloseAccepted() {
    StateFreeWindow::current->OnCloseWindow();
    SounPlay(Sfx::Door);
}

}  // namespace

void ItemOffer::Offer(int item, std::string text) {
    currentItemIndex = item;
    IconImage->picture = ItemDataManager::current->GetItemImage(item);
    NameText->text = ItemDataManager::GetItemName(item);
    FxText->text = std::move(text);
}

void ItemOffer::OnClick() {
    if (currentItemIndex == kNoItem) return;
    // The index is cleared before the item is handed over, so another press finds nothing to take.
    ItemManager::current->GetItem(std::exchange(currentItemIndex, kNoItem));
    CloseAccepted();
}

void ItemOffer::OnClickMinuse() {
    FightUIManager::current->PlayerHalfHp();
    CloseAccepted();
}

void ItemOffer::TakeForHalfHp() {
    if (currentItemIndex == kNoItem) return;
    // With a full inventory the offer is spent, but nothing was got for the hit points.
    if (ItemManager::current->GetItem(std::exchange(currentItemIndex, kNoItem))) return OnClickMinuse();
    CloseAccepted();
}

void StateFreeBTN::Enabled() {
    const int item = ItemDataManager::GetRandomStageItem(WeaponType);
    Offer(item, ItemDataManager::GetItemState(item));
}

void StateFreeHP::Enabled() {
    NameText->text = GetMsg(Msg::RecoverHp);
    FxText->text = FloatText(HealAmount()) + " " + GetMsg(Msg::RecoverHp);
    if (MayHealDouble()) FxText->text += "\n(" + GetMsg(Msg::DoubleRecoveryChance) + ")";
}

void StateFreeHP::OnClick() {
    // The roll is made only while the buff is on, and a result of 30 or less doubles. With a
    // recovery stat of 5 the heal is 15, or 30 when doubled.
    const bool doubled = MayHealDouble() && Random::Int(0, 100) <= kDoubleHealRoll;
    FightUIManager::current->AddHp(HealAmount() * (doubled ? 2 : 1));
    CloseAccepted();
}

void StateFreeBTNAds::Enabled() {
    AdsBtn[0]->Hide();
    AdsBtn[1]->Show();
}

void StateFreeBTNAds::OnAdsDownload() {
    rewardedAd = platform::Get().ads.Fetch(
        appId, [this] { HandleUserEarnedReward(); }, [this] { HandleRewardedAdClosed(); });
}

void StateFreeBTNAds::OnClaimClick() {
    HandleUserEarnedReward();
    // Paying the reward does not close the panel: a claim closes it here, while after an ad
    // HandleRewardedAdClosed does.
    StateFreeWindow::current->OnCloseWindow();
}

void StateFreeBTNAds::UserChoseToWatchAd() {
    // Relies on OnAdsDownload having filled rewardedAd, which StateFreeWindow sees to for its
    // adspreload panel when it is created.
    if (rewardedAd->Ready()) rewardedAd->Play();
}

void StateFreeBTNAds::HandleUserEarnedReward() {
    PlayDataManager::current->AddStar(kFreeStars);
    SounPlay(Sfx::Door);
}

void StateFreeBTNAds::HandleRewardedAdClosed() { StateFreeWindow::current->OnCloseWindow(); }

void StateFreeWindow::Created() {
    Register("StateFreeWindow");
    adspreload->OnAdsDownload();
}

void StateFreeWindow::OnOpenWindow(int index) {
    SounPlay(Sfx::Open);
    // Hides the panel shown before, but also sets the clock back to 1, so the pause below has to
    // come after it.
    OnCloseWindow();
    // An index outside the array throws here, before the hero or the clock is stopped.
    WindowArray.at(index)->Show();
    ItemManager::current->StopHero();
    Clock::SetScale(0);
}

void StateFreeWindow::OnCloseWindow() {
    for (const auto& panel : WindowArray) panel->Hide();
    Clock::SetScale(1);
    SounPlay(Sfx::Close);
}
