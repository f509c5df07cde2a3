#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace server {

struct Options {
    std::filesystem::path database;
    std::string host = "127.0.0.1";
    std::uint16_t port = 32291;  ///< 0 lets the system pick, as for the clock's.
    std::uint16_t clock_port = 32292;
    std::set<int> banned_accounts;
    int min_version = 0;
    std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;

    /// A transfer code that nobody loads is forgotten after this long.
    std::chrono::seconds transfer_lifetime = std::chrono::days{30};
    /// A loaded code loads again for this long, so that a reply lost on its way costs the player nothing.
    std::chrono::seconds load_grace = std::chrono::minutes{10};
    /// This many wrong transfer codes end a connection; as many from one address within the window stop its loads
    /// for the pause.
    int wrong_codes = 5;
    std::chrono::seconds wrong_code_window = std::chrono::minutes{1};
    std::chrono::seconds wrong_code_pause = std::chrono::minutes{15};
    /// Game connections held at once, in all and from one address.
    int max_connections = 512;
    int max_connections_per_address = 32;
};

}  // namespace server
