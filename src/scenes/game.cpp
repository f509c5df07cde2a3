/*
 * Builds the game in dependency order: settings and save first, then the services made from them,
 * then assets and font, and last the scenes, each registered under a name with its builder
 * function. After that the engine drives everything through two hooks, one for an unloaded scene
 * and one for the end of a frame.
 */
#include "scenes/game.h"

#include "common/options.h"
#include "common/save_notices.h"
#include "engine/graphics/font.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "scenes/scenes.h"

namespace {

/// The build folder, which holds bin/, the baked assets and the default settings.
std::filesystem::path Home() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path(); }

}  // namespace

platform::Settings Game::ReadSettings(const std::optional<std::filesystem::path>& settings_file) {
    return platform::LoadSettings(Home() / "settings.toml", settings_file);
}

Game::Game(platform::App& app, const std::filesystem::path& save_folder,
           const std::optional<std::filesystem::path>& settings_file, std::uint64_t seed)
    : settings(ReadSettings(settings_file)),
      prefs(save_folder),
      services_{settings, prefs, app, ads_, purchases_},
      scope_(services_) {
    resources::Open(Home() / "assets");
    font::Use(font::Face::Korean);
    Random::Seed(seed);
    StartingOption::ApplySaved();

    engine.AddScene("Logo", BuildLogo);
    engine.AddScene("Lobby", BuildLobby);
    engine.AddScene("main", BuildFight);
    engine.AddScene("Story1", BuildStory);
    engine.on_scene_unloaded = [this] {
        ads_.Abandon();
        purchases_.Cancel();
    };
    // Committing comes first, so TellOfTheSave looks at prefs after this frame's changes have gone
    // through Commit.
    engine.on_frame_end = [this] {
        prefs.Commit();
        TellOfTheSave(prefs);
    };
}
