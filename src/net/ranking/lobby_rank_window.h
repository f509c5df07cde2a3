#pragma once

#include "engine/ui/controls.h"
#include "net/protocol/messages.h"
#include "net/ranking/rank_widgets.h"

/// The lobby's online window: two leaderboards, the rank reward and the account transfer. Each request goes out once
/// in a visit to the lobby, but for a load that was refused.
class LobbyRankWindow : public Component {
public:
    /// Slot 0 is the player's own row.
    using Rows = std::vector<Ref<RankContantUI>>;
    enum Page { kTopPage, kNearPage, kRewardPage, kTransferPage };

    static inline Ref<LobbyRankWindow> current;

    Rows UiArray;
    Rows NearUiArray;
    Ref<Node> NoScoresHint;                ///< Shown when the top list comes empty.
    std::vector<Ref<Node>> UIButtonArray;  ///< The pages.
    Ref<Node> ServerOfflineText;
    Ref<Node> BackBtn;  ///< Hidden from the code's coming until the player has had time to note it.
    Ref<Label> Codetext;
    Ref<InputField> LoadCodetext;

    Ref<Button> SaveBtn;             ///< Greyed once the save has gone out: it goes once in a visit to the lobby.
    Ref<Node> SavePanel, CodePanel;  ///< The second holds `Codetext`, and replaces the first when the code comes.

    // A reply that replaces the player's progress counts only while its request is outstanding. Closing the window
    // gives up the wait for a code or for a load.
    bool AwaitsSaveCode = false;
    bool IsLoadSend = false;
    /// Whether a load reply answers the load that waits now. Replies to loads given up come before it, and are not.
    bool TakeLoadReply();

    void CharacterSave();
    void SaveCodeLoad();
    void SendRankRewardCheck();
    void SetRankActive();
    void SetNearRankActive();
    void OnClickUI(int Index);
    void EndGame();

    void RecvSaveCode(int code);
    void OnConnectionLost();

    void ClearRank();
    void SetMyPlayer(int Rank, const GameServer::RankRow& row) { Fill(UiArray, 0, Rank, row); }
    void SetOther(int index, int Rank, const GameServer::RankRow& row);
    void ClearNearRank() { Clear(NearUiArray); }
    void NearSetMyPlayer(int Rank, const GameServer::RankRow& row) { Fill(NearUiArray, 0, Rank, row); }
    void NearSetOther(int index, int Rank, const GameServer::RankRow& row) { Fill(NearUiArray, index, Rank, row); }

private:
    void Created() override;
    void Disabled() override;
    void WaitActive() { BackBtn->Show(); }
    static void Clear(const Rows& rows);
    /// Drops a row for which the page has no slot.
    static void Fill(const Rows& rows, int slot, int rank, const GameServer::RankRow& row);

    bool SaveSend = false;
    int given_up_loads_ = 0;  ///< Whose replies are still to come.
    bool RewardSendFirst = false;
    bool RankListSend = false;
    bool RankNearListSend = false;
};

/// Keeps its window open while the back button is hidden, so that the back key cannot take a new transfer code away
/// before the player has seen it.
class SaveGuard : public Component {
public:
    explicit SaveGuard(Node& back_button) : back_button_(back_button) {}

private:
    void Disabled() override;

    Ref<Node> back_button_;
};

/// A typed transfer code: a 32-bit decimal number with one sign at most and blanks around it. Anything else gives 0.
int ParseTransferCode(std::string_view text);
