/*
 * Sells gems, packs and coin exchanges, and decides which offers the shop shows. The tables hold
 * what each pack contains, and FindPack is the checked way into them. A purchase goes from
 * OnBuyClick through the platform's store to Grant, then to the Buy method of its kind, which
 * gives the contents, records the pack and calls Finish. The record is a flag numbered by PackBit,
 * and PackageShop reads the same flags to hide what was bought. The ad pack and the coin exchange
 * take shorter paths of their own.
 */
#include "lobby/shops/packs.h"

#include <span>

#include "common/top_ui_print.h"
#include "data/play_data_manager.h"
#include "data/relic_code.h"
#include "engine/random.h"
#include "lobby/progress/lobby_time_saver.h"
#include "platform/services.h"
#include "text/msg_printer.h"

namespace {

struct Tier {
    int gems, coins_per_level, coins;
};
// A tier pays coins_per_level times the player's level plus coins. At level 10 the first gives 60
// * 10 + 600 = 1200 coins for 30 gems, the last 9600 for 200.
constexpr Tier kExchangeTiers[ChangeCoin::kTiers] = {{30, 60, 600}, {80, 180, 1800}, {200, 480, 4800}};

constexpr int kRelicTypes = kRelicKinds / kRelicKindsPerType;
constexpr int kRare = 2, kEpic = 3;

constexpr PackContents kGemPacks[] = {{.gems = 80},   {.gems = 500},  {.gems = 1200},
                                      {.gems = 2500}, {.gems = 6500}, {.gems = 14000}};
// A pack's type is its row, and in this table and the two below the row also fixes the saved flag,
// so moving a row would attach old purchases to another pack. In keys, the first number is for the
// plain box and the second for the good box: {0, 3} gives three good keys.
constexpr PackContents kOneTimePackRows[PackageShop::kOnePacks] = {
    {.gems = 300, .coins = 1000, .random_scrolls = 50},
    {.gems = 1000, .coins = 20000, .random_scrolls = 70, .keys = {0, 3}},
    {.gems = 1500, .random_scrolls = 100, .keys = {0, 5}},
    {.gems = 2500, .random_scrolls = 160, .keys = {0, 8}, .relics = 1, .relic_class = kEpic},
    {.gems = 3500, .random_scrolls = 200, .keys = {0, 10}, .relics = 1, .relic_class = kEpic},
    {.gems = 6000, .random_scrolls = 300, .keys = {0, 15}, .relics = 2, .relic_class = kEpic},
    {.gems = 10000, .random_scrolls = 600, .keys = {0, 30}, .relics = 3, .relic_class = kEpic},
};
constexpr PackContents kDayPackRows[PackageShop::kDayPacks] = {
    {.hero_scrolls = 40, .energy = 20, .keys = {1, 0}},
    {.gems = 1000, .coins = 20000, .random_scrolls = 60, .keys = {2, 1}},
};
constexpr PackContents kDailyPackRows[PackageShop::kDailyPacks] = {
    {.gems = 100, .coins = 5000, .energy = 10, .keys = {0, 1}},
    {.gems = 400, .coins = 10000, .random_scrolls = 30, .relics = 1, .relic_class = kRare},
    {.gems = 400, .random_scrolls = 150, .relics = 2, .relic_class = kRare},
    {.gems = 1800, .hero_scrolls = 200, .relics = 4, .relic_class = kEpic},
};

// The spans point at constant tables that last as long as the program, so the pointers FindPack
// returns stay valid. An unknown kind gives an empty span, in which FindPack finds nothing.
std::span<const PackContents> Table(PackKind kind) {
    switch (kind) {
        case PackKind::Gems: return kGemPacks;
        case PackKind::OneTime: return kOneTimePackRows;
        case PackKind::Day: return kDayPackRows;
        case PackKind::Daily: return kDailyPackRows;
    }
    return {};
}

PlayDataManager& Progress() { return *PlayDataManager::current; }

void RefreshEnergy() {
    if (LobbyTimeSaver::current) LobbyTimeSaver::current->OnRefresh();
}

void RefreshBar() {
    if (TopUIPrint::current) TopUIPrint::current->OnRefresh();
}

}  // namespace

