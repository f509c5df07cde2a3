#pragma once

#include <array>

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/ads.h"

/// Decides which buy buttons of the two relic boxes show.
class BoxShopSetting : public Component {
public:
    Ref<Node> Box1AdsBtn, Box1Gem, Box1Key, Box2Gem, Box2Key;
    Ref<Label> Box1KeyText, Box2KeyText;
    /// The plain box's ad reward was taken since the lobby was loaded.
    bool AdsOne = false;

    void OnRefresh();
    void AdsComplate() {
        AdsOne = true;
        OnRefresh();
    }

private:
    void Enabled() override { OnRefresh(); }
};

/// Opens a relic box: draws a relic, stores it, takes the price and shows what came out of the box.
class RelicsGetWin : public Component {
public:
    /// How a box is paid for, as `GetItem` takes it.
    enum Price { kPlainGems = 0, kPlainAd = 1, kGoodGems = 2, kGoodGemsAgain = 3, kPlainKey = 4, kGoodKey = 5 };
    static constexpr int kPlainBoxGems = 60, kGoodBoxGems = 300, kGoodBoxAgainGems = 250;
    static constexpr float kShakeSeconds = 0.9f, kOpenSeconds = 0.35f;

    Ref<Image> ItemImage;
    Ref<Label> ItemText, ContantText, ClassText, TitleText;
    Ref<Node> ContinueBuy, OpenBtn;
    Ref<BoxShopSetting> BoxRefreshObj;

    // The opening: the box shakes on "Shake", opens, and then the relic is shown.
    Ref<Node> ResultWindow, Reveal;
    Ref<Image> BoxImage;
    Ref<Animator> BoxAnim;
    std::array<Picture, 2> ClosedBox, OpenBox;  ///< The plain box and the good box.

    void GetItem(int price);
    void OnAdsClick();
    void HandleShowResult(platform::AdResult result);
    int GetClassDrop();
    int GetGoodClassDrop();
    static std::string GetItemName(int index);
    /// The class of a draw r from 0 to 999.
    static int PlainClass(int r);
    static int GoodClass(int r);

private:
    Sequence Opening(bool good_box, bool stored);
    bool continue_buy_ = false;
};
