#include "engine/graphics/renderer.h"

#include <SDL_image.h>

#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>

#include "engine/graphics/atlas.h"
#include "engine/graphics/font.h"
#include "engine/graphics/picture_loader.h"
#include "engine/graphics/scene_painter.h"
#include "engine/graphics/sdl_handles.h"
#include "engine/resources.h"
#include "engine/ui/layout.h"

namespace {

constexpr int kFramesKeptUnused = 600;
constexpr std::size_t kBytesKeptUnused = 24 << 20;
constexpr Uint32 kWhiteBits = 0xFFFFFF;
constexpr int kCell = 32;  ///< The side of the squares in which a large picture's clear parts are skipped.

int Round(float value) { return static_cast<int>(std::lround(value)); }
Uint8 Byte(float channel) { return static_cast<Uint8>(Round(std::clamp(channel, 0.f, 1.f) * 255)); }

/// A white disc; one white pixel for no radius.
SurfaceHandle Disc(int radius) {
    using namespace picture_loader;
    if (radius <= 0) {
        SurfaceHandle pixel = NewSurface(1, 1);
        Pixels(*pixel)[0] = 0xFFFFFFFF;
        return pixel;
    }
    SurfaceHandle disc = NewSurface(2 * radius, 2 * radius);
    const auto r = static_cast<float>(radius);
    for (int i = 0; Uint32 & pixel : Pixels(*disc)) {
        const auto [row, column] = std::div(i++, disc->w);
        const Vec2 centre{static_cast<float>(column) + 0.5f - r, static_cast<float>(row) + 0.5f - r};
        pixel = Uint32{Byte(r + 0.5f - centre.Length())} << 24 | kWhiteBits;
    }
    return disc;
}

/// A picture ready to be put on a texture, and where it lies in what was drawn.
struct Made {
    SurfaceHandle surface;
    SDL_Point offset{};
};

bool Inked(Uint32 pixel) { return (pixel >> 24) != 0; }
const Uint32* Row(const SDL_Surface& surface, int y) {
    return static_cast<const Uint32*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * (surface.pitch / 4);
}

/// The part of a surface that has ink, with a clear pixel left all round so that smoothing still fades it out.
Made Trimmed(SurfaceHandle surface) {
    if (!surface) return {};
    SDL_Rect ink{surface->w, surface->h, 0, 0};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = Row(*surface, y);
        for (int x = 0; x < surface->w; ++x) {
            if (!Inked(row[x])) continue;
            ink = {std::min(ink.x, x), std::min(ink.y, y), std::max(ink.w, x + 1), std::max(ink.h, y + 1)};
        }
    }
    if (ink.w <= ink.x) return {};
    const SDL_Rect kept{std::max(ink.x - 1, 0), std::max(ink.y - 1, 0), 0, 0};
    const int right = std::min(ink.w + 1, surface->w), bottom = std::min(ink.h + 1, surface->h);
    Made made{picture_loader::NewSurface(right - kept.x, bottom - kept.y), {kept.x, kept.y}};
    SDL_Rect from{kept.x, kept.y, made.surface->w, made.surface->h};
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface.get(), &from, made.surface.get(), nullptr);
    return made;
}

/// How much of a square of a large picture, and of the pixel round it, has ink.
enum class Cover : Uint8 { Clear, Some, Whole };

/// Each square's cover, row by row; nothing when all are alike.
std::vector<Cover> Squares(const SDL_Surface& surface) {
    const int across = (surface.w + kCell - 1) / kCell, down = (surface.h + kCell - 1) / kCell;
    const auto cover = [&](int left, int top) {
        bool some = false, whole = true;
        for (int y = std::max(top - 1, 0); y < std::min(top + kCell + 1, surface.h); ++y) {
            const auto* row = Row(surface, y);
            for (int x = std::max(left - 1, 0); x < std::min(left + kCell + 1, surface.w); ++x) {
                some = some || Inked(row[x]);
                whole = whole && (row[x] >> 24) == 0xFF;
                if (some && !whole) return Cover::Some;
            }
        }
        return whole ? Cover::Whole : some ? Cover::Some : Cover::Clear;
    };
    std::vector<Cover> squares(static_cast<std::size_t>(across * down));
    for (int i = 0; i < across * down; ++i) squares[i] = cover(i % across * kCell, i / across * kCell);
    return squares;
}

}  // namespace

