#pragma once

#include <array>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/ads.h"

/// What the idle minutes pay: coins, and scrolls dealt out over the kinds in turn.
struct IdleReward {
    int coins = 0;
    std::array<int, 6> scrolls{};

    static IdleReward Plain(int minutes);
    /// The larger reward for watching a video.
    static IdleReward Watched(int minutes);
};

/// Pays the idle reward that the energy clock gathers.
class TimeRewardWindow : public Component {
public:
    static constexpr int kLeastMinutes = 10;

    Ref<Node> RewardWindow, BoxOpener;
    Ref<Label> RewardTimeText, CoinText;
    std::array<Ref<Label>, 6> ScrollArray;

    void OpenWindow();
    void GetRewardClick();
    void OnAdsClick();
    void HandleShowResult(platform::AdResult result);
    void GetRewardClick2();

private:
    void Created() override;
    void Claim(const IdleReward& reward);
};

/// Pays, on the next lobby entry, for the chapter that the last run cleared; may then ask for a review.
class LobbyClearReward : public Component {
public:
    static constexpr int kEnergy = 5, kGems = 100;
    static constexpr float kShownSeconds = 3;

    Ref<Label> LevelText, EnergyText, GemText;
    Ref<Node> ActiveWidow, ReviewReq;

private:
    void Created() override;
};

/// The player's level and the way to the next.
class PlayerLevelPrint : public Component {
public:
    Ref<Slider> ExpSlider;
    Ref<Label> LevelText;

    void OnRefresh();

private:
    void Started() override { OnRefresh(); }
};
