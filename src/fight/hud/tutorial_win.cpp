#include "fight/hud/tutorial_win.h"

#include "data/play_data_manager.h"
#include "fight/stage/stage_manager.h"
#include "text/language_mgr.h"

namespace {

enum Control { MoveRight, MoveLeft, Jump, Attack, Swap };
/// How far the marker reaches beyond the button it marks.
constexpr float kMarkerMargin = 28;

}  // namespace

void TutorialWin::Say(Msg message) {
    TipText->text = GetMsg(message);
    TipObj->Show();
}

void TutorialWin::Started() {
    if (!PlayDataManager::current->GetTuto()) {
        node().Destroy();
        return;
    }
    StageManager::current->SetSpawnStop();
    OptionWindo->Hide();
    for (const auto& button : ClickBtn) button->node().Hide();
    ClickWindow->Show();
    OnClick();
}

namespace {

constexpr int kNone = -1;  ///< No button.

/// One step of the lesson: the button it brings in and waits for, the one whose wait it ends, what it says, and how
/// long it lets the player try before the next step comes by itself (0: until the button is pressed).
struct Lesson {
    int teach = kNone, release = kNone;
    Msg say;
    float then = 0;
};

constexpr Lesson kLessons[] = {
    {MoveRight, kNone, Msg::TutorialMoveRight}, {MoveLeft, MoveRight, Msg::TutorialMoveLeft},
    {kNone, MoveLeft, Msg::TutorialDash, 7},    {kNone, kNone, Msg::TutorialDashPraise, 3},
    {Jump, kNone, Msg::TutorialJump},           {kNone, Jump, Msg::TutorialJumpPraise, 5},
    {Attack, kNone, Msg::TutorialAttack},       {kNone, Attack, Msg::TutorialAttackPraise, 5},
    {Swap, kNone, Msg::TutorialSwap},           {kNone, Swap, Msg::TutorialEnd, 5},
};

}  // namespace

void TutorialWin::OnClick() {
    const int step = Currentindex++;
    if (step == static_cast<int>(std::size(kLessons))) {
        StageManager::current->SetSpawn();
        PlayDataManager::current->TutoEnd();
        OptionWindo->Show();
        TipObj->Hide();  // The fight begins, and its banners and windows come.
        return;
    }
    if (step < 0 || step > static_cast<int>(std::size(kLessons))) return;  // Past its end, the lesson is over.
    const Lesson& lesson = kLessons[step];
    if (lesson.release != kNone) RemovePre(lesson.release);
    if (lesson.teach != kNone) {
        ClickBtn[static_cast<std::size_t>(lesson.teach)]->node().Show();
        NextBtn(lesson.teach);
    } else {
        ClickWindow->Hide();
    }
    Say(lesson.say);
    if (lesson.then > 0) Later(lesson.then);
}

void TutorialWin::NextBtn(int index) {
    ClickWindow->Show();
    const Node& button = ClickBtn.at(static_cast<std::size_t>(index))->node();
    // The marker is larger than the button, so its shift from the shared anchor makes up for that.
    const Vec2 anchor = button.placement.anchor, size = button.placement.size;
    Target->Size(size.x + kMarkerMargin, size.y + kMarkerMargin)
        .At(anchor, button.position - (Vec2{0.5f, 0.5f} - anchor) * kMarkerMargin);
    // The button keeps its own work; a press now also moves the lesson on.
    ClickBtn.at(static_cast<std::size_t>(index))->on_press.Add(*this, [this] { OnClick(); });
}

void TutorialWin::RemovePre(int index) { ClickBtn.at(static_cast<std::size_t>(index))->on_press.Remove(*this); }

void TutorialWin::Later(float seconds) {
    After("OnClick", seconds, [this] { OnClick(); });
}
