/*
 * Sets text in type: Letters turns the string into coloured characters, Wrap breaks them into
 * lines, and Set shrinks the size until Fits agrees or the smallest size is reached, after which
 * Shorten may cut the text. The result is kept in setting_, and drawing and the queries about fit
 * both go through Set, so they agree for the same room. Widths within lines are in font sizes, so
 * they are multiplied by the size only when drawn.
 */
#include "engine/ui/label.h"

#include "engine/graphics/font.h"
#include "engine/graphics/painter.h"
#include "engine/scene/node.h"

namespace {

constexpr float kEndless = 1e6f;

// Wider than its name: the first range also takes in kana and CJK punctuation, the second
// full-width forms.
bool IsIdeograph(char32_t code) { return (code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF); }

bool IsDigit(char32_t code) { return (code >= U'0' && code <= U'9') || (code >= U'０' && code <= U'９'); }

/// Katakana spell out loanwords, which are read as one word however long: "チャプタークリア" is never broken.
bool IsKatakana(char32_t code) {
    return (code >= 0x30A1 && code <= 0x30FA) || (code >= 0x30FC && code <= 0x30FF) ||
           (code >= 0x31F0 && code <= 0x31FF) || (code >= 0xFF66 && code <= 0xFF9F);
}

/// Whether the two characters belong to one number with its marks, such as "9/10", "80~120", "+5%" or "1.5".
bool InsideNumber(char32_t before, char32_t after) {
    constexpr std::u32string_view kMarks = U"/.,:~%+-−–／．，：～％＋";
    const auto mark = [&](char32_t code) { return kMarks.find(code) != kMarks.npos; };
    // At least one of the two must be a digit. "9/10" thus holds together on both sides of its
    // slash, while "a/b" may still break after it.
    return (IsDigit(before) && (IsDigit(after) || mark(after))) || (IsDigit(after) && mark(before));
}

/// Whether a line may end between two characters. A path breaks after a slash; a number, a katakana word and a
/// no-break space hold together, and no line begins with closing punctuation, a long-vowel mark or a small kana.
bool MayBreak(char32_t before, char32_t after) {
    constexpr char32_t kNoBreakSpace = 0xA0;
    constexpr std::u32string_view
        kNeverFirst =
            U" \u00A0、。，．！？：；）」』】〕〉》］｝ー…‥゛゜ゝゞヽヾ々"
            U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
            U"!?,.:;)]}%»’”",
        kNeverLast = U"（「『【〔〈《［｛([{«‘“";
    // The prohibitions come before the permissions below, so a closing bracket after an ideograph
    // stays on its line.
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
    if (before == kNoBreakSpace || InsideNumber(before, after) || (IsKatakana(before) && IsKatakana(after)))
        return false;
    return before == U' ' || before == U'-' || before == U'/' || IsIdeograph(before) || IsIdeograph(after);
}

}  // namespace

std::vector<Label::Letter> Label::Letters() const {
    constexpr std::pair<std::u32string_view, Ink> kTags[] = {
        {U"<color=red>", Ink::Red}, {U"<color=lime>", Ink::Lime}, {U"</color>", Ink::Own}};
    const std::u32string codes = DecodeUtf8(text);
    std::vector<Letter> letters;
    Ink ink = Ink::Own;
    for (std::u32string_view rest = codes; !rest.empty();) {
        // Tags do not nest: each one replaces the current ink, and the closing tag returns to the
        // label's own. Other text in angle brackets is kept as letters.
        const auto* tag = std::ranges::find_if(kTags, [&](const auto& known) { return rest.starts_with(known.first); });
        const bool tagged = colour_tags && tag != std::end(kTags);
        if (tagged) ink = tag->second;
        if (!tagged) letters.push_back({rest.front(), ink});
        rest.remove_prefix(tagged ? tag->first.size() : 1);
    }
    return letters;
}

std::string Label::PlainText() const {
    std::u32string codes;
    for (const Letter& letter : Letters()) codes += letter.code;
    return EncodeUtf8(codes);
}

/// Breaks the letters into lines `width` font sizes long. False when a word is longer than that.
bool Label::Wrap(Setting& setting, float width) {
    const auto& letters = setting.letters;
    setting.lines.clear();
    bool fits = true;
    for (std::size_t begin = 0; begin < letters.size();) {
        // `line` is the line so far and `at_break` the same line cut at the last place where it
        // may end. If each letter were 1 wide, "ab cd" at width 4 would overflow at "d" and fall
        // back to the break after the space, with a width of 2.
        Line line{begin, begin, 0}, at_break = line;
        float pen = 0;
        std::size_t at = begin;
        for (; at < letters.size() && letters[at].code != U'\n'; ++at) {
            if (at > begin && MayBreak(letters[at - 1].code, letters[at].code)) at_break = {begin, at, line.width};
            pen += font::Advance(letters[at].code);
            // A space moves the pen but does not widen the line, so trailing spaces neither cause
            // a wrap nor upset the alignment.
            if (letters[at].code == U' ') continue;
            // Without an earlier break the word runs on past the width. The line then comes out
            // too wide, and the result is false.
            if (pen > width && at_break.end > begin) break;
            line = {begin, at + 1, pen};
        }
        const bool wrapped = at < letters.size() && letters[at].code != U'\n';
        fits &= setting.lines.emplace_back(wrapped ? at_break : line).width <= width;
        // A wrapped line resumes at its break, which lies past `begin`, so the loop always
        // advances. Otherwise the newline is skipped; one at the very end adds no empty line.
        begin = wrapped ? at_break.end : at + 1;
    }
    return fits;
}

