#pragma once

#include "engine/graphics/color.h"
#include "engine/scene/component.h"
#include "engine/ui/placement.h"

/// Text that wraps within its widget and shrinks until it fits. In the world, a node without a `Size` gives it all the
/// room it wants.
class Label : public Component {
public:
    static constexpr float kSmallestSize = 18;

    explicit Label(std::string text = {}, float size = 28) : text(std::move(text)), size(size) {}

    std::string text;
    float size;
    Color color;
    float outline = 0;  ///< As a fraction of the size.
    Color outline_color = Color::Hex(0x2b1d3a);
    Vec2 align = anchor::kCentre;
    bool colour_tags = true;  ///< Whether <color=red>, <color=lime> and </color> are obeyed or shown.
    /// Whether text too long for its widget even at the smallest size is cut short, with an ellipsis at its end, so
    /// that it keeps to its room. For what players write, which can be of any length.
    bool shorten = false;

    Label& Align(Vec2 point) {
        align = point;
        return *this;
    }

    /// The text without its colour tags.
    std::string PlainText() const;
    /// The text without its colour tags, a string a line, as it is set in its widget as of the last layout.
    std::vector<std::string> Lines() const;
    /// Too long for its widget even at the smallest size, as of the last layout.
    bool Overflows() const;
    bool LacksGlyph() const;

private:
    enum class Ink : std::uint8_t { Own, Red, Lime };
    struct Letter {
        char32_t code;
        Ink ink;
    };
    struct Line {
        std::size_t begin, end;
        float width;  ///< In font sizes.
    };
    /// The text as it was last set in type, and what that was done for.
    struct Setting {
        std::string text;
        Vec2 room;
        float asked_size = 0, size = 0;
        std::vector<Letter> letters;
        std::vector<Line> lines;
        bool fits = true;
    };

    std::vector<Letter> Letters() const;
    static bool Wrap(Setting& setting, float width);
    /// Whether the letters fit the room at the setting's size, once wrapped.
    static bool Fits(Setting& setting, Vec2 room);
    /// Keeps as many of the letters as fit with an ellipsis after them, at the smallest size.
    static void Shorten(Setting& setting, Vec2 room);
    const Setting& Set(Vec2 room) const;
    void Draw(Painter& painter) const override;

    mutable Setting setting_;
};