const PackContents* FindPack(PackKind kind, int type) {
    const auto table = Table(kind);
    return type >= 0 && type < static_cast<int>(table.size()) ? &table[type] : nullptr;
}

int PackCount(PackKind kind) { return static_cast<int>(Table(kind).size()); }

// Returns the coins that the tier pays out, not a cost; GemPrice is the cost. An index outside the
// tiers gives 0.
int ChangeCoin::CoinPrice(int index) {
    if (index < 0 || index >= kTiers) return 0;
    return kExchangeTiers[index].coins_per_level * Progress().GetPlayerLevel() + kExchangeTiers[index].coins;
}

int ChangeCoin::GemPrice(int index) { return index >= 0 && index < kTiers ? kExchangeTiers[index].gems : 0; }

void ChangeCoin::Enabled() {
    // The amounts depend on the player's level, so they are written anew each time the panel is
    // enabled.
    for (int i = 0; i < kTiers; ++i) CoinText[i]->text = std::to_string(CoinPrice(i));
}

void ChangeCoin::OnClick(int index) {
    if (index < 0 || index >= kTiers) return;
    auto& progress = Progress();
    if (progress.GetGem() < GemPrice(index)) return MsgPrinter::current->PrintMsg(Msg::NotEnoughGems);
    progress.AddGem(-GemPrice(index));
    progress.AddCoin(CoinPrice(index));
    MsgPrinter::current->PrintMsg(Msg::PurchaseSuccess);
}

void PackageShop::AllDisable() {
    for (const auto& pack : OnePack) pack->Hide();
    for (const auto& pack : DayPack) pack->Hide();
    for (const auto& pack : DayRandPack) pack->Hide();
}

// One-time packs are offered in order: this finds the first one not yet bought, or -1 when all
// are.
int PackageShop::GetOnePackNum() const {
    for (int pack = 0; pack < kOnePacks; ++pack) {
        if (!Progress().GetShopPackhave(pack)) return pack;
    }
    return -1;
}

void PackageShop::GetDayPackSetting() {
    for (int pack = 0; pack < kDayPacks; ++pack) DayPack[pack]->Show(!Progress().GetShopPackhave(kDayPackBit + pack));
}

void PackageShop::GetDayRandPackSetting() {
    for (int pack = 0; pack < kDailyPacks; ++pack) {
        // Only hides, never shows, so it has to run after OnRefreshShop has shown the day's
        // choice; otherwise a bought pack would reappear.
        if (Progress().GetShopPackhave(kDailyPackBit + pack)) DayRandPack[pack]->Hide();
    }
}

std::array<bool, PackageShop::kDailyPacks> PackageShop::DailyChoice(int day) {
    // A generator of its own, so that the choice disturbs none of the game's draws.
    Random::Stream stream(static_cast<std::uint64_t>(day));
    std::array<bool, kDailyPacks> chosen{true, true, false, false};
    // The day is the seed, so every refresh on one day gives the same pair. Swaps only move the
    // flags, so exactly two packs stay chosen: swapping 0 and 2 turns {1, 1, 0, 0} into {0, 1, 1,
    // 0}. Another number of swaps would change the choice for a given day.
    for (int swap = 0; swap < 5; ++swap) {
        const int b = stream.Int(0, kDailyPacks);
        const int a = stream.Int(0, kDailyPacks);
        std::swap(chosen[a], chosen[b]);
    }
    return chosen;
}

