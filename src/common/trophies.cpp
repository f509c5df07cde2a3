/*
 * Checks the trophy conditions once a second and announces at most one trophy per check.
 * TrophyWatcher picks the first in table order that is earned and not yet owned; GetTrophyWindow
 * records it, shows the pop-up and stops the clock, which also holds back further checks until the
 * pop-up is closed.
 */
#include "common/trophies.h"

#include <algorithm>

#include "common/stand_in_cards.h"
#include "data/play_data_manager.h"
#include "data/trophy_data_info.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"

namespace {

enum class Measure { Progress, Score, Combo, Minutes, Heroes, Coins, Gems };
using enum Measure;
struct Condition {
    Measure measure;
    int least;
};
constexpr int kHeroesOnSale = 9;
/// A trophy waits until the player has pressed nothing for this long, so that its pop-up, which covers the screen,
/// does not swallow a tap meant for a button below it.
constexpr double kStillHands = 0.75;
// The row number is the trophy's index, so moving a row changes which trophy a condition grants. A
// row left out would be filled as {Progress, 0}. The review trophy, index 33, lies past the end,
// so the watcher does not hand it out.
constexpr Condition kConditions[kReviewTrophy] = {{Progress, 10},  {Progress, 20},  {Progress, 30},
                                                  {Progress, 40},  {Progress, 50},  {Progress, 60},
                                                  {Progress, 70},  {Progress, 80},  {Progress, 90},
                                                  {Progress, 100}, {Progress, 110}, {Progress, 120},
                                                  {Score, 200},    {Score, 500},    {Score, 1000},
                                                  {Score, 5000},   {Combo, 100},    {Combo, 200},
                                                  {Combo, 500},    {Combo, 1000},   {Minutes, 10},
                                                  {Minutes, 60},   {Minutes, 600},  {Minutes, 6000},
                                                  {Heroes, 4},     {Heroes, 9},     {Heroes, kHeroesOnSale},
                                                  {Coins, 500},    {Coins, 1000},   {Coins, 10000},
                                                  {Gems, 250},     {Gems, 500},     {Gems, 5000}};

int Saved(Measure measure) {
    auto& progress = *PlayDataManager::current;
    switch (measure) {
        case Progress: return std::max(progress.GetStageClearLevel(0), progress.GetStageClearLevel(1));
        // The better of the two counts: clear levels of 12 and 25 give 25, which meets the
        // conditions for 10 and 20 but not 30.
        case Score: return std::max(progress.GetRankPoint(), progress.GetBestRankPoint());
        case Minutes: return progress.GetPlayTime();
        case Coins: return progress.GetCoin();
        case Gems: return progress.GetGem();
        case Combo: return progress.GetBestCombo();
        // Leaves the switch for the count below it, which adds up the heroes numbered 0 to 8.
        case Heroes: break;
    }
    int owned = 0;
    for (int hero = 0; hero < kHeroesOnSale; ++hero) owned += progress.GetSkinhave(hero);
    return owned;
}

}  // namespace

void GetTrophyWindow::OpenTrophy(int index) {
    // When the play data turns the trophy down, nothing is shown and the clock keeps running.
    if (!PlayDataManager::current->SetTrophyData(index)) return;
    ItemIcon->picture = TrophyDataInfo::GetImage(index);
    ItemName->text = TrophyDataInfo::GetTrophyName(index);
    ItemContant->text = TrophyDataInfo::GetContant(index);
    PopUp->Show();
    Clock::SetScale(0);
}

void GetTrophyWindow::OnClick() {
    // Starting from 2, the first tap leaves 1 and returns; the second reaches 0, resets the count
    // for the next trophy and closes.
    if (--clickcount > 0) return;
    clickcount = kTapsToClose;
    Disaactive();
}

void GetTrophyWindow::Disaactive() {
    PopUp->Hide();
    Clock::SetScale(1);
}

bool TrophyWatcher::Earned(int trophy) const {
    const auto [measure, least] = kConditions[trophy];
    // With max_combo set, every other measure counts as not earned, and the combo comes from the
    // running fight instead of the saved best.
    return max_combo ? measure == Combo && max_combo() >= least : Saved(measure) >= least;
}

void TrophyWatcher::Started() {
    Every("CheckTrophies", 1, 1, [this] {
        if (Clock::Scale() == 0 || StandInCards::Showing() || Presses::Since() < kStillHands) return;
        // Unset entries are skipped, and one shown pop-up puts the whole check off to the next
        // second.
        if (std::ranges::any_of(waits_for, [](const Ref<Node>& pop_up) { return pop_up && pop_up->Shown(); })) return;
        for (int trophy = 0; trophy < kReviewTrophy; ++trophy) {
            if (!Earned(trophy) || PlayDataManager::current->GetTrophyhave(trophy)) continue;
            // Returning here leaves other earned trophies to later checks, so their pop-ups do not
            // replace each other.
            return GetTrophyWindow::current->OpenTrophy(trophy);
        }
    });
}
