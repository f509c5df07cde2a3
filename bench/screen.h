#pragma once

#include <SDL.h>

#include <string_view>

#include "engine/graphics/sdl_handles.h"

/// What the benchmarks that draw share.
namespace bench {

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
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// The name of the renderer that draws, for a benchmark's label.
    std::string_view Name() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(target.get(), &info);
        return info.name ? info.name : "";
    }

    WindowHandle window;
    RendererHandle target;
};

}  // namespace bench
