#pragma once

#include "net/bridge/vantor_service.h"

class CRankTitle;

/// Joins the bridge to the rank title on its node, and is where every request goes. It never reconnects.
class CNetworkManager : public Component {
public:
    Ref<CRankTitle> message_receiver;

    /// To the server of the settings. A failure is a line in the log, and no event follows.
    void connect();
    void Disconnect() { gameserver->QuitDisconnect(); }
    bool is_connected() const { return gameserver->is_connected(); }
    bool send(std::unique_ptr<Tidewire::CPacket> msg) { return gameserver->send(std::move(msg)); }

private:
    /// Runs again after a connection has ended. The earlier bridge stays, and hands over what it still holds.
    void Created() override;
    void on_status_changed(TidewireVantor::NETWORK_EVENT status);
    void on_message(Tidewire::CPacket& msg);

    Ref<TidewireVantor::CTidewireVantorService> gameserver;
};
