#pragma once

#include <array>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// The icon and amount on one sector of the wheel.
class RouletteReward : public Component {
public:
    Ref<Image> IconSprite;
    Ref<Label> RewardText;
    int RewardIndex = 0;

    void SetOnRefresh(int index);
    void SetImage(Picture sprite, std::string name, int level);
    int GetIndex() const { return RewardIndex; }
};

/// The reward wheel, which spins once in a run.
class Roulette : public Component {
public:
    static constexpr int kSectors = 6;
    static constexpr float kSectorDegrees = 360.f / kSectors;
    enum class Prizes { Coins, Gems };

    Ref<Node> RotTrans;
    std::array<Ref<RouletteReward>, kSectors> RewardArray;
    Ref<Button> SpinBtn;
    Ref<Node> spin_guard;  ///< Shown during the spin, to keep the panel from being closed.
    float RotValue = 0;    ///< Seconds of the spin that are left.
    bool FirstCheck = false;
    Prizes RewardType = Prizes::Gems;

    void BaseSetting();
    void CoinSetting(int level);
    void GemSetting(int level);
    void StartSpin();
    static int CoinReward(int index, int level);
    /// Gems on the first three sectors, coins on the others.
    static int GemReward(int index, int level);
    void RewardComplate(int Rewardindex);
    /// The sector under the pointer.
    int Sector() const;

private:
    void Created() override;
    void Enabled() override;
    Sequence RotLoop();
};
