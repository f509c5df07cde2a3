/*
 * Packs pictures onto square textures, in shelves whose heights are multiples of `kRowStep`. `Add`
 * rings a picture with its own edge, asks `Room` for a place on one sheet after another, and makes
 * a new sheet when none has one. `Remove` works the room out again from the `Place`, gives it back
 * to its shelf, and drops the sheet when its count of pictures reaches zero. Between calls a
 * shelf's gaps are sorted by `x`, and none touches another gap or the shelf's `end`.
 */
#include "engine/graphics/atlas.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kRing = 1;     ///< Pixels of edge copied round each picture.
constexpr int kRowStep = 8;  ///< Shelf heights are rounded up to this, so that pictures of like size share rows.

/// The picture inside a frame that repeats its outermost pixels, as a texture's own edge does when it is smoothed.
SurfaceHandle Ringed(const SDL_Surface& surface) {
    // The conversion makes a copy, so the caller's surface stays as it is, and gives the 32-bit
    // pixels that the row copies below rely on.
    const SurfaceHandle same(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), kFormat, 0));
    if (!same) return nullptr;
    const int w = same->w, h = same->h;
    SurfaceHandle ringed(SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kRing, h + 2 * kRing, 32, kFormat));
    if (!ringed) return nullptr;
    const auto row = [](SDL_Surface& s, int y) {
        // The pitch counts bytes and may include padding, so rows are `pitch / 4` pixels apart,
        // which can be more than the width.
        return static_cast<Uint32*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * (s.pitch / 4);
    };
    for (int y = 0; y < ringed->h; ++y) {
        // The clamp repeats the first and last rows: for a picture 3 high, rows 0 to 4 read rows
        // 0, 0, 1, 2 and 2.
        const Uint32* from = row(*same, std::clamp(y - kRing, 0, h - 1));
        Uint32* to = row(*ringed, y);
        std::memcpy(to + kRing, from, sizeof(Uint32) * w);
        std::fill(to, to + kRing, from[0]);
        std::fill(to + kRing + w, to + ringed->w, from[w - 1]);
    }
    return ringed;
}

}  // namespace

std::optional<Atlas::Place> Atlas::Add(const SDL_Surface& surface) {
    if (surface.w <= 0 || surface.h <= 0 || surface.w > kLargest || surface.h > kLargest) return std::nullopt;
    const SurfaceHandle ringed = Ringed(surface);
    if (!ringed) return std::nullopt;
    std::optional<SDL_Rect> room;
    auto sheet = sheets_.begin();
    for (; sheet != sheets_.end() && !(room = Room(*sheet, ringed->w, ringed->h)); ++sheet) {
    }
    if (!room) {
        TextureHandle texture(SDL_CreateTexture(sdl_, kFormat, SDL_TEXTUREACCESS_STATIC, kSide, kSide));
        if (!texture) return std::nullopt;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        sheets_.push_back({std::move(texture)});
        sheet = sheets_.end() - 1;
        // An empty sheet has room for even the largest picture: 512 with its ring is 514, on a
        // shelf 520 high.
        room = Room(*sheet, ringed->w, ringed->h);
    }
    SDL_UpdateTexture(sheet->texture.get(), &*room, ringed->pixels, ringed->pitch);
    ++sheet->pictures;
    return Place{sheet->texture.get(), {room->x + kRing, room->y + kRing, surface.w, surface.h}};
}

std::optional<SDL_Rect> Atlas::Room(Sheet& sheet, int w, int h) {
    // A picture 30 high is 32 with its ring and takes a shelf of 32; one of 31 is 33 and takes a
    // shelf of 40.
    const int height = (h + kRowStep - 1) / kRowStep * kRowStep;
    for (Shelf& shelf : sheet.shelves) {
        if (shelf.h != height) continue;
        const auto gap = std::ranges::find_if(shelf.gaps, [&](const Span& span) { return span.w >= w; });
        if (gap != shelf.gaps.end()) {
            const SDL_Rect room{gap->x, shelf.y, w, h};
            gap->x += w;
            gap->w -= w;
            if (gap->w == 0) shelf.gaps.erase(gap);
            return room;
        }
        if (shelf.end + w <= kSide) {
            const SDL_Rect room{shelf.end, shelf.y, w, h};
            shelf.end += w;
            return room;
        }
    }
    if (sheet.top + height > kSide) return std::nullopt;
    sheet.shelves.push_back({sheet.top, height, w});
    sheet.top += height;
    return SDL_Rect{0, sheet.shelves.back().y, w, h};
}

void Atlas::Remove(const Place& place) {
    const auto sheet = std::ranges::find(sheets_, place.texture, [](const Sheet& s) { return s.texture.get(); });
    if (sheet == sheets_.end()) return;
    if (--sheet->pictures == 0) {
        sheets_.erase(sheet);
        return;
    }
    const SDL_Rect room{place.rect.x - kRing, place.rect.y - kRing, place.rect.w + 2 * kRing, place.rect.h + 2 * kRing};
    // A room starts at the top of its shelf, so `y` is enough to find the shelf.
    const auto shelf = std::ranges::find(sheet->shelves, room.y, &Shelf::y);
    if (shelf == sheet->shelves.end()) return;
    std::vector<Span>& gaps = shelf->gaps;
    gaps.push_back({room.x, room.w});
    std::ranges::sort(gaps, {}, &Span::x);
    std::vector<Span> merged;
    // Neighbours are joined so that a wider picture fits again: gaps of 10 at 0 and 20 at 10
    // become one of 30 at 0.
    for (const Span& gap : gaps) {
        if (!merged.empty() && merged.back().x + merged.back().w == gap.x)
            merged.back().w += gap.w;
        else
            merged.push_back(gap);
    }
    // Being sorted, only the last gap can reach `end`. It then becomes free room at the end of the
    // shelf: with `end` at 30, the gap above moves it back to 0.
    if (!merged.empty() && merged.back().x + merged.back().w == shelf->end) {
        shelf->end = merged.back().x;
        merged.pop_back();
    }
    gaps = std::move(merged);
}
