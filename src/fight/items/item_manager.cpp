/*
 * Keeps the hero's two weapon slots and inventory places during a run, and rebuilds the hero's
 * weapons, stats and buffs from them. Items come in through GetItem: a passive one goes straight
 * to a free place, while a weapon waits in BuyselectWeapon until WeaponEquipSelect gives it a slot
 * or the selection panel closes. Clicks set selectSlot and selectItemIndex, on which stripping,
 * selling and buying then act. The slots are written to the play data, from which Started restores
 * them when a run is resumed.
 */
#include "fight/items/item_manager.h"

#include "common/sound_manager.h"
#include "data/game_data_manager.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/items/shops.h"
#include "text/msg_printer.h"

namespace {

constexpr int kSecondStartingWeapon = 1;
constexpr int kFinishedRunStage = 1000;

// A nonzero item type means passive and zero means a weapon; GetItem and the detail panel's
// buttons branch on this.
bool IsPassive(int item) { return ItemDataManager::GetItemType(item); }
int PriceOf(int item) { return ItemDataManager::current->GetItemPrice(item); }

}  // namespace

void InvenSlot::OnItemClick() {
    SounPlay(Sfx::Open);
    // PrintItem has to come before MarkSlot, which marks the slot only if the detail panel is
    // showing. Clicking an empty place hides the panel, so the place stays unmarked.
    ItemManager::current->PrintItem(ItemIndex, SlotNum);
    ItemManager::current->MarkSlot(*this);
}

void InvenSlot::Setitem(int index) {
    ItemIndex = index;
    IconImage->picture = ItemDataManager::current->GetItemImage(index);
}

void ItemManager::Created() {
    Register("ItemManager");
    for (Node* place : InvenObj->Children()) {
        InvenSlot& slot = *place->Get<InvenSlot>();
        // The list's size before the append is the slot's own index, so the first slot gets 0.
        // Sell indexes InvenSlotList with this number.
        slot.SetSlotNum(static_cast<int>(InvenSlotList.size()));
        InvenSlotList.emplace_back(slot);
    }
}

void ItemManager::Started() {
    PlayDataManager& data = *PlayDataManager::current;
    // A new run sets only the weapons. The inventory places are still empty here, so the save
    // below also replaces the passive items of an earlier run.
    if (data.GetFirstStart() || data.GetStageNum() < 1 || data.GetStageNum() == kFinishedRunStage) {
        data.StartCoinGemSave();
        EqipSlot[0]->Setitem(GameDataManager::SkinWeapon(data.GetSkinNum()));
        EqipSlot[1]->Setitem(kSecondStartingWeapon);
    } else {
        LoadItemList();
    }
    // Saved now, so that a run left before its first change resumes with these weapons.
    SaveItemList();
    PlayerWeaponSetting();
}

void ItemManager::SetWindowActive() {
    HideDetails();
    WindowObj->Show(!WindowObj->Shown());
    Clock::SetScale(WindowObj->Shown() ? 0 : 1);
    // Runs on closing as well, which is when the loss of a discarded item reaches the hero's
    // stats.
    PlayerWeaponSetting();
    printState->OnRefresh();  // Showing the window refreshed it before the totals above were worked out.
    SounPlay(Sfx::Open);
}

void ItemManager::StopHero() {
    if (player) player->StopMove();
}

void ItemManager::ShopOpen() {
    StopHero();
    ShopWindow->Show();
}

void ItemManager::FoodWindowActive() { FoodWindow->Show(); }

