/*
 * Runs the paid roll that raises one stat-level type by one. OnRefreshUI reads the saved levels
 * and leaves their sum in TotalLevel, which StateBuy uses both for the level check and for the
 * price, so a refresh has to come before a purchase. StateBuy takes the coins, saves the new level
 * and sets rolling_. SlotRandLoop then plays a show whose outcome is already settled, opens the
 * result card and refreshes the window.
 */
#include "lobby/shops/stat_roll.h"

#include "common/sound_manager.h"
#include "data/game_data_manager.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "lobby/shops/texts.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "text/image_manager.h"
#include "text/msg_printer.h"

namespace {

constexpr float kFastStep = 0.2f, kSlowStep = 0.3f, kLastStepPause = 0.5f, kBeforeResult = 0.6f;
constexpr int kSlowSteps = 6, kSlowestSteps = 3;
/// The slots stop with the sound of a blow.
constexpr Sfx kStopped = Sfx::MonsterHit;

PlayDataManager& Progress() { return *PlayDataManager::current; }

}  // namespace

void RandStateWinResult::SetActive(int index) {
    // The level is already raised when the card opens, so a saved level of 4 puts the value for 3
    // in PreText and the value for 4 in NextText.
    const int level = Progress().GetState(index);
    LevelText->text = "Lv." + std::to_string(level);
    PreText->text = "+" + FloatText(GameDataManager::GetBaseStateCalc(index, level - 1));
    NextText->text = "+" + FloatText(GameDataManager::GetBaseStateCalc(index, level));
    NameText->text = GameDataManager::GetStateName(index);
    ConTentsText->text = GameDataManager::GetStateContents(index);
    IconSprite->picture = ImageManager::current->GetStateImage(index);
    TapBtn->Hide();
    node().Show();
    After("InvokeCloseBtn", kTapDelay, [this] { InvokeCloseBtn(); });
}

std::vector<int> StateWindow::Candidates() const {
    std::vector<int> candidates;
    for (int type = 0; type < static_cast<int>(StateText.size()); ++type) {
        if (Progress().GetState(type) < GetMaxLevel(type)) candidates.push_back(type);
    }
    return candidates;
}

void StateWindow::OnRefreshUI() {
    auto& progress = Progress();
    TotalLevel = 0;
    int maxed = 0;
    for (int type = 0; type < static_cast<int>(StateText.size()); ++type) {
        const int level = progress.GetState(type);
        TotalLevel += level;
        if (level >= kMaxLevel) ++maxed;
        StateText[type]->text = level >= kMaxLevel ? GetMsg(Msg::MaxLevel) : "LV." + std::to_string(level);
    }
    const int player_level = progress.GetPlayerLevel();
    // The sum may equal the player's level but not pass it: at player level 5 a total of 5 still
    // allows a roll, and the 6 that follows hides the button until the player reaches level 6.
    if (TotalLevel > player_level) {
        UpgradeCountText->text = "(" + std::to_string(player_level) + ")" + GetMsg(Msg::LevelTooLow);
        BuyButtonObj->Hide();
        CloseButtonObj->Show();
        return;
    }
    const int price = GameDataManager::GetRandStatePrice(TotalLevel);
    BuyButtonText->text = "x" + Shortfall(std::to_string(price), progress.GetCoin() < price);
    const bool all_maxed = maxed >= static_cast<int>(StateText.size());
    UpgradeCountText->text = all_maxed ? GetMsg(Msg::MaxLevel) : std::to_string(TotalLevel) + GetMsg(Msg::Upgrades);
    BuyButtonObj->Show(!all_maxed);
    CloseButtonObj->Show();
}

void StateWindow::StateBuy() {
    auto& progress = Progress();
    const auto candidates = Candidates();
    // The button is hidden whenever a roll cannot start; a stray tap changes nothing either.
    if (rolling_ || candidates.empty() || TotalLevel > progress.GetPlayerLevel()) return;
    const int price = GameDataManager::GetRandStatePrice(TotalLevel);
    if (progress.GetCoin() < price) return MsgPrinter::current->PrintMsg(Msg::NotEnoughCoins);
    progress.AddCoin(-price);
    CloseButtonObj->Hide();
    BuyButtonObj->Hide();
    // The draw picks a position in the list, not a type: with types 0 and 2 full out of four, the
    // list is 1, 3 and position 1 gives type 3.
    const int chosen = candidates[Random::Int(0, static_cast<int>(candidates.size()))];
    platform::Log("The stat roll raises stat-level type " + std::to_string(chosen));
    // Saved before the slots turn, so that the roll counts however the window is left.
    progress.AddState(chosen, 1);
    // Until the show ends, TotalLevel and the labels keep the old levels, so the window does not
    // give the result away.
    rolling_ = true;
    if (RollGuard) RollGuard->Show();
    Run("SlotRandLoop", SlotRandLoop(chosen));
}

Sequence StateWindow::SlotRandLoop(int resultindex) {
    const int slots = static_cast<int>(AnimSlotIndex.size());
    // One full round plus the result, which ends one slot before `resultindex`, as SlotType
    // expects. With 8 slots and result 3 there are 11 steps: 0 to 4 fast, 5 to 7 slow, 8 to 10
    // slowest. The last lights slot 10 % 8 = 2, and SlotType(2, 8) is 3.
    const int randMax = slots + resultindex;
    const int slowone = randMax - kSlowSteps;
    const int slowlast = randMax - kSlowestSteps;
    for (int i = 0; i < randMax; ++i) {
        if (i < slowone) {
            co_await Seconds(kFastStep);
        } else if (i < slowlast) {
            co_await Seconds(kSlowStep);
        } else {
            co_await Seconds(kLastStepPause);
            co_await Seconds(kSlowStep);
        }
        SounPlay(Sfx::Button);
        AnimSlotIndex[i % slots]->Trigger("Ac");
    }
    co_await Seconds(kBeforeResult);
    rolling_ = false;
    if (RollGuard) RollGuard->Hide();
    SounPlay(kStopped);
    ResultWindow->SetActive(resultindex);
    OnRefreshUI();
    co_await NextFrame();
}

void StateWindow::Disabled() {
    // Left set by a window closed in mid-roll, the flag would make StateBuy refuse later taps.
    rolling_ = false;
    if (RollGuard) RollGuard->Hide();
}
