/*
 * Starts, resumes and abandons runs from the lobby, and opens scenes behind timed covers. The
 * starts that cost energy check and take it before they call StartGame, which clears the old run's
 * data only when no run is waiting. The title writes its destination to iStory and then shows the
 * cover, whose countdown opens that scene.
 */
#include "lobby/shell/scene_start.h"

#include <algorithm>

#include "data/play_data_manager.h"
#include "data/saved.h"
#include "engine/engine.h"
#include "engine/scene/clock.h"
#include "lobby/progress/stage_select.h"
#include "text/language_mgr.h"
#include "text/msg_printer.h"

namespace {

PlayDataManager& Play() { return *PlayDataManager::current; }

/// Stage numbers at which no run is waiting to be resumed.
constexpr int kFreshStages[] = {-1, 0, 12};

template <std::size_t N>
bool Among(const int (&values)[N], int value) {
    return std::ranges::find(values, value) != std::end(values);
}

}  // namespace

void SceneStart::Enabled() {
    if (Play().GetFirstStart()) {
        // A score above the best, or a player whose name is still the default, brings up the
        // sender with the points kept; otherwise the points are cleared.
        if (Play().GetRankPoint() > Play().GetBestRankPoint() || saved::kPlayerName.IsDefault()) {
            if (ServerSender) ServerSender->Show();
        } else {
            Play().ClearRankPoint();
        }
        EventModeClear();
    } else {
        continuePlay->Show();
    }
    LoadingScene->Show();
}

void SceneStart::EventModeClear() {
    if (Play().GetStageMode() != kEventMode) return;
    Play().SetStageMode(kNormalMode);
    // Picks the first chapter not fully cleared: with 10 stages each, 23 cleared gives chapter 2.
    // After the last chapter this is one past the end, which OnSelectClick clamps for display.
    Play().SetStageLevel(Play().GetStageClearLevel(kNormalMode) / kStagesPerChapter);
    if (StageSelecter::current) StageSelecter::current->SelectNFlip();
}

void SceneStart::OnPlayGameClick() {
    if (Play().GetEnergy() < kRunEnergy) return EnergyShopOpen();
    Play().SetEnergy(-kRunEnergy);
    StartGame();
}

bool SceneStart::OnPlayGameClickEvent(int Energydata) {
    if (Play().GetEnergy() < Energydata) {
        EnergyShopOpen();
        return false;
    }
    Play().SetEnergy(-Energydata);
    StartGame();
    return true;
}

void SceneStart::StartGame() {
    if (Among(kFreshStages, Play().GetStageNum())) {
        Play().AllClear();
        Play().SetStageNum(0);
    }
    LoadingScreen->Show();
}

void SceneStart::OnClick() { StartGame(); }

void SceneStart::OnClick(int stageindex) { Play().SetStageLevel(stageindex); }

void SceneStart::DeletePlayData() {
    EventModeClear();
    Play().AllClear();
    Play().ClearRankPoint();
}

void SceneStart::EnergyShopOpen() {
    MsgPrinter::current->PrintMsg(GetMsg(Msg::NotEnoughEnergy));
    EnergyShop->Show();
}

void LoadingScene::Frame() {
    // The first test stops the count once it has reached zero, so the countdown opens the scene
    // once for each time the cover is enabled.
    const bool due = left_ > 0 && (left_ -= Clock::UnscaledDelta()) <= 0;
    if (due) StartGame();
}

void LoadingScene::StartGame() {
    Engine::Get().LoadScene(iStory == kMain ? "main" : iStory == kStory ? "Story1" : "Lobby");
}

void TitleDisable::Frame() {
    if ((left_ -= Clock::UnscaledDelta()) <= 0) TitleDis();
}

bool TitleStart::StoryPending(int flow) {
    // These chapters move the flow on only as they end; the others end in a fight with the flow as it was, and are
    // told again only when they were not told to their end.
    constexpr int kTold[] = {0, 1, 2, 4, 5, 7, 8, 19, 20};
    return Among(kTold, flow) || saved::kStoryBegun.Get() == flow;
}

void TitleStart::OnClick() {
    // A tap while the cover is up is ignored, so the destination cannot change during the
    // countdown.
    if (Loading->Shown()) return;
    Ref(Loading->Get<LoadingScene>())->iStory =
        StoryPending(Play().GetStoryFlow()) ? LoadingScene::kStory : LoadingScene::kLobby;
    Loading->Show();
}
