#include <benchmark/benchmark.h>

#include <optional>

#include "drive/driver.h"
#include "engine/graphics/renderer.h"
#include "screen.h"

namespace {

using namespace bench;

constexpr int kToldChapter = 4;  ///< A story step whose chapter is told when the story opens.

/// A player far into the game, so that every character stands in the square and the fight is a late chapter's.
void Veteran(Driver& driver) {
    driver.Set("ID", "Bench");
    driver.Set("TutoFir", 1010);
    driver.Set("FirstStart", 5);
    driver.Set("Stf", 21);
    driver.Set("StageClearLevel0", 87);
    driver.Set("SNLEVEL1", 8);
    driver.Set("TrophyData", (1ll << 34) - 1);
}

/// The time from asking for the scene `to`, with `from` on the screen, until the first frame of `to` is presented:
/// the old scene taken down, the new one built, its pictures loaded and drawn. With `warm` the window has shown `to`
/// before, as when a player comes back to it; else its texture cache starts empty.
void SceneChange(benchmark::State& state, const std::string& from, const std::string& to, bool warm) {
    Screen screen;
    if (!screen.target) return state.SkipWithError("no display to draw on");
    Driver driver;
    Veteran(driver);
    std::optional<Renderer> renderer;
    const auto present = [&] {
        renderer->Draw(driver.scene(), kWidth, kHeight);
        SDL_RenderPresent(screen.target.get());
    };
    const auto open = [&](const std::string& scene, int frames) {
        driver.Set("Stf", scene == "Story1" ? kToldChapter : 21);
        driver.Load(scene);
        for (int frame = 0; frame < frames; ++frame) {
            driver.Step();
            present();
        }
    };
    renderer.emplace(*screen.target);
    if (warm) open(to, 30);
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) renderer.emplace(*screen.target);
        open(from, 30);
        driver.Set("Stf", to == "Story1" ? kToldChapter : 21);
        state.ResumeTiming();

        driver.game.engine.LoadScene(to);
        driver.Step();
        present();
    }
    state.SetLabel(std::string(screen.Name()));
}

void Register(const char* name, const std::string& from, const std::string& to) {
    for (const bool warm : {false, true}) {
        benchmark::RegisterBenchmark((std::string(name) + (warm ? "/warm" : "/cold")).c_str(),
                                     [=](benchmark::State& state) { SceneChange(state, from, to, warm); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(12)
            ->UseRealTime();
    }
}

[[maybe_unused]] const bool registered = [] {
    Register("BM_SceneChange/TitleToLobby", "Logo", "Lobby");
    Register("BM_SceneChange/LobbyToFight", "Lobby", "main");
    Register("BM_SceneChange/FightToLobby", "main", "Lobby");
    Register("BM_SceneChange/LobbyToStory", "Lobby", "Story1");
    return true;
}();

}  // namespace
