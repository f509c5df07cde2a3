/*
 * Shows one relic's picture, type and class. SetInfo starts at class 0, and a later SetClassPrint
 * can replace that.
 */
#include "common/reward_item_image.h"

#include "data/game_data_manager.h"
#include "text/image_manager.h"

void RewardItemImage::SetInfo(int ItemIndex) {
    Index = ItemIndex;
    ItemImage->picture = ImageManager::current->GetEquipImage(ItemIndex);
    // Only ItemImage and the text change here; ItemType and the label's colour keep what they had.
    if (ItemIndex == -1) {
        ClassText->text = "EMPTY";
        return;
    }
    ItemType->picture = ImageManager::current->GetEquipType(ItemIndex);
    SetClassPrint(0);
}

void RewardItemImage::SetClassPrint(int levelindex) {
    ClassText->text = GameDataManager::GetClassText(levelindex);
    ClassText->color = GameDataManager::GetClassColor(levelindex);
}