class Renderer::SdlPainter final : public Painter {
public:
    explicit SdlPainter(SDL_Renderer& sdl) : sdl_(&sdl), atlas_(sdl) {
        picture_loader::Ready();
        // Software stretches each copy on its own, so that pieces of a picture would not meet exactly as one copy's.
        SDL_RendererInfo info{};
        holds_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }

    void Frame(Scene& scene, int width, int height) {
        ++frame_;
        zoom_ = static_cast<float>(height) / kCanvasHeight;
        screen_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        if (scene.Frames() == 0) LoadAhead(scene);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, 0x2b, 0x1d, 0x3a, 255);
        SDL_RenderClear(sdl_);
        ScenePainter(*this).Paint(scene);
        Flush();
        SDL_RenderSetClipRect(sdl_, nullptr);
        Evict();
    }

    void DrawPart(Picture picture, Rect part, Rect target, Color color) override {
        if (!picture || part.w <= 0 || part.h <= 0 || !Shows(target)) return;
        const Rect ink = picture.Ink();
        const float baked = picture.Numbers("scale").at(0);
        const float shown = zoom_ * transform.y_axis.Length() * target.h / part.h;
        const int halvings = baked > 4.4f * shown ? 2 : baked > 2.2f * shown ? 1 : 0;
        const auto copy = [&](bool silhouette, Color paint) {
            const Key key{Kind::Picture, picture.Path().data(), halvings, silhouette};
            if (ahead_) return Want(key, {picture, halvings, silhouette});
            const Texture& texture = Cached(key, [&] {
                return Made{picture_loader::Load({picture, halvings, silhouette})};
            });
            const Vec2 density{static_cast<float>(texture.w) / ink.w, static_cast<float>(texture.h) / ink.h};
            const Vec2 from = (part.Corner() - ink.Corner()) * density, size = part.Size() * density;
            const SDL_Rect source{texture.place.x + Round(from.x), texture.place.y + Round(from.y),
                                  std::max(1, Round(size.x)), std::max(1, Round(size.y))};
            Copy(texture, &source, target, paint, !picture.Note("opaque").empty());
        };
        copy(false, color * tint);
        if (material.flash.a > 0) copy(true, material.flash.WithAlpha(material.flash.a * color.a * tint.a));
    }

    void FillRounded(Rect target, float radius, Color color) override {
        if (ahead_ || target.w <= 0 || target.h <= 0 || color.a <= 0 || !Shows(target)) return;
        color = color * tint;
        const SDL_Rect all = Snap(OnScreen().Bounds(target));
        const int r = std::min({Round(radius * zoom_ * transform.y_axis.Length()), all.w / 2, all.h / 2});
        const SDL_Rect bands[] = {{all.x, all.y + r, all.w, all.h - 2 * r},
                                  {all.x + r, all.y, all.w - 2 * r, r},
                                  {all.x + r, all.y + all.h - r, all.w - 2 * r, r}};
        // Filled from a white pixel of the atlas rather than by a fill of its own, which would switch textures.
        Flush();
        const Texture& blank = Cached({Kind::Disc, nullptr, 0, 0}, [] { return Made{Disc(0)}; });
        if (!blank.texture) return;
        Paint(blank.texture, color, false);
        for (const SDL_Rect& band : bands) {
            if (!SDL_RectEmpty(&band)) SDL_RenderCopy(sdl_, blank.texture, &blank.place, &band);
        }
        if (r <= 0) return;

        const Texture& disc = Cached({Kind::Disc, nullptr, r, 0}, [&] { return Made{Disc(r)}; });
        if (!disc.texture) return;
        Paint(disc.texture, color, false);
        for (const int right : {0, 1}) {
            for (const int low : {0, 1}) {
                const SDL_Rect source{disc.place.x + right * r, disc.place.y + low * r, r, r};
                const SDL_Rect corner{all.x + right * (all.w - r), all.y + low * (all.h - r), r, r};
                SDL_RenderCopy(sdl_, disc.texture, &source, &corner);
            }
        }
    }

    void DrawGlyph(char32_t code, Vec2 pen, float size, float outline, Color color) override {
        if (!Shows({pen.x, pen.y, size, size * 1.5f})) return;
        const int pixels = std::max(1, Round(size * zoom_)), rim = Round(outline * zoom_);
        if (ahead_) return void(glyphs_ahead_.emplace(code, pixels, rim));
        const Texture& glyph = Glyph(code, pixels, rim);
        const auto lead = static_cast<float>(Round(font::Advance(U' ') * static_cast<float>(pixels)));
        const Vec2 trim{static_cast<float>(glyph.offset.x), static_cast<float>(glyph.offset.y)};
        const Vec2 corner = pen + (trim - Vec2{lead + static_cast<float>(rim), static_cast<float>(rim)}) * (1 / zoom_);
        const Vec2 extent = Vec2{static_cast<float>(glyph.w), static_cast<float>(glyph.h)} * (1 / zoom_);
        Copy(glyph, &glyph.place, {corner.x, corner.y, extent.x, extent.y}, color * tint, false);
    }

    void Clip(Rect canvas_box) override {
        if (ahead_) return;
        const SDL_Rect clip = Snap(Affine::Of({}, 0, {zoom_, zoom_}).Bounds(canvas_box));
        Flush();
        SDL_RenderSetClipRect(sdl_, &clip);
    }

