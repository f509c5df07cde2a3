#pragma once

#include <array>

#include "engine/graphics/picture.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

inline constexpr int kEventRunEnergy = 10;
inline constexpr int kEventTryPrice = 100;
/// The event slot of the tries bought with gems.
inline constexpr int kBoughtTries = 3;

/// One chapter card: its name, how far the player got, and its lock.
class StageBtn : public Component {
public:
    Ref<Label> StageNameText, StageProgressText;
    Ref<Image> StageImage;
    Ref<Node> LockObj;
    /// The chapter list that a choice closes.
    Ref<Node> List;
    int selectstageindex = 0;

    void OnSetting(int index, bool locked, int ClearLevel);
    /// Shows the event stage whose run is waiting, in place of a chapter.
    void OnEventSetting(int event);
    void OnImagesetting(Picture image) { StageImage->picture = image; }
    void OnClick();
};

/// The lobby's choice of chapter: the current chapter of each mode, the two chapter lists, the mode flip and the
/// event button.
class StageSelecter : public Singleton<StageSelecter> {
public:
    std::array<std::vector<Ref<StageBtn>>, 2> StageBtnList;
    std::array<Ref<Node>, 2> StagelistPar;
    std::array<Ref<StageBtn>, 2> MainStageBtn;
    /// Stands in for the chapter cards while an event run waits, which is what Play then resumes.
    Ref<StageBtn> EventRunCard;
    std::vector<Picture> StageSprite;
    std::vector<Picture> EventSprite;  ///< One for each event stage.
    Ref<Node> EventStageBtn;
    std::array<Ref<Node>, 2> NormalHardBtn, NormalHardStageList;

    /// Hard mode is offered once two normal chapters are cleared.
    static bool HardModeOffered();
    void SelectNFlip();
    void OnSelectClick();
    void StartingFlip(int stagemode);
    int GetStageMaxCount() const { return static_cast<int>(StageSprite.size()); }

private:
    void Created() override;
};

/// A chapter list: opening it switches to its mode and shows the selected chapter.
class StageDrag : public Component {
public:
    explicit StageDrag(int mode) : index(mode) {}
    int index;

private:
    void Enabled() override;
};

/// The way into hard mode, open once the story has gone far enough and hard mode is offered.
class HellActiveBtn : public Component {
public:
    static constexpr int kStoryFlow = 6;

    Ref<Node> obj;
    Ref<Label> MsgText;

private:
    void Enabled() override;
};

class EventStageSetter;

/// One of the day's event cards.
class EventStageBtn : public Component {
public:
    Ref<Label> StageNameText, StageEnergy, StageTryCount;
    Ref<EventStageSetter> Setter;
    int selectstageindex = 0, slotnum = 0;

    void OnSetting(int index);
    void SetSlotNum(int index);
    void OnClick();
    int GetStageEnergy() const { return kEventRunEnergy; }
};

/// The event list: three of the five event stages each day, and the window that buys a try with gems.
class EventStageSetter : public Component {
public:
    static constexpr int kShownCards = 3, kShuffles = 10;

    std::vector<Ref<EventStageBtn>> StageArray;
    Ref<Node> ParTrans, BuyWindow;
    Ref<Label> GemTryCountText;
    Ref<Button> GemTryCountbtn;
    int selectStageindex = 0;

    void OnRefresh();
    void OnBuyClick(int stageindex);
    void OnStartBuyGame();

private:
    void Enabled() override { OnRefresh(); }
};
