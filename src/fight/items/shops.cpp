/*
 * Sells items and foods for the run's stars and offers chests for watching an ad. A click on an
 * item offer hands the item to ItemManager, which checks the price, stores the item and reports
 * back through SellComplate. Foods are handled here: FoodBtn takes the stars, raises the food's
 * level in the play data and refreshes the totals. Both shop windows stop the clock while enabled
 * and start it again when disabled.
 */
#include "fight/items/shops.h"

#include <numeric>

#include "common/sound_manager.h"
#include "data/global_data.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls.h"
#include "fight/combat/health.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/items/item_manager.h"
#include "platform/numbers.h"
#include "platform/services.h"
#include "text/msg_printer.h"

namespace {

constexpr int kFirstItemForSale = 2, kOffersPerType = 2, kFoodsOnOffer = 4;
constexpr int kMaxFoodLevel = 15, kCheapestFood = 5, kDearestFood = 29;

/// What a food's offer says. What a serving adds is the progress manager's, which a resumed run rebuilds it with.
struct Food {
    Msg effect;
    const char* amount_text;
    Stat stat;
};
// Indexed by btnIndex, which also selects the food's messages and its saved level, so the order of
// the rows matters.
constexpr Food kFoods[kFoodKinds] = {
    {Msg::RecoverHp, " +", Stat::HpRecover},     {Msg::MaxHealth, " + 20%", Stat::Hp},
    {Msg::Damage, " +15", Stat::Damage},         {Msg::CriticalHit, " +4%", Stat::CriDam},
    {Msg::CriticalRate, " +3%", Stat::CriRatio}, {Msg::Armor, " +5%", Stat::Protect},
    {Msg::DodgeRate, " +3%", Stat::Dodge},
};

/// The numbers from `first` up to `end`, after as many random swaps as there are numbers.
std::vector<int> Shuffled(int first, int end) {
    const int count = end - first;
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    for (int i = 0; i < count; ++i) {
        // The upper bound is exclusive, so both indices are valid. Drawing the same one twice
        // changes nothing, and each number still occurs exactly once.
        const int one = Random::Int(0, count), other = Random::Int(0, count);
        std::swap(numbers[one], numbers[other]);
    }
    return numbers;
}

}  // namespace

// Takes no stars itself. Having exactly the price is enough, and a refusal has already been shown
// and sounded when this returns false.
bool CanAfford(int stars) {
    if (PlayDataManager::current->GetStar() >= stars) return true;
    MsgPrinter::current->PrintMsg(Msg::NotEnoughStars);
    SounPlay(Sfx::Refuse);
    return false;
}

void BonusChests::Frame() {
    // Reading the store costs a decipherment, so only while a shop shows.
    const auto on_screen = [](const Ref<Node>& offer) { return offer->Parent()->VisibleInScene(); };
    if (std::ranges::none_of(offers, on_screen)) return;
    const bool pending = PlayDataManager::current->GetAdsItemActive();
    for (const auto& offer : offers) offer->Show(!pending);
}

void BonusChests::Watch() {
    // The callback captures nothing of this component, so it doesn't depend on the component still
    // being there.
    ad_ = platform::Get().ads.Fetch(unit, [] {
        PlayDataManager::current->AdsItemActive();
        MsgPrinter::current->PrintTopMsg(GetMsg(Msg::BonusChests) + GetMsg(Msg::Obtained));
        SounPlay(Sfx::Door);
    });
    if (ad_->Ready()) {
        ad_->Play();
    } else {
        MsgPrinter::current->PrintMsg(Msg::AdUnavailable);
    }
}

// Reading the balance each frame means that code which spends stars needn't notify the label.
void StarPurse::Frame() { amount->text = std::to_string(PlayDataManager::current->GetStar()); }

void ShopItemBtn::ItemSetting(int slotIndex, int index) {
    Slotindex = slotIndex;
    Itemindex = index;
    ItemImage->picture = ItemDataManager::current->GetItemImage(index);
    ItemName->text = ItemDataManager::GetItemName(index);
    ContantsText->text = ItemDataManager::GetItemState(index);
    StoryText->text = ItemDataManager::GetItemStory(index);
    ItemPrice->text = std::to_string(ItemDataManager::current->GetItemPrice(index));
}

void ShopItemBtn::OnItemClick() {
    ItemManager& items = *ItemManager::current;
    // PrintItem selects the item and SetSelectShopBtn the offer. BuyItemClick reads both, so it
    // has to come last.
    items.PrintItem(Itemindex, Slotindex);
    items.SetSelectShopBtn(*this);
    items.BuyItemClick();
}

void ShopItemBtn::SellComplate() {
    SoldOutObj->Show();
    node().Get<Button>()->SetInteractable(false);
}

