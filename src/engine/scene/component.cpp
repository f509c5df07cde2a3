/*
 * Runs a component's life and its timed work. Sync compares the flags with the node's visibility
 * and delivers Created, Enabled and Disabled, while Retire makes the closing calls. Timed calls
 * and sequences share one task list that AdvanceTasks walks. Handlers run inside Contain, so a
 * standard exception in one does not stop the others.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <optional>
#include <stdexcept>

#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "platform/log.h"

namespace {

/// Sixty sixtieths of a second, summed in floats, fall a hair short of one.
constexpr float kTimeSlack = 1e-4f;

std::string NameOf(const std::type_info& type) {
    // The demangled name is allocated with malloc, so it needs free; it is null on failure, and
    // the raw name serves instead.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

}  // namespace

void ThrowEmptyRef(const std::type_info& pointer_type) {
    throw std::logic_error(fmt::format("used an empty reference ({})", NameOf(pointer_type)));
}

void LogSecondInstance(std::string_view complaint, std::string_view name) {
    platform::LogError(fmt::format("{}{}", complaint, name));
}

void LogHandlerError(const Component& component, const std::exception& error) {
    platform::LogError(fmt::format("{} on \"{}\": {}", NameOf(typeid(component)), component.node().name, error.what()));
}

/// A timed call or a sequence. One that ends is only marked, since it may be the one that is running.
struct Component::Task {
    std::string name;
    std::function<void()> call;
    float seconds_left = 0, period = 0;
    std::optional<Sequence> sequence;
    // The frame in which the task was added or last resumed; that frame's delta is not counted
    // against it.
    std::uint64_t since_frame = 0;
    bool ended = false;
};

Component::Component() = default;
Component::~Component() = default;

void Component::Enable(bool on) {
    enabled_ = on;
    Sync();
}

void Component::Remove() { node_->scene().doomed_components_.emplace_back(*this); }

void Component::After(std::string_view name, float seconds, std::function<void()> call) {
    // A period of zero makes the task end after one call.
    Every(name, seconds, 0, std::move(call));
}

void Component::Every(std::string_view name, float first, float period, std::function<void()> call) {
    auto& task = *tasks_.emplace_back(std::make_unique<Task>());
    task.name = name;
    task.call = std::move(call);
    task.seconds_left = first;
    task.period = period;
    task.since_frame = node_->scene().frame_;
}

void Component::Run(std::string_view name, Sequence sequence) {
    // On a hidden node the sequence is dropped, not kept for later.
    if (!node_->VisibleInScene()) return;
    auto& task = *tasks_.emplace_back(std::make_unique<Task>());
    task.name = name;
    task.sequence.emplace(std::move(sequence));
    Resume(task);
}

void Component::Cancel(std::string_view name) {
    // Or-ing keeps a task that has already ended from being revived when its name differs.
    for (auto& task : tasks_) task->ended |= task->name == name;
}

void Component::StopSequences() {
    for (auto& task : tasks_) task->ended |= task->sequence.has_value();
}

void Component::Resume(Task& task) {
    Contain(*this, [&] { task.sequence->Resume(); });
    task.ended |= task.sequence->Done();
    task.since_frame = node_->scene().frame_;
}

void Component::AdvanceTasks(bool physics_step) {
    const std::uint64_t frame = node_->scene().frame_;
    ForEachPresent(tasks_, [&](Task& task) {
        if (task.ended) return;
        const bool awaits_step = task.sequence && task.sequence->Waiting().kind == Wait::Kind::PhysicsStep;
        // Each task advances in one kind of round only. Physics rounds skip the frame test, so a
        // sequence can go on in a step of the frame in which it began to wait.
        if (awaits_step != physics_step || (!physics_step && task.since_frame == frame)) return;

        if (task.sequence) {
            Wait& wait = task.sequence->Waiting();
            // A wait that is not in seconds is over at the task's first turn.
            if (wait.kind != Wait::Kind::Seconds || (wait.seconds -= Clock::Delta()) <= kTimeSlack) Resume(task);
        } else if ((task.seconds_left -= Clock::Delta()) <= kTimeSlack) {
            // Adding the period keeps the overshoot: with -0.01 left and a period of 0.5, the next
            // call is due in 0.49. Both fields are set before the call, so that a Cancel made
            // inside it holds.
            task.seconds_left += task.period;
            task.ended = task.period <= 0;
            Contain(*this, task.call);
        }
    });
    // Erased only after the round, since erasing earlier could destroy the function or sequence
    // that is running.
    std::erase_if(tasks_, [](const auto& task) { return task->ended; });
}

/// Delivers the calls that bring the component in line with its flags. Any handler may change those again.
void Component::Sync() {
    if (!built_ || retired_) return;
    if (!created_ && node_->VisibleInScene()) {
        created_ = true;
        Contain(*this, [&] { Created(); });
    }
    // Asked again, because Created may have shown or hidden the node.
    const bool visible = node_->VisibleInScene();
    if (!visible) StopSequences();
    if (active_ == (enabled_ && visible)) return;
    // Flipped before the handler runs, so that a nested Sync sees the new state and does not
    // repeat the call.
    active_ = !active_;
    if (active_ && !started_) node_->scene().has_unstarted_ = true;
    Contain(*this, [&] { active_ ? Enabled() : Disabled(); });
}

void Component::Retire() {
    // Marked first, so that a second Retire does nothing and Sync makes no more calls.
    if (std::exchange(retired_, true)) return;
    if (std::exchange(active_, false)) Contain(*this, [&] { Disabled(); });
    if (created_) Contain(*this, [&] { Destroyed(); });
}
