#pragma once

#include <array>
#include <functional>
#include <vector>

#include "common/state_print_win.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class Player;
class ShopItemBtn;

inline constexpr int kNoItem = -1;

/// A weapon slot or a place of the inventory.
class InvenSlot : public Component {
public:
    Ref<Image> IconImage;
    Ref<Node> picked;  ///< Shown while its item is in the detail panel.
    int ItemIndex = kNoItem;
    int SlotNum = -1;

    void OnItemClick();
    void Mark(bool on) { picked->Show(on); }
    void Setitem(int index);
    int GetItem() const { return ItemIndex; }
    bool IsEmpty() const { return ItemIndex == kNoItem; }
    void SetSlotNum(int index) { SlotNum = index; }
};

/// The weapons and passive items that the hero carries through a run, and the window that shows them.
class ItemManager : public Singleton<ItemManager> {
public:
    static constexpr int kWeaponSlots = 2, kInventoryPlaces = 15;

    std::array<Ref<InvenSlot>, kWeaponSlots> EqipSlot;
    std::array<Ref<InvenSlot>, kWeaponSlots> SelectSlot;  ///< Their copies on the selection panel.
    std::vector<Ref<InvenSlot>> InvenSlotList;
    Ref<Node> InvenObj, WindowObj, ContantWindow, ShopWindow, FoodWindow, WeaponSelectSlot;
    Ref<Image> icon, in_hand_icon;
    Ref<Label> Name, Contant, Story, in_hand_text;
    Ref<Node> strip_button, sell_button;
    Ref<StatePrintWin> printState;
    Ref<Player> player;
    /// The weapon of a stage item; an empty template for none.
    std::function<Template(int item)> weapon_template;

    int selectSlot = -1, selectItemIndex = kNoItem;
    Ref<ShopItemBtn> SelectShopBtn;
    int BuyselectWeapon = kNoItem;  ///< The weapon in hand, which waits for a slot.
    bool WeaponBuy = false;         ///< The weapon in hand is still to be paid for.

    /// Opens or closes the inventory window.
    void SetWindowActive();
    void ShopOpen();
    void FoodWindowActive();
    void StopHero();
    /// Rebuilds the hero's weapons, stats and buffs from the slots and the relics worn.
    void PlayerWeaponSetting();

    /// Takes a weapon in hand or stores a passive item. False when the inventory is full.
    bool GetItem(int index);
    bool GetItemnonsave(int index);
    void PrintItem(int index, int slotnum);
    /// Marks the slot whose item the detail panel shows.
    void MarkSlot(InvenSlot& slot);
    void PrintItemInfo(int index);
    void SetSelectShopBtn(ShopItemBtn& obj);
    void BuyItemClick();

    void WeaponEquipSelect(int index);
    /// Gives up the weapon in hand, unless it is the hero's last.
    void SetCloseWeaponBuyCheckFalse();
    void WeaponStrip();
    /// Discards the selected passive item.
    void Sell();

    void SaveItemList();
    void LoadItemList();

private:
    void Created() override;
    void Started() override;
    bool Unarmed() const { return EqipSlot[0]->IsEmpty() && EqipSlot[1]->IsEmpty(); }
    void ShowWeaponSelection();
    void WeaponsChanged();
    void HideDetails();

    Ref<InvenSlot> marked_;
};

/// On the weapon selection panel: however the panel is closed, the weapon in hand is settled.
class WeaponSelection : public Component {
    void Disabled() override;
};
