/*
 * Paints the world first and the canvas over it, handing each component's drawing to the painter.
 * World nodes are flattened into a list before any is drawn, while widgets are drawn during the
 * recursion itself, a parent beneath its children. A widget that holds a world sends its children
 * back through the world path.
 */
#include "engine/graphics/scene_painter.h"

#include "engine/ui/layout.h"

void ScenePainter::Paint(Scene& scene) {
    LayOut(scene);
    const Rect canvas = scene.canvas.placement.rect;
    PaintWorld(scene.world, scene.camera.View(canvas.Size()), scene.world.tint);
    PaintWidget(scene.canvas, {}, {}, canvas);
}

void ScenePainter::PaintWorld(const Node& root, const Affine& view, Color tint) {
    std::vector<Placed> nodes;
    Collect({&root, view, tint}, nodes);
    // Stable, so nodes of equal order keep their tree order.
    std::ranges::stable_sort(nodes, {}, &Placed::order);
    for (Placed& placed : nodes) {
        // Applied after the walk, so this scale does not compound from parent to child.
        placed.transform = placed.transform * Affine::Of({}, 0, FromDrawing({1, 1}));
        PaintComponents(placed, placed.node->placement.size);
    }
}

void ScenePainter::Collect(const Placed& parent, std::vector<Placed>& into) {
    parent.node->ForEachShownChild([&](const Node& node) {
        // Orders add up: a child of -1 under a parent of 10 gets 9 and is drawn beneath it. A
        // default material means the parent's.
        const Placed placed{&node, parent.transform * node.LocalTransform(), parent.tint * node.tint,
                            node.material == Material{} ? parent.material : node.material, parent.order + node.order};
        if (!node.components_.empty()) into.push_back(placed);
        Collect(placed, into);
    });
}

void ScenePainter::PaintWidget(const Node& node, const Affine& parent, Color tint, Rect clip) {
    const Placed placed{&node, parent * WidgetTransform(node), tint * node.tint, node.material};
    const Vec2 size = node.placement.rect.Size();
    const Rect bounds = placed.transform.Bounds(Rect::Around({}, size));
    // Skipping drops the whole subtree; anchored widgets are walked even outside the clip.
    const bool in_list = node.Parent() && node.Parent()->placement.flow != Flow::Anchors;
    if (in_list && !bounds.Overlaps(clip)) return;
    PaintComponents(placed, size);

    const Rect inner = node.placement.clips ? clip.Intersection(bounds) : clip;
    if (node.placement.clips) painter_.Clip(inner);
    if (node.placement.holds_world) {
        // The origin is the middle of the bottom edge, 100 below the centre for a height of 200,
        // with y pointing up.
        PaintWorld(node, placed.transform * Affine::Of({0, size.y / 2}, 0, {kPixelsPerUnit, -kPixelsPerUnit}),
                   placed.tint);
    } else {
        node.ForEachShownChild([&](const Node& child) { PaintWidget(child, placed.transform, placed.tint, inner); });
    }
    // Gives later siblings back the wider clip.
    if (node.placement.clips) painter_.Clip(clip);
}

void ScenePainter::PaintComponents(const Placed& placed, Vec2 size) {
    for (const auto& component : placed.node->components_) {
        if (!component->active_) continue;
        // Set afresh each time, so one component's changes to these do not reach the next.
        painter_.transform = placed.transform;
        painter_.tint = placed.tint;
        painter_.material = placed.material;
        painter_.box = Rect::Around({}, size);
        Contain(*component, [&] { component->Draw(painter_); });
    }
}
