#pragma once

#include "engine/graphics/color.h"
#include "engine/graphics/picture.h"
#include "engine/scene/component.h"

/// A picture fitted into its widget, or stretched over it when its drawing has a "slice" note.
class Image : public Component {
public:
    explicit Image(Picture picture = {}) : picture(picture) {}

    Picture picture;
    Color color;
    float fill = 1;  ///< How much of it shows, from the bottom up.

private:
    void Draw(Painter& painter) const override;
};

/// A rounded box of flat colour that fills its widget. In the world it takes its node's `Size`, in pixels.
class Panel : public Component {
public:
    explicit Panel(Color color, float radius = 0, float outline = 0, Color outline_color = Color::Hex(0x2b1d3a))
        : color(color), radius(radius), outline(outline), outline_color(outline_color) {}

    Color color;
    float radius, outline;
    Color outline_color;
    float fill = 1;  ///< How much of it shows, from the left.

private:
    void Draw(Painter& painter) const override;
};

/// A value within a range, shown as the fill of a panel.
class Slider : public Component {
public:
    explicit Slider(Panel& bar) : bar_(bar) {}

    float Value() const { return value_; }
    float Max() const { return max_; }
    /// Keeps the value between 0 and the maximum.
    void SetValue(float value);
    void SetMax(float max);

private:
    Ref<Panel> bar_;
    float value_ = 0, max_ = 1;
};
