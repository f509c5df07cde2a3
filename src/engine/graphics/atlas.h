#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/sdl_handles.h"

/// Small pictures packed side by side on a few large textures. A frame then draws its glyphs, parts and corners from
/// one texture, since switching textures costs far more than drawing a small picture.
class Atlas {
public:
    static constexpr int kSide = 2048;
    /// The largest picture that is packed; larger ones keep a texture of their own.
    static constexpr int kLargest = 512;

    /// Where a picture lies: its pixels are `rect` of `texture`.
    struct Place {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
    };

    explicit Atlas(SDL_Renderer& sdl) : sdl_(&sdl) {}

    /// Copies a picture onto a sheet, ringed by a copy of its edge so that smoothing never reads a neighbour. Nothing
    /// when it is too large, or no sheet can be made.
    std::optional<Place> Add(const SDL_Surface& surface);
    /// Frees a picture's room. A sheet is dropped once all of its pictures are.
    void Remove(const Place& place);

    std::size_t Sheets() const { return sheets_.size(); }

private:
    struct Span {
        int x, w;
    };
    /// A row of pictures of about one height, with the gaps that pictures removed from it left.
    struct Shelf {
        int y, h, end = 0;
        std::vector<Span> gaps;
    };
    struct Sheet {
        TextureHandle texture;
        std::vector<Shelf> shelves;
        int top = 0, pictures = 0;
    };

    std::optional<SDL_Rect> Room(Sheet& sheet, int w, int h);

    SDL_Renderer* sdl_;
    std::vector<Sheet> sheets_;
};
