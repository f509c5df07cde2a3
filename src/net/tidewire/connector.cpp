/*
 * Opens a socket, wraps it in a token and keeps one receive pending on it until the connection
 * ends. Each completed receive feeds the token and starts the next.
 */
#include "net/tidewire/connector.h"

#include "platform/log.h"

namespace Tidewire {

void CNetworkService::begin_receive(const std::shared_ptr<CUserToken>& token) {
    // The handler holds the token by shared pointer, which keeps it alive while the receive is
    // pending.
    token->socket->Receive(token->receive_event_args.Window(),
                           [token](std::error_code error, std::size_t bytes) { process_receive(token, error, bytes); });
}

void CNetworkService::process_receive(const std::shared_ptr<CUserToken>& token, std::error_code error,
                                      std::size_t bytes) {
    if (!error && bytes > 0) {
        // The next receive starts only after this chunk has been consumed, as both use the same
        // window.
        if (token->on_receive(token->receive_event_args.Window().first(bytes))) return begin_receive(token);
        platform::LogWarning("The server sent a frame of an impossible size; closing the connection.");
        token->disconnect();
    }
    // Reached on an error, on zero bytes, which mean the stream has ended, and after a bad frame.
    close_clientsocket(*token);
}

void CConnector::connect(const platform::Endpoint& remote_endpoint, platform::AddressFamily Fam) {
    client = std::make_unique<platform::Socket>(Fam);
    client->Connect(remote_endpoint, [self = shared_from_this()](std::error_code error, std::size_t) {
        self->on_connect_completed(error);
    });
}

void CConnector::on_connect_completed(std::error_code error) {
    if (error) return platform::LogWarning("Failed to connect. " + error.message());

    const auto token = std::make_shared<CUserToken>(std::move(client));
    network_service.on_connect_completed(token);
    for (const auto& handler : connected_callback) handler(token);
}

}  // namespace Tidewire