void ItemSale::Enabled() {
    OpenWindow();
    Clock::SetScale(0);
}

void ItemSale::Disabled() { Clock::SetScale(1); }

void ItemSale::OpenWindow() {
    ShopClear();
    ShopListUpdate();
}

void ItemSale::ShopClear() {
    ItemList->DestroyChildren();
    ShopList.clear();
}

void ItemSale::ShopListUpdate() {
    int weapons = 0, passives = 0;
    // The walk takes the first two weapons and the first two passive items of a random order.
    // After weapon, weapon, weapon, passive, the third weapon is skipped and the passive item gets
    // place 2. If a type has fewer than two items, the shop shows fewer offers.
    for (const int item : Shuffled(kFirstItemForSale, GlobalData::ItemMaxIndex)) {
        int& taken = ItemDataManager::GetItemType(item) ? passives : weapons;
        if (taken == kOffersPerType) continue;
        // Counted before the increment below, so places run from 0 without gaps.
        const int place = weapons + passives;
        Node& offer = ItemList->Spawn(ItemPrefab);
        offer.name += "-" + std::to_string(place);
        offer.Get<ShopItemBtn>()->ItemSetting(place, item);
        ShopList.emplace_back(offer);
        ++taken;
    }
}

void UpgradeWindow::Enabled() {
    for (const auto& button : BtnArray) button->Hide();
    const auto order = Shuffled(0, static_cast<int>(BtnArray.size()));
    // Needs at least kFoodsOnOffer buttons in BtnArray, or the index would run past the end of the
    // order.
    for (int i = 0; i < kFoodsOnOffer; ++i) BtnArray[order[i]]->Show();
    Clock::SetScale(0);
    SounPlay(Sfx::Open);
}

void UpgradeWindow::Disabled() { Clock::SetScale(1); }

void FoodBtn::TextSetting() {
    const Food& food = kFoods[btnIndex];
    // Names and descriptions alternate in the message list, hence the step of two: food 3 has its
    // name at FoodName0 + 6. StrOrigin keeps the bare name, because PriceUpdate puts the level in
    // front of it on the label.
    ItemName->text = StrOrigin = GetMsg(Msg::FoodName0 + 2 * btnIndex);
    ItemContents->text = GetMsg(Msg::FoodDescription0 + 2 * btnIndex);
    ItemFx->text = GetMsg(food.effect) + food.amount_text;
    // The table's text for the healing food ends in a plus sign, and the amount is added here from
    // the hero's totals.
    if (food.stat == Stat::HpRecover) ItemFx->text += FloatText(PlayDataManager::current->GetTotalState(food.stat));
}

void FoodBtn::Enabled() {
    // Draws 5 to 29 and adds the stage number, so stage 10 gives prices from 15 to 39. Enabling
    // the button again replaces a price that purchases had doubled.
    price = Random::Int(kCheapestFood, kDearestFood + 1) + PlayDataManager::current->GetStageNum();
    PriceUpdate();
}

void FoodBtn::PriceUpdate() {
    const int level = PlayDataManager::current->GetUpgradeFood(btnIndex);
    ItemName->text = "Lv." + (level >= kMaxFoodLevel ? "Max" : std::to_string(level)) + " " + StrOrigin;
    ItemPrice->text = std::to_string(price);
}

bool FoodBtn::BuyStat() {
    if (!CanAfford(price)) return false;
    PlayDataManager::current->AddStar(-price);
    SounPlay(Sfx::Pickup);
    return true;
}

void FoodBtn::OnItemClick() {
    const int level = PlayDataManager::current->GetUpgradeFood(btnIndex);
    // Checked before BuyStat, so that a food at its highest level costs nothing.
    if (level >= kMaxFoodLevel) return MsgPrinter::current->PrintMsg(Msg::FoodMaxLevel);
    if (!BuyStat()) return;
    // The new level has to be stored before Eat, which refreshes the totals.
    PlayDataManager::current->SetUpgradeFood(btnIndex, level + 1);
    Eat();
    // Doubled only after the old price was paid: a food at 20 costs 40 next, then 80.
    price *= 2;
    PriceUpdate();
}

void FoodBtn::Eat() {
    PlayDataManager& data = *PlayDataManager::current;
    // The refresh comes first, so that the totals read below can include this serving.
    data.FoodRefresh();
    const Stat stat = kFoods[btnIndex].stat;
    // Only healing and maximum health touch the health component; for other foods the refresh is
    // all that is needed.
    if (stat != Stat::HpRecover && stat != Stat::Hp) return;
    Health& health = *FightUIManager::current->PlayerHealth;
    if (stat == Stat::HpRecover) health.AddHp(data.GetTotalState(Stat::HpRecover));
    health.SetMaxHpNoFull(data.GetTotalState(Stat::Hp));
}
