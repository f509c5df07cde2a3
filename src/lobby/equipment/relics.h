#pragma once

#include <array>
#include <vector>

#include "common/state_print_win.h"
#include "data/play_data_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// One relic's button: in the grid, in an equipment slot, or in the panel's sub-windows.
class RelicsItemBtn : public Component {
public:
    Ref<Image> ItemImage, ItemType;
    Ref<Label> ClassText;  ///< Optional.
    Ref<Label> ItemLevelText;
    Ref<Panel> Frame;  ///< Optional; takes the class colour, or this one when empty:
    Color EmptyColor;
    bool EquipBtn = false;  ///< One of the eight slot buttons.
    int dataindex = 0;      ///< The item code, by which the grid is sorted.
    int Index = -1;         ///< The place shown, or -1.
    int EquipSlotNum = -1;

    void SetInfo(int ItemIndex);
    void SetClassPrint(int levelindex);
    void OnClick();
    void SetDataIndex(int data) { dataindex = data; }
    int GetDataIndex() const { return dataindex; }
    int GetCurrentIndex() const { return Index; }

private:
    void ShowEmpty();
};

/// Counts the scrolls of each kind.
class ScrollSlot : public Singleton<ScrollSlot> {
public:
    std::vector<Ref<Label>> CountText;  ///< Element k counts the scrolls of kind k.

    void OnRefresh();

private:
    void Created() override { Register("ScrollSlot"); }
    void Enabled() override { OnRefresh(); }
};

/// The detail panel of one relic, from which it is worn or taken off, upgraded, dismantled or combined.
class EquipSelectInfo : public Component {
public:
    /// The chooser of each type that has two slots: rings, pets and amulets.
    static constexpr int kChoosers = 3;

    Ref<Label> TitleText, TitleGrade, LevelText, ItemText, ItemPropertyText, ScrollText;
    Ref<Image> ItemImage, ItemTypeImage, ItemScrollImage;
    std::array<Ref<Node>, kChoosers> EquipClickObj;
    std::array<Ref<RelicsItemBtn>, 2 * kChoosers> EquipClickButton;  ///< Slots 2 to 7.
    Ref<Label> EquipMsgText, EquipUpgradeText;
    int SelectIndex = -1;
    bool SelectDataEquip = false;
    int selectEquipNum = -1;

    Ref<Node> DestroyWindow;
    Ref<Image> DestroyItemTypeImage, DestroyItemImage, DestroyScrollType;
    Ref<Label> DestroyItemlevel, DestroyCoinPriceText, ScrollCountText;

    Ref<Node> CombWindow;
    std::vector<Ref<RelicsItemBtn>> CombArray;
    Ref<RelicsItemBtn> CombReward;
    Ref<Node> CombCompBtn, CombCompStartBtn;
    std::vector<int> Comblist;

    void OnRefresh(int index, bool Equip, int Equipindex);
    void OnEquipClick();
    void OnEquipTwoTypeClick(int typeNum);
    void OnUpgradeClick();
    void OnDestroyClick();
    void OnDestroyClickLast();
    void DestroyItemFct(int index);
    void OnCombiClick();
    void OnCombiLastClick();

    struct Refund {
        int coins = 0, scrolls = 0;
    };
    /// What dismantling a relic of class `rarity` at upgrade level `level` gives back.
    static Refund DismantleRefund(int rarity, int level);

private:
    void Redraw() { OnRefresh(SelectIndex, SelectDataEquip, selectEquipNum); }
};

/// The relic window: the eight equipment slots and the inventory, sorted with the highest code first.
class LobbyEquipWindow : public Singleton<LobbyEquipWindow> {
public:
    std::array<Ref<RelicsItemBtn>, kEquipmentSlots> EquipSlotList;
    Template ItemPrefab;  ///< A grid cell, which carries a `RelicsItemBtn` on it or below it.
    Ref<Node> ItemInvenTrans;
    Ref<EquipSelectInfo> EqipInfo;
    Ref<Node> NoRelics;          ///< Optional; shown while the inventory is empty.
    Ref<StatePrintWin> Summary;  ///< Optional; the hero's totals with the worn relics.

    void OnRefresh();
    void OnInvenItemClick(int ClickIndex, bool Equip, int Equipindex) {
        EqipInfo->OnRefresh(ClickIndex, Equip, Equipindex);
    }
    /// Wears the relic of place `data` in slot `EqupType`, if it is of that slot's type.
    void EquipItem(int EqupType, int data);
    void StripItem(int EqupType);

    /// The relic type that a slot holds.
    static int SlotType(int slot);
    /// What the worn relics add to the hero.
    static ItemStateData WornStats();

private:
    void Created() override { Register("LobbyEquipWindow", "Not single "); }
    void Enabled() override { OnRefresh(); }

    struct Cell {
        Ref<Node> node;
        Ref<RelicsItemBtn> button;
    };
    /// Built from `ItemPrefab` as they are needed, in display order; those past the relics are hidden.
    std::vector<Cell> cells_;
};
