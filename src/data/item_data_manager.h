#pragma once

#include <string>
#include <vector>

#include "data/item_state_data.h"
#include "data/stage_items.h"
#include "engine/graphics/picture.h"
#include "engine/scene/component.h"

/// Describes the stage items, and keeps the star prices that they have in this scene.
/// An index outside the catalogue answers with 0, the empty text or the like.
class ItemDataManager : public Singleton<ItemDataManager> {
public:
    Picture GetItemImage(int index) const;
    static std::string GetItemName(int index);
    static std::string GetItemStory(int index);
    /// True for a passive item, false for a weapon.
    static bool GetItemType(int index);
    /// A weapon's damage and recharge time, then any bonus.
    static std::string GetItemState(int index);
    /// The bonus alone.
    static std::string ItemStateDataToString(int index);
    static void AddItemStateData(int index, ItemStateData& data);

    /// In stars; it rises by one with each stage of a run.
    int GetItemPrice(int index) const;
    void PriceRefresh();
    /// Almost always of the wanted `type` (true for passive), and never one of the two first weapons.
    static int GetRandomStageItem(bool type);

    Picture nullImage;
    std::vector<Picture> ItemImage;
    std::vector<int> PriceList;

private:
    void Created() override;
};
