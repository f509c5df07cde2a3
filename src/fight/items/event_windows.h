#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/ads.h"

/// A panel that offers one stage item.
class ItemOffer : public Component {
public:
    Ref<Image> IconImage;
    Ref<Label> NameText, FxText;
    int currentItemIndex = -1;

    void OnClick();
    /// Takes half of the hero's hit points.
    void OnClickMinuse();
    /// Takes the item for half of the hero's hit points, which are paid only when the item is stored.
    void TakeForHalfHp();

protected:
    void Offer(int item, std::string text);
};

/// Offers a random weapon, or a random passive item.
class StateFreeBTN : public ItemOffer {
public:
    explicit StateFreeBTN(bool passive) : WeaponType(passive) {}

    bool WeaponType;

private:
    void Enabled() override;
};

/// Offers a heal.
class StateFreeHP : public Component {
public:
    Ref<Label> NameText, FxText;

    void OnClick();

private:
    void Enabled() override;
};

/// Offers a hundred stars.
class StateFreeBTNAds : public Component {
public:
    std::array<Ref<Node>, 2> AdsBtn;  ///< The button that plays an ad, and the one that just claims.
    std::string appId;

    void OnAdsDownload();
    void OnClaimClick();
    void OnClick() { UserChoseToWatchAd(); }
    void UserChoseToWatchAd();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

private:
    void Enabled() override;

    std::unique_ptr<platform::UnitAd> rewardedAd;
};

/// Holds the rest rooms' event panels, and shows one at a time with the game paused.
class StateFreeWindow : public Singleton<StateFreeWindow> {
public:
    std::vector<Ref<Node>> WindowArray;
    Ref<StateFreeBTNAds> adspreload;

    void OnOpenWindow(int index);
    void OnCloseWindow();

private:
    void Created() override;
};
