#include <SDL.h>
#include <benchmark/benchmark.h>

#include "busiest_fight.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sdl_handles.h"

namespace {

using namespace bench;

constexpr int kWidth = 1280, kHeight = 720;

/// A real window of the game's size, drawn by OpenGL where there is one, without waiting for the screen.
struct Screen {
    Screen() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
            return;
        window.reset(SDL_CreateWindow("Ten Doors", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                      SDL_WINDOW_OPENGL));
        if (window) target.reset(SDL_CreateRenderer(window.get(), -1, 0));
    }
    ~Screen() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    WindowHandle window;
    RendererHandle target;
};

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
    for (auto _ : state) {
        fight.Play();
        renderer.Draw(fight.driver.scene(), kWidth, kHeight);
        SDL_RenderPresent(screen.target.get());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(screen.target.get(), &info);
    state.SetLabel(info.name);
}
BENCHMARK(BM_BusiestFightFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
