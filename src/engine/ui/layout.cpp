/*
 * Gives each shown widget on the canvas its rectangle, and converts those rectangles to canvas
 * coordinates. WantedSize measures, calling itself through MeasureLine for nested hugging
 * containers, and Place then fixes a rectangle and goes on to the children. A negative size means
 * that the widget fills what its container offers. Rectangles are relative to the middle of the
 * parent; position, rotation and scale are added only by the transforms, so moving a widget needs
 * no new layout.
 */
#include "engine/ui/layout.h"

#include "engine/scene/scene.h"

namespace {

Vec2 MarginSize(const Placement& p) { return {p.margins.left + p.margins.right, p.margins.top + p.margins.bottom}; }

/// A grid takes the size of its cells from its first child.
struct GridShape {
    Vec2 cell, size;
    int columns = 1;

    GridShape(const Node& grid, float width) {
        int count = 0;
        grid.ForEachShownChild([&](const Node& child) { cell = count++ == 0 ? child.placement.size : cell; });
        if (count == 0) return;
        const float gap = grid.placement.gap;
        // One gap is added to the width because n columns have only n - 1 gaps: a width of 320
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The lower bound of 1 prevents a
        // division by zero.
        columns = std::max(1, static_cast<int>((width + gap) / std::max(cell.x + gap, 1.f)));
        // Rounds up, so 7 children in 3 columns take 3 rows.
        const int rows = (count + columns - 1) / columns;
        size = Vec2{static_cast<float>(columns), static_cast<float>(rows)} * (cell + Vec2{gap, gap}) - Vec2{gap, gap};
    }
};

/// Along a row or column: the length that the fixed children and the gaps take, and how many share the rest.
std::pair<float, int> MeasureLine(const Node& line, float width) {
    const float Vec2::*along = line.placement.flow == Flow::Row ? &Vec2::x : &Vec2::y;
    // Starts one gap short, since each child adds one: three children of 50 with gaps of 10 give
    // -10 + 3 * 60 = 170. With no children the result is raised to 0.
    float length = -line.placement.gap;
    int filling = 0;
    line.ForEachShownChild([&](const Node& child) {
        const float wanted = WantedSize(child, width).*along;
        filling += wanted < 0;
        // A filling child adds its margins here, but no length of its own.
        length += std::max(wanted, 0.f) + MarginSize(child.placement).*along + line.placement.gap;
    });
    return {std::max(length, 0.f), filling};
}

}  // namespace

Vec2 WantedSize(const Node& node, float room_width) {
    const Placement& p = node.placement;
    // Hugging replaces only the size along the flow; the other one stays as given and may still
    // mean fill. The width is needed first, because it decides how many columns a grid has.
    if (!p.hugs) return p.size;
    const float width = p.size.x < 0 ? room_width - MarginSize(p).x : p.size.x;
    if (p.flow == Flow::Row) return {MeasureLine(node, width).first, p.size.y};
    return {p.size.x, p.flow == Flow::Grid ? GridShape(node, width).size.y : MeasureLine(node, width).first};
}

