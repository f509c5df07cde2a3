#include "engine/graphics/picture_loader.h"

#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <span>
#include <thread>

#include "engine/resources.h"

namespace picture_loader {
namespace {

constexpr Uint32 kWhiteBits = 0xFFFFFF;
/// Pixels this large or larger get memory of their own from the system, which goes back to it when they are freed.
constexpr int kOwnMemory = 128 << 10;
/// Helpers beside the calling thread. A few suffice: the largest picture alone takes a good part of the time.
constexpr unsigned kMostHelpers = 4;

float Area(Picture picture) { return picture.Ink().w * picture.Ink().h; }

/// The file's pixels. Four bytes with the alpha on top are kept as the decoder gives them, since a texture takes them
/// as they are; anything else becomes `kFormat`.
SurfaceHandle Decode(Picture picture) {
    SurfaceHandle file(IMG_Load(resources::File(picture.Path(), ".png").c_str()));
    if (!file || (file->format->BytesPerPixel == 4 && file->format->Amask == ~kWhiteBits)) return file;
    return SurfaceHandle(SDL_ConvertSurfaceFormat(file.get(), kFormat, 0));
}

}  // namespace

void Ready() {
    [[maybe_unused]] static const bool ready = [] {
#if defined(__GLIBC__)
        // Else the allocator raises that bar to the largest picture freed so far, and keeps the room that later ones
        // freed in its heap: after a few scene changes that is tens of megabytes that nothing uses.
        mallopt(M_MMAP_THRESHOLD, kOwnMemory);
#endif
        // Once, here, so that the helpers do not race to ready the decoder.
        return IMG_Init(IMG_INIT_PNG) != 0;
    }();
}

SurfaceHandle NewSurface(int width, int height, Uint32 format) {
    return SurfaceHandle(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

std::span<Uint32> Pixels(SDL_Surface& surface) {
    return {static_cast<Uint32*>(surface.pixels), static_cast<std::size_t>(surface.w * surface.h)};
}

SurfaceHandle Load(const Wanted& wanted) {
    SurfaceHandle surface = Decode(wanted.picture);
    for (int halvings = wanted.halvings; surface && halvings > 0; --halvings) {
        SurfaceHandle half = NewSurface((surface->w + 1) / 2, (surface->h + 1) / 2, surface->format->format);
        SDL_SoftStretchLinear(surface.get(), nullptr, half.get(), nullptr);
        surface = std::move(half);
    }
    if (surface && wanted.silhouette) {  // The alpha is on top in either format.
        for (Uint32& pixel : Pixels(*surface)) pixel |= kWhiteBits;
    }
    return surface;
}

void LoadAll(std::span<const Wanted> wanted, const std::function<void()>& meanwhile, const Take& take) {
    Ready();
    // The largest first, so that none is left to start late and finish last.
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return Area(wanted[i].picture); });

    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<std::pair<std::size_t, SurfaceHandle>> done;  ///< Decoded and not yet taken, under `mutex`.
    const auto decode = [&] {
        const std::size_t at = next++;
        if (at >= order.size()) return false;
        SurfaceHandle surface = Load(wanted[order[at]]);
        const std::lock_guard lock(mutex);
        done.emplace_back(order[at], std::move(surface));
        finished.notify_one();
        return true;
    };
    const unsigned helpers = std::min(
        {kMostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1, static_cast<unsigned>(wanted.size())});
    std::vector<std::jthread> threads;
    for (unsigned helper = 0; helper < helpers; ++helper) {
        threads.emplace_back([&] {
            while (decode()) {
            }
        });
    }
    if (meanwhile) meanwhile();
    // Each is taken as soon as it is ready, so that its pixels are freed while others are still decoded.
    for (std::size_t taken = 0; taken < wanted.size();) {
        std::vector<std::pair<std::size_t, SurfaceHandle>> ready;
        {
            std::unique_lock lock(mutex);
            if (next >= order.size()) finished.wait(lock, [&] { return !done.empty(); });
            ready.swap(done);
        }
        if (ready.empty()) decode();
        for (auto& [index, surface] : ready) {
            take(index, std::move(surface));
            ++taken;
        }
    }
}

}  // namespace picture_loader
