#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/graphics/picture.h"
#include "engine/graphics/sdl_handles.h"

/// Turns baked pictures into pixels that are ready to become textures.
namespace picture_loader {

/// Readies the decoder, and the allocator for pictures that come and go by the megabyte. Once is enough.
void Ready();

/// The pixel format of the surfaces that are made here to become textures.
inline constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

/// An empty surface of four bytes a pixel, and its pixels.
SurfaceHandle NewSurface(int width, int height, Uint32 format = kFormat);
std::span<Uint32> Pixels(SDL_Surface& surface);

/// A picture as it is drawn: halved `halvings` times, since smoothing alone sparkles when a picture is drawn much
/// smaller than it is, and white all over where it flashes.
struct Wanted {
    Picture picture;
    int halvings = 0;
    bool silhouette = false;
};

/// The pixels of one picture; null when its file is missing or cannot be read.
SurfaceHandle Load(const Wanted& wanted);

/// Receives a picture's place among those wanted, and its pixels.
using Take = std::function<void(std::size_t index, SurfaceHandle surface)>;

/// Decodes them all on several threads while this one runs `meanwhile`, and then hands each to `take` on this thread
/// as it is ready, helping with the decoding while none is.
void LoadAll(std::span<const Wanted> wanted, const std::function<void()>& meanwhile, const Take& take);

}  // namespace picture_loader
