#pragma once

#include "engine/ui/controls.h"
#include "platform/ads.h"

/// Refills energy: 20 for 100 gems, or 5 for a rewarded video.
class EnergyShop : public Singleton<EnergyShop> {
public:
    static constexpr int kGemPrice = 100, kGemEnergy = 20, kAdEnergy = 5;

    Ref<Node> AdsBtn;

    void Refresh();
    void BuyGem();
    void BuyAds();

private:
    void Created() override { Register("EnergyShop"); }
    void Frame() override;
};

/// Starts the video service and shows the energy video.
class VantorAd : public Component {
public:
    static constexpr int kEnergyReward = 0;
    int RewardIndex = kEnergyReward;

    void OnAdsClick(int index);
    void HandleShowResult(platform::AdResult result);

private:
    void Created() override;
};

/// The videos' placement names.
namespace placement {
inline constexpr const char* kEnergy = "EnergyReward";
inline constexpr const char* kTimeReward = "TimeRewardVideo";
}  // namespace placement

/// A video before a run that furnishes its first room with a bonus.
class AdsItemButton : public Component {
public:
    static constexpr const char* kPlacement = "AdsItemReward";

    Ref<Node> Pending;  ///< Shown while the bonus waits for the next run.

    void OnAdsClick();

private:
    void Frame() override;
};
