#pragma once

#include "engine/animation/animator.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/node.h"

/// What stands in the world in more than one scene: places, heroes and the story's characters.
namespace kit {

/// Drawing orders in the world.
inline constexpr int kSceneryOrder = -100, kShadowOrder = -10;
/// The middle of the arena, where every layer of a place is at rest.
inline constexpr float kArenaCentre = 1.35f;

/// Key frames for any figure with the usual parts.
namespace clips {
extern const Clip kIdle, kWalk, kJump, kHover;
}

/// Builds the layers of "Scenery/" + `place` that belong to a room onto `node`. False when there is no such place.
bool Scenery(Node& node, std::string_view place, int room = 0);

struct Actor {
    Node& node;
    Figure& figure;
    Animator& anim;
};
/// Builds a hero onto `node`, facing right. It walks while "Walk", leaps while "Jump", swings its arm on "atk", and
/// otherwise idles. `figure.Attach("arm-front", "hand")` is its grip. An unknown hero looks like the first.
Actor Hero(Node& node, int hero);
/// Builds one of the story's 18 characters onto `node`, idling and facing left.
Actor Npc(Node& node, int character);
/// A soft shadow on the ground below `parent`.
Node& Shadow(Node& parent, float width = 80);
/// A widget that shows world objects, such as a figure, `zoom` times their size, standing on its lower edge. Build
/// them onto the node that is returned; the widget is its parent.
Node& Podium(Node& parent, std::string name, float zoom = 1);

}  // namespace kit
