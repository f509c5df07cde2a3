/*
 * Looks up stage items by index for their pictures, names, texts and bonuses, and draws their
 * prices. Creation sizes the picture and price lists to the catalogue and publishes its size in
 * `GlobalData`, which the random draw uses as its upper bound. Prices are drawn once for all
 * items, and the stage number is added only when a price is read.
 */
#include "data/item_data_manager.h"

#include <fmt/core.h>

#include "data/global_data.h"
#include "data/saved.h"
#include "data/table.h"
#include "engine/random.h"
#include "platform/numbers.h"
#include "text/language_mgr.h"

namespace {

constexpr int kFirstLateName = 100;  // From this item on, the names are a second group of messages.
// Item 100 still has a story, although its name already comes from the second group.
constexpr int kLastWithStory = 100;
constexpr int kLowestPrice = 15;
constexpr int kPriceLimit = 60;
constexpr int kFirstDrawnItem = 2;
constexpr int kMaxRedraws = 10;

std::string Percent(float ratio) { return FloatText(ratio * 100); }

}  // namespace

void ItemDataManager::Created() {
    Register("ItemDataManager");
    ItemImage.resize(kStageItemCount);
    for (int i = 0; i < kStageItemCount; ++i) ItemImage[i] = Picture::Find("Item/", i);
    GlobalData::ItemMaxIndex = kStageItemCount;
    PriceList.resize(kStageItemCount);
    // Has to follow the resize, because it only overwrites the entries that exist.
    PriceRefresh();
}

Picture ItemDataManager::GetItemImage(int index) const {
    const Picture* picture = RowAt(ItemImage, index);
    return picture ? *picture : nullImage;
}

std::string ItemDataManager::GetItemName(int index) {
    if (!FindStageItem(index)) return "";
    // Item 103 takes the message 3 places after `ItemName100`.
    return GetMsg(index < kFirstLateName ? Msg::ItemName0 + index : Msg::ItemName100 + (index - kFirstLateName));
}

std::string ItemDataManager::GetItemStory(int index) {
    return index >= 0 && index <= kLastWithStory ? GetMsg(Msg::ItemStory0 + index) : "";
}

// An index outside the catalogue also answers false, the same as a weapon.
bool ItemDataManager::GetItemType(int index) {
    const StageItem* item = FindStageItem(index);
    return item && item->Passive();
}

std::string ItemDataManager::GetItemState(int index) {
    const StageItem* item = FindStageItem(index);
    if (!item || item->Passive()) return ItemStateDataToString(index);
    const WeaponInfo& weapon = item->weapon;
    // The damage values are ratios and are shown times 100, so 0.5 appears as 50, without a
    // percent sign.
    return fmt::format("{} : {}~{}\n{} : {}s\n{}", GetMsg(Msg::WeaponDamage), Percent(weapon.MinDamage),
                       Percent(weapon.MaxDamage), GetMsg(Msg::AttackSpeed), FloatText(weapon.MaxSp),
                       ItemStateDataToString(index));
}

std::string ItemDataManager::ItemStateDataToString(int index) {
    ItemStateData data;
    AddItemStateData(index, data);
    return data.Text();
}

void ItemDataManager::AddItemStateData(int index, ItemStateData& data) {
    if (const StageItem* item = FindStageItem(index)) {
        for (const Bonus& bonus : item->bonuses) data.Add(bonus);
    }
}

int ItemDataManager::GetItemPrice(int index) const {
    const int* price = RowAt(PriceList, index);
    // The stored price stays as drawn: 20 reads as 23 at stage 3.
    return price ? SaturatingAdd(*price, saved::kStageNum.Get()) : 0;
}

void ItemDataManager::PriceRefresh() {
    for (int& price : PriceList) price = Random::Int(kLowestPrice, kPriceLimit);
}

int ItemDataManager::GetRandomStageItem(bool type) {
    for (int redraws = 0;; ++redraws) {
        const int index = Random::Int(kFirstDrawnItem, GlobalData::ItemMaxIndex);
        // The type is given up on the eleventh draw, when `redraws` reaches 10, so the loop ends
        // even if no item of the wanted type turns up.
        if (GetItemType(index) == type || redraws == kMaxRedraws) return index;
    }
}
