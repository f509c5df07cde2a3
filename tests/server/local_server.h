#pragma once

#include <cstdlib>
#include <optional>

#include "server/server.h"

/// A real server on ports that the system picks, with records that go when it does.
class LocalServer {
public:
    LocalServer() {
        std::string folder = std::filesystem::temp_directory_path() / "tendoors-server-XXXXXX";
        options.database = std::filesystem::path(mkdtemp(folder.data())) / "server.db";
        options.port = options.clock_port = 0;
        Restart();
    }
    ~LocalServer() {
        Stop();
        std::filesystem::remove_all(options.database.parent_path());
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
    std::optional<server::Server> server_;
};