void ItemManager::PlayerWeaponSetting() {
    PlayDataManager& data = *PlayDataManager::current;
    const auto weapon = [this](int slot) {
        return weapon_template ? weapon_template(EqipSlot[slot]->GetItem()) : nullptr;
    };
    player->WeaponSetting({weapon(0), weapon(1)});

    // The record starts blank on each call, so an item that was removed is simply not added again.
    ItemStateData record;
    for (const auto& slot : EqipSlot) ItemDataManager::AddItemStateData(slot->GetItem(), record);
    for (const auto& slot : InvenSlotList) ItemDataManager::AddItemStateData(slot->GetItem(), record);
    for (int worn = 0; worn < kEquipmentSlots; ++worn) {
        const int place = data.GetLobbyEquiping(worn);
        // A negative place means that nothing is worn there.
        if (place >= 0)
            GameDataManager::GetLobbyEquipItemInfo(data.GetLBEQITEM(place), record, data.GetLBEQITEMLevel(place));
    }
    data.SetEquipItem(record);
    // The total is read only after SetEquipItem has handed over the new record, so that it can
    // reflect the changed items.
    FightUIManager::current->PlayerHealth->SetMaxHpNoFull(data.GetTotalState(Stat::Hp));
    player->BuffSetting(record);
}

void ItemManager::ShowWeaponSelection() {
    for (int i = 0; i < kWeaponSlots; ++i) SelectSlot[i]->Setitem(EqipSlot[i]->GetItem());
    in_hand_icon->picture = ItemDataManager::current->GetItemImage(BuyselectWeapon);
    in_hand_text->text =
        ItemDataManager::GetItemName(BuyselectWeapon) + "\n" + ItemDataManager::GetItemState(BuyselectWeapon);
    WeaponSelectSlot->Show();
}

// For a weapon, true means only that it is in hand: no slot has changed yet. A passive item is
// already stored, counted in the stats and saved.
bool ItemManager::GetItem(int index) {
    if (!IsPassive(index)) {
        BuyselectWeapon = index;
        ShowWeaponSelection();
        StopHero();
        return true;
    }
    // Tells BuyItemClick that there is no slot to wait for, so it charges at once.
    WeaponBuy = false;
    if (!GetItemnonsave(index)) {
        MsgPrinter::current->PrintMsg(Msg::InventoryFull);
        return false;
    }
    PlayerWeaponSetting();
    SaveItemList();
    MsgPrinter::current->PrintTopMsg(ItemDataManager::GetItemName(index) + GetMsg(Msg::Obtained));
    return true;
}

// Fills the first empty place but neither saves nor updates the stats, so that LoadItemList can
// call it for each saved place and Started can do both once.
bool ItemManager::GetItemnonsave(int index) {
    const auto place = std::ranges::find_if(InvenSlotList, [](const auto& slot) { return slot->IsEmpty(); });
    if (place == InvenSlotList.end()) return false;
    (*place)->Setitem(index);
    return true;
}

void ItemManager::PrintItem(int index, int slotnum) {
    ContantWindow->Show(index != kNoItem);
    if (index == kNoItem) return;
    selectItemIndex = index;
    selectSlot = slotnum;
    PrintItemInfo(index);
}

void ItemManager::MarkSlot(InvenSlot& slot) {
    // The old mark goes first, so that a second click on the same slot leaves it marked.
    if (marked_) marked_->Mark(false);
    marked_ = slot;
    slot.Mark(ContantWindow->Shown());
}

void ItemManager::HideDetails() {
    ContantWindow->Hide();
    if (marked_) marked_->Mark(false);
}

void ItemManager::PrintItemInfo(int index) {
    icon->picture = ItemDataManager::current->GetItemImage(index);
    Name->text = ItemDataManager::GetItemName(index);
    Contant->text = ItemDataManager::GetItemState(index);
    Story->text = ItemDataManager::GetItemStory(index);
    strip_button->Show(!IsPassive(index));
    sell_button->Show(IsPassive(index));
}

// Has to be called before BuyItemClick, which marks this offer as sold.
void ItemManager::SetSelectShopBtn(ShopItemBtn& obj) { SelectShopBtn = obj; }

