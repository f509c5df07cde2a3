#pragma once

#include "engine/scene/node.h"

inline constexpr float kCanvasHeight = 720;

/// Works out `placement.rect` for every shown widget. Done before drawing and before a touch.
void LayOut(Scene& scene);
/// The size that a widget asks of a room that wide: its own, with a hugging side measured from its children. A side
/// of `kFill` takes what the room gives.
Vec2 WantedSize(const Node& widget, float room_width);
/// From a widget's own pixels, about its centre, to its parent's.
Affine WidgetTransform(const Node& widget);
/// From a widget's own pixels to the canvas.
Affine CanvasTransform(const Node& widget);
/// A widget's box on the canvas as of the last layout, and the part of it that no list cuts off.
Rect CanvasBox(const Node& widget);
Rect UnclippedBox(const Node& widget);

/// Keeps its widget over a world object. Its parent must fill the canvas.
class WorldPin : public Component {
public:
    /// `offset` is in world units.
    explicit WorldPin(Node& target, Vec2 offset = {}) : target_(target), offset_(offset) {}

private:
    void Enabled() override { Animate(); }
    void Animate() override;

    Ref<Node> target_;
    Vec2 offset_;
};
