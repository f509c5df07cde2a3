#pragma once

#include <memory>

#include "server/options.h"

namespace server {

/// The local stand-in for the hosted game server and the web clock. It serves on a thread of its own while it lives.
class Server {
public:
    /// Throws std::runtime_error if the records cannot be opened or a port cannot be had.
    explicit Server(Options options);
    ~Server();

    std::uint16_t Port() const;
    std::uint16_t ClockPort() const;

private:
    class Loop;
    std::unique_ptr<Loop> loop_;
};

}  // namespace server
