/*
 * Turns named picture parts into figures and places, and holds the key-frame clips that move them.
 * Hero and Npc follow the same path: a Figure is built from a folder of parts, then an Animator on
 * the same node is told which clip belongs to which state. Clips address parts by name, so a part
 * must keep the same name in the pictures and in the tracks here.
 */
#include "scenes/kit/figures.h"

namespace kit {
namespace {

using enum Channel;

Track Sway(std::string_view part, Channel channel, float from, float to) {
    return {part, channel, {{0, from}, {0.5f, to}, {1, from}}};
}

// Stays above the clips that copy it, because objects at namespace scope are initialised from top
// to bottom within a file.
const Track kBlink{"eyes", ScaleY, {{0.9f, 1}, {0.95f, 0.1f}, {1, 1}}};
const Clip kSwing{0.22f,
                  false,
                  {{"arm-front", Angle, {{0, 55}, {0.4f, -30}, {1, 0}}},
                   {"body", Angle, {{0, 5}, {0.4f, -9}, {1, 0}}},
                   {"leg-back", Angle, {{0, -15}, {1, 0}}},
                   {"leg-front", Angle, {{0, 15}, {1, 0}}}}};

}  // namespace

const Clip clips::kIdle{
    2,
    true,
    {Sway("body", ScaleY, 1, 1.035f), Sway("body", ScaleX, 1, 0.985f), Sway("head", Angle, -1.5f, 1.5f),
     Sway("arm-front", Angle, -3, 4), Sway("arm-back", Angle, 3, -4), Sway("cape", Angle, -3, 5),
     Sway("tail", Angle, -5, 6), Sway("sway", Angle, -6, 6), Sway("wing-front", Angle, -5, 6),
     Sway("wing-back", Angle, 5, -6), kBlink}};
// The legs mirror each other, and the body rises at 0.25 and 0.75, midway between their widest
// strides: two bobs a loop, one for each step.
const Clip clips::kWalk{0.45f,
                        true,
                        {Sway("leg-front", Angle, 32, -32),
                         Sway("leg-back", Angle, -32, 32),
                         {"body", Y, {{0, 0}, {0.25f, 4}, {0.5f, 0}, {0.75f, 4}, {1, 0}}},
                         Sway("arm-front", Angle, -8, 8),
                         Sway("arm-back", Angle, 25, -25),
                         Sway("head", Angle, -2, 2),
                         Sway("cape", Angle, -16, -4),
                         Sway("tail", Angle, -10, 10),
                         Sway("sway", Angle, -8, 8)}};
const Clip clips::kJump{0.4f,
                        false,
                        {{"body", ScaleY, {{0, 0.85f}, {0.3f, 1.12f}, {1, 1}}},
                         {"body", ScaleX, {{0, 1.12f}, {0.3f, 0.92f}, {1, 1}}},
                         {"leg-front", Angle, {{0, 0}, {0.5f, 40}}},
                         {"leg-back", Angle, {{0, 0}, {0.5f, -35}}},
                         {"arm-back", Angle, {{0, 0}, {0.5f, -50}}},
                         {"cape", Angle, {{0, 20}, {1, -25}}}}};
const Clip clips::kHover{2,
                         true,
                         {Sway("body", Y, 0, 10), Sway("sway", Angle, -8, 8), Sway("tail", Angle, -8, 8),
                          Sway("arm-front", Angle, -8, 8), Sway("arm-back", Angle, 8, -8), kBlink}};

bool Scenery(Node& node, std::string_view place, int room) {
    const auto& layers = Picture::Parts("Scenery/" + std::string(place));
    node.order = kSceneryOrder;
    for (const Picture layer : layers) {
        const auto rooms = layer.Numbers("rooms"), parallax = layer.Numbers("parallax");
        // A layer without a "rooms" list belongs to every room; one that lists 1 and 2 is left out
        // for room 0.
        if (!rooms.empty() && std::ranges::count(rooms, static_cast<float>(room)) == 0) continue;
        Node& sheet = node.Child(std::string(layer.PartName()));
        sheet.position.y = FromPixels(528);
        sheet.Add<Sprite>(layer);
        sheet.Add<Parallax>(parallax.empty() ? 1 : parallax.front(), kArenaCentre);
    }
    // Tells whether the place has layers at all, not whether one matched the room: a place whose
    // layers all belong to other rooms still gives true.
    return !layers.empty();
}

Actor Hero(Node& node, int hero) {
    const std::string path = "Hero/" + std::to_string(hero);
    auto& figure = Figure::Build(node, Picture::Parts(path).empty() ? "Hero/0" : path);
    auto& anim = node.Add<Animator>();
    anim.On("atk", kSwing).While("Jump", 1, clips::kJump).While("Walk", 1, clips::kWalk).Otherwise(clips::kIdle);
    return {node, figure, anim};
}

Actor Npc(Node& node, int character) {
    constexpr int kWick = 0, kGhostKing = 15;
    auto& figure = Figure::Build(node, "Npc/" + std::to_string(character));
    const bool floats = character == kWick || character == kGhostKing;
    return {node, figure, node.Add<Animator>().Otherwise(floats ? clips::kHover : clips::kIdle)};
}

Node& Shadow(Node& parent, float width) {
    Node& shadow = parent.Child("shadow");
    shadow.order = kShadowOrder;
    // The default width of 80 gives a scale of 1, and 120 gives 1.5. Height stays as it is, so
    // wide shadows look flatter.
    shadow.scale.x = width / 80;
    shadow.Add<Sprite>("Fx/shadow");
    return shadow;
}

Node& Podium(Node& parent, std::string name, float zoom) {
    Node& widget = parent.Child(std::move(name));
    widget.placement.holds_world = true;
    // The zoom sits on this inner node, so the widget's own size and place in the layout are not
    // scaled with the figure.
    Node& floor = widget.Child();
    floor.scale = {zoom, zoom};
    return floor;
}

}  // namespace kit
