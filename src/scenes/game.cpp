#include "scenes/game.h"

#include "engine/graphics/font.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "scenes/scenes.h"
#include "text/msg_printer.h"

namespace {

/// The build folder, which holds bin/, the baked assets and the default settings.
std::filesystem::path Home() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path(); }

/// Tells the player in the scene's message pop-up what became of the save, once there is a scene to tell it in.
void TellOfTheSave(platform::Preferences& prefs) {
    using Kind = platform::Preferences::Notice::Kind;
    if (!MsgPrinter::current) return;
    std::string told;
    for (const auto& [kind, kept] : prefs.TakeNotices()) {
        static constexpr Msg kTexts[] = {Msg::SaveSetAside, Msg::SaveRewritten, Msg::SaveFailing};
        if (!told.empty()) told += "\n\n";
        told += GetMsg(kTexts[static_cast<int>(kind)]);
        std::error_code unknown;
        if (kind != Kind::Unsaved) told += "\n" + std::filesystem::absolute(kept, unknown).string();
    }
    if (!told.empty()) MsgPrinter::current->PrintMsg(std::move(told));
}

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

    engine.AddScene("Logo", BuildLogo);
    engine.AddScene("Lobby", BuildLobby);
    engine.AddScene("main", BuildFight);
    engine.AddScene("Story1", BuildStory);
    engine.on_scene_unloaded = [this] {
        ads_.Abandon();
        purchases_.Cancel();
    };
    engine.on_frame_end = [this] {
        prefs.Commit();
        TellOfTheSave(prefs);
    };
}
