#pragma once

#include <bitset>

#include "net/bridge/vantor_service.h"
#include "net/protocol/messages.h"

class CRankTitle;

/// Joins the bridge to the rank title on its node, and is where every request goes. It never reconnects.
class CNetworkManager : public Component {
public:
    Ref<CRankTitle> message_receiver;

    /// To the server of the settings. False when the server's name cannot be looked up; that, and a connect that
    /// fails later, is a line in the log, and no event follows.
    bool connect();
    void Disconnect() { gameserver->QuitDisconnect(); }
    bool is_connected() const { return gameserver->is_connected(); }
    bool send(std::unique_ptr<Tidewire::CPacket> msg) { return gameserver->send(std::move(msg)); }

    /// Notes a request that has gone out. A reply that grants something counts only while its request waits.
    void Awaits(GameServer::PROTOCOL id) { awaited_.set(Index(id)); }
    /// Whether a request of that id waits for its reply. From now on it waits no longer.
    bool TakeAwaited(GameServer::PROTOCOL id);
    bool Waits(GameServer::PROTOCOL id) const { return awaited_.test(Index(id)); }

private:
    /// Runs again after a connection has ended. The earlier bridge stays, and hands over what it still holds.
    void Created() override;
    void on_status_changed(TidewireVantor::NETWORK_EVENT status);
    void on_message(Tidewire::CPacket& msg);

    static std::size_t Index(GameServer::PROTOCOL id) { return static_cast<std::size_t>(id); }

    Ref<TidewireVantor::CTidewireVantorService> gameserver;
    std::bitset<static_cast<std::size_t>(GameServer::PROTOCOL::END)> awaited_;
};