namespace {

void LayOutChildren(Node& node);

void Place(Node& node, Rect room) {
    Placement& p = node.placement;
    const Vec2 inner = room.Size() - MarginSize(p), wanted = WantedSize(node, room.w);
    const Vec2 size{wanted.x < 0 ? inner.x : wanted.x, wanted.y < 0 ? inner.y : wanted.y};
    // The anchor divides the room left over: with 300 inside, a size of 100 and an anchor of 0.5,
    // the widget starts 100 in.
    const Vec2 corner = room.Corner() + Vec2{p.margins.left, p.margins.top} + (inner - size) * p.anchor;
    p.rect = {corner.x, corner.y, size.x, size.y};
    LayOutChildren(node);
}

void LayOutLine(Node& line, Rect room) {
    const bool row = line.placement.flow == Flow::Row;
    const float Vec2::*along = row ? &Vec2::x : &Vec2::y;
    const auto [length, filling] = MeasureLine(line, room.w);
    const float spare = room.Size().*along - length;
    // Filling children split the spare length evenly, so 300 between two gives 150 each. If the
    // fixed ones already overflow, they get 0.
    const float share = filling ? std::max(spare, 0.f) / static_cast<float>(filling) : 0;
    // Gravity has a say only when nothing fills the line, as otherwise no length is left to
    // distribute.
    float at = room.Corner().*along + (filling ? 0 : spare * line.placement.gravity.*along);
    line.ForEachShownChild([&](Node& child) {
        const float wanted = WantedSize(child, room.w).*along;
        // The margins are part of the slot, and Place takes them off again.
        const float taken = (wanted < 0 ? share : wanted) + MarginSize(child.placement).*along;
        Place(child, row ? Rect{at, room.y, taken, room.h} : Rect{room.x, at, room.w, taken});
        at += taken + line.placement.gap;
    });
}

void LayOutGrid(Node& grid, Rect room) {
    const GridShape shape(grid, room.w);
    const Vec2 first = room.Corner() + (room.Size() - shape.size) * grid.placement.gravity;
    const Vec2 pitch = shape.cell + Vec2{grid.placement.gap, grid.placement.gap};
    int place = 0;
    grid.ForEachShownChild([&](Node& child) {
        // Children run row by row: in 3 columns, the one at place 4 goes to row 1, column 1, both
        // counted from 0.
        const auto [row, column] = std::div(place++, shape.columns);
        const Vec2 corner = first + Vec2{static_cast<float>(column), static_cast<float>(row)} * pitch;
        Place(child, {corner.x, corner.y, shape.cell.x, shape.cell.y});
    });
}

void LayOutChildren(Node& node) {
    if (node.placement.holds_world) return;
    // Centred on the node's own origin, which is where WidgetTransform puts the middle of its
    // rectangle.
    const Rect room = Rect::Around({}, node.placement.rect.Size());
    switch (node.placement.flow) {
        case Flow::Anchors: return node.ForEachShownChild([&](Node& child) { Place(child, room); });
        case Flow::Grid: return LayOutGrid(node, room);
        default: return LayOutLine(node, room);
    }
}

}  // namespace

// The canvas's own rectangle is read but not set here, so it must be known beforehand.
void LayOut(Scene& scene) { LayOutChildren(scene.canvas); }

Affine WidgetTransform(const Node& widget) {
    const Vec2 scale{widget.rotation.mirrored ? -widget.scale.x : widget.scale.x, widget.scale.y};
    // The position is added on top of the laid-out rectangle, which is how ScrollView scrolls.
    return Affine::Of(widget.placement.rect.Centre() + widget.position, -widget.rotation.angle, scale);
}

Affine CanvasTransform(const Node& widget) {
    return widget.Parent() ? CanvasTransform(*widget.Parent()) * WidgetTransform(widget) : WidgetTransform(widget);
}

Rect CanvasBox(const Node& widget) {
    // The upright bounds, so a rotated widget reports a box larger than itself.
    return CanvasTransform(widget).Bounds(Rect::Around({}, widget.placement.rect.Size()));
}

Rect UnclippedBox(const Node& widget) {
    Rect box = CanvasBox(widget);
    for (const Node* above = widget.Parent(); above; above = above->Parent()) {
        // Only the ancestors' clipping counts, not the widget's own. What is returned is the part
        // of its box that they leave visible.
        if (above->placement.clips) box = box.Intersection(CanvasBox(*above));
    }
    return box;
}

void WorldPin::Animate() {
    if (!target_) return;
    const Scene& scene = node().scene();
    const Vec2 canvas = scene.canvas.placement.rect.Size();
    // The position is an offset from the middle of the canvas, hence the half that is subtracted:
    // on a canvas 1000 wide, a view position of 700 becomes 200. Without a target the pin stays
    // where it was.
    node().At(anchor::kCentre, scene.camera.View(canvas)(target_->WorldPosition() + offset_) - canvas * 0.5f);
}
