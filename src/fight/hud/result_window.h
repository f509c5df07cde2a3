#pragma once

#include <array>

#include "common/level_up_reward_window.h"
#include "engine/scene/node.h"
#include "platform/ads.h"

/// Ends the run when it is shown: sums it up and pays for it.
class ResultWindow : public Component {
public:
    static constexpr int kScrollKinds = 6;

    Ref<Label> CoinText, GemText;  ///< Each in a row of its own, as are the scrolls.
    Ref<Label> ScoreText, ComboText, StageText;
    Ref<LevelUpRewardWindow> LevelUpWindow;
    std::array<Ref<Label>, kScrollKinds> ScrollArray;
    Template RewardItemPrefab;
    Ref<Node> RewardParent;
    Ref<Node> double_button;  ///< Offers the run's gains once more, for an ad.

    /// How many scrolls of one kind a chapter drops.
    static int ScrollDrop(int stagenum);
    void AddRandomItem();
    void AddRewardItem(int itemindex);
    /// Plays the ad that pays the run's coins and gems once more.
    void OnDoubleClick();

private:
    void Enabled() override;
    void Frame() override;
    void ShowGains();
    void GrantScrolls(int kind, int count);
    void GrantChapterRewards(int chapter, int stages);
    /// Returns whether the pop-up for a new level is due.
    bool GrantEventRewards(int event, int stages, bool up);
    void OfferDouble();
    void Doubled();

    int coins_ = 0, gems_ = 0;
    std::unique_ptr<platform::UnitAd> ad_;
};

/// Leaves the result for the lobby.
class GameRestart : public Component {
public:
    void StartLobby() { OnRestart(); }
    void OnRestart();
};

/// Has no behaviour.
class ClearRewardWindow : public Component {
public:
    Ref<Label> NumText, EnergyText, GemText;
};
