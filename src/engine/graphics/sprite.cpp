/*
 * Draws single pictures and figures made of jointed parts, and shifts nodes with the camera.
 * Building a figure gives each part a node placed relative to its parent part's pivot. Drawing
 * walks from a part's node up to the figure's, so moving or tinting a joint carries through to the
 * parts hung below it.
 */
#include "engine/graphics/sprite.h"

#include "engine/graphics/painter.h"
#include "engine/resources.h"
#include "engine/scene/scene.h"

void Sprite::Draw(Painter& painter) const {
    const Rect ink = picture.Ink();
    const Vec2 rolled = Vec2{scroll.x - std::floor(scroll.x), scroll.y - std::floor(scroll.y)} * ink.Size();
    // With ink 100 wide at x 0 and scroll.x 0.25, the tile shifted by -25 fills 0 to 75 from
    // source 25 to 100, and the one shifted by 75 fills 75 to 100 from source 0 to 25.
    for (const Vec2 tile : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        const Vec2 shift = tile * ink.Size() - rolled;
        const Rect target = ink.Intersection({ink.x + shift.x, ink.y + shift.y, ink.w, ink.h});
        if (target.w < 0.5f || target.h < 0.5f) continue;
        painter.DrawPart(picture, {target.x - shift.x, target.y - shift.y, target.w, target.h}, target, color);
    }
}

Figure& Figure::Build(Node& node, std::string_view path) {
    auto& figure = node.Add<Figure>();
    for (const Picture picture : Picture::Parts(path))
        figure.parts_.push_back({picture, {}, picture.WorldPoint("pivot")});
    if (figure.parts_.empty()) resources::NoteMissing(path);
    // Waits for the full list: a parent may be listed after its child, and growth would move the
    // parts that Joint points to.
    for (Part& part : figure.parts_) figure.Joint(part);
    return figure;
}

Figure::Part* Figure::FindPart(std::string_view name) {
    const auto found = std::ranges::find(parts_, name, [](const Part& part) { return part.picture.PartName(); });
    return found == parts_.end() ? nullptr : &*found;
}

Node& Figure::Joint(Part& part) {
    if (!part.node) {
        // The parent's node is made first, by recursion, and the test above keeps a part from
        // getting two nodes.
        Part* parent = FindPart(part.picture.Note("parent"));
        part.node = (parent ? Joint(*parent) : node()).Child(std::string(part.picture.PartName()));
        part.node->position = part.pivot - (parent ? parent->pivot : Vec2{});
    }
    return *part.node;
}

Node& Figure::Attach(std::string_view part_name, std::string_view note) {
    const Part* part = FindPart(part_name);
    Node& attached = (part ? *part->node : node()).Child(std::string(note));
    const bool own_note = part && !part->picture.Note(note).empty();
    // A note that the part itself lacks is looked up in the first part's picture.
    attached.position = (own_note ? part->picture : Notes()).WorldPoint(note) - (part ? part->pivot : Vec2{});
    return attached;
}

/// The parts are drawn here and not by their nodes, because a cape follows the body but lies behind it.
void Figure::Draw(Painter& painter) const {
    const Affine world = painter.transform * Affine::Of({}, 0, {kPixelsPerUnit, -kPixelsPerUnit});
    for (const Part& part : parts_) {
        // Puts the pivot at the origin, so that the joint turns the picture about it.
        Affine pose = Affine::Of(part.pivot * -1, 0, FromDrawing({1, 1}));
        Color color;
        for (const Node* joint = part.node.Get(); joint && joint != &node(); joint = joint->Parent()) {
            pose = joint->LocalTransform() * pose;
            color = color * joint->tint;
        }
        painter.transform = world * pose;
        painter.Draw(part.picture, color);
    }
}

// With factor 0.25 and the camera 10 past the centre, the node moves 7.5.
void Parallax::Animate() { node().position.x = (node().scene().camera.position.x - centre_x_) * (1 - factor_); }