bool Label::Fits(Setting& setting, Vec2 room) {
    const bool fits = Wrap(setting, room.x / setting.size);
    // The last line counts as one font size high, without line spacing: three lines need two line
    // heights plus 1.
    return fits && (static_cast<float>(setting.lines.size()) - 1) * font::kLineHeight + 1 <= room.y / setting.size;
}

void Label::Shorten(Setting& setting, Vec2 room) {
    const std::vector<Letter> whole = std::move(setting.letters);
    const auto keep = [&](std::size_t count) {
        setting.letters.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(count));
        while (!setting.letters.empty() && setting.letters.back().code == U' ') setting.letters.pop_back();
        setting.letters.push_back({U'…', count > 0 ? whole[count - 1].ink : Ink::Own});
        return Fits(setting, room);
    };
    // The longest beginning that fits with the ellipsis lies between `low` letters, which fit or are none, and
    // `high`, which do not.
    std::size_t low = 0, high = whole.size();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (keep(middle) ? low : high) = middle;
    }
    // The last probe may have been one that failed, so the letters and lines are rebuilt for the
    // final count. Even a lone ellipsis may not fit.
    setting.fits = keep(low);
}

const Label::Setting& Label::Set(Vec2 room) const {
    // A size negative both ways means no limits. With only one negative, the room is taken as it
    // is.
    if (room.x < 0 && room.y < 0) room = {kEndless, kEndless};
    Setting& s = setting_;
    // Wrapping is repeated only when the text, the room or the requested size differs. The
    // reference returned is to setting_, which the next such change overwrites.
    if (s.text == text && s.room == room && s.asked_size == size) return s;
    s = {text, room, size, size, Letters()};
    // From 28 the sizes tried are 26, 24, 22, 20 and 18. A label that asks for less than the
    // smallest size is tried once at its own size.
    for (;; s.size = std::max(kSmallestSize, std::floor(s.size * 0.94f))) {
        s.fits = Fits(s, room);
        if (s.fits || s.size <= kSmallestSize) break;
    }
    if (!s.fits && shorten) Shorten(s, room);
    return s;
}

std::vector<std::string> Label::Lines() const {
    const Setting& s = Set(node().placement.rect.Size());
    std::vector<std::string> lines;
    for (const Line& line : s.lines) {
        std::u32string codes;
        for (std::size_t i = line.begin; i < line.end; ++i) codes += s.letters[i].code;
        lines.push_back(EncodeUtf8(codes));
    }
    return lines;
}

// Text that was shortened successfully counts as fitting.
bool Label::Overflows() const { return !text.empty() && !Set(node().placement.rect.Size()).fits; }

bool Label::LacksGlyph() const {
    return std::ranges::any_of(Letters(),
                               [](Letter letter) { return letter.code != U'\n' && !font::Has(letter.code); });
}

void Label::Draw(Painter& painter) const {
    const Setting& s = Set(painter.box.Size());
    const Rect room = painter.box;
    const float pitch = s.size * font::kLineHeight;
    const float top = room.y + (room.h - pitch * static_cast<float>(s.lines.size())) * align.y;
    // Without an outline the text lies on paper, where only deep colours can be read.
    const Color inks[] = {color, Color::Hex(outline > 0 ? 0xff6b6b : 0xd42f3c, color.a),
                          Color::Hex(outline > 0 ? 0x8dff6b : 0x238a3c, color.a)};

    const auto draw_all = [&](float rim) {
        Vec2 pen{0, top + pitch / 2 - s.size * font::kMiddle};
        for (const Line& line : s.lines) {
            pen.x = room.x + (room.w - line.width * s.size) * align.x;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const auto [code, ink] = s.letters[i];
                // Squaring the alpha makes the rim fade faster than the letters over it: at 0.5 it
                // has 0.25.
                const Color paint = rim > 0 ? outline_color.WithAlpha(color.a * color.a) : inks[static_cast<int>(ink)];
                if (code != U' ') painter.DrawGlyph(code, pen, s.size, rim, paint);
                pen.x += font::Advance(code) * s.size;
            }
            pen.y += pitch;
        }
    };
    // All rims are drawn before any letter, so that no rim covers its neighbour.
    if (outline > 0) draw_all(std::max(2.f, outline * s.size));
    draw_all(0);
}
