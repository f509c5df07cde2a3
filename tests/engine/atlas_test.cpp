#include "engine/graphics/atlas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

/// An atlas on a software renderer, and a screen to copy its pictures to and read them back from.
struct AtlasTest : testing::Test {
    static constexpr int kScreen = 600;

    SurfaceHandle screen{SDL_CreateRGBSurfaceWithFormat(0, kScreen, kScreen, 32, kFormat)};
    RendererHandle sdl{SDL_CreateSoftwareRenderer(screen.get())};
    Atlas atlas{*sdl};

    /// A picture whose every pixel differs from its neighbours'.
    static SurfaceHandle Picture(int w, int h, Uint32 seed) {
        SurfaceHandle picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
        std::mt19937 noise(seed);
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int i = 0; i < w * h; ++i) pixels[i] = noise() | 0xFF000000;
        return picture;
    }

    /// Copies a place to the screen pixel for pixel, and tells whether it shows the picture, edge included.
    bool Shows(const Atlas::Place& place, const SDL_Surface& picture) {
        SDL_SetTextureBlendMode(place.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect ringed{place.rect.x - 1, place.rect.y - 1, place.rect.w + 2, place.rect.h + 2};
        const SDL_Rect to{0, 0, ringed.w, ringed.h};
        SDL_RenderCopy(sdl.get(), place.texture, &ringed, &to);
        SDL_RenderFlush(sdl.get());
        const auto at = [](const SDL_Surface& s, int x, int y) {
            return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
        };
        for (int y = 0; y < ringed.h; ++y) {
            for (int x = 0; x < ringed.w; ++x) {
                const int inside_x = std::clamp(x - 1, 0, picture.w - 1),
                          inside_y = std::clamp(y - 1, 0, picture.h - 1);
                if (at(*screen, x, y) != at(picture, inside_x, inside_y)) return false;
            }
        }
        return true;
    }
};

/// Whether any two places, each with its ring, share pixels of a sheet, or one leaves its sheet.
bool Overlapping(const std::vector<Atlas::Place>& places) {
    const auto ringed = [](const SDL_Rect& r) { return SDL_Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}; };
    const SDL_Rect sheet{0, 0, Atlas::kSide, Atlas::kSide};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const SDL_Rect a = ringed(places[i].rect);
        SDL_Rect inside;
        if (!SDL_IntersectRect(&a, &sheet, &inside) || !SDL_RectEquals(&inside, &a)) return true;
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const SDL_Rect b = ringed(places[j].rect);
            if (places[i].texture == places[j].texture && SDL_HasIntersection(&a, &b)) return true;
        }
    }
    return false;
}

TEST_F(AtlasTest, PacksPicturesApartAndKeepsTheirPixels) {
    std::vector<Atlas::Place> places;
    std::vector<SurfaceHandle> pictures;
    for (Uint32 seed = 0; seed < 60; ++seed) {
        pictures.push_back(Picture(7 + static_cast<int>(seed * 37 % 200), 3 + static_cast<int>(seed * 53 % 150), seed));
        places.push_back(atlas.Add(*pictures.back()).value());
    }
    EXPECT_FALSE(Overlapping(places));
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_TRUE(Shows(places[i], *pictures[i])) << i;
}

TEST_F(AtlasTest, ReusesTheRoomOfRemovedPicturesAndDropsEmptySheets) {
    // A sheet full of wide pictures; every other one is taken away, and two of half the width go in each gap.
    const SurfaceHandle wide = Picture(254, 126, 1), narrow = Picture(126, 126, 2);
    const int per_sheet = (Atlas::kSide / 256) * (Atlas::kSide / 128);
    std::vector<Atlas::Place> places(per_sheet);
    for (Atlas::Place& place : places) place = atlas.Add(*wide).value();
    EXPECT_EQ(atlas.Sheets(), 1u);
    std::vector<Atlas::Place> kept;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i % 2 == 0)
            atlas.Remove(places[i]);
        else
            kept.push_back(places[i]);
    }
    for (int i = 0; i < per_sheet; ++i) kept.push_back(atlas.Add(*narrow).value());
    EXPECT_EQ(atlas.Sheets(), 1u);
    EXPECT_FALSE(Overlapping(kept));
    EXPECT_TRUE(Shows(kept.back(), *narrow));

    for (const Atlas::Place& place : kept) atlas.Remove(place);
    EXPECT_EQ(atlas.Sheets(), 0u);
    EXPECT_FALSE(atlas.Add(*Picture(Atlas::kLargest + 1, 4, 3))) << "too large to pack";
}

}  // namespace
