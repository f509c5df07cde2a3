#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/heroes.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// Gives the figures of the lobby hero the look of a hero: the one on display in the shop, or else the one in use.
class CharacterSelect : public Component {
public:
    /// Each dresses one figure of the lobby hero.
    std::vector<std::function<void(int hero)>> looks;

    void OnRefresh(int skinindex) { SetChar(skinindex); }
    void SetChar(int index);

private:
    void Created() override;
};

/// A hero's card: name, level, damage and hit points with their gain per level, and the weapon a run starts with.
class CharactorInfoPrinter : public Component {
public:
    Ref<Label> NameText, LevelText, DamageText, HpText, WeaponText;
    Ref<Image> WeaponImage;

    void OnRefreshHero(int index);
};

/// One of a hero's four level bonuses, locked until the hero reaches its level.
class SkinDetailProperty : public Component {
public:
    Ref<Node> LockImage;
    Ref<Image> PropertyImage;
    Ref<Label> PropertyText;

    void SetData(std::string text, bool active);
    void OnRefresh(bool active);
};

/// The level-up window of an owned hero, and the bonus window of a hero not yet owned.
class CharactorUpgrade : public Component {
public:
    Ref<CharactorInfoPrinter> BaseInfo;
    Ref<Label> LevelUpPriceText, LevelUpScrollText;
    std::array<Ref<SkinDetailProperty>, kHeroBonusCount> SkinProtperty, SkinProtperty2;
    Ref<Node> Statewinobj;
    /// The level-up button, and its locked form.
    std::array<Ref<Node>, 2> BuyObj;
    int currentSelectIndex = 0;

    void OnRefresh(int index);
    void SkinLevelUpClick();
    void AddStateSetting(int heroindex, int herolevel);
    void CharInfo(int heroindex);
    void CloseState() { Statewinobj->Hide(); }
};

/// One hero of the shop's list.
class SkinShopBtn : public Component {
public:
    int btnIndex = 0;
    Ref<Node> UpArrow;
    Ref<Label> LevelText;
    Ref<Node> HeroImage;
    Ref<Panel> BackImage, BackOutLine;

    void OnSelectClick();
    /// Marks the button of the hero on display.
    void UsingSkin(int index);
    /// Greys a hero that is not owned.
    void OnLockCheck(bool active);
    void PrintItemInfo(int index);
};

/// The hero shop: the list, the card of the hero on display, and what can be done with that hero.
class SkinShop : public Singleton<SkinShop> {
public:
    /// The buttons that `BtnList` holds, by what they do.
    enum Button { kSelect = 0, kLevelUp = 1, kCoinPrice = 2, kGemPrice = 3, kInUse = 5, kFirstFree = 6 };
    static constexpr int kButtons = 9;
    /// How a hero is got.
    static constexpr int kCoinType = 2, kGemType = 3, kFreeType = 4;

    std::array<Ref<Node>, kButtons> BtnList;
    Ref<Label> CoinPriceText, GemPriceText;     ///< The captions of the two price buttons.
    Ref<Node> BonusBtn;                         ///< Shows the bonuses of a hero not owned.
    std::vector<Ref<SkinShopBtn>> HeroButtons;  ///< Button i shows hero i.
    Ref<CharacterSelect> Selecter;              ///< Optional.
    Ref<CharactorInfoPrinter> MainCharactor;
    Ref<CharactorUpgrade> LevelUpWindow;
    int CurrentSelectHeroIndex = 0;

    void OnRefresh(int selectIndex);
    void SkinBuyEvent();
    void OnSelectHeroClick();
    void OnDetailClick() { LevelUpWindow->OnRefresh(CurrentSelectHeroIndex); }
    void OnNoBuyDetailClick() { LevelUpWindow->CharInfo(CurrentSelectHeroIndex); }
    void OnNoBuyDetailCloseState() { LevelUpWindow->CloseState(); }
    int GetcurrentBuyType() const { return BuyType(CurrentSelectHeroIndex); }
    int GetcurrentBuyTypePrice() const { return BuyPrice(CurrentSelectHeroIndex); }

    static int BuyType(int hero);
    static int BuyPrice(int hero);

private:
    void Created() override { Register("SkinShop"); }
    void Enabled() override;
    void Disabled() override;
};
