#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "net/tidewire/user_token.h"

namespace Tidewire {

/// Runs the receive loop of open connections, until each ends. It keeps nothing per connection.
class CNetworkService {
public:
    void on_connect_completed(const std::shared_ptr<CUserToken>& token) const { begin_receive(token); }

private:
    static void begin_receive(const std::shared_ptr<CUserToken>& token);
    static void process_receive(const std::shared_ptr<CUserToken>& token, std::error_code error, std::size_t bytes);
    static void close_clientsocket(CUserToken& token) { token.on_removed(); }
};

/// Opens one connection and has the service serve it. The pending connect keeps it alive, so it must be owned by a
/// shared pointer.
class CConnector : public std::enable_shared_from_this<CConnector> {
public:
    using ConnectedHandler = std::function<void(const std::shared_ptr<CUserToken>&)>;

    explicit CConnector(CNetworkService service) : network_service(service) {}

    /// A connect that fails writes a line to the log and calls nobody.
    void connect(const platform::Endpoint& remote_endpoint, platform::AddressFamily Fam);

    /// Called in order on the completion thread, once receiving has started.
    std::vector<ConnectedHandler> connected_callback;

private:
    void on_connect_completed(std::error_code error);

    std::unique_ptr<platform::Socket> client;
    CNetworkService network_service;
};

}  // namespace Tidewire