void PackageShop::OnRefreshShop() {
    auto& progress = Progress();
    AllDisable();
    AdsPack->Show(!progress.GetShopPackhave(kAdPackBit));
    const int free = progress.GetEmptyLBItemCount();
    const int next = GetOnePackNum();
    // Pack n needs a normal mode clear level of at least n: pack 0 is open from the start, pack 3
    // from level 3. It also stays hidden while its relics would not fit.
    if (next != -1 && next < progress.GetStageClearLevel(kNormalMode) + 1) {
        OnePack[next]->Show(free >= kOneTimePackRows[next].relics);
    }
    GetDayPackSetting();
    const auto chosen = DailyChoice(progress.GetTodayData());
    for (int pack = 0; pack < kDailyPacks; ++pack) DayRandPack[pack]->Show(chosen[pack]);
    GetDayRandPackSetting();
}

void PackageShop::RefreshInvokeShop() {
    // The redraw comes after a delay, so the Buy methods call HideOffer to take the bought pack
    // away at once.
    After("OnRefreshShop", 1, [this] { OnRefreshShop(); });
}

void PackageShop::HideOffer(PackKind kind, int type) {
    if (kind == PackKind::OneTime && type >= 0 && type < kOnePacks) OnePack[type]->Hide();
    if (kind == PackKind::Day && type >= 0 && type < kDayPacks) DayPack[type]->Hide();
    if (kind == PackKind::Daily && type >= 0 && type < kDailyPacks) DayRandPack[type]->Hide();
}

void PackageShop::OnAdsBuyClick() {
    if (Progress().GetShopPackhave(kAdPackBit)) return;
    auto& ads = platform::Get().ads;
    if (!ads.Ready("AdsPack")) return;
    ads.Play("AdsPack", [shop = Ref(*this)](platform::AdResult result) {
        if (shop) shop->HandleShowResult(result);
    });
}

void PackageShop::HandleShowResult(platform::AdResult result) {
    auto& progress = Progress();
    // Once a day, however many ads were asked for.
    if (result != platform::AdResult::Finished || progress.GetShopPackhave(kAdPackBit)) return;
    progress.AddGem(kAdPack.gems);
    progress.SetScrollCount(kHeroScroll, progress.GetScrollCount(kHeroScroll) + kAdPack.hero_scrolls);
    progress.SetEnergy(kAdPack.energy);
    RefreshBar();
    RefreshEnergy();
    progress.SetShopPackhave(kAdPackBit);
    AdsPack->Hide();
}

// One-time packs use their own number as the flag, and the other two kinds are shifted by an
// offset; the ranges must not overlap, or buying one pack would mark another. The result is -1 for
// an unknown pack and for gems, which callers read as no limit on buying.
int InAppManager::PackBit(PackKind kind, int type) {
    if (!FindPack(kind, type)) return -1;
    switch (kind) {
        case PackKind::OneTime: return type;
        case PackKind::Day: return PackageShop::kDayPackBit + type;
        case PackKind::Daily: return PackageShop::kDailyPackBit + type;
        case PackKind::Gems: break;
    }
    return -1;
}

std::string InAppManager::PackTitle(PackKind kind, int type) {
    const PackContents* pack = FindPack(kind, type);
    if (!pack) return "";
    switch (kind) {
        // Only gem packs name their amount, as type 0 does with ×80; the other kinds share one
        // title each.
        case PackKind::Gems: return GetMsg(Msg::Gems) + " ×" + std::to_string(pack->gems);
        case PackKind::OneTime: return GetMsg(Msg::OneTimePack);
        case PackKind::Day: return GetMsg(Msg::DayPack);
        case PackKind::Daily: return GetMsg(Msg::DailyDeal);
    }
    return "";
}

void InAppManager::OnBuyClick(PackKind kind, int type) {
    const PackContents* pack = FindPack(kind, type);
    const int bit = PackBit(kind, type);
    if (!pack || (bit >= 0 && Progress().GetShopPackhave(bit))) return;
    // Relics that would not fit are not sold, rather than lost.
    if (Progress().GetEmptyLBItemCount() < pack->relics) return MsgPrinter::current->PrintMsg(Msg::InventoryFull);
    // The contents are given in the callback alone. It runs when the store reports back, perhaps
    // after this object is gone, hence the test of the Ref.
    platform::Get().purchases.Buy(PackTitle(kind, type), [shop = Ref(*this), kind, type] {
        if (shop) shop->Grant(kind, type);
    });
}

