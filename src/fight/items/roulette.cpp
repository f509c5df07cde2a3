/*
 * Runs a six-sector wheel that pays out coins or gems. The first time the panel is enabled it
 * draws the kind of prize and labels the sectors; StartSpin then starts RotLoop, which turns the
 * wheel, pays for the sector where it stops and hides the panel. Labels and payout both come from
 * CoinReward and GemReward, so they agree as long as the player's level stays the same.
 */
#include "fight/items/roulette.h"

#include "common/sound_manager.h"
#include "data/play_data_manager.h"
#include "data/table.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "platform/numbers.h"
#include "text/image_manager.h"

namespace {

constexpr float kCoinFactors[] = {1, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
constexpr int kBaseCoins = 300, kCoinsPerLevel = 20;
// The first kGemSectors entries are gems and the rest are coins, so reordering them changes what
// is paid.
constexpr int kGemWheel[] = {10, 20, 30, 15, 25, 35};
constexpr int kGemSectors = 3;
constexpr float kSpinSeconds = 3, kSlowestSpin = 4, kFastestSpin = 5, kLingerSeconds = 2;

}  // namespace

void RouletteReward::SetOnRefresh(int index) {
    // The icon and label are looked up here, so this has to run before SetImage, which uses both
    // unchecked.
    if (!IconSprite) IconSprite = node().GetBelow<Image>();
    if (!RewardText) RewardText = node().GetBelow<Label>();
    RewardIndex = index;
}

void RouletteReward::SetImage(Picture sprite, std::string name, int level) {
    IconSprite->picture = sprite;
    RewardText->text = std::move(name);
    // The level passed in is the sector's index: 0 and 1 keep their colour, 2 and 3 turn green, 4
    // and 5 yellow.
    if (level >= 2) RewardText->color = level < 4 ? colors::kGreen : colors::kYellow;
}

void Roulette::Created() {
    for (int k = 0; k < kSectors; ++k) RewardArray[k]->SetOnRefresh(k);
}

void Roulette::Enabled() {
    // Later openings stop here, so they neither redraw the prizes nor enable the button that
    // StartSpin turned off.
    if (std::exchange(FirstCheck, true)) return;
    SpinBtn->SetInteractable(true);
    // The upper bound is exclusive, so this gives 0 or 1, the two values of Prizes.
    RewardType = static_cast<Prizes>(Random::Int(0, 2));
    BaseSetting();
}

void Roulette::BaseSetting() {
    const int level = PlayDataManager::current->GetPlayerLevel();
    RewardType == Prizes::Coins ? CoinSetting(level) : GemSetting(level);
}

void Roulette::CoinSetting(int level) {
    const Picture coin = ImageManager::current->GetETCImage(ImageManager::kCoin);
    for (int k = 0; k < kSectors; ++k) RewardArray[k]->SetImage(coin, std::to_string(CoinReward(k, level)), k);
}

void Roulette::GemSetting(int level) {
    for (int k = 0; k < kSectors; ++k) {
        const Picture icon =
            ImageManager::current->GetETCImage(k < kGemSectors ? ImageManager::kGem : ImageManager::kCoin);
        RewardArray[k]->SetImage(icon, std::to_string(GemReward(k, level)), k);
    }
}

int Roulette::CoinReward(int index, int level) {
    const float* factor = RowAt(kCoinFactors, index);
    // At level 5 the base is 20 * 5 + 300 = 400, so sector 1 pays 480 and sector 5 pays 640. An
    // index outside the table pays 0.
    return factor ? RoundToInt(static_cast<float>(kCoinsPerLevel * level + kBaseCoins) * *factor) : 0;
}

int Roulette::GemReward(int index, int /*level*/) {
    const int* amount = RowAt(kGemWheel, index);
    return amount ? *amount : 0;
}

void Roulette::RewardComplate(int Rewardindex) {
    PlayDataManager& data = *PlayDataManager::current;
    const int level = data.GetPlayerLevel();
    if (RewardType == Prizes::Coins) return data.AddCoin(CoinReward(Rewardindex, level));
    const int amount = GemReward(Rewardindex, level);
    Rewardindex < kGemSectors ? data.AddGem(amount) : data.AddCoin(amount);
}

// Sectors are 60 degrees wide: an angle of 125 gives sector 2 and 353 gives sector 5.
int Roulette::Sector() const { return static_cast<int>(RotTrans->rotation.angle / kSectorDegrees) % kSectors; }

void Roulette::StartSpin() {
    SpinBtn->SetInteractable(false);
    Run("RotLoop", RotLoop());
}

Sequence Roulette::RotLoop() {
    spin_guard->Show();
    const float speed = Random::Float(kSlowestSpin, kFastestSpin);
    int ticked = 0;
    for (RotValue = kSpinSeconds; RotValue > 0;) {
        // Unscaled time lets the wheel turn while the game clock is stopped.
        RotValue -= Clock::UnscaledDelta();
        float& angle = RotTrans->rotation.angle;
        // The step shrinks with the time left: at speed 4 it falls from nearly 12 degrees a frame
        // to nothing. Adding 360 keeps the angle from going negative, so 5 - 12 becomes 353.
        angle = std::fmod(angle - RotValue * speed + 360, 360.f);
        // Ticks when the sector differs from that of the previous frame.
        if (std::exchange(ticked, Sector()) != Sector()) SounPlay(Sfx::Open);
        co_await NextFrame();
    }
    RewardComplate(Sector());
    spin_guard->Hide();
    Clock::SetScale(1);
    SounPlay(Sfx::Close);
    co_await Seconds(kLingerSeconds);
    node().Hide();
}
