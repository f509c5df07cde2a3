#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class QuestInfo;

/// One trophy of the book.
class QuestBtn : public Component {
public:
    int Btnindex = 0;
    Ref<QuestInfo> MasterManager;
    bool IsHave = false;
    Ref<Image> ItemImage;

    void SetManager(QuestInfo& info, int nIndex, bool Ishave);
    void OnClick();
};

/// The trophy book: every trophy, owned ones in colour, with a detail panel, the share owned and the fight time.
class QuestInfo : public Component {
public:
    Ref<Image> SelectImage;
    Ref<Label> SelectNameText, SelectContantText, SelectConditionText, ProgressText, PlayTimeText;
    Ref<Node> parTrans;
    std::vector<Ref<QuestBtn>> BtnArray;
    Ref<Slider> ProgressBar;

    void OnClick(int index, bool active);

private:
    void Started() override;
};
