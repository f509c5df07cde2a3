/*
 * Shows the player's relics in slots and a grid, and carries out wearing, upgrading, dismantling
 * and combining. A relic is known by its place in the inventory that `PlayDataManager` keeps, and
 * the slots store places too, with -1 for none. A click on a button passes its place through
 * `LobbyEquipWindow` to `EquipSelectInfo`, which remembers it for the actions that follow. Those
 * read the place again through `RelicAt`, as it may have been emptied since. Changes made from the
 * panel end in `LobbyEquipWindow::OnRefresh`, which redraws slots and grid and hands the new worn
 * stats to the player data.
 */
#include "lobby/equipment/relics.h"

#include <algorithm>

#include "common/sound_manager.h"
#include "data/game_data_manager.h"
#include "lobby/shops/texts.h"
#include "text/image_manager.h"
#include "text/msg_printer.h"

namespace {

// Indexed by slot, gives the relic type that fits: slots 0 and 1 have a type each, and from slot 2
// on two neighbours share one, so slot 5 takes type 3. `OnEquipClick` computes slot numbers from
// this layout, so the two must change together.
constexpr int kSlotTypes[kEquipmentSlots] = {0, 1, 2, 2, 3, 3, 4, 4};
/// The first slot of the types that have two.
constexpr int kFirstPairedType = 2;
constexpr int kDismantleCoinsPerClass = 100;
constexpr int kTopClass = kRelicClasses - 1;
// One relic is kept and raised, the other two are used up. `OnCombiLastClick` names those two by
// position, so another number here needs a change there as well.
constexpr int kCombined = 3;

PlayDataManager& Progress() { return *PlayDataManager::current; }

struct Relic {
    int code, kind, rarity, level;
};
/// The relic of a place; its kind is -1 for an empty place or none.
Relic RelicAt(int place) {
    if (place < 0 || place >= PlayDataManager::MAXLBEQITEM) return {kNoRelic, -1, 0, 0};
    auto& progress = Progress();
    const int code = progress.GetLBEQITEM(place);
    return {code, RelicKind(code), RelicClass(code), progress.GetLBEQITEMLevel(place)};
}

/// Takes a relic that is gone out of every slot, so that whatever lands in its place later is not worn.
void EmptySlotsOf(int place) {
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        if (Progress().GetLobbyEquiping(slot) == place) Progress().SetLobbyEquiping(slot, -1);
    }
}

void Say(Msg message) { MsgPrinter::current->PrintMsg(message); }

}  // namespace

void RelicsItemBtn::ShowEmpty() {
    if (ClassText) ClassText->text = "";
    ItemLevelText->text = "LV.0";
}

void RelicsItemBtn::SetInfo(int ItemIndex) {
    Index = ItemIndex;
    const Relic relic = RelicAt(ItemIndex);
    ItemImage->picture = ImageManager::current->GetEquipImage(relic.kind);
    if (relic.kind < 0) {
        ItemType->picture = {};
        if (Frame) Frame->color = EmptyColor;
        return ShowEmpty();
    }
    ItemType->picture = ImageManager::current->GetEquipType(relic.kind);
    // The class's own highest level, not one level for all.
    const bool maxed = relic.level >= GameDataManager::GetScrollUpdateMax(relic.rarity);
    ItemLevelText->text = maxed ? GetMsg(Msg::MaxLevel) : "LV." + std::to_string(relic.level);
    SetClassPrint(relic.rarity);
}

void RelicsItemBtn::SetClassPrint(int levelindex) {
    const Color color = GameDataManager::GetClassColor(levelindex);
    if (ClassText) {
        ClassText->text = GameDataManager::GetClassText(levelindex);
        ClassText->color = color;
    }
    if (Frame) Frame->color = color;
}

void RelicsItemBtn::OnClick() {
    SounPlay(Sfx::Button);
    if (Index == -1) return ShowEmpty();
    LobbyEquipWindow::current->OnInvenItemClick(Index, EquipBtn, EquipSlotNum);
}

void ScrollSlot::OnRefresh() {
    for (int kind = 0; kind < static_cast<int>(CountText.size()); ++kind) {
        CountText[kind]->text = "x" + std::to_string(Progress().GetScrollCount(kind));
    }
}

