#pragma once

#include <SDL.h>

#include "platform/handle.h"

using platform::Handle;
using SurfaceHandle = Handle<SDL_Surface, SDL_FreeSurface>;
using TextureHandle = Handle<SDL_Texture, SDL_DestroyTexture>;
using RendererHandle = Handle<SDL_Renderer, SDL_DestroyRenderer>;
using WindowHandle = Handle<SDL_Window, SDL_DestroyWindow>;
