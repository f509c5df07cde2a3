/*
 * Plays clips by laying offsets and factors over the rest pose of the nodes they move. States are
 * added first; `Created` then records each moved node's rest pose and binds the tracks to it. Each
 * frame `Animate` chooses a state, advances its time, poses the nodes and calls the events that
 * were passed.
 */
#include "engine/animation/animator.h"

#include "engine/scene/clock.h"
#include "engine/scene/scene.h"

namespace {

// Holds the first value before the first key and the last value after the last. `upper_bound`
// makes `next` strictly later than `time`, so keys with equal times never cause a division by
// zero. Eased, a quarter of the way gives 0.0625 * 2.5 = 0.156.
float Sample(const Track& track, float time) {
    const auto next = std::ranges::upper_bound(track.keys, time, {}, &KeyFrame::time);
    if (next == track.keys.begin()) return next->value;
    const auto last = next - 1;
    if (next == track.keys.end()) return last->value;
    const float t = (time - last->time) / (next->time - last->time);
    return Lerp(last->value, next->value, track.eased ? t * t * (3 - 2 * t) : t);
}

bool IsWidget(const Node& node) {
    const Node* parent = node.Parent();
    return parent ? !parent->placement.holds_world && IsWidget(*parent) : &node == &node.scene().canvas;
}

}  // namespace

Animator& Animator::While(std::string_view parameter, int value, const Clip& clip) {
    // `state_` points into `states_` and tracks are bound in `Created`, so states belong here
    // before then. Name and clip are held by reference and must outlive the animator.
    states_.push_back({parameter, value, false, &clip});
    return *this;
}

Animator& Animator::On(std::string_view trigger, const Clip& clip) {
    states_.push_back({trigger, 0, true, &clip});
    return *this;
}

Animator& Animator::Event(float time, std::function<void()> event) {
    states_.back().events.emplace_back(time, std::move(event));
    return *this;
}

void Animator::SetInt(std::string_view name, int value) {
    for (auto& [known, held] : parameters_) {
        if (known != name) continue;
        held = value;
        return;
    }
    parameters_.emplace_back(name, value);
}

int Animator::Int(std::string_view name) const {
    for (const auto& [known, held] : parameters_) {
        if (known == name) return held;
    }
    return 0;
}

// Starts the state from 0 even if it is already playing. If several states share the trigger, the
// one added last wins.
void Animator::Trigger(std::string_view name) {
    for (const State& state : states_) {
        if (state.triggered && state.parameter == name) Enter(&state);
    }
}

void Animator::Created() {
    for (State& state : states_) {
        for (const Track& track : state.clip->tracks) Bind(state, track);
    }
}

void Animator::Bind(State& state, const Track& track) {
    Node* part = track.part.empty() ? &node() : node().Find(track.part);
    if (!part || track.keys.empty()) return;
    auto rest = std::ranges::find(rests_, part, [](const Rest& known) { return known.node.Get(); });
    if (rest == rests_.end()) {
        // A canvas node's y grows downwards, hence the -1 for a track that measures upwards.
        const Vec2 unit = IsWidget(*part) ? Vec2{1, -1} : Vec2{FromPixels(1), FromPixels(1)};
        rest = rests_.insert(rest, {*part, part->position, part->scale, unit, part->rotation.angle, part->tint.a});
    }
    switch (track.channel) {
        case Channel::X:
        case Channel::Y: rest->moves = true; break;
        case Channel::Angle: rest->turns = true; break;
        case Channel::Alpha: rest->fades = true; break;
        default: rest->scales = true;
    }
    // Stored as an index because `rests_` may still grow and move its elements.
    state.bindings.emplace_back(&track, rest - rests_.begin());
}

void Animator::Enabled() {
    // A state triggered before enabling is kept.
    if (!state_) Enter(Choose());
    Pose();
}

void Animator::Disabled() { Enter(nullptr); }

void Animator::Enter(const State* state) {
    state_ = state;
    time_ = 0;
}

// A triggered state holds until its time reaches 1. `Otherwise` matches because its empty name is
// normally never set and so reads as 0.
const Animator::State* Animator::Choose() const {
    if (state_ && state_->triggered && time_ < 1) return state_;
    for (const State& state : states_) {
        if (!state.triggered && Int(state.parameter) == state.value) return &state;
    }
    return nullptr;
}

void Animator::Animate() {
    if (const State* wanted = Choose(); wanted != state_) {
        Enter(wanted);
    } else if (!state_) {
        return;
    }
    // The last state has just ended with none to follow, so one more pose puts the nodes back at
    // rest.
    if (!state_) return Pose();

    const State& state = *state_;
    const float before = time_;
    const float after = before + (unscaled ? Clock::UnscaledDelta() : Clock::Delta()) / state.clip->seconds;
    // A triggered state stops at 1 even if its clip loops, or `Choose` would never let it go.
    time_ = state.clip->loops && !state.triggered ? after - std::floor(after) : std::min(after, 1.f);
    Pose();
    for (const auto& [time, event] : state.events) {
        // `after` is not wrapped, so a step from 0.95 to 1.05 still fires an event at 1. The small
        // minimum lets an event at 0 fire on the first step.
        if (before < std::max(time, 1e-6f) && after >= std::max(time, 1e-6f)) event();
    }
}

// Going back to rest first keeps offsets from piling up over frames and lets several tracks add to
// one value. Values that no track moves are left to other code.
void Animator::Pose() {
    for (const Rest& rest : rests_) {
        Node* part = rest.node.Get();
        if (!part) continue;
        if (rest.moves) part->position = rest.position;
        if (rest.turns) part->rotation.angle = rest.angle;
        if (rest.scales) part->scale = rest.scale;
        if (rest.fades) part->tint.a = rest.alpha;
    }
    if (!state_) return;
    for (const auto& [track, place] : state_->bindings) {
        const Rest& rest = rests_[place];
        Node* part = rest.node.Get();
        if (!part) continue;
        const float value = Sample(*track, time_);
        switch (track->channel) {
            case Channel::X: part->position.x += value * rest.unit.x; break;
            case Channel::Y: part->position.y += value * rest.unit.y; break;
            case Channel::Angle: part->rotation.angle += value; break;
            case Channel::Scale: part->scale = part->scale * value; break;
            case Channel::ScaleX: part->scale.x *= value; break;
            case Channel::ScaleY: part->scale.y *= value; break;
            case Channel::Alpha: part->tint.a *= value; break;
        }
    }
}
