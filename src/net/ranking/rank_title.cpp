/*
 * Brings up the lobby's connection and keeps the offline marker in step with it. `Started` adds
 * the network manager and `enter()` connects; `on_connected()` then asks for an account number if
 * none is saved, or else for the player's position.
 */
#include "net/ranking/rank_title.h"

#include "data/saved.h"
#include "engine/scene/scene.h"
#include "net/ranking/lobby_rank_window.h"
#include "net/ranking/network_manager.h"
#include "net/ranking/packet_sender.h"
#include "text/language_mgr.h"

void CRankTitle::Started() {
    RankText->colour_tags = false;
    LoadingImage->Show();
    LoadingText->text = GetMsg(Msg::Connecting);
    // Armed before `enter()`, because `on_connected()` and `ShowOffline()` cancel it by this name.
    // Armed later, it could outlive the outcome it waits for.
    After("GiveUpConnecting", kConnectPatience, [this] { ShowOffline(); });
    node().scene().Build([this] { network_manager = node().Add<CNetworkManager>(); });
    enter();
}

void CRankTitle::enter() {
    Cancel("after_connected");
    network_manager->message_receiver = *this;
    // A connection that is already open brings no new event, so the handler is called directly.
    if (network_manager->is_connected()) return on_connected();
    user_state = USER_STATE::CONNECTED;
    if (!network_manager->connect()) ShowOffline();
}

void CRankTitle::ShowOffline() {
    Cancel("GiveUpConnecting");
    LoadingText->text = GetMsg(Msg::Offline);
}

void CRankTitle::on_connected() {
    user_state = USER_STATE::CONNECTED;
    Cancel("GiveUpConnecting");
    LoadingImage->Hide();
    Run("after_connected", after_connected());
    if (saved::kAccountNumber.IsDefault()) {
        CPacketSender::SEND_FIRST_SN_REQ();
    } else {
        CPacketSender::SEND_MY_RANK_REQ();
    }
}

void CRankTitle::on_Disconnected() {
    LoadingImage->Show();
    ShowOffline();
    RankLobbyWin->OnConnectionLost();
}

void CRankTitle::OnDisConnectServer() {
    if (network_manager) network_manager->Disconnect();
}

// Waits at least one frame, even if the state is right from the start, and then moves it on.
Sequence CRankTitle::after_connected() {
    do {
        co_await NextFrame();
    } while (user_state != USER_STATE::CONNECTED);
    user_state = USER_STATE::WAITING_MATCHING;
}
