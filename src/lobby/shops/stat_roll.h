#pragma once

#include <vector>

#include "data/game_data_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// The card that shows the stat that a roll raised. It can be dismissed only after a moment.
class RandStateWinResult : public Component {
public:
    static constexpr float kTapDelay = 2;

    Ref<Label> NameText, LevelText, ConTentsText, PreText, NextText;
    Ref<Image> IconSprite;
    Ref<Node> TapBtn;

    void SetActive(int index);
    void InvokeCloseBtn() { TapBtn->Show(); }
};

/// Raises one stat-level type, chosen at random among those below their highest level, for coins. A row of slots
/// lights up one after another and slows down until it stops on the stat that was raised.
class StateWindow : public Component {
public:
    static constexpr int kMaxLevel = kMaxStatLevel;

    std::vector<Ref<Label>> StateText;         ///< One per stat-level type, in type order.
    std::vector<Ref<Animator>> AnimSlotIndex;  ///< The slots, each lit by the trigger "Ac".
    Ref<RandStateWinResult> ResultWindow;
    Ref<Label> UpgradeCountText, BuyButtonText;
    Ref<Node> BuyButtonObj, CloseButtonObj;
    /// Shown while a roll runs: it holds off the back key and every tap.
    Ref<Node> RollGuard;
    int TotalLevel = 0;

    void OnRefreshUI();
    void StateBuy();
    static int GetMaxLevel(int /*index*/) { return kMaxLevel; }
    bool Rolling() const { return rolling_; }
    /// The stat-level type that slot `slot` shows, so that a roll stops on the stat that it raised.
    static int SlotType(int slot, int slots) { return (slot + 1) % slots; }

private:
    void Enabled() override { OnRefreshUI(); }
    void Disabled() override;
    Sequence SlotRandLoop(int resultindex);
    std::vector<int> Candidates() const;
    bool rolling_ = false;
};
