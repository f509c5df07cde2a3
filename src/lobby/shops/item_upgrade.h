#pragma once

#include <vector>

#include "data/item_state_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class ItemUpgrade;

/// One item of the upgrade window, with its level.
class EquipBtn : public Component {
public:
    Ref<Image> BtnImage;
    Ref<Label> BtnText;
    Ref<ItemUpgrade> itemWindow;
    int EquipNum = 0;

    void SetEquipNum(int index, ItemUpgrade& window);
    void PrintUpdate();
    void OnClick();
};

/// Raises six upgrade items one level at a time, for coins. Their levels count for nothing but this window.
class ItemUpgrade : public Component {
public:
    static constexpr int UpgradeMaxlevel = 60;

    std::vector<Ref<EquipBtn>> EquipArray;
    Ref<Image> PreUpgradeImage, NextUpgradeImage;
    Ref<Label> PreUpgradeText, NextUpgradeText, UpgradePriceText, SelectContantText;
    int SelectEquipIndex = 0;

    void OnClick(int index, Picture image);
    void ItemPrintUpdate(int index);
    static int levelPrice(int level) { return 10 * level + 5; }
    static std::string PrintItemInfo(int type, int level);
    static ItemStateData GetItemInfo(int type, int level);
    void UpGradeClick();

private:
    void Created() override;
};
