#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/ads.h"

/// Whether the player has that many stars. Tells them when they have not.
bool CanAfford(int stars);

/// Shows the run's stars on a window that spends them.
class StarPurse : public Component {
public:
    Ref<Label> amount;

private:
    void Frame() override;
};

/// Two chests in the next room for watching an ad. Its offers are shown while no such bonus is pending.
class BonusChests : public Component {
public:
    std::string unit;  ///< The ad unit.
    std::vector<Ref<Node>> offers;

    void Watch();

private:
    void Frame() override;

    std::unique_ptr<platform::UnitAd> ad_;
};

/// One offer of the star shop.
class ShopItemBtn : public Component {
public:
    Ref<Image> ItemImage;
    Ref<Label> ItemName, ItemPrice, ContantsText, StoryText;
    Ref<Node> SoldOutObj;
    int Slotindex = -1, Itemindex = -1;

    void ItemSetting(int slotIndex, int index);
    /// Buys at once.
    void OnItemClick();
    void SellComplate();
};

/// The star shop: two weapons and two passive items, drawn anew at each opening. Pauses the game.
class ItemSale : public Component {
public:
    Ref<Node> ItemList;
    Template ItemPrefab;
    std::vector<Ref<Node>> ShopList;

    void OpenWindow();
    void ShopClear();
    void ShopListUpdate();

private:
    void Enabled() override;
    void Disabled() override;
};

/// Shows four of its window's offers at random. Pauses the game.
class UpgradeWindow : public Component {
public:
    std::vector<Ref<Node>> BtnArray;

private:
    void Enabled() override;
    void Disabled() override;
};

/// One food, which heals or raises a stat for the rest of the run.
class FoodBtn : public Component {
public:
    explicit FoodBtn(int food) : btnIndex(food) {}

    int btnIndex;
    Ref<Label> ItemName, ItemPrice, ItemContents, ItemFx;
    int price = 10;
    std::string StrOrigin;

    void TextSetting();
    void PriceUpdate();
    void OnItemClick();
    /// Pays the price, if the player can.
    bool BuyStat();

private:
    void Created() override { TextSetting(); }
    void Enabled() override;
    void Eat();
};
