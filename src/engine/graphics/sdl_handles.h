#pragma once

#include <SDL.h>

#include <memory>

/// Owners of SDL's C handles.
template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* handle) const {
        Release(handle);
    }
};
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

using SurfaceHandle = Handle<SDL_Surface, SDL_FreeSurface>;
using TextureHandle = Handle<SDL_Texture, SDL_DestroyTexture>;
using RendererHandle = Handle<SDL_Renderer, SDL_DestroyRenderer>;
using WindowHandle = Handle<SDL_Window, SDL_DestroyWindow>;
