#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

class Collider;
class Node;
class Painter;

/// Calls `visit` on each element that `items` holds as it begins. What a handler adds meanwhile waits for the next
/// round; a range-for would not survive the growth. The elements are pointers, so each stays where it is.
template <class Items, class Visit>
void ForEachPresent(Items& items, Visit visit) {
    for (std::size_t i = 0, count = items.size(); i < count; ++i) visit(*items[i]);
}

/// A piece of behaviour or appearance on a node. The engine calls its handlers; an error in one is logged and ends
/// that handler only.
class Component : public Referable {
public:
    Component();
    virtual ~Component();

    /// The node that carries it. Not yet known in the constructor.
    Node& node() const { return *node_; }

    /// A component that is switched off is still created with its node, but gets no other call.
    void Enable(bool on = true);
    bool IsEnabled() const { return enabled_; }
    /// Switched on, on a node that is shown all the way up.
    bool IsActive() const { return active_; }
    /// Takes this component off its node at the end of the frame.
    void Remove();

    /// Timed calls, in game time. They go on while the node is hidden.
    void After(std::string_view name, float seconds, std::function<void()> call);
    void Every(std::string_view name, float first, float period, std::function<void()> call);
    /// Runs a sequence up to its first wait, and onwards for as long as the node stays shown.
    void Run(std::string_view name, Sequence sequence);
    /// Ends every timed call and sequence of that name.
    void Cancel(std::string_view name);

protected:
    virtual void Created() {}
    virtual void Enabled() {}
    /// Once, before its first `Frame`.
    virtual void Started() {}
    virtual void Frame() {}
    virtual void PhysicsStep() {}
    /// Another collider has begun to overlap a collider of this node.
    virtual void Touched(Collider& /*other*/) {}
    /// After every `Frame`, timed call and sequence.
    virtual void Animate() {}
    virtual void Disabled() {}
    /// Comes when the scene is unloaded too; see `Scene::Unloading`.
    virtual void Destroyed() {}
    /// Paints in pixels, y down, about the node's origin. Must change nothing that the game reads.
    virtual void Draw(Painter& /*painter*/) const {}

private:
    friend class Node;
    friend class Physics;
    friend class Scene;
    friend class ScenePainter;
    struct Task;

    void Sync();
    void Retire();
    void StopSequences();
    void Resume(Task& task);
    void AdvanceTasks(bool physics_step);

    Node* node_ = nullptr;
    std::uint64_t serial_ = 0;
    bool built_ = false, enabled_ = true, created_ = false, active_ = false, started_ = false, retired_ = false;
    std::vector<std::unique_ptr<Task>> tasks_;
};

void LogSecondInstance(std::string_view complaint, std::string_view name);

/// A component of which a scene has one, reached through `current`.
template <class T>
class Singleton : public Component {
public:
    static inline Ref<T> current;

protected:
    /// Becomes `current`, or logs an error and returns false when another instance is.
    bool Register(std::string_view name, std::string_view complaint = "Not Single ") {
        if (current) {
            LogSecondInstance(complaint, name);
            return false;
        }
        current = static_cast<T&>(*this);
        return true;
    }
};

void LogHandlerError(const Component& component, const std::exception& error);

/// Runs `handler` on behalf of `component`, turning an exception into a logged error.
template <class Handler>
void Contain(const Component& component, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        LogHandlerError(component, error);
    }
}
