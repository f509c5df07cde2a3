#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// A relic won at the end of a run, shown by its kind as a common one.
class RewardItemImage : public Component {
public:
    Ref<Image> ItemImage, ItemType;
    Ref<Label> ClassText;
    int Index = -1;

    /// Takes a relic kind, or -1 for none.
    void SetInfo(int ItemIndex);
    void SetClassPrint(int levelindex);
};
