#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "platform/ads.h"

/// Freezes the fight and offers the run's one revive, for gems or an ad, until a countdown ends.
class ResurrectionWin : public Component {
public:
    static constexpr int kGemPrice = 30;

    Ref<Label> CountText;
    Ref<Node> AdsBtn;
    std::string appId;

    void OnAdsDownload();
    void OnOpen();
    /// Gives up the revive.
    void CloseWindow();
    void HpFull();
    void OnGemBuyClick();
    void OnAdsBuyClick() { UserChoseToWatchAd(); }

private:
    static constexpr float kSecondsToChoose = 8;

    void Frame() override;
    bool AdLoaded() const { return rewardedAd && rewardedAd->Ready(); }
    void UserChoseToWatchAd();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    std::unique_ptr<platform::UnitAd> rewardedAd;
    float Timer = kSecondsToChoose;
    int soundChecker = 0;
    bool Showing = false;
};

class TombSpawn : public Component {};
