#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "net/protocol/messages.h"

namespace Tidewire {
class CPacket;
}
class CNetworkManager;
class LobbyRankWindow;
class RankSendWindow;

/// Holds the lobby's one connection to the game server: opens it, says who is playing, and acts on every reply.
class CRankTitle : public Component {
public:
    Ref<Label> RankText;
    Ref<Node> LoadingImage;  ///< The offline marker, shown exactly while there is no connection.
    Ref<Label>
        LoadingText;  ///< The marker's words: connecting until the connection comes or is given up, else offline.
    Ref<LobbyRankWindow> RankLobbyWin;
    Ref<RankSendWindow> RankSendWin;
    Ref<CNetworkManager> network_manager;

    void enter();
    void on_connected();
    void on_Disconnected();
    /// Ignores a reply that is shorter than its fields, and an account number, a reward or a coupon that no request
    /// waits for.
    void on_recv(Tidewire::CPacket& msg);
    void OnDisConnectServer();

private:
    enum class USER_STATE { NOT_CONNECTED, CONNECTED, WAITING_MATCHING };

    /// How long the marker says that the game is connecting before it says that the game is offline. A connection
    /// that comes later is taken all the same.
    static constexpr float kConnectPatience = 10;

    void Started() override;
    void ShowOffline();
    void Disabled() override { OnDisConnectServer(); }
    Sequence after_connected();

    /// Whether a request of that id waited for this reply; it waits no longer.
    bool Asked(GameServer::PROTOCOL id);
    template <class Reply>
    void Handle(Tidewire::CPacket& msg, void (CRankTitle::*handler)(const Reply&));
    void OnAccountNumber(const GameServer::Number& account);
    void OnSaveCode(const GameServer::Number& code);
    void OnLoad(Tidewire::CPacket& msg);
    void OnTopList(const GameServer::RankListReply& list);
    void OnNearList(const GameServer::RankListReply& list);
    void OnReward(const GameServer::RewardReply& reward);
    void OnOwnPosition(const GameServer::Number& position);
    void OnBan();
    void OnCoupon(const GameServer::Verdict& verdict);
    void OnName(const GameServer::Verdict& verdict);

    USER_STATE user_state = USER_STATE::NOT_CONNECTED;
};
