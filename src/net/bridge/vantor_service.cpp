/*
 * Connects to the game server and carries packets between the connection and the frame loop. A
 * finished connect wraps its token in a peer, stores that in the shared link and queues a
 * `connected` event. Incoming packets and events wait in the link's event manager until Frame
 * passes them to the handlers, while send goes straight through the current peer.
 */
#include "net/bridge/vantor_service.h"

#include <algorithm>

#include "net/tidewire/packet_pool.h"
#include "platform/log.h"

namespace TidewireVantor {
namespace {

using platform::AddressFamily;

constexpr int kPoolCapacity = 512;

}  // namespace

void CRemoteServerPeer::on_message(Tidewire::Const<Tidewire::FrameBuffer> buffer) {
    const auto events = tidewire_eventmanager.lock();
    if (!events || events->enqueue_network_message(Tidewire::CPacket(buffer.Value, this))) return;
    if (flooded_.exchange(true)) return;  // The frames that follow in the same chunk go unread as well.
    platform::LogWarning("The server sent more messages than the game takes; closing the connection.");
    token->disconnect();
}

std::shared_ptr<CRemoteServerPeer> CTidewireVantorService::Link::Peer() {
    const std::lock_guard lock(mutex_);
    return gameserver;
}

void CTidewireVantorService::Link::SetPeer(std::shared_ptr<CRemoteServerPeer> peer) {
    const std::lock_guard lock(mutex_);
    gameserver.swap(peer);  // The earlier peer closes its connection once the lock is released.
}

void CTidewireVantorService::Created() { Tidewire::CPacketBufferManager::initialize(kPoolCapacity); }

void CTidewireVantorService::connects(const std::string& DnsName, int port) {
    const auto addresses = platform::ResolveHost(DnsName);
    for (const AddressFamily family : {AddressFamily::IPv6, AddressFamily::IPv4}) {
        const auto address =
            std::ranges::find(addresses.rbegin(), addresses.rend(), family, &platform::IpAddress::family);
        // The backward search finds the last match: of an IPv6, an IPv4 and a further IPv6
        // address, the further one is taken. If neither family is found, no connect starts.
        if (address != addresses.rend()) return StartConnect({*address, port});
    }
}

void CTidewireVantorService::StartConnect(const platform::Endpoint& endpoint) {
    if (service) {
        platform::LogError("re connected.");
    } else {
        // Built only when empty, since emplace on a full optional would destroy the service that
        // an earlier connector was given.
        service.emplace();
    }
    const auto connector = std::make_shared<Tidewire::CConnector>(*service);
    connector->connected_callback.emplace_back(std::bind_front(on_connected_gameserver, std::weak_ptr(link_)));
    connector->connect(endpoint, endpoint.address.family);
}

void CTidewireVantorService::on_connected_gameserver(const std::weak_ptr<Link>& owner,
                                                     const std::shared_ptr<Tidewire::CUserToken>& server_token) {
    const auto link = owner.lock();
    if (!link) return server_token->disconnect();

    const auto peer = std::make_shared<CRemoteServerPeer>(server_token, link->event_manager);
    // Stored before the event is queued, so that a handler of `connected` already finds a peer to
    // send through.
    link->SetPeer(peer);
    link->event_manager->enqueue_network_event(NETWORK_EVENT::connected);
    server_token->set_peer(peer);  // Last, so that an end which the token holds comes after `connected`.
}

void CTidewireVantorService::Frame() {
    // With three messages and one event waiting, the event goes out in this frame after the first
    // message, and the other two messages follow in the next two frames.
    if (auto message = link_->event_manager->dequeue_network_message()) {
        for (const auto& handler : appcallback_on_message) handler(*message);
    }
    if (const auto event = link_->event_manager->dequeue_network_event()) {
        for (const auto& handler : appcallback_on_status_changed) handler(*event);
    }
}

bool CTidewireVantorService::send(std::unique_ptr<Tidewire::CPacket> msg) {
    // This copy keeps the peer alive through the send, even if another thread swaps it out of the
    // link meanwhile.
    const auto peer = link_->Peer();
    if (!peer) return false;
    try {
        peer->send(*msg);
    } catch (const std::system_error&) {
        return false;
    }
    Tidewire::CPacket::destroy(std::move(msg));
    return true;
}

void CTidewireVantorService::QuitDisconnect() {
    if (const auto peer = link_->Peer()) peer->token->disconnect();
}

}  // namespace TidewireVantor
