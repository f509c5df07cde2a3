#pragma once

#include "engine/graphics/painter.h"
#include "engine/scene/scene.h"

/// Walks a scene in drawing order: the world by each node's order, then the canvas from first child to last.
class ScenePainter {
public:
    explicit ScenePainter(Painter& painter) : painter_(painter) {}
    void Paint(Scene& scene);

private:
    struct Placed {
        const Node* node;
        Affine transform;
        Color tint;
        Material material;
        int order = 0;
    };

    void PaintWorld(const Node& root, const Affine& view, Color tint);
    void Collect(const Placed& parent, std::vector<Placed>& into);
    void PaintWidget(const Node& node, const Affine& parent, Color tint, Rect clip);
    void PaintComponents(const Placed& placed, Vec2 size);

    Painter& painter_;
};
