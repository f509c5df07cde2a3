#pragma once

#include "engine/geometry.h"
#include "engine/graphics/color.h"
#include "engine/graphics/picture.h"

/// What components draw with. Coordinates are pixels, y down, which `transform` carries to the canvas.
class Painter {
public:
    virtual ~Painter() = default;

    Affine transform;
    Color tint;
    Material material;
    Rect box;  ///< The node's own box, about its origin.

    /// Draws the `part` of a picture's ink, both in the drawing's pixels, into `target`.
    virtual void DrawPart(Picture picture, Rect part, Rect target, Color color) = 0;
    virtual void FillRounded(Rect target, float radius, Color color) = 0;
    /// Draws a character, or its outline, with its pen at the top of the line.
    virtual void DrawGlyph(char32_t code, Vec2 pen, float size, float outline, Color color) = 0;
    /// Keeps drawing inside a box of the canvas.
    virtual void Clip(Rect canvas_box) = 0;

    /// Draws a picture where its drawing has it.
    void Draw(Picture picture, Color color = {}) { DrawPart(picture, picture.Ink(), picture.Ink(), color); }
};
