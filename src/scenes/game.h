#pragma once

#include <filesystem>
#include <optional>

#include "engine/engine.h"
#include "platform/services.h"

/// The whole game but its window: settings, the save, the services and an engine that knows the four scenes.
class Game {
public:
    /// Throws `std::runtime_error` with one line when the settings, the save folder, the assets or the font are no
    /// good.
    Game(platform::App& app, const std::filesystem::path& save_folder,
         const std::optional<std::filesystem::path>& settings_file, std::uint64_t seed);

    /// The default settings with what `settings_file` overrides. Throws as the constructor does.
    static platform::Settings ReadSettings(const std::optional<std::filesystem::path>& settings_file);

    platform::Settings settings;
    platform::Preferences prefs;

private:
    platform::StandInAds ads_;
    platform::StandInPurchases purchases_;
    platform::Services services_;
    platform::ServicesScope scope_;

public:
    Engine engine;  ///< Last, so that its scene is taken down while the services still stand.
};
