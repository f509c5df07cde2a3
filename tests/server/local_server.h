#pragma once

#include <optional>

#include "server/server.h"
#include "support/temp_folder.h"

/// A real server on ports that the system picks, with records that go when it does.
class LocalServer {
public:
    LocalServer() {
        options.database = folder_.path() / "server.db";
        options.port = options.clock_port = 0;
        Restart();
    }

    void Stop() { server_.reset(); }
    /// With `options` as they are now, on the same records and ports.
    void Restart() {
        server_.emplace(options);
        options.port = server_->Port();
        options.clock_port = server_->ClockPort();
    }

    server::Options options;

private:
    TempFolder folder_;
    std::optional<server::Server> server_;
};
