#pragma once

#include <optional>

#include "engine/ui/controls.h"
#include "text/msg.h"

/// Registers the last run's score on the leaderboard, after asking for a name if the player has none yet.
class RankSendWindow : public Component {
public:
    Ref<Node> OfflineCheck;

    Ref<Node> ServerNameSend;  ///< The name panel.
    Ref<InputField> NameText;

    Ref<Node> ServerConnect;  ///< The score panel.
    Ref<Label> ScoreText;
    Ref<InputField> MsgText;

    Ref<Node> ServerConnectFailed;  ///< The failure panel.
    Ref<Label> FailedScoreText;

    void OpenServerWin();
    void OnSendName();
    void NameSetting(bool IsSuccess);
    void OnSendMsg();
    /// Gives the score up and closes the window.
    void ClearRankPoint();
    void ReConnect();
    /// The server finds the game too old. The store page opens once in a visit to the lobby, however often it says so.
    void FailedRank();
    void GotoStore();

private:
    void Enabled() override;
    void ShowFailure(Msg why);

    bool NameRecvCheck = false;
    std::optional<std::string> sent_name_;  ///< The field may hold another by the time the answer comes.
    bool store_visit_due_ = false;
};