int LobbyEquipWindow::SlotType(int slot) { return slot >= 0 && slot < kEquipmentSlots ? kSlotTypes[slot] : -1; }

ItemStateData LobbyEquipWindow::WornStats() {
    ItemStateData stats;
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        const int place = Progress().GetLobbyEquiping(slot);
        if (const Relic relic = RelicAt(place); relic.kind >= 0) {
            GameDataManager::GetLobbyEquipItemInfo(relic.code, stats, relic.level);
        }
    }
    return stats;
}

void LobbyEquipWindow::OnRefresh() {
    auto& progress = Progress();
    struct Entry {
        int code, place;
    };
    std::vector<Entry> relics;
    relics.reserve(PlayDataManager::MAXLBEQITEM);
    std::array<int, kEquipmentSlots> worn{};
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        worn[slot] = progress.GetLobbyEquiping(slot);
        EquipSlotList[slot]->SetInfo(worn[slot]);
    }
    for (int place = 0; place < PlayDataManager::MAXLBEQITEM; ++place) {
        const int code = progress.GetLBEQITEM(place);
        // Worn relics are left out of the grid, as their slots show them. An unused slot puts -1
        // in `worn`, which matches no place, since places start at 0.
        if (code != kNoRelic && std::ranges::find(worn, place) == worn.end()) relics.push_back({code, place});
    }
    // Stable, so relics with the same code stay in the order of their places from one refresh to
    // the next.
    std::ranges::stable_sort(relics, std::greater{}, &Entry::code);

    // The buttons are kept and given new relics, rather than built anew on every change.
    while (cells_.size() < relics.size()) {
        Node& cell = ItemInvenTrans->Spawn(ItemPrefab);
        cells_.push_back({cell, cell.GetBelow<RelicsItemBtn>()});
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i].node->Show(i < relics.size());
        if (i >= relics.size()) continue;
        cells_[i].button->SetInfo(relics[i].place);
        cells_[i].button->dataindex = relics[i].code;
    }
    if (NoRelics) NoRelics->Show(relics.empty());

    // Here a change of slot or level reaches the hero's stats, so code that alters either must
    // call this method afterwards.
    progress.SetEquipItem(WornStats());
    if (Summary) Summary->OnRefresh();
}

void LobbyEquipWindow::EquipItem(int EqupType, int data) {
    const Relic relic = RelicAt(data);
    // `EqupType` is a slot number, and the relic's type is its kind divided by the kinds per type.
    // A slot out of range gives type -1, which no relic has, so the same test refuses it.
    if (relic.kind < 0 || SlotType(EqupType) != relic.kind / kRelicKindsPerType) return;
    // A relic is worn in one slot at a time.
    EmptySlotsOf(data);
    // Set only after the clearing above, which would otherwise empty this slot again if it already
    // held the relic.
    Progress().SetLobbyEquiping(EqupType, data);
    OnRefresh();
}

void LobbyEquipWindow::StripItem(int EqupType) {
    if (SlotType(EqupType) < 0) return;
    Progress().SetLobbyEquiping(EqupType, -1);
    OnRefresh();
}

// Pays for the class, then gives back the coins and scrolls of each upgrade step below the current
// level. Class 2 at level 3 gives 300 coins and 3 scrolls, plus the prices and counts of steps 0,
// 1 and 2.
EquipSelectInfo::Refund EquipSelectInfo::DismantleRefund(int rarity, int level) {
    Refund refund{kDismantleCoinsPerClass * (rarity + 1), rarity + 1};
    for (int l = 0; l < level; ++l) {
        refund.coins += GameDataManager::GetLevelUpScrollPrice(l);
        refund.scrolls += GameDataManager::GetLevelUpScrollCount(l);
    }
    return refund;
}

