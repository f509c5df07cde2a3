/*
 * Turns stored idle minutes into coins and scrolls, pays for a cleared chapter on lobby entry, and
 * prints the player's level. The reward window reads the minute counter afresh on opening and
 * again on paying, so no amounts are kept in between. The plain and the video path both end in
 * Claim, which pays and then clears the counter. The chapter payment depends on a stored chapter
 * number, where -1 means that nothing is due.
 */
#include "lobby/progress/rewards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/sound_manager.h"
#include "common/top_ui_print.h"
#include "data/play_data_manager.h"
#include "lobby/progress/energy_shop.h"
#include "lobby/progress/lobby_time_saver.h"
#include "platform/services.h"
#include "text/language_mgr.h"

namespace {

PlayDataManager& Play() { return *PlayDataManager::current; }

constexpr int kCoinsPerMinute = 40, kScrollsPerBundle = 4, kMinutesPerBundle = 30;
/// The video pays half as much again, rounded as the amounts were: coins in fours, scrolls in bundles.
constexpr double kWatchedFactor = 1.5;
constexpr int kScrollKinds = 6;

// Each kind gets the whole share and the first kinds one more from the remainder, so the sum is
// kept: 16 scrolls come out as 3, 3, 3, 3, 2, 2.
IdleReward Deal(int coins, int scrolls) {
    IdleReward reward{coins};
    for (int kind = 0; kind < kScrollKinds; ++kind) {
        reward.scrolls[kind] = scrolls / kScrollKinds + (kind < scrolls % kScrollKinds ? 1 : 0);
    }
    return reward;
}

int Rounded(double value) { return static_cast<int>(std::nearbyint(value)); }

/// The saved counter never leaves these bounds by play; a damaged save could, and would overflow the amounts.
int Bounded(int minutes) { return std::clamp(minutes, 0, kMaxIdleMinutes); }

/// Scrolls come for whole half-hours only.
int Bundles(int minutes) { return minutes / kMinutesPerBundle; }

}  // namespace

IdleReward IdleReward::Plain(int minutes) {
    minutes = Bounded(minutes);
    // If the bound allows them, 95 minutes pay 3800 coins and, for 3 whole half-hours, 12 scrolls,
    // two of each kind.
    return Deal(kCoinsPerMinute * minutes, kScrollsPerBundle * Bundles(minutes));
}

IdleReward IdleReward::Watched(int minutes) {
    minutes = Bounded(minutes);
    // Rounding comes before the multiplication by four, so both totals stay multiples of four. 95
    // minutes give 5700 coins; their 3 bundles become 4.5, which rounds to the even 4, hence 16
    // scrolls.
    return Deal(kScrollsPerBundle * Rounded(kWatchedFactor * kCoinsPerMinute / kScrollsPerBundle * minutes),
                kScrollsPerBundle * Rounded(kWatchedFactor * Bundles(minutes)));
}

void TimeRewardWindow::Created() { BoxOpener->Show(Play().GetTimeRewardSeond() >= kLeastMinutes); }

void TimeRewardWindow::OpenWindow() {
    const int minutes = Play().GetTimeRewardSeond();
    // The counter holds minutes, whatever its name says: 95 is printed as 1 hour and 35 minutes.
    RewardTimeText->text = fmt::format("{} : {}{} {}{}", GetMsg(Msg::CumulativeTime), minutes / 60,
                                       GetMsg(Msg::HoursUnit), minutes % 60, GetMsg(Msg::MinutesUnit));
    const IdleReward reward = IdleReward::Plain(minutes);
    CoinText->node().Parent()->Show(reward.coins > 0);
    CoinText->text = std::to_string(reward.coins);
    for (int kind = 0; kind < kScrollKinds; ++kind) {
        const int count = reward.scrolls[kind];
        ScrollArray[kind]->node().Parent()->Show(count > 0);
        ScrollArray[kind]->text = fmt::format("x{}", count);
    }
    RewardWindow->Show();
}

void TimeRewardWindow::Claim(const IdleReward& reward) {
    for (int kind = 0; kind < kScrollKinds; ++kind) Play().AddScrollCount(kind, reward.scrolls[kind]);
    Play().AddCoin(reward.coins);
    Play().ClearRewardSeond();
    RewardWindow->Hide();
    BoxOpener->Hide();
}

void TimeRewardWindow::GetRewardClick() { Claim(IdleReward::Plain(Play().GetTimeRewardSeond())); }
void TimeRewardWindow::GetRewardClick2() { Claim(IdleReward::Watched(Play().GetTimeRewardSeond())); }

void TimeRewardWindow::OnAdsClick() {
    auto& ads = platform::Get().ads;
    if (!ads.Ready(placement::kTimeReward)) return;
    // The window may be gone when the video ends, so the callback tests its reference before
    // paying.
    ads.Play(placement::kTimeReward, [self = Ref(*this)](platform::AdResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void TimeRewardWindow::HandleShowResult(platform::AdResult result) {
    if (result == platform::AdResult::Finished) GetRewardClick2();
}

void LobbyClearReward::Created() {
    const int chapter = Play().GetStageClearReward();
    if (chapter == -1) return;
    // Reset before paying, so that the next lobby entry does not pay for the same chapter again.
    Play().SetStageClearReward(-1);
    LevelText->text = std::to_string(chapter);
    EnergyText->text = fmt::format("+{}", kEnergy);
    GemText->text = fmt::format("+{}", kGems);
    // SetEnergy takes a change, not a total: the cost of a run is passed to it as a negative
    // number. The refreshes come after both payments, so that they can show the new amounts.
    Play().SetEnergy(kEnergy);
    Play().AddGem(kGems);
    LobbyTimeSaver::current->OnRefresh();
    TopUIPrint::current->OnRefresh();
    ActiveWidow->DestroyAfter(kShownSeconds);
    ActiveWidow->Show();
    // Twice in a player's life: after the second and the third chapter.
    const int level = Play().GetStageClearLevel(kNormalMode);
    if (level == 2 * kStagesPerChapter || level == 3 * kStagesPerChapter) ReviewReq->Show();
    SounPlay(Sfx::Pickup);
}

void PlayerLevelPrint::OnRefresh() {
    const int level = Play().GetPlayerLevel();
    LevelText->text = std::to_string(level);
    ExpSlider->SetValue(static_cast<float>(Play().GetPlayerExp()) /
                        static_cast<float>(PlayDataManager::LevelExpMax(level)));
}