private:
    enum class Kind { Picture, Disc, Glyph };
    using Key = std::tuple<Kind, const void*, int, int>;
    /// A picture's pixels: a texture of its own, or a place on the atlas.
    struct Texture {
        TextureHandle own;
        SDL_Texture* texture = nullptr;
        SDL_Rect place{};
        SDL_Point offset{};
        int w = 0, h = 0, last_frame = 0;
        /// For a texture of its own: how much of it has ink, or of each of its squares when they differ.
        Cover cover = Cover::Some;
        std::vector<Cover> squares;
    };
    /// A copy of a large picture, held back while more of them follow, so that what they hide is never filled.
    struct Held {
        SDL_Texture* texture;
        SDL_Rect from;
        SDL_FRect to;
        Color color;
        bool opaque, exact, hides;  ///< `hides` when every pixel it fills is opaque.
    };

    Affine OnScreen() const { return Affine::Of({}, 0, {zoom_, zoom_}) * transform; }
    bool Shows(Rect target) const { return tint.a > 0 && OnScreen().Bounds(target).Overlaps(screen_); }

    static SDL_Rect Snap(Rect r) {
        return {Round(r.x), Round(r.y), Round(r.x + r.w) - Round(r.x), Round(r.y + r.h) - Round(r.y)};
    }

    static void Paint(SDL_Texture* texture, Color color, bool opaque) {
        SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(texture, Byte(color.a));
        SDL_SetTextureBlendMode(texture, opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    const Texture& Glyph(char32_t code, int pixels, int rim) {
        return Cached({Kind::Glyph, nullptr, static_cast<int>(code), pixels << 8 | rim},
                      [&] { return Trimmed(SurfaceHandle(font::Render(code, pixels, rim))); });
    }

    /// Walks the scene without drawing to find every picture and glyph of its first frame, and loads them at once:
    /// the pictures on several threads, the glyphs meanwhile. What the last scene alone showed is let go first, by the
    /// usual rule, so that the two scenes' pictures are not held at once.
    void LoadAhead(Scene& scene) {
        ahead_ = true;
        ScenePainter(*this).Paint(scene);
        ahead_ = false;
        Evict();
        picture_loader::LoadAll(
            wanted_,
            [&] {
                for (const auto& [code, pixels, rim] : glyphs_ahead_) Glyph(code, pixels, rim);
            },
            [&](std::size_t i, SurfaceHandle surface) {
                Cached(wanted_keys_[i], [&] { return Made{std::move(surface)}; });
            });
        wanted_.clear();
        wanted_keys_.clear();
        glyphs_ahead_.clear();
    }

    void Want(const Key& key, const picture_loader::Wanted& wanted) {
        if (const auto held = textures_.find(key); held != textures_.end()) {
            held->second.last_frame = frame_;
            return;
        }
        if (std::ranges::find(wanted_keys_, key) != wanted_keys_.end()) return;
        wanted_keys_.push_back(key);
        wanted_.push_back(wanted);
    }

    template <class Make>
    const Texture& Cached(const Key& key, Make&& make) {
        const auto [entry, is_new] = textures_.try_emplace(key);
        Texture& texture = entry->second;
        texture.last_frame = frame_;
        if (Made made = is_new ? make() : Made{}; made.surface) {
            const SurfaceHandle& surface = made.surface;
            texture.offset = made.offset;
            texture.w = surface->w;
            texture.h = surface->h;
            if (const auto place = atlas_.Add(*surface)) {
                texture.texture = place->texture;
                texture.place = place->rect;
            } else {
                texture.own.reset(SDL_CreateTextureFromSurface(sdl_, surface.get()));
                texture.texture = texture.own.get();
                texture.place = {0, 0, surface->w, surface->h};
                if (holds_) texture.squares = Squares(*surface);
                if (!texture.squares.empty() &&
                    std::ranges::count(texture.squares, texture.squares.front()) == std::ssize(texture.squares)) {
                    texture.cover = texture.squares.front();
                    texture.squares.clear();
                }
                SDL_SetTextureScaleMode(texture.texture, SDL_ScaleModeLinear);
            }
        }
        return texture;
    }

    /// Drops what has not been drawn for long, and all that is idle once that adds up, as after a scene change.
    void Evict() {
        std::size_t idle_bytes = 0;
        for (const auto& [key, texture] : textures_) {
            if (texture.last_frame != frame_) idle_bytes += sizeof(Uint32) * texture.w * texture.h;
        }
        const int oldest = idle_bytes > kBytesKeptUnused ? frame_ : frame_ - kFramesKeptUnused;
        std::erase_if(textures_, [&](auto& entry) {
            if (entry.second.last_frame >= oldest) return false;
            Drop(entry.second);
            return true;
        });
    }

    void Drop(const Texture& texture) {
        if (!texture.own && texture.texture) atlas_.Remove({texture.texture, texture.place});
    }

    /// Pictures on the atlas are always blended: that draws an opaque one the same, and keeps the atlas's state.
    void Copy(const Texture& texture, const SDL_Rect* source, Rect target, Color color, bool opaque) {
        if (!texture.texture) return;
        const Affine map = OnScreen();
        const bool upright = map.x_axis.y == 0 && map.y_axis.x == 0 && map.x_axis.x > 0 && map.y_axis.y > 0;
        if (upright && texture.own && source && holds_)
            return Hold(texture, *source, Snap(map.Bounds(target)), color, opaque);
        Flush();
        Paint(texture.texture, color, opaque && texture.own);
        if (upright) {
            const SDL_Rect to = Snap(map.Bounds(target));
            SDL_RenderCopy(sdl_, texture.texture, source, &to);
            return;
        }
        const Rect r =
            Rect::Around(map(target.Centre()), target.Size() * Vec2{map.x_axis.Length(), map.y_axis.Length()});
        const SDL_FRect turned{r.x, r.y, r.w, r.h};
        SDL_RenderCopyExF(sdl_, texture.texture, source, &turned, Degrees(std::atan2(-map.y_axis.x, map.y_axis.y)),
                          nullptr, map.Determinant() < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }

    /// Holds a large picture's copy back, as runs of its squares of like cover, leaving out the clear ones.
    void Hold(const Texture& texture, const SDL_Rect& source, const SDL_Rect& upright, Color color, bool opaque) {
        const Vec2 scale{static_cast<float>(upright.w) / static_cast<float>(source.w),
                         static_cast<float>(upright.h) / static_cast<float>(source.h)};
        const auto hold = [&](const SDL_Rect& from, Cover cover) {
            const SDL_FRect to{static_cast<float>(upright.x) + static_cast<float>(from.x - source.x) * scale.x,
                               static_cast<float>(upright.y) + static_cast<float>(from.y - source.y) * scale.y,
                               static_cast<float>(from.w) * scale.x, static_cast<float>(from.h) * scale.y};
            if (cover == Cover::Clear || !Rect{to.x, to.y, to.w, to.h}.Overlaps(screen_)) return;
            held_.push_back({texture.texture, from, to, color, opaque, source.w == upright.w && source.h == upright.h,
                             cover == Cover::Whole && color.a >= 1});
        };
        if (texture.squares.empty()) return hold(source, texture.cover);

        const int across = (texture.w + kCell - 1) / kCell, right = source.x + source.w, bottom = source.y + source.h;
        for (int row = source.y / kCell; row * kCell < bottom; ++row) {
            const int top = std::max(source.y, row * kCell), low = std::min(bottom, (row + 1) * kCell);
            for (int column = source.x / kCell; column * kCell < right;) {
                const Cover cover = texture.squares[row * across + column];
                const int first = column;
                while (++column * kCell < right && texture.squares[row * across + column] == cover) {
                }
                const int left = std::max(source.x, first * kCell), end = std::min(right, column * kCell);
                hold({left, top, end - left, low - top}, cover);
            }
        }
    }

    /// Draws the held copies, each without the rows or columns at its edges that later ones, or the screen's edge,
    /// wholly hide.
    void Flush() {
        if (held_.empty()) return;
        constexpr int kFar = 1 << 20;
        const int w = Round(screen_.w), h = Round(screen_.h);
        std::vector<SDL_Rect> hiding{{-kFar, -kFar, kFar, 3 * kFar},
                                     {w, -kFar, kFar, 3 * kFar},
                                     {-kFar, -kFar, 3 * kFar, kFar},
                                     {-kFar, h, 3 * kFar, kFar}};
        for (std::size_t i = held_.size(); i-- > 0;) {  // From the last copy, which nothing hides, back.
            Held& held = held_[i];
            Uncover(held, hiding, {w, h});
            if (held.hides && held.from.w > 0 && held.from.h > 0) hiding.push_back(Filled(held.to, kSure));
        }
        for (const Held& held : held_) {
            if (held.from.w <= 0 || held.from.h <= 0) continue;
            Paint(held.texture, held.color, held.opaque);
            // Pixel for pixel, smoothing has nothing to mix, and the nearest texel is cheaper to fetch.
            SDL_SetTextureScaleMode(held.texture, held.exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopyF(sdl_, held.texture, &held.from, &held.to);
        }
        held_.clear();
    }

    /// A pixel is filled when its centre lies in the box. Whether one whose centre lies on the box's edge is filled
    /// is the rasteriser's choice, so the pixels that a copy surely fills are found a little inside its box
    /// (`kSure`), and those that it may fill a little outside (`kMaybe`).
    static constexpr float kSure = 0.01f, kMaybe = -0.01f;
    static int FirstPixel(float at) { return static_cast<int>(std::ceil(at - 0.5f)); }
    static SDL_Rect Filled(const SDL_FRect& to, float inside) {
        const int x = FirstPixel(to.x + inside), y = FirstPixel(to.y + inside);
        return {x, y, FirstPixel(to.x + to.w - inside) - x, FirstPixel(to.y + to.h - inside) - y};
    }

    /// Cuts whole texels off the ends of a copy along one axis where a box of pixels that reaches across the copy's
    /// shown width hides them. True when it cut.
    struct Span {
        int& from_start;
        int& from_size;
        float& to_start;
        float& to_size;
        int hidden_start, hidden_end;  ///< The pixels hidden along this axis.
    };
    static bool Cut(const Span& span) {
        const float scale = span.to_size / static_cast<float>(span.from_size);
        const int first = FirstPixel(span.to_start + kMaybe), end = FirstPixel(span.to_start + span.to_size - kMaybe);
        // The copy's new edge stays short of the centre of the first pixel that is not hidden.
        const float short_of_centre = 0.5f - kSure;
        int texels = 0;
        const bool at_start = span.hidden_start <= first && span.hidden_end > first;
        if (at_start) {
            const float hidden = static_cast<float>(span.hidden_end) + short_of_centre - span.to_start;
            texels = static_cast<int>(std::floor(hidden / scale));
        } else if (span.hidden_start < end && span.hidden_end >= end) {
            const float hidden = span.to_start + span.to_size - static_cast<float>(span.hidden_start) + short_of_centre;
            texels = static_cast<int>(std::ceil(hidden / scale)) - 1;
        }
        texels = std::min(texels, span.from_size);
        if (texels <= 0) return false;
        span.from_size -= texels;
        span.to_size -= static_cast<float>(texels) * scale;
        if (at_start) {
            span.from_start += texels;
            span.to_start += static_cast<float>(texels) * scale;
        }
        return true;
    }

    static void Uncover(Held& held, const std::vector<SDL_Rect>& hiding, SDL_Point screen) {
        // Whether a box reaches across the part of a copy's pixels, from `start` to `end`, that the screen shows.
        const auto across = [](int start, int end, int box_start, int box_size, int limit) {
            return box_start <= std::max(start, 0) && box_start + box_size >= std::min(end, limit);
        };
        for (bool cutting = true; cutting;) {
            cutting = false;
            for (const SDL_Rect& box : hiding) {
                if (held.from.w <= 0 || held.from.h <= 0) return;
                const SDL_Rect filled = Filled(held.to, kMaybe);
                if (across(filled.x, filled.x + filled.w, box.x, box.w, screen.x))
                    cutting |= Cut({held.from.y, held.from.h, held.to.y, held.to.h, box.y, box.y + box.h});
                if (across(filled.y, filled.y + filled.h, box.y, box.h, screen.y))
                    cutting |= Cut({held.from.x, held.from.w, held.to.x, held.to.w, box.x, box.x + box.w});
            }
        }
    }

    SDL_Renderer* sdl_;
    Atlas atlas_;
    bool holds_ = false;
    std::vector<Held> held_;
    std::map<Key, Texture> textures_;
    bool ahead_ = false;  ///< Only finding what to load, in `LoadAhead`.
    std::vector<Key> wanted_keys_;
    std::vector<picture_loader::Wanted> wanted_;
    std::set<std::tuple<char32_t, int, int>> glyphs_ahead_;
    Rect screen_;
    float zoom_ = 1;
    int frame_ = 0;
};

Renderer::Renderer(SDL_Renderer& target) : painter_(std::make_unique<SdlPainter>(target)) {}
Renderer::~Renderer() = default;

void Renderer::Draw(Scene& scene, int width, int height) { painter_->Frame(scene, width, height); }

void Renderer::SaveScreenshot(Scene& scene, int width, int height, const std::string& file) {
    const SurfaceHandle screen(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    const RendererHandle software(screen ? SDL_CreateSoftwareRenderer(screen.get()) : nullptr);
    if (!software) throw std::runtime_error(SDL_GetError());
    Renderer renderer(*software);
    renderer.Draw(scene, width, height);
    SDL_RenderFlush(software.get());
    if (IMG_SavePNG(screen.get(), file.c_str()) != 0) throw std::runtime_error(SDL_GetError());
}