// Remembers the selection before drawing, as the click handlers read it later. For an empty place
// it blanks two texts and returns before the panel is shown, so a closed panel stays closed.
void EquipSelectInfo::OnRefresh(int index, bool Equip, int Equipindex) {
    SelectIndex = index;
    selectEquipNum = Equip ? Equipindex : -1;
    SelectDataEquip = Equip;
    const Relic relic = RelicAt(index);
    ItemImage->picture = ImageManager::current->GetEquipImage(relic.kind);
    if (relic.kind < 0) {
        TitleText->text = ItemPropertyText->text = "";
        return;
    }
    auto& progress = Progress();
    TitleText->text = GameDataManager::GetItemName(relic.kind);
    TitleGrade->text = GameDataManager::GetClassText(relic.rarity);
    TitleGrade->color = GameDataManager::GetClassColor(relic.rarity);
    ItemText->text = GameDataManager::GetItemText(relic.kind);

    const int max = GameDataManager::GetScrollUpdateMax(relic.rarity);
    const int have = progress.GetScrollCount(relic.kind / kRelicKindsPerType);
    const int need = GameDataManager::GetLevelUpScrollCount(relic.level);
    LevelText->text = "LV." + std::to_string(relic.level) + "/" + std::to_string(max);
    const std::string count = std::to_string(have) + "/" + std::to_string(need);
    ScrollText->text = GameDataManager::GetEquipTypeName(relic.kind) + " " + GetMsg(Msg::Scroll) +
                       (have < need ? " <color=red>" + count + "</color>" : " " + count);
    ItemTypeImage->picture = ItemScrollImage->picture = ImageManager::current->GetEquipType(relic.kind);
    EquipMsgText->text = GetMsg(Equip ? Msg::Remove : Msg::Equip);
    if (relic.level < max) {
        const int price = GameDataManager::GetLevelUpScrollPrice(relic.level);
        EquipUpgradeText->text = "x" + Shortfall(std::to_string(price), progress.GetCoin() < price);
    } else {
        EquipUpgradeText->text = GetMsg(Msg::MaxLevel);
    }
    ItemPropertyText->text = GameDataManager::PrintUpGradeText(relic.code, relic.level);
    CombCompStartBtn->Show(relic.rarity < kTopClass);
    node().Show();
}

// Takes a worn relic off, or wears an unworn one: types 0 and 1 go straight to the slot of the
// same number, while a paired type first asks which of its two slots to use.
void EquipSelectInfo::OnEquipClick() {
    auto& window = *LobbyEquipWindow::current;
    if (SelectDataEquip) {
        window.StripItem(selectEquipNum);
    } else if (const Relic relic = RelicAt(SelectIndex); relic.kind >= 0) {
        const int type = relic.kind / kRelicKindsPerType;
        if (type < kFirstPairedType) {
            window.EquipItem(type, SelectIndex);
        } else {
            const int chooser = type - kFirstPairedType;
            // The single types take one slot each, so the first paired type's number is also its
            // first slot. Type 3 gives chooser 1, slots 4 and 5, and buttons 2 and 3.
            const int first_slot = kFirstPairedType + 2 * chooser;
            EquipClickButton[2 * chooser]->SetInfo(Progress().GetLobbyEquiping(first_slot));
            EquipClickButton[2 * chooser + 1]->SetInfo(Progress().GetLobbyEquiping(first_slot + 1));
            EquipClickObj[chooser]->Show();
        }
    }
    // Hiding the panel keeps `SelectIndex`, which `OnEquipTwoTypeClick` needs once a slot is
    // picked.
    node().Hide();
}

// `typeNum` is the slot picked, not a type, and goes to `EquipItem` as such.
void EquipSelectInfo::OnEquipTwoTypeClick(int typeNum) {
    for (const auto& chooser : EquipClickObj) chooser->Hide();
    LobbyEquipWindow::current->EquipItem(typeNum, SelectIndex);
}

void EquipSelectInfo::OnUpgradeClick() {
    auto& progress = Progress();
    const Relic relic = RelicAt(SelectIndex);
    if (relic.kind < 0) return;
    const int scroll = relic.kind / kRelicKindsPerType;
    const int need = GameDataManager::GetLevelUpScrollCount(relic.level);
    const int price = GameDataManager::GetLevelUpScrollPrice(relic.level);
    // The scroll, coin and level checks all come before anything is spent, so a refusal costs
    // nothing.
    if (progress.GetScrollCount(scroll) < need) return Say(Msg::NotEnoughScrolls);
    if (progress.GetCoin() < price) return Say(Msg::NotEnoughCoins);
    if (relic.level >= GameDataManager::GetScrollUpdateMax(relic.rarity)) return Say(Msg::CannotUpgrade);
    progress.AddScrollCount(scroll, -need);
    progress.AddCoin(-price);
    if (ScrollSlot::current) ScrollSlot::current->OnRefresh();
    progress.AddLBEQITEMLevel(SelectIndex);
    Redraw();
    LobbyEquipWindow::current->OnRefresh();
}

