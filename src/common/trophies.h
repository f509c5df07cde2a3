#pragma once

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

inline constexpr int kTrophies = 34, kReviewTrophy = 33;

/// Grants a trophy and announces it, pausing the game until the second tap.
class GetTrophyWindow : public Singleton<GetTrophyWindow> {
public:
    Ref<Node> PopUp;
    Ref<Image> ItemIcon;
    Ref<Label> ItemName, ItemContant;

    void OpenTrophy(int index);
    void OnClick();
    void Disaactive();

private:
    static constexpr int kTapsToClose = 2;
    void Created() override { Register("GetTrophyWindow"); }
    int clickcount = kTapsToClose;
};

/// Hands out the trophies whose conditions hold, one at a time, while the player's hands are still. It runs on game
/// time, so never over a paused window.
class TrophyWatcher : public Component {
public:
    /// Set in a fight, which is interrupted for the combo trophies only; the rest wait for the lobby.
    std::function<int()> max_combo;
    /// Pop-ups of the scene that a trophy waits for, so that they come one at a time.
    std::vector<Ref<Node>> waits_for;

private:
    void Started() override;
    bool Earned(int trophy) const;
};
