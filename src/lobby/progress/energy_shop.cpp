/*
 * Grants energy for gems or for a finished video, and plays the video that earns a run's bonus.
 * `VantorAd` starts the video service, plays the energy video and passes a finished one on to
 * `EnergyShop::BuyAds`. `AdsItemButton` handles its own video and records the bonus in the player
 * data.
 */
#include "lobby/progress/energy_shop.h"

#include "data/play_data_manager.h"
#include "lobby/progress/lobby_time_saver.h"
#include "platform/services.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

void EnergyShop::Frame() {
    if (AdsBtn) AdsBtn->Show(platform::Get().ads.Ready(placement::kEnergy));
}

void EnergyShop::Refresh() { LobbyTimeSaver::current->OnRefresh(); }

void EnergyShop::BuyGem() {
    auto& play = *PlayDataManager::current;
    if (play.GetGem() < kGemPrice) return MsgPrinter::current->PrintMsg(GetMsg(Msg::NotEnoughGems));
    play.AddGem(-kGemPrice);
    play.SetEnergy(kGemEnergy);
    MsgPrinter::current->PrintMsg(GetMsg(Msg::PurchaseSuccess));
    Refresh();
}

void EnergyShop::BuyAds() {
    PlayDataManager::current->SetEnergy(kAdEnergy);
    Refresh();
    MsgPrinter::current->PrintMsg(GetMsg(Msg::EnergyRestored));
}

void VantorAd::Created() {
    auto& services = platform::Get();
    services.ads.Start(services.settings.ads.game_id, false);
}

void VantorAd::OnAdsClick(int index) {
    // Kept for `HandleShowResult`, as the video's result does not say which reward was asked for.
    RewardIndex = index;
    platform::Get().ads.Play(placement::kEnergy, [self = Ref(*this)](platform::AdResult result) {
        // This component may be gone by the time the video ends.
        if (self) self->HandleShowResult(result);
    });
}

void VantorAd::HandleShowResult(platform::AdResult result) {
    if (result == platform::AdResult::Finished && RewardIndex == kEnergyReward) EnergyShop::current->BuyAds();
}

void AdsItemButton::Frame() {
    const bool pending = PlayDataManager::current->GetAdsItemActive();
    if (Pending) Pending->Show(pending);
    if (auto* button = node().Get<Button>()) button->SetInteractable(!pending && platform::Get().ads.Ready(kPlacement));
}

void AdsItemButton::OnAdsClick() {
    auto& ads = platform::Get().ads;
    if (PlayDataManager::current->GetAdsItemActive() || !ads.Ready(kPlacement)) return;
    // Captures nothing of the button, so a finished video still counts if the button has gone by
    // then.
    ads.Play(kPlacement, [](platform::AdResult result) {
        if (result == platform::AdResult::Finished && PlayDataManager::current)
            PlayDataManager::current->AdsItemActive();
    });
}