void InAppManager::Grant(PackKind kind, int type) {
    const PackContents* pack = FindPack(kind, type);
    const int bit = PackBit(kind, type);
    // Tests the same conditions as OnBuyClick, because the flags and the free slots may have
    // changed while the purchase was under way.
    if (!pack || (bit >= 0 && Progress().GetShopPackhave(bit))) return;
    if (Progress().GetEmptyLBItemCount() < pack->relics) return MsgPrinter::current->PrintMsg(Msg::InventoryFull);
    switch (kind) {
        case PackKind::Gems: return BuyGem(type);
        case PackKind::OneTime: return BuyOnePack(type);
        case PackKind::Day: return BuyDayPack(type);
        case PackKind::Daily: return BuyDayRandPack(type);
    }
}

void InAppManager::GiveContents(PackKind kind, int type) {
    const PackContents* pack = FindPack(kind, type);
    if (!pack) return;
    auto& progress = Progress();
    progress.AddGem(pack->gems);
    progress.AddCoin(pack->coins);
    // One draw picks the scroll type for the whole amount, so the first one-time pack gives 50
    // scrolls of a single type. Hero scrolls are counted separately below.
    if (pack->random_scrolls > 0) progress.AddScrollCount(Random::Int(0, kRelicTypes), pack->random_scrolls);
    progress.AddScrollCount(kHeroScroll, pack->hero_scrolls);
    if (pack->energy > 0) {
        progress.SetEnergy(pack->energy);
        RefreshEnergy();
    }
    for (int key = 0; key < static_cast<int>(pack->keys.size()); ++key) AddBoxKey(key, pack->keys[key]);
    // Each relic draws its own kind, so a pack with several can hold the same kind twice; the
    // class is fixed by the pack.
    for (int relic = 0; relic < pack->relics; ++relic) AddRandomItem(pack->relic_class);
}

void InAppManager::Finish(bool redraw_shop) {
    RefreshBar();
    MsgPrinter::current->PrintMsg(Msg::PurchaseSuccess);
    // Gem packs pass false, since they can be bought again and no offer changes.
    if (redraw_shop && ShopPack) ShopPack->RefreshInvokeShop();
}

void InAppManager::BuyGem(int type) {
    GiveContents(PackKind::Gems, type);
    Finish(false);
}

void InAppManager::BuyOnePack(int type) {
    // The flag is set only for a row that exists; for any other type PackBit returns -1, which is
    // no flag number.
    if (FindPack(PackKind::OneTime, type)) Progress().SetShopPackhave(PackBit(PackKind::OneTime, type));
    GiveContents(PackKind::OneTime, type);
    if (ShopPack) ShopPack->HideOffer(PackKind::OneTime, type);
    Finish(true);
}

void InAppManager::BuyDayPack(int type) {
    GiveContents(PackKind::Day, type);
    if (FindPack(PackKind::Day, type)) Progress().SetShopPackhave(PackBit(PackKind::Day, type));
    if (ShopPack) ShopPack->HideOffer(PackKind::Day, type);
    Finish(true);
}

void InAppManager::BuyDayRandPack(int type) {
    GiveContents(PackKind::Daily, type);
    if (FindPack(PackKind::Daily, type)) Progress().SetShopPackhave(PackBit(PackKind::Daily, type));
    if (ShopPack) ShopPack->HideOffer(PackKind::Daily, type);
    Finish(true);
}

void InAppManager::AddBoxKey(int type, int count) {
    // Keys are added one by one, as the call takes only a type. A count of zero, as in {0, 3} for
    // the plain box, adds nothing.
    for (int key = 0; key < count; ++key) Progress().AddBoxKey(type);
}

// The result of the store is not looked at, so the caller has to make sure of a free slot first,
// as Grant does for the whole pack.
void InAppManager::AddRandomItem(int Grade) { Progress().AddLBItem(Random::Int(0, kRelicKinds), Grade); }
