#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

/// The one typeface, in the regional cut that the language wants.
namespace font {

enum class Face { Japanese = 0, Korean = 1, TraditionalChinese = 3 };

/// Of the font size: the distance between lines, and how far the capitals' middle lies below the pen.
inline constexpr float kLineHeight = 1.22f, kMiddle = 0.79f;

/// Opens that cut, for all text from now on. Throws `std::runtime_error` when the font is not installed.
void Use(Face face);
bool Has(char32_t code);
/// The text with each run of characters that the typeface lacks put as one `mark`, so that none is drawn as a box.
/// Before a typeface is open the text stays as it is.
std::string WithGlyphs(std::string_view text, char32_t mark = U'?');
/// How far the pen moves, as a fraction of the font size.
float Advance(char32_t code);
/// A white picture of a character, or null. The caller owns it.
SDL_Surface* Render(char32_t code, int size, int outline);

}  // namespace font

/// Invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
