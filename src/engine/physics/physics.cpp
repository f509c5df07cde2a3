/*
 * Reports an overlap between trigger boxes when it begins, not while it lasts. Colliders enrol
 * when switched on and leave when switched off. Each step compares their world boxes pair by pair
 * and tells both sides of the pairs that were not touching in the step before.
 */
#include "engine/physics/physics.h"

#include "engine/scene/scene.h"

Rect Collider::Bounds() const { return node().WorldTransform().Bounds(box); }

void Collider::Enabled() {
    Physics& physics = node().scene().physics;
    id_ = ++physics.next_id_;
    // Otherwise a swept box would reach back to where it was when last switched off.
    last_bounds_ = Bounds();
    physics.colliders_.push_back(this);
}

void Collider::Disabled() { std::erase(node().scene().physics.colliders_, this); }

void Physics::Meet(int layer, int other_layer) {
    // Set both ways, because Step looks a pair up in list order, whichever layer comes first.
    meets_.at(layer).set(other_layer);
    meets_.at(other_layer).set(layer);
}

void Physics::Step() {
    struct Body {
        Collider* collider;
        Rect reach;
        int layer;
    };
    std::vector<Body> bodies;
    bodies.reserve(colliders_.size());
    for (Collider* collider : colliders_) {
        const Rect now = collider->Bounds(), before = std::exchange(collider->last_bounds_, now);
        bodies.push_back({collider, collider->swept ? now.Union(before) : now, collider->node().layer});
    }

    std::vector<std::uint64_t> touching;
    std::vector<std::pair<Collider*, Collider*>> entered;
    for (auto a = bodies.begin(); a != bodies.end(); ++a) {
        for (auto b = a + 1; b != bodies.end(); ++b) {
            if (!meets_[a->layer][b->layer] || !a->reach.Overlaps(b->reach)) continue;
            // The lower id fills the high half, so ids 2 and 5 always give the same key.
            const std::uint64_t pair = std::uint64_t{a->collider->id_} << 32 | b->collider->id_;
            touching.push_back(pair);
            if (!std::ranges::binary_search(touching_, pair)) entered.emplace_back(a->collider, b->collider);
        }
    }
    touching_ = std::move(touching);  // Sorted, since colliders are listed in the order of their ids.

    // Handlers run after the loops because they may switch colliders and so change the list. One
    // may also have switched off a collider of a later pair.
    for (const auto& [a, b] : entered) {
        if (!a->IsActive() || !b->IsActive()) continue;
        Tell(*a, *b);
        Tell(*b, *a);
    }
}

void Physics::Tell(Collider& own, Collider& other) {
    ForEachPresent(own.node().components_, [&](Component& component) {
        if (component.active_) Contain(component, [&] { component.Touched(other); });
    });
}
