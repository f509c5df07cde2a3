#include "fight/hud/tutorial_win.h"

#include "data/play_data_manager.h"
#include "fight/stage/stage_manager.h"
#include "text/msg_printer.h"

namespace {

enum Control { MoveRight, MoveLeft, Jump, Attack, Swap };
/// How far the marker reaches beyond the button it marks.
constexpr float kMarkerMargin = 28;

void Say(Msg message) { MsgPrinter::current->PrintMsg(message); }

}  // namespace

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

void TutorialWin::OnClick() {
    auto show = [this](Control control) { ClickBtn[control]->node().Show(); };
    switch (Currentindex++) {
        case 0:
            show(MoveRight);
            Say(Msg::TutorialMoveRight);
            NextBtn(MoveRight);
            break;
        case 1:
            show(MoveLeft);
            Say(Msg::TutorialMoveLeft);
            RemovePre(MoveRight);
            NextBtn(MoveLeft);
            break;
        case 2:
            RemovePre(MoveLeft);
            Say(Msg::TutorialDash);
            ClickWindow->Hide();
            Later(7);
            break;
        case 3:
            Say(Msg::TutorialDashPraise);
            Later(3);
            break;
        case 4:
            show(Jump);
            Say(Msg::TutorialJump);
            NextBtn(Jump);
            break;
        case 5:
            RemovePre(Jump);
            ClickWindow->Hide();
            Say(Msg::TutorialJumpPraise);
            Later(5);
            break;
        case 6:
            show(Attack);
            NextBtn(Attack);
            Say(Msg::TutorialAttack);
            break;
        case 7:
            RemovePre(Attack);
            ClickWindow->Hide();
            Say(Msg::TutorialAttackPraise);
            Later(5);
            break;
        case 8:
            show(Swap);
            NextBtn(Swap);
            ClickWindow->Show();
            Say(Msg::TutorialSwap);
            break;
        case 9:
            RemovePre(Swap);
            ClickWindow->Hide();
            Say(Msg::TutorialEnd);
            Later(5);
            break;
        case 10:
            StageManager::current->SetSpawn();
            PlayDataManager::current->TutoEnd();
            OptionWindo->Show();
            break;
        default: break;
    }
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
