/*
 * Runs the revive offer: OnOpen stops the clock and starts the countdown, and Frame counts it
 * down. Gems and a watched ad both revive through HpFull and then hide the window directly.
 * Running out of time goes through CloseWindow instead, which ends the game.
 */
#include "fight/hud/resurrection_win.h"

#include "common/sound_manager.h"
#include "data/play_data_manager.h"
#include "engine/scene/clock.h"
#include "fight/hero/player.h"
#include "fight/hud/fight_ui_manager.h"
#include "platform/services.h"
#include "text/msg_printer.h"

namespace {

/// While an ad plays the countdown starts again from this, so that it cannot run out.
constexpr float kSecondsDuringAd = 10000;

}  // namespace

void ResurrectionWin::OnAdsDownload() {
    rewardedAd = platform::Get().ads.Fetch(
        appId, [this] { HandleUserEarnedReward(); }, [this] { HandleRewardedAdClosed(); });
}

void ResurrectionWin::OnOpen() {
    Clock::SetScale(0);
    Timer = kSecondsToChoose;
    node().Show();
}

void ResurrectionWin::Frame() {
    if (AdsBtn) AdsBtn->Show(AdLoaded());
    // Scaled time stands still here, since OnOpen sets the scale to 0.
    Timer -= Clock::UnscaledDelta();
    // Cut down to whole seconds: 7.9 shows 7, and a sound plays each time the number changes.
    const int whole = static_cast<int>(Timer);
    CountText->text = std::to_string(whole);
    if (whole != soundChecker) {
        soundChecker = whole;
        SounPlay(Sfx::Open);
    }
    if (Timer <= 0) CloseWindow();
}

void ResurrectionWin::CloseWindow() {
    // Several paths lead here, and this keeps EndGameDie from running again once the window is
    // hidden.
    if (!node().Shown()) return;
    SounPlay(Sfx::Refuse);
    FightUIManager::current->EndGameDie();
    node().Hide();
}

void ResurrectionWin::HpFull() {
    Clock::SetScale(1);
    FightUIManager::current->PlayerFullHP();
    Player::current->SuperInvoke();
}

void ResurrectionWin::OnGemBuyClick() {
    auto& play = *PlayDataManager::current;
    if (play.GetGem() < kGemPrice) return MsgPrinter::current->PrintMsg(Msg::NotEnoughGems);
    HpFull();
    play.AddGem(-kGemPrice);
    node().Hide();
}

void ResurrectionWin::UserChoseToWatchAd() {
    if (!AdLoaded()) return;
    rewardedAd->Play();
    Showing = true;
    Timer = kSecondsDuringAd;
}

void ResurrectionWin::HandleUserEarnedReward() {
    HpFull();
    node().Hide();
}

void ResurrectionWin::HandleRewardedAdClosed() {
    if (!Showing) CloseWindow();
}
