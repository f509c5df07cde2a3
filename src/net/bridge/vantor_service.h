#pragma once

#include "engine/scene/component.h"
#include "net/bridge/event_manager.h"
#include "net/tidewire/connector.h"

namespace TidewireVantor {

/// One connection to the game server, as a component. Each frame it hands over at most one message and then at most
/// one event. The connection ends with it, even one that is still being made.
class CTidewireVantorService : public Component {
public:
    using StatusChangedHandler = std::function<void(NETWORK_EVENT status)>;
    using MessageHandler = std::function<void(Tidewire::CPacket& msg)>;

    std::vector<StatusChangedHandler> appcallback_on_status_changed;
    std::vector<MessageHandler> appcallback_on_message;

    /// Waits for the lookup, then connects to the host's last IPv6 address or else its last IPv4 one.
    /// Throws std::system_error if the lookup fails.
    void connects(const std::string& DnsName, int port);
    /// `host` is a numeric IPv4 address.
    void connect(const std::string& host, int port) { StartConnect({{platform::AddressFamily::IPv4, host}, port}); }
    /// Stays true after the connection has ended.
    bool is_connected() const { return link_->Peer() != nullptr; }
    /// False when there is no open connection to take it.
    bool send(std::unique_ptr<Tidewire::CPacket> msg);
    void QuitDisconnect();
    void ClearServer() { link_->SetPeer(nullptr), service.reset(); }

private:
    /// What the completion thread may reach, since the component can be gone by the time a connect completes.
    class Link {
    public:
        std::shared_ptr<CRemoteServerPeer> Peer();
        void SetPeer(std::shared_ptr<CRemoteServerPeer> peer);

        const std::shared_ptr<CTidewireEventManager> event_manager = std::make_shared<CTidewireEventManager>();

    private:
        std::mutex mutex_;
        std::shared_ptr<CRemoteServerPeer> gameserver;
    };

    void Created() override;
    void Frame() override;
    void StartConnect(const platform::Endpoint& endpoint);
    static void on_connected_gameserver(const std::weak_ptr<Link>& owner,
                                        const std::shared_ptr<Tidewire::CUserToken>& server_token);

    const std::shared_ptr<Link> link_ = std::make_shared<Link>();
    std::optional<Tidewire::CNetworkService> service;
};

}  // namespace TidewireVantor
