/*
 * Fills the lobby's chapter cards, stores the chosen mode and stage in the play data, and deals
 * out the day's event cards. A click on a chapter card stores its stage and has StageSelecter
 * redraw the main cards from the play data, so the selecter must exist by then. StartingFlip
 * stores a mode and shows the cards, list and button that belong to it. Event cards use up tries
 * counted by slot; when a slot has none left, the setter's window offers a start for gems.
 */
#include "lobby/progress/stage_select.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/sound_manager.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "lobby/shell/scene_start.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

namespace {

PlayDataManager& Play() { return *PlayDataManager::current; }

// Normal and hard mode index the two-element arrays; event mode lies outside them and is handled
// apart.
constexpr int kModes = 2;
/// Normal-mode progress that shows the event button, and the mode flip.
constexpr int kEventsOpen = 10, kHardModeOpen = 20;

/// The stages of `chapter` that `progress` has cleared, or nothing when the chapter is locked.
std::optional<int> Cleared(int progress, int chapter) {
    // A chapter opens when all before it are cleared. With 10 stages to a chapter, progress 23
    // gives 10 for chapter 1, 3 for chapter 2 and nothing for chapter 3; progress 20 opens chapter
    // 2 with 0 cleared.
    if (progress < kStagesPerChapter * chapter) return std::nullopt;
    return std::min(progress - kStagesPerChapter * chapter, kStagesPerChapter);
}

// Indexed by event stage, which is also the card's place in the event list, so the two orders must
// agree.
constexpr Msg kEventNames[] = {Msg::Sapphire, Msg::Equipment, Msg::Xp, Msg::Scroll, Msg::Coin};

bool IsEvent(int event) { return event >= 0 && event < static_cast<int>(std::size(kEventNames)); }
std::string EventName(int event) { return IsEvent(event) ? GetMsg(kEventNames[event]) : "NULL"; }

}  // namespace

void StageBtn::OnSetting(int index, bool locked, int ClearLevel) {
    StageNameText->text = fmt::format("{}.{}", index, GetMsg(Msg::Chapter));
    StageProgressText->text = ClearLevel == kStagesPerChapter
                                  ? GetMsg(Msg::ChapterCleared)
                                  : fmt::format("{} {}/{}", GetMsg(Msg::TopStage), ClearLevel, kStagesPerChapter);
    selectstageindex = index;
    LockObj->Show(locked);
    if (auto* button = node().Get<Button>()) button->SetInteractable(!locked);
}

void StageBtn::OnEventSetting(int event) {
    StageNameText->text = GetMsg(Msg::Events);
    StageProgressText->text = EventName(event);
    selectstageindex = event;
    LockObj->Hide();
}

void StageBtn::OnClick() {
    Play().SetStageLevel(selectstageindex);
    if (List) List->Hide();
    StageSelecter::current->OnSelectClick();
}

void StageSelecter::Created() {
    Register("StageSelecter");
    for (int mode = 0; mode < kModes; ++mode) {
        const int progress = Play().GetStageClearLevel(mode);
        auto& cards = StageBtnList[mode];
        cards.clear();
        for (Node* child : StagelistPar[mode]->Children()) {
            // Children without a StageBtn are skipped, so a chapter's number is its place among
            // the cards, not among the children.
            if (auto* card = child->Get<StageBtn>()) cards.emplace_back(*card);
        }
        for (int chapter = 0; chapter < static_cast<int>(cards.size()); ++chapter) {
            const auto cleared = Cleared(progress, chapter);
            cards[chapter]->OnSetting(chapter, !cleared, cleared.value_or(0));
            if (chapter < GetStageMaxCount()) cards[chapter]->OnImagesetting(StageSprite[chapter]);
        }
    }
    OnSelectClick();
    StartingFlip(Play().GetStageMode());
    // A save that entered hard mode before it was offered keeps the way back.
    if (!HardModeOffered()) NormalHardBtn[kNormalMode]->Hide();
    if (!HardModeOffered() && Play().GetStageMode() != kHardMode) NormalHardBtn[kHardMode]->Hide();
    EventStageBtn->Show(Play().GetStageClearLevel(kNormalMode) >= kEventsOpen);
}