// Fills the confirmation window without changing any relic; `OnDestroyClickLast` does the
// dismantling. Both ways lead to `DismantleRefund`, so the figures shown are those paid.
void EquipSelectInfo::OnDestroyClick() {
    const Relic relic = RelicAt(SelectIndex);
    if (relic.kind < 0) return;
    const Refund refund = DismantleRefund(relic.rarity, relic.level);
    DestroyItemlevel->text = LevelText->text;
    DestroyItemTypeImage->picture = DestroyScrollType->picture = ItemTypeImage->picture;
    DestroyItemImage->picture = ItemImage->picture;
    DestroyCoinPriceText->text = std::to_string(refund.coins);
    ScrollCountText->text = std::to_string(refund.scrolls);
    DestroyWindow->Show();
}

void EquipSelectInfo::OnDestroyClickLast() {
    DestroyItemFct(SelectIndex);
    if (ScrollSlot::current) ScrollSlot::current->OnRefresh();
    DestroyWindow->Hide();
    node().Hide();
    LobbyEquipWindow::current->OnRefresh();
}

void EquipSelectInfo::DestroyItemFct(int index) {
    const Relic relic = RelicAt(index);
    // An empty place refunds nothing, so a second tap cannot pay twice.
    if (relic.kind < 0) return;
    const Refund refund = DismantleRefund(relic.rarity, relic.level);
    auto& progress = Progress();
    progress.ClearLBEQITEM(index);
    EmptySlotsOf(index);
    progress.AddScrollCount(relic.kind / kRelicKindsPerType, refund.scrolls);
    progress.AddCoin(refund.coins);
}

// Lists the selected place first, then every other place with the same code, worn ones included.
// The level is stored apart from the code, so relics upgraded differently still match.
void EquipSelectInfo::OnCombiClick() {
    const Relic relic = RelicAt(SelectIndex);
    Comblist = {SelectIndex};
    if (relic.kind < 0 || relic.rarity >= kTopClass) return;
    for (int place = 0; place < PlayDataManager::MAXLBEQITEM; ++place) {
        if (place != SelectIndex && Progress().GetLBEQITEM(place) == relic.code) Comblist.push_back(place);
    }
    for (std::size_t i = 0; i < CombArray.size(); ++i) {
        CombArray[i]->node().Show(i < Comblist.size());
        if (i < Comblist.size()) CombArray[i]->SetInfo(Comblist[i]);
    }
    const bool enough = Comblist.size() >= kCombined;
    if (enough) {
        CombReward->SetInfo(SelectIndex);
        // Must follow `SetInfo`, which paints the present class: a relic of class 1 is previewed
        // as class 2.
        CombReward->SetClassPrint(relic.rarity + 1);
    }
    CombReward->node().Show(enough);
    CombCompBtn->Show(enough);
    CombWindow->Show();
}

void EquipSelectInfo::OnCombiLastClick() {
    const Relic relic = RelicAt(SelectIndex);
    // The three must still be there, and alike, or nothing is combined.
    const bool whole =
        relic.kind >= 0 && relic.rarity < kTopClass && Comblist.size() >= kCombined && Comblist[0] == SelectIndex &&
        std::all_of(Comblist.begin() + 1, Comblist.begin() + kCombined,
                    [&](int place) { return place != SelectIndex && RelicAt(place).code == relic.code; });
    // The two others go through the normal dismantling, so their refunds are paid as well. The
    // selected relic changes class in its own place, so a slot that wears it keeps it.
    if (whole) {
        DestroyItemFct(Comblist[1]);
        DestroyItemFct(Comblist[2]);
        Progress().SetLBEQITEM(SelectIndex, relic.kind, relic.rarity + 1);
    }
    // Back to one entry, so that a second tap fails the size test above and combines nothing.
    Comblist = {SelectIndex};
    CombWindow->Hide();
    node().Hide();
    if (ScrollSlot::current) ScrollSlot::current->OnRefresh();
    LobbyEquipWindow::current->OnRefresh();
}
