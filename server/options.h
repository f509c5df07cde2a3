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
    /// This many wrong transfer codes end a connection; as many from one address group within the window stop its
    /// loads for the pause.
    int wrong_codes = 5;
    std::chrono::seconds wrong_code_window = std::chrono::minutes{1};
    std::chrono::seconds wrong_code_pause = std::chrono::minutes{15};
    /// Once all addresses together have sent this many wrong codes within the window, loads take turns, each waiting
    /// out the load pause after the one before.
    int wrong_codes_in_all = 6;
    std::chrono::milliseconds load_pause = std::chrono::seconds{10};
    /// Saves from one address group within a minute.
    int saves_a_minute = 10;
    /// Writes are refused while the disk of the records has fewer megabytes free.
    std::uintmax_t min_free_mb = 256;
    /// Connections held at once, of the game and the clock together, in all and from one address.
    int max_connections = 512;
    int max_connections_per_address = 32;
    /// A frame, or a clock request, that has begun must be whole within this time, or its connection is closed.
    std::chrono::milliseconds partial_timeout = std::chrono::seconds{10};
    /// When all places are taken, the connection that has sent nothing for the longest makes room for a newcomer, if
    /// it has been silent for this long.
    std::chrono::milliseconds idle_timeout = std::chrono::minutes{1};
};

}  // namespace server
