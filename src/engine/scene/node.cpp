/*
 * Keeps the tree of nodes, with what is shown, where it stands and what is to go. A parent owns
 * its children and components, and new components are also enlisted with the scene. Showing or
 * hiding a node syncs the components of its whole subtree, while destroying one only queues it on
 * the scene.
 */
#include "engine/scene/node.h"

#include "engine/scene/scene.h"

Node::Node(Scene& scene, Node* parent, std::string name) : name(std::move(name)), scene_(scene), parent_(parent) {}
Node::~Node() = default;

std::vector<Node*> Node::Children() const {
    std::vector<Node*> living;
    for (const auto& child : children_) {
        if (!child->doomed_) living.push_back(child.get());
    }
    return living;
}

Node* Node::Find(std::string_view wanted) const {
    for (const auto& child : children_) {
        // Goes depth first, so a match deep under the first child wins over the second child
        // itself. Hidden and doomed nodes count too.
        if (Node* found = child->name == wanted ? child.get() : child->Find(wanted)) return found;
    }
    return nullptr;
}

Node& Node::Child(std::string child_name) {
    // Children are held by pointer, so this reference survives later growth of the list.
    return *children_.emplace_back(std::make_unique<Node>(scene_, this, std::move(child_name)));
}

Node& Node::Spawn(const Template& build, Vec2 at, Rotation turned) {
    return Spawn([&](Node& child) {
        // Placed before building, so the template can read its position or change it.
        child.SetWorldPosition(at);
        child.rotation = turned;
        build(child);
    });
}

Node& Node::Spawn(const Template& build) {
    Node& child = Child();
    scene_.Build([&] { build(child); });
    return child;
}

Component& Node::Adopt(std::unique_ptr<Component> component) {
    component->node_ = this;
    scene_.Enlist(*component);
    return *components_.emplace_back(std::move(component));
}

void Node::Gather(std::vector<Component*>& into) const {
    for (const auto& component : components_) into.push_back(component.get());
    for (const auto& child : children_) child->Gather(into);
}

std::vector<Component*> Node::AllComponents() const {
    std::vector<Component*> all;
    Gather(all);
    // Gathering follows the tree; sorting by serial restores the order of building across
    // branches.
    std::ranges::sort(all, {}, &Component::serial_);
    return all;
}

Node& Node::Show(bool on) {
    if (std::exchange(shown_, on) == on) return *this;
    // The list is a copy, so handlers may add nodes or components while it is walked. Nothing is
    // called when the flag was already as asked.
    for (Component* component : AllComponents()) component->Sync();
    return *this;
}

bool Node::VisibleInScene() const { return shown_ && (!parent_ || parent_->VisibleInScene()); }

void Node::Destroy() {
    // Roots are left alone, and the flag keeps a node from being queued twice.
    if (parent_ && !std::exchange(doomed_, true)) scene_.doomed_nodes_.emplace_back(*this);
}

void Node::DestroyAfter(float game_seconds) { scene_.expiring_.push_back({*this, game_seconds}); }

void Node::DestroyChildren() {
    for (const auto& child : children_) child->Destroy();
}

// Destroy marks only the node it is called on, so those below must ask their ancestors.
bool Node::Doomed() const { return doomed_ || (parent_ && parent_->Doomed()); }

Affine Node::LocalTransform() const {
    // Negating both the x scale and the angle gives a mirror image: what pointed right and tilted
    // up points left and tilts up as far.
    if (rotation.mirrored) return Affine::Of(position, -rotation.angle, {-scale.x, scale.y});
    return Affine::Of(position, rotation.angle, scale);
}

Affine Node::WorldTransform() const {
    return parent_ ? parent_->WorldTransform() * LocalTransform() : LocalTransform();
}

// The node's own rotation and scale do not move its origin, so only the parent's transform counts.
Vec2 Node::WorldPosition() const { return parent_ ? parent_->WorldTransform()(position) : position; }

void Node::SetWorldPosition(Vec2 at) { position = parent_ ? parent_->WorldTransform().Undo(at) : at; }

Rotation Node::WorldRotation() const { return parent_ ? parent_->WorldRotation() * rotation : rotation; }

Node& Node::Size(float width, float height) {
    placement.size = {width, height};
    return *this;
}

Node& Node::At(Vec2 anchor_point, Vec2 shift) {
    placement.anchor = anchor_point;
    // Overwrites any position set before.
    position = shift;
    return *this;
}

Node& Node::Margin(Margins margins) {
    placement.margins = margins;
    return *this;
}
