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
};

}  // namespace server
