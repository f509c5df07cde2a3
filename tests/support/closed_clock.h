#pragma once

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

/// Settings that point the game's clock at a closed port of loopback, so that its request fails at once and no
/// daily reset comes in between.
struct ClosedClock {
    ClosedClock() { std::ofstream(settings) << "[clock]\nurl = \"http://127.0.0.1:9/\"\n"; }

    TempFolder folder;
    std::filesystem::path settings = folder.path() / "settings.toml";
};
