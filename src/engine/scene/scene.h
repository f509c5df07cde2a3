#pragma once

#include "engine/graphics/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

/// Everything that exists between two scene changes: a world seen through a camera, and a canvas over it.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string name;
    Physics physics;
    Camera camera;
    Node world;
    Node canvas;

    /// Runs `build`, and then creates the components that it added, in the order in which it added them.
    void Build(const std::function<void()>& build);
    /// One frame, from the physics steps to the removals.
    void Step();
    /// The frames stepped since it was built: none before its first frame is drawn.
    std::uint64_t Frames() const { return frame_; }
    /// True while the scene is taken down, when `Destroyed` must count and pay nothing.
    bool Unloading() const { return unloading_; }
    /// The visible world nodes with that tag.
    std::vector<Ref<Node>> Tagged(std::string_view tag);

private:
    friend class Component;
    friend class Node;
    struct Expiry {
        Ref<Node> node;
        float seconds_left;
    };

    void Enlist(Component& component);
    void CreateFrom(std::size_t first);
    void StartNewcomers();
    void CallActive(void (Component::*handler)());
    void AdvanceTasks(bool physics_step);
    void RemoveDoomed();

    std::vector<Component*> components_, unbuilt_;
    std::vector<Ref<Node>> doomed_nodes_;
    std::vector<Ref<Component>> doomed_components_;
    std::vector<Expiry> expiring_;
    std::uint64_t frame_ = 0, next_serial_ = 0;
    float physics_time_ = 0;
    bool has_unstarted_ = false, unloading_ = false;
};