bool StageSelecter::HardModeOffered() { return Play().GetStageClearLevel(kNormalMode) >= kHardModeOpen; }

void StageSelecter::SelectNFlip() {
    OnSelectClick();
    StartingFlip(Play().GetStageMode());
}

void StageSelecter::OnSelectClick() {
    for (int mode = 0; mode < kModes; ++mode) {
        // The stored chapter can be one past the last: EventModeClear divides the cleared stages
        // by the chapter length, so with all of 6 chapters cleared it stores 6, which becomes 5
        // here. The clamp needs at least one picture in StageSprite.
        const int chapter = std::clamp(Play().GetStagetypeLevel(mode), 0, GetStageMaxCount() - 1);
        MainStageBtn[mode]->OnImagesetting(StageSprite[chapter]);
        MainStageBtn[mode]->OnSetting(chapter, false, Cleared(Play().GetStageClearLevel(mode), chapter).value_or(0));
    }
    if (EventRunCard) {
        const int event = Play().GetStagetypeLevel(kEventMode);
        EventRunCard->OnEventSetting(event);
        if (IsEvent(event) && event < static_cast<int>(EventSprite.size()))
            EventRunCard->OnImagesetting(EventSprite[event]);
    }
    SounPlay(Sfx::Button);
}

void StageSelecter::StartingFlip(int stagemode) {
    Play().SetStageMode(stagemode);
    // In event mode a run waits: its card stands in for the chapters', and the chapter list offers the normal
    // chapters, which the lobby returns to once the run is over.
    const bool event = stagemode != kNormalMode && stagemode != kHardMode;
    if (EventRunCard) EventRunCard->node().Show(event);
    for (int mode = 0; mode < kModes; ++mode) {
        // The hard-mode button shows whenever that mode is on, so that it can be left; the normal
        // one also needs hard mode to be on offer. In event mode neither shows.
        NormalHardBtn[mode]->Show(mode == stagemode && (mode == kHardMode || HardModeOffered()));
        MainStageBtn[mode]->node().Show(mode == stagemode);
        NormalHardStageList[mode]->Show(mode == (event ? kNormalMode : stagemode));
    }
}

void StageDrag::Enabled() {
    // Through the flip, so that the card beside Play shows the mode that the list has switched to.
    StageSelecter::current ? StageSelecter::current->StartingFlip(index) : Play().SetStageMode(index);
    auto* list = node().Get<ScrollView>();
    if (!list) return;
    const auto cards = list->content->Children();
    const int chapter = Play().GetStagetypeLevel(index);
    if (chapter < 0 || chapter >= static_cast<int>(cards.size())) return;
    // From the layout rather than the screen, since the window may still be springing open.
    LayOut(node().scene());
    const float middle = list->content->placement.rect.Centre().x + cards[chapter]->placement.rect.Centre().x;
    // The middle is measured with the content at zero, so the old scroll offset is cleared first;
    // otherwise it would add to the drag.
    list->content->position.x = 0;
    list->Drag({-middle, 0});
}

void HellActiveBtn::Enabled() {
    const bool ready = Play().GetStoryFlow() >= kStoryFlow && StageSelecter::HardModeOffered();
    const float alpha = ready ? 1.f : 0.3f;
    if (auto* image = obj->Get<Image>()) image->color = Color{1, 1, 1, alpha};
    if (auto* button = obj->Get<Button>()) {
        if (button->face) button->face->tint.a = alpha;  // A drawn button fades as a whole.
        button->SetInteractable(ready);
    }
    MsgText->text = GetMsg(ready ? Msg::HardModeInvitation : Msg::HardModeLocked);
}

void EventStageBtn::OnSetting(int index) {
    selectstageindex = index;
    StageEnergy->text = fmt::format("x{}", kEventRunEnergy);
    StageNameText->text = EventName(index);
}

