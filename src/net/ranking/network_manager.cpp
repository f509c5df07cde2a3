/*
 * Carries connection events and packets from the bridge on its node to `message_receiver`, and
 * keeps one bit per protocol id for a request whose reply is still due. The receiver must be set
 * before `connect()`, since the handlers call it directly.
 */
#include "net/ranking/network_manager.h"

#include "engine/scene/scene.h"
#include "net/ranking/packet_sender.h"
#include "net/ranking/rank_title.h"
#include "platform/log.h"
#include "platform/services.h"

using TidewireVantor::NETWORK_EVENT;

void CNetworkManager::Created() {
    node().scene().Build([this] { gameserver = node().Add<TidewireVantor::CTidewireVantorService>(); });
    gameserver->appcallback_on_status_changed.emplace_back(std::bind_front(&CNetworkManager::on_status_changed, this));
    gameserver->appcallback_on_message.emplace_back(std::bind_front(&CNetworkManager::on_message, this));
    CPacketSender::network_manager = *this;
}

bool CNetworkManager::connect() {
    const auto& server = platform::Get().settings.server;
    try {
        gameserver->connects(server.host, server.port);
    } catch (const std::system_error& error) {
        platform::LogWarning("Failed to connect. " + error.code().message());
        return false;
    }
    return true;
}

void CNetworkManager::on_status_changed(NETWORK_EVENT status) {
    if (status == NETWORK_EVENT::connected) {
        message_receiver->on_connected();
    } else if (status == NETWORK_EVENT::disconnected) {
        message_receiver->on_Disconnected();
        // The receiver hears of the loss first. The new bridge then takes the place of
        // `gameserver`, so the next `connect()` works on a fresh one.
        Created();
    }
}

void CNetworkManager::on_message(Tidewire::CPacket& msg) { message_receiver->on_recv(msg); }

// Reads and clears in one step, so one request admits one reply: a second reply of the same id
// finds the bit cleared and gets false.
bool CNetworkManager::TakeAwaited(GameServer::PROTOCOL id) {
    const bool waits = awaited_.test(Index(id));
    awaited_.reset(Index(id));
    return waits;
}
