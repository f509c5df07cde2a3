#pragma once

#include <array>
#include <bitset>

#include "engine/geometry.h"
#include "engine/scene/component.h"

/// A trigger box. Switch it with `Enable`; its tag and layer are its node's.
class Collider : public Component {
public:
    /// In the node's own units.
    explicit Collider(Vec2 size, Vec2 centre = {}) : box(Rect::Around(centre, size)) {}

    Rect box;
    /// Covers the whole way since the last step, so that a fast shot cannot skip its target.
    bool swept = false;

    /// The upright box around it, in the world.
    Rect Bounds() const;

private:
    friend class Physics;
    void Enabled() override;
    void Disabled() override;

    std::uint32_t id_ = 0;  ///< New at each switching on, which is what makes a contact fire again.
    Rect last_bounds_;
};

/// Finds the colliders that have begun to overlap and tells their nodes' components.
class Physics {
public:
    static constexpr int kLayers = 32;

    /// Lets two layers touch. None do at first.
    void Meet(int layer, int other_layer);
    void Step();

private:
    friend class Collider;
    static void Tell(Collider& own, Collider& other);

    std::array<std::bitset<kLayers>, kLayers> meets_{};
    std::vector<Collider*> colliders_;
    std::vector<std::uint64_t> touching_;
    std::uint32_t next_id_ = 0;
};
