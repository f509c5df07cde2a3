#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

/// Asynchronous TCP client sockets. A call that fails at once throws std::system_error.
namespace platform {

enum class AddressFamily { IPv4, IPv6 };

struct IpAddress {
    AddressFamily family;
    std::string text;  ///< Numeric, such as "127.0.0.1" or "::1".
};

struct Endpoint {
    IpAddress address;
    int port;
};

/// The host's addresses in the resolver's order. Blocks until the lookup ends.
std::vector<IpAddress> ResolveHost(const std::string& host);

/// One stream socket, which any thread may use. Every operation completes later, on the one completion thread, and
/// the bytes it was given must live until then. Closing completes whatever is outstanding with an error.
class Socket {
public:
    using Completion = std::function<void(std::error_code error, std::size_t bytes_transferred)>;

    explicit Socket(AddressFamily family);
    ~Socket();

    void Connect(const Endpoint& remote, Completion done);
    void Receive(std::span<std::uint8_t> room, Completion done);
    /// May send only the start of `bytes`.
    void Send(std::span<const std::uint8_t> bytes, Completion done);
    /// Shuts the sending direction down and closes. Never fails, and does nothing the second time.
    void Close();

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

}  // namespace platform
