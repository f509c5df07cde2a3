/*
 * Drives one scene's frames and the life of its components. A component enters through Enlist, is
 * synced by CreateFrom when its Build ends or before the next round of handlers, is started once
 * it is active, and leaves through Retire. Step fixes the order within a frame: physics steps with
 * their tasks, Frame, the other tasks, Animate, expiries and removals. Handlers may add or destroy
 * things during a walk, so newcomers wait in unbuilt_ and the doomed wait in their own lists until
 * RemoveDoomed.
 */
#include "engine/scene/scene.h"

#include "engine/scene/clock.h"

Scene::Scene(std::string name)
    : name(std::move(name)), world(*this, nullptr, "world"), canvas(*this, nullptr, "canvas") {}

Scene::~Scene() {
    // Set before the first farewell, so that CreateFrom does nothing for components added during
    // the teardown.
    unloading_ = true;
    // Last built first, so that the managers outlast whoever uses them.
    for (std::size_t i = components_.size(); i-- > 0;) components_[i]->Retire();
}

void Scene::Enlist(Component& component) {
    component.serial_ = next_serial_++;
    components_.push_back(&component);
    unbuilt_.push_back(&component);
}

void Scene::Build(const std::function<void()>& build) {
    // What was already waiting stays below `first`, so a build nested in another creates only its
    // own additions.
    const std::size_t first = unbuilt_.size();
    build();
    CreateFrom(first);
}

void Scene::CreateFrom(std::size_t first) {
    if (unloading_) return;
    // The batch is cut out of unbuilt_ before any Sync, since a Sync may lead to more being
    // enlisted. The whole batch is marked built before its first member is synced.
    const std::vector batch(unbuilt_.begin() + static_cast<std::ptrdiff_t>(first), unbuilt_.end());
    unbuilt_.resize(first);
    for (Component* component : batch) component->built_ = true;
    for (Component* component : batch) component->Sync();
}

void Scene::StartNewcomers() {
    while (!unbuilt_.empty()) CreateFrom(0);
    while (std::exchange(has_unstarted_, false)) {
        for (std::size_t i = 0; i < components_.size(); ++i) {  // NOLINT(modernize-loop-convert): handlers add more
            Component& component = *components_[i];
            // The order of the tests matters: an inactive component is passed over without being
            // marked, so a later pass can still start it.
            if (!component.active_ || std::exchange(component.started_, true)) continue;
            Contain(component, [&] { component.Started(); });
        }
    }
}

void Scene::CallActive(void (Component::*handler)()) {
    StartNewcomers();
    ForEachPresent(components_, [&](Component& component) {
        if (component.active_ && component.started_) Contain(component, [&] { (component.*handler)(); });
    });
}

void Scene::AdvanceTasks(bool physics_step) {
    ForEachPresent(components_, [&](Component& component) {
        if (!component.tasks_.empty()) component.AdvanceTasks(physics_step);
    });
}

void Scene::Step() {
    ++frame_;
    // Time that does not fill a step is carried over: a frame 2.5 steps long runs two and leaves
    // half a step for the next frame.
    for (physics_time_ += Clock::Delta(); physics_time_ >= Clock::kPhysicsStep; physics_time_ -= Clock::kPhysicsStep) {
        CallActive(&Component::PhysicsStep);
        physics.Step();
        AdvanceTasks(true);
    }
    CallActive(&Component::Frame);
    AdvanceTasks(false);
    CallActive(&Component::Animate);

    std::erase_if(expiring_, [](Expiry& expiry) {
        // The predicate runs once per entry, so a countdown loses one delta a frame.
        if (expiry.node && (expiry.seconds_left -= Clock::Delta()) <= 0) expiry.node->Destroy();
        return !expiry.node;
    });
    RemoveDoomed();
}

void Scene::RemoveDoomed() {
    // Retiring can doom more nodes and components. They land in the emptied lists and are taken by
    // another round.
    while (!doomed_nodes_.empty() || !doomed_components_.empty()) {
        const auto nodes = std::exchange(doomed_nodes_, {});
        const auto loose = std::exchange(doomed_components_, {});
        for (const auto& component : loose) {
            if (component) component->Retire();
        }
        // A farewell may add components to a doomed node, and those must go with it.
        for (std::uint64_t known = 0; std::exchange(known, next_serial_) != next_serial_;) {
            for (const auto& node : nodes) {
                if (!node) continue;
                for (Component* component : node->AllComponents()) component->Retire();
            }
        }

        const auto retired = [](const auto& component) { return component->retired_; };
        // The scene's plain pointers go first, before the nodes drop the components themselves.
        std::erase_if(components_, retired);
        std::erase_if(unbuilt_, retired);
        for (const auto& component : loose) {
            if (component) std::erase_if(component->node_->components_, retired);
        }
        for (const auto& node : nodes) {
            Node* gone = node.Get();
            if (gone)
                std::erase_if(gone->parent_->children_, [gone](const auto& child) { return child.get() == gone; });
        }
    }
}

std::vector<Ref<Node>> Scene::Tagged(std::string_view tag) {
    std::vector<Ref<Node>> found;
    const auto visit = [&](const auto& self, Node& node) -> void {
        if (node.tag == tag && !node.Doomed()) found.emplace_back(node);
        node.ForEachShownChild([&](Node& child) { self(self, child); });
    };
    visit(visit, world);
    return found;
}
