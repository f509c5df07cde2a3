#pragma once

#include "engine/geometry.h"
#include "engine/graphics/color.h"
#include "engine/scene/component.h"

/// What a track moves, measured from the node's rest pose. X and Y are pixels right and up, Angle is degrees
/// counter-clockwise, and the others are factors.
enum class Channel { X, Y, Angle, Scale, ScaleX, ScaleY, Alpha };

struct KeyFrame {
    float time;  ///< From 0 to 1 over the clip.
    float value;
};

struct Track {
    std::string_view part;  ///< A node below the animator, or empty for its own. A missing one is passed over.
    Channel channel;
    std::vector<KeyFrame> keys;
    bool eased = true;
};

/// Key frames. Clips are constants that outlive the animators that play them.
struct Clip {
    float seconds = 1;
    bool loops = true;
    std::vector<Track> tracks;
};

/// A state machine of clips, driven by named parameters. A triggered state plays to its end; otherwise the first state
/// whose parameter matches is shown.
class Animator : public Component {
public:
    /// Shown while an int parameter has that value; a flag is 1 or 0.
    Animator& While(std::string_view parameter, int value, const Clip& clip);
    /// Shown when nothing else is. Add it last.
    Animator& Otherwise(const Clip& clip) { return While({}, 0, clip); }
    /// Played once for each `Trigger`.
    Animator& On(std::string_view trigger, const Clip& clip);
    /// Calls `event` when the state added last passes `time`, from 0 to 1.
    Animator& Event(float time, std::function<void()> event);

    void SetFlag(std::string_view name, bool value) { SetInt(name, value); }
    bool Flag(std::string_view name) const { return Int(name) != 0; }
    void SetInt(std::string_view name, int value);
    int Int(std::string_view name) const;
    void Trigger(std::string_view name);

    bool unscaled = false;  ///< Goes on while the game is paused.

private:
    struct State {
        std::string_view parameter;
        int value;
        bool triggered;
        const Clip* clip;
        std::vector<std::pair<float, std::function<void()>>> events;
        std::vector<std::pair<const Track*, std::size_t>> bindings;  ///< Each track with its place in `rests_`.
    };
    /// A node's rest pose, and which of its values some track moves.
    struct Rest {
        Ref<Node> node;
        Vec2 position, scale, unit;
        float angle, alpha;
        bool moves = false, turns = false, scales = false, fades = false;
    };

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Animate() override;
    void Bind(State& state, const Track& track);
    void Enter(const State* state);
    const State* Choose() const;
    void Pose();

    std::vector<State> states_;
    std::vector<Rest> rests_;
    std::vector<std::pair<std::string, int>> parameters_;
    const State* state_ = nullptr;
    float time_ = 0;  ///< In clip lengths.
};
