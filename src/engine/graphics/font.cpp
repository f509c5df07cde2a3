/*
 * Measures and renders single characters with one open font, and converts text between UTF-8 and
 * code points. `Use` must have opened a cut before `Has`, `Advance` or `Render` is called, or they
 * throw `std::bad_optional_access`. Measuring and rendering share one handle, whose size and
 * outline are set again through `Sized` before either.
 */
#include "engine/graphics/font.h"

#include <SDL_ttf.h>

#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/graphics/sdl_handles.h"

namespace font {
namespace {

constexpr const char* kFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kMeasuringSize = 250;

struct Typeface {
    Face face;
    Handle<TTF_Font, TTF_CloseFont> handle;
    std::unordered_map<char32_t, float> advances;
};
std::optional<Typeface> typeface;

TTF_Font* Sized(int size, int outline) {
    TTF_Font* handle = typeface.value().handle.get();
    TTF_SetFontSize(handle, size);
    TTF_SetFontOutline(handle, outline);
    return handle;
}

}  // namespace

// The value of `face` is the index of the cut within the font collection. When opening fails, the
// cut in use stays; when it succeeds, the new `Typeface` starts without advances, since those of
// the old cut may differ.
void Use(Face face) {
    if (typeface && typeface->face == face) return;
    if (!TTF_WasInit()) TTF_Init();
    Handle<TTF_Font, TTF_CloseFont> handle(TTF_OpenFontIndex(kFile, kMeasuringSize, static_cast<long>(face)));
    if (!handle) throw std::runtime_error(std::string("the font is missing (package fonts-noto-cjk): ") + kFile);
    TTF_SetFontHinting(handle.get(), TTF_HINTING_NONE);
    typeface = Typeface{face, std::move(handle)};
}

bool Has(char32_t code) { return TTF_GlyphIsProvided32(typeface.value().handle.get(), code) != 0; }

std::string WithGlyphs(std::string_view text, char32_t mark) {
    if (!typeface) return std::string(text);
    std::u32string shown;
    bool lacking = false;  // Whether the last character had no glyph.
    for (const char32_t code : DecodeUtf8(text)) {
        // A line break counts as present, so it is kept and ends a run: with X and Y lacking,
        // "aXYb" becomes "a?b", but "aX\nYb" gets a mark on both lines.
        const bool has = code == U'\n' || Has(code);
        if (has || !lacking) shown += has ? code : mark;
        lacking = !has;
    }
    return EncodeUtf8(shown);
}

float Advance(char32_t code) {
    const auto [entry, is_new] = typeface.value().advances.try_emplace(code);
    // Measured once per character at a large size and kept as a fraction: an advance of 125 at
    // size 250 is 0.5, for use at any font size.
    if (is_new) {
        int advance = 0;
        TTF_GlyphMetrics32(Sized(kMeasuringSize, 0), code, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) / kMeasuringSize;
    }
    return entry->second;
}

SDL_Surface* Render(char32_t code, int size, int outline) {
    // A leading blank keeps the pen in a known place even for glyphs that reach back behind it.
    const std::string text = EncodeUtf8(std::u32string{U' ', code});
    return TTF_RenderUTF8_Blended(Sized(size, outline), text.c_str(), {255, 255, 255, 255});
}

}  // namespace font

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD, kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        if (lead < 0x80) {
            codes += lead;
            continue;
        }
        const int tail = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Keeps the lead byte's payload: 5, 4 or 3 bits for a tail of 1, 2 or 3. The bytes E2 82
        // AC give 2, then 0x82, then 0x20AC.
        char32_t code = lead & (0x3F >> tail);
        int read = 0;
        // Stops before a byte that does not continue the sequence, so that byte is read next as a
        // lead: E2 41 gives U+FFFD and then "A".
        for (; read < tail && at < text.size() && (text[at] & 0xC0) == 0x80; ++read)
            code = code << 6 | (text[at++] & 0x3F);
        const bool surrogate = code >= 0xD800 && code < 0xE000;
        // `kSmallest` turns down codes written with more bytes than they need, such as C0 80 for
        // 0.
        codes +=
            tail > 0 && read == tail && code >= kSmallest[tail] && code <= 0x10FFFF && !surrogate ? code : kReplacement;
    }
    return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
    constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t code : text) {
        int tail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // The lead takes the bits above the tail's: 0x20AC has a tail of 2, so its lead is 0xE0 |
        // 2, and 82 and AC follow.
        bytes += static_cast<char>(kLead[tail] | code >> (6 * tail));
        while (tail-- > 0) bytes += static_cast<char>(0x80 | (code >> (6 * tail) & 0x3F));
    }
    return bytes;
}
