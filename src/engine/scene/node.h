#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/graphics/color.h"
#include "engine/scene/component.h"
#include "engine/ui/placement.h"

class Scene;

/// Builds an object onto a fresh node.
using Template = std::function<void(Node&)>;

/// An object of a scene. Under `Scene::world` it is measured in world units with y up; under `Scene::canvas` it is a
/// widget, laid out by its `placement`, and `position` shifts it from there in pixels with y down.
class Node final : public Referable {
public:
    Node(Scene& scene, Node* parent, std::string name);
    ~Node();

    std::string name;
    std::string tag;
    int layer = 0;

    Vec2 position;
    Rotation rotation;
    Vec2 scale{1, 1};

    Color tint;         ///< Multiplies everything drawn at and below this node.
    Material material;  ///< Holds for the sprites at and below this node.
    int order = 0;      ///< Added to the parent's; in the world a higher order is drawn later.
    Placement placement;

    Scene& scene() const { return scene_; }
    /// Null for the scene's two roots.
    Node* Parent() const { return parent_; }
    /// The children in order, without those about to be removed.
    std::vector<Node*> Children() const;
    /// The first node of that name below this one.
    Node* Find(std::string_view wanted) const;

    /// Adds an empty child, for building. Its components are created when the scene or template is complete.
    Node& Child(std::string child_name = {});
    /// Builds a child from a template and creates its components before returning. `at` is a world position.
    Node& Spawn(const Template& build, Vec2 at, Rotation turned = {});
    Node& Spawn(const Template& build);

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// The first `T` here or on a shown node below.
    template <class T>
    T* GetBelow() const {
        if (T* found = Get<T>()) return found;
        for (const auto& child : children_) {
            if (T* found = child->shown_ ? child->GetBelow<T>() : nullptr) return found;
        }
        return nullptr;
    }
    /// The first `T` here or on an ancestor.
    template <class T>
    T* GetAbove() const {
        T* found = Get<T>();
        return found || !parent_ ? found : parent_->GetAbove<T>();
    }
    template <class Visit>
    void ForEachShownChild(Visit&& visit) const {
        for (const auto& child : children_) {
            if (child->shown_) visit(*child);
        }
    }

    Node& Show(bool on = true);
    Node& Hide() { return Show(false); }
    bool Shown() const { return shown_; }
    /// Shown, and so is every ancestor.
    bool VisibleInScene() const;

    /// Removes it and all below it at the end of the frame.
    void Destroy();
    void DestroyAfter(float game_seconds);
    void DestroyChildren();
    /// It or an ancestor will be gone at the end of this frame.
    bool Doomed() const;

    Affine LocalTransform() const;
    Affine WorldTransform() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 at);
    /// The rotations from the root down, without what a negative scale does.
    Rotation WorldRotation() const;

    Node& Size(float width, float height);
    Node& At(Vec2 anchor_point, Vec2 shift = {});
    Node& Margin(Margins margins);

private:
    friend class Physics;
    friend class Scene;
    friend class ScenePainter;

    Component& Adopt(std::unique_ptr<Component> component);
    /// Every component at and below this node, in the order of building.
    std::vector<Component*> AllComponents() const;
    void Gather(std::vector<Component*>& into) const;

    Scene& scene_;
    Node* parent_;
    bool shown_ = true, doomed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Node>> children_;
};
