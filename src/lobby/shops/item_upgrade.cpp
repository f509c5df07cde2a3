/*
 * Shows the upgrade items and raises the selected one for coins. Created numbers the buttons and
 * selects item 0; a button click then passes its number and picture to ItemUpgrade::OnClick, which
 * sets SelectEquipIndex for UpGradeClick to act on. The levels live in PlayDataManager, so every
 * caption is read back from there after a change.
 */
#include "lobby/shops/item_upgrade.h"

#include <utility>

#include "common/sound_manager.h"
#include "data/game_data_manager.h"
#include "data/play_data_manager.h"
#include "text/msg_printer.h"

namespace {

/// A new level lands like a blow; a refusal goes with the dash's rush of air.
constexpr Sfx kRaised = Sfx::MonsterHit, kRefused = Sfx::Dash;

/// The two stats that an item shows, by item number.
constexpr std::pair<Stat, Stat> kItemStats[] = {{Stat::Damage, Stat::Dodge},   {Stat::Protect, Stat::CriDam},
                                                {Stat::Damage, Stat::Protect}, {Stat::Hp, Stat::CriRatio},
                                                {Stat::Hp, Stat::CriDam},      {Stat::CriRatio, Stat::Dodge}};

// Level 59 reads "+59" and level 60 reads "MAX".
std::string LevelCaption(int level) {
    return level >= ItemUpgrade::UpgradeMaxlevel ? "MAX" : "+" + std::to_string(level);
}

}  // namespace

void EquipBtn::SetEquipNum(int index, ItemUpgrade& window) {
    EquipNum = index;
    itemWindow = window;
    PrintUpdate();
}

void EquipBtn::PrintUpdate() { BtnText->text = LevelCaption(PlayDataManager::current->GetItemLevel(EquipNum)); }

void EquipBtn::OnClick() { itemWindow->OnClick(EquipNum, BtnImage->picture); }

void ItemUpgrade::Created() {
    // A button's place in the array becomes its item number, and with it the row of kItemStats and
    // the saved level it stands for.
    for (int k = 0; k < static_cast<int>(EquipArray.size()); ++k) EquipArray[k]->SetEquipNum(k, *this);
    OnClick(0, PreUpgradeImage->picture);
}

void ItemUpgrade::OnClick(int index, Picture image) {
    SelectEquipIndex = index;
    PreUpgradeImage->picture = NextUpgradeImage->picture = image;
    ItemPrintUpdate(index);
}

void ItemUpgrade::ItemPrintUpdate(int index) {
    const int level = PlayDataManager::current->GetItemLevel(index);
    PreUpgradeText->text = "+" + std::to_string(level);
    NextUpgradeText->text = "+" + std::to_string(level + 1);
    UpgradePriceText->text = level >= UpgradeMaxlevel ? "MAX" : std::to_string(levelPrice(level));
    // The stats follow SelectEquipIndex while the captions above follow index, so callers must
    // pass the selected item, as OnClick and UpGradeClick do.
    SelectContantText->text = PrintItemInfo(SelectEquipIndex, level);
}

std::string ItemUpgrade::PrintItemInfo(int type, int level) {
    return GameDataManager::ItemStateDataToString(GetItemInfo(type, level));
}

ItemStateData ItemUpgrade::GetItemInfo(int type, int level) {
    ItemStateData data;
    if (type < 0 || type >= static_cast<int>(std::size(kItemStats))) return data;
    // Both stats get the same value, one above the level: item 0 at level 4 shows 5 damage and 5
    // dodge. A type outside the table returned untouched data above.
    data[kItemStats[type].first] = static_cast<float>(level + 1);
    data[kItemStats[type].second] = static_cast<float>(level + 1);
    return data;
}

void ItemUpgrade::UpGradeClick() {
    auto& progress = *PlayDataManager::current;
    const int item = SelectEquipIndex;
    const int level = progress.GetItemLevel(item);
    if (level >= UpgradeMaxlevel) {
        MsgPrinter::current->PrintMsg(Msg::CannotUpgrade);
        return SounPlay(kRefused);
    }
    if (progress.GetCoin() < levelPrice(level)) {
        MsgPrinter::current->PrintMsg(Msg::NotEnoughCoins);
        return SounPlay(kRefused);
    }
    // The price comes from the level read before the raise, the same one that was checked: 5 coins
    // from level 0, 595 from level 59, 18000 for all sixty levels.
    progress.AddCoin(-levelPrice(level));
    progress.AddItemLevel(item);
    for (const auto& button : EquipArray) button->PrintUpdate();
    ItemPrintUpdate(item);
    SounPlay(kRaised);
}
