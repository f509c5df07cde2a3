/*
 * Turns finger and wheel events into calls on the canvas's touchable widgets. A landing or lift
 * lays the canvas out and hit-tests it, while moves go to the target stored for that finger. A
 * list above the target can take the finger over once it has moved far enough.
 */
#include "engine/ui/touch_router.h"

#include "engine/scene/scene.h"
#include "engine/ui/layout.h"

namespace {

/// How far a finger moves on a list's button before the list takes it.
constexpr float kDragThreshold = 14;

// A child's find replaces the node's own and any earlier child's, so the last one drawn into the
// search wins. A child that sticks out of its parent can still be hit, unless the parent clips.
Touchable* Topmost(const Node& node, const Affine& parent, Vec2 at) {
    const Affine transform = parent * WidgetTransform(node);
    const bool inside = transform.Bounds(Rect::Around({}, node.placement.rect.Size())).Contains(at);
    if (node.placement.holds_world || (node.placement.clips && !inside)) return nullptr;

    Touchable* found = inside ? node.Get<Touchable>() : nullptr;
    if (found && !found->IsActive()) found = nullptr;
    node.ForEachShownChild([&](const Node& child) {
        if (Touchable* above = Topmost(child, transform, at)) found = above;
    });
    return found;
}

}  // namespace

Touchable* HitTest(Scene& scene, Vec2 at) { return Topmost(scene.canvas, {}, at); }

void TouchRouter::Handle(Scene& scene, const FingerEvent& event) {
    const auto known = fingers_.find(event.finger);
    if (known != fingers_.end() && event.phase == FingerEvent::Phase::Move) return Move(known->second, event.at);
    if (event.phase == FingerEvent::Phase::Move) return;

    LayOut(scene);
    Touchable* hit = HitTest(scene, event.at);
    if (known != fingers_.end()) {
        // The entry leaves the map before Release runs. Release gets true only for a lift over the
        // same widget.
        Touchable* held = fingers_.extract(known).mapped().target.Get();
        if (held) held->Release(event.phase == FingerEvent::Phase::Up && hit == held);
    }
    if (event.phase != FingerEvent::Phase::Down) return;
    if (hit != InputField::focused.Get()) InputField::focused = nullptr;
    fingers_[event.finger] = {hit, event.at, event.at};
    if (hit) hit->Press();
}

void TouchRouter::Move(Finger& finger, Vec2 to) {
    // `last` advances even below the threshold, so the list doesn't jump when it takes over: moves
    // to 10 and then 16 pixels drag it by 6.
    const Vec2 by = to - std::exchange(finger.last, to);
    ScrollView* list = finger.target ? finger.target->node().GetAbove<ScrollView>() : nullptr;
    if (!list) return;
    if (finger.target.Get() != list) {
        if ((to - finger.landed).Length() < kDragThreshold) return;
        finger.target->Release(false);
        finger.target = *list;
        list->Press();
    }
    list->Drag(by);
}

void TouchRouter::Handle(Scene& scene, const WheelEvent& event) {
    LayOut(scene);
    const Touchable* hit = HitTest(scene, event.at);
    if (ScrollView* list = hit ? hit->node().GetAbove<ScrollView>() : nullptr) list->Wheel(event.notches);
}
