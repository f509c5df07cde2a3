/*
 * Builds a trophy window among the covers and hands its parts to a GetTrophyWindow on the
 * managers, so the component stays apart from the window it shows.
 */
#include "scenes/kit/trophies.h"

#include "scenes/kit/kit.h"

namespace kit {

TrophyWatcher& TrophyPopUp(const Shell& shell) {
    auto& trophy = shell.managers.Add<GetTrophyWindow>();
    const auto window = Window(shell.covers, "trophy", Msg::NewTrophy, kMediumWindow, Closing::Never);
    trophy.PopUp = window.root;
    trophy.ItemIcon = Illustration(window.body, "trophy-icon", {}, 160);
    trophy.ItemName = Text(window.body, "trophy-name", {}, 36);
    trophy.ItemName->node().Size(kFill, 50);
    trophy.ItemContant = Text(window.body, "trophy-story");
    Text(window.body, "trophy-hint", Msg::TapToContinue, 22).node().Size(kFill, 30);
    // Made on the root after the body, so that a tap on the window reaches OnClick; Closing::Never
    // leaves the closing to it.
    Tappable(window.root.Child("trophy-tap")).OnTap(trophy, &GetTrophyWindow::OnClick);
    return shell.managers.Add<TrophyWatcher>();
}

}  // namespace kit
