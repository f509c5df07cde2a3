#include <benchmark/benchmark.h>

#include <ctime>

#include "busiest_fight.h"
#include "engine/graphics/renderer.h"
#include "screen.h"

namespace {

using namespace bench;

/// A frame of the busiest fight, stepped and drawn as the game's window does it.
void BM_BusiestFightFrameDrawn(benchmark::State& state) {
    BusiestFight fight;
    fight.Crowd();
    Screen screen;
    if (!screen.target) return state.SkipWithError("no display to draw on");
    Renderer renderer(*screen.target);
    for (int frame = 0; frame < 60; ++frame) {  // Every picture of the scene loaded before the clock starts.
        fight.Play();
        renderer.Draw(fight.driver.scene(), kWidth, kHeight);
        SDL_RenderPresent(screen.target.get());
    }
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        fight.Play();
        renderer.Draw(fight.driver.scene(), kWidth, kHeight);
        SDL_RenderPresent(screen.target.get());
    }
    // The processor time of every thread, the rasteriser's included, which a loaded machine barely changes.
    const double all_threads_ms = 1e3 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["all_threads_ms"] = all_threads_ms / static_cast<double>(state.iterations());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(screen.target.get(), &info);
    state.SetLabel(info.name);
}
BENCHMARK(BM_BusiestFightFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
