#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "platform/ads.h"

/// Exchanges gems for coins in three tiers, whose coins grow with the player's level.
class ChangeCoin : public Component {
public:
    static constexpr int kTiers = 3;
    std::array<Ref<Label>, kTiers> CoinText;

    static int CoinPrice(int index);
    static int GemPrice(int index);
    void OnClick(int index);

private:
    void Enabled() override;
};

/// The kinds of offer, each with its own table of packs.
enum class PackKind { Gems, OneTime, Day, Daily };

/// What one pack holds, in the order in which it is handed over.
struct PackContents {
    int gems = 0, coins = 0;
    int random_scrolls = 0;  ///< Scrolls of one relic type, drawn when the pack is opened.
    int hero_scrolls = 0, energy = 0;
    std::array<int, 2> keys{};  ///< Box keys of the plain box and of the good box.
    int relics = 0;             ///< Relics of random kinds, of this class:
    int relic_class = 0;
};
/// Null outside the tables.
const PackContents* FindPack(PackKind kind, int type);
int PackCount(PackKind kind);

/// Lays out the offers of the day: the next one-time pack, the day packs, two of the daily packs and the ad pack.
class PackageShop : public Component {
public:
    static constexpr int kOnePacks = 7, kDayPacks = 2, kDailyPacks = 4;
    /// The bits of the saved pack set: one-time packs from 0, day packs from 7, daily packs from 9, the ad pack.
    static constexpr int kDayPackBit = 7, kDailyPackBit = 9, kAdPackBit = 13;
    static constexpr PackContents kAdPack{.gems = 30, .hero_scrolls = 10, .energy = 5};

    Ref<Node> AdsPack;
    std::array<Ref<Node>, kOnePacks> OnePack;
    std::array<Ref<Node>, kDayPacks> DayPack;
    std::array<Ref<Node>, kDailyPacks> DayRandPack;
    void OnRefreshShop();
    void RefreshInvokeShop();
    void AllDisable();
    int GetOnePackNum() const;
    void GetDayPackSetting();
    void GetDayRandPackSetting();
    /// Which two daily packs the day offers.
    static std::array<bool, kDailyPacks> DailyChoice(int day);
    void OnAdsBuyClick();
    void HandleShowResult(platform::AdResult result);
    /// Hides an offer at once, before the shop is laid out again.
    void HideOffer(PackKind kind, int type);

private:
    void Enabled() override { OnRefreshShop(); }
};

/// Hands over what a pack holds, once the purchase is confirmed.
class InAppManager : public Component {
public:
    Ref<PackageShop> ShopPack;

    /// Starts the purchase of an offer. An offer that is taken, or whose relics would not fit, is refused here.
    void OnBuyClick(PackKind kind, int type);
    /// The pack's name, for the purchase.
    static std::string PackTitle(PackKind kind, int type);
    /// The saved bit that marks the offer taken, or -1 for one that can be bought again.
    static int PackBit(PackKind kind, int type);

    void BuyGem(int type);
    void BuyOnePack(int type);
    void BuyDayPack(int type);
    void BuyDayRandPack(int type);
    void AddBoxKey(int type, int count);
    void AddRandomItem(int Grade);

private:
    void Grant(PackKind kind, int type);
    void GiveContents(PackKind kind, int type);
    void Finish(bool redraw_shop);
};