void EventStageBtn::SetSlotNum(int index) {
    // Tries belong to the slot, not to the stage in it: the shown cards take slots 0 to 2, and
    // slot 3, kBoughtTries, holds the bought tries that the label falls back to.
    slotnum = index;
    const int tries = Play().GetStageTryCount(slotnum);
    StageTryCount->text = tries > 0
                              ? fmt::format("{} {}", GetMsg(Msg::TryCount), tries)
                              : fmt::format("{} {}", GetMsg(Msg::PurchaseCount), Play().GetStageTryCount(kBoughtTries));
}

void EventStageBtn::OnClick() {
    if (Play().GetEnergy() < kEventRunEnergy) return SceneStart::current->EnergyShopOpen();
    const int tries = Play().GetStageTryCount(slotnum);
    if (tries <= 0) return Setter->OnBuyClick(selectstageindex);
    // A refused start leaves mode, stage and tries as they were; a granted one has already taken
    // the energy.
    if (!SceneStart::current->OnPlayGameClickEvent(kEventRunEnergy)) return;
    Play().SetStageMode(kEventMode);
    Play().SetStageLevel(selectstageindex);
    Play().SetStageTryCount(slotnum, tries - 1);
}

void EventStageSetter::OnRefresh() {
    StageArray.clear();
    for (Node* child : ParTrans->Children()) {
        if (auto* card = child->Get<EventStageBtn>()) StageArray.emplace_back(*card);
    }
    const int count = static_cast<int>(StageArray.size());
    for (int card = 0; card < count; ++card) StageArray[card]->OnSetting(card);

    // Seeding with the day's number makes each refresh on the same day choose the same cards. A
    // change in the number or order of the draws below would change that choice.
    Random::Seed(static_cast<std::uint64_t>(Play().GetTodayData()));
    std::vector<bool> shown(count, false);
    for (int card = 0; card < std::min(kShownCards, count); ++card) shown[card] = true;
    // Swaps only move the marks about, so the number of shown cards stays the same; when a equals
    // b, nothing changes.
    for (int shuffle = 0; shuffle < kShuffles; ++shuffle) {
        const int a = Random::Int(0, count), b = Random::Int(0, count);
        // A plain bool copies the mark; auto would hold a proxy into the vector<bool> and follow
        // the overwrite of shown[a].
        const bool kept = shown[a];
        shown[a] = shown[b];
        shown[b] = kept;
    }
    int slot = 0;
    for (int card = 0; card < count; ++card) {
        StageArray[card]->node().Show(shown[card]);
        if (shown[card]) StageArray[card]->SetSlotNum(slot++);
    }
    constexpr double kMicros = 1e6;
    constexpr long long kSeeds = 10000;
    // Ends the day's fixed sequence, so that later draws do not repeat after each refresh. A clock
    // value of 12.345678 becomes 12345678 and gives seed 5678.
    Random::Seed(static_cast<std::uint64_t>(std::llround(Clock::Now() * kMicros) % kSeeds));
}

void EventStageSetter::OnBuyClick(int stageindex) {
    const int bought = Play().GetStageTryCount(kBoughtTries);
    GemTryCountText->text = fmt::format("x{}", bought);
    // Kept for OnStartBuyGame, which takes no stage of its own.
    selectStageindex = stageindex;
    GemTryCountbtn->SetInteractable(bought > 0);
    BuyWindow->Show();
}

void EventStageSetter::OnStartBuyGame() {
    // The price is checked before anything is stored, so a refusal leaves gems, mode and tries
    // unchanged.
    if (Play().GetGem() < kEventTryPrice) return MsgPrinter::current->PrintMsg(GetMsg(Msg::NotEnoughGems));
    Play().AddGem(-kEventTryPrice);
    Play().SetStageMode(kEventMode);
    Play().SetStageLevel(selectStageindex);
    Play().SetStageTryCount(kBoughtTries, Play().GetStageTryCount(kBoughtTries) - 1);
    SceneStart::current->StartGame();
}