void ItemManager::BuyItemClick() {
    const int price = PriceOf(selectItemIndex);
    if (!CanAfford(price)) return;
    // With a price of 30, a passive item costs 30 stars below, because GetItem clears this flag. A
    // weapon leaves it set, and WeaponEquipSelect takes the 30 stars. If the inventory is full,
    // GetItem returns false and nothing is charged or marked as sold.
    WeaponBuy = true;
    if (GetItem(selectItemIndex)) {
        if (SelectShopBtn) SelectShopBtn->SellComplate();
        // A weapon is paid for when it gets its slot.
        if (!WeaponBuy) PlayDataManager::current->AddStar(-price);
    }
    SounPlay(Sfx::Pickup);
}

void ItemManager::WeaponEquipSelect(int index) {
    if (BuyselectWeapon == kNoItem) return;
    // The flag is cleared as it is read, so the price is taken once. With the flag off, as after a
    // strip, equipping is free.
    if (std::exchange(WeaponBuy, false)) PlayDataManager::current->AddStar(-PriceOf(BuyselectWeapon));
    // The slot is filled and the hand emptied before the panel is hidden, because closing the
    // panel runs SetCloseWeaponBuyCheckFalse, which drops what is still in hand.
    EqipSlot[index]->Setitem(std::exchange(BuyselectWeapon, kNoItem));
    WeaponSelectSlot->Hide();
    WeaponsChanged();
}

void ItemManager::SetCloseWeaponBuyCheckFalse() {
    // Cleared first, so that the WeaponEquipSelect call below charges nothing.
    WeaponBuy = false;
    // With both slots empty, the weapon in hand goes to slot 0, so a hero whose only weapon was
    // stripped stays armed.
    if (Unarmed()) WeaponEquipSelect(0);
    BuyselectWeapon = kNoItem;
}

void ItemManager::WeaponStrip() {
    if (selectSlot < 0 || selectSlot >= kWeaponSlots) return;
    // Resetting selectSlot makes a repeated press do nothing until another item is selected.
    InvenSlot& slot = *EqipSlot[std::exchange(selectSlot, -1)];
    // Taken in hand first, so that the selection panel shows the slot that it came from as it was.
    GetItem(slot.GetItem());
    slot.Setitem(kNoItem);
    WeaponsChanged();
}

void ItemManager::WeaponsChanged() {
    HideDetails();
    PlayerWeaponSetting();
    printState->OnRefresh();
    SaveItemList();
    SounPlay(Sfx::Refuse);
}

// Gives no stars. The emptied place stays a gap until the next passive item or the next load fills
// it.
void ItemManager::Sell() {
    if (selectSlot < 0 || selectSlot >= kInventoryPlaces) return;
    HideDetails();
    InvenSlotList[std::exchange(selectSlot, -1)]->Setitem(kNoItem);
    // Saved at once, so that a discarded item stays gone whatever follows.
    SaveItemList();
    SounPlay(Sfx::Refuse);
}

// Weapons go to places 0 and 1 and the inventory from 2 on. LoadItemList reads the same layout, so
// the two must change together.
void ItemManager::SaveItemList() {
    PlayDataManager& data = *PlayDataManager::current;
    int place = 0;
    for (const auto& slot : EqipSlot) data.SetPlayItemInfo(place++, slot->GetItem());
    for (const auto& slot : InvenSlotList) data.SetPlayItemInfo(place++, slot->GetItem());
    // The hero's last weapon survives leaving the game with it in hand.
    if (Unarmed()) data.SetPlayItemInfo(0, BuyselectWeapon);
}

void ItemManager::LoadItemList() {
    const PlayDataManager& data = *PlayDataManager::current;
    for (int i = 0; i < kWeaponSlots; ++i) EqipSlot[i]->Setitem(data.GetPlayItemInfo(i));
    // Loading closes gaps: saved items 5, -1, 7 come back as 5, 7, because storing kNoItem leaves
    // the place empty for the next item.
    for (int i = 0; i < kInventoryPlaces; ++i) GetItemnonsave(data.GetPlayItemInfo(kWeaponSlots + i));
}

void WeaponSelection::Disabled() {
    if (!node().scene().Unloading()) ItemManager::current->SetCloseWeaponBuyCheckFalse();
}
