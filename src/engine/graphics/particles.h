#pragma once

#include "engine/graphics/color.h"
#include "engine/graphics/picture.h"
#include "engine/random.h"
#include "engine/scene/component.h"

/// What a burst looks like. Lengths are pixels; the direction is in degrees, counter-clockwise from the right.
struct Burst {
    std::string_view picture;
    int count = 8;
    float life = 0.4f;
    float speed = 160;
    float direction = 90, spread = 180;  ///< Each particle leaves within `spread` of `direction`.
    float gravity = 0;
    float first_scale = 1, last_scale = 0.3f;
    Color color;
    float period = 0;     ///< Above 0, it repeats by itself for as long as it is shown.
    bool at_once = true;  ///< Plays whenever it is shown.
};

/// Bursts of small fading pictures about its node.
class Particles : public Component {
public:
    explicit Particles(const Burst& burst) : burst_(burst), picture_(Picture::Find(burst.picture)) {}

    void Play();
    bool Playing() const { return !live_.empty(); }

    bool unscaled = false;  ///< Goes on while the game is paused.

private:
    struct Particle {
        Vec2 velocity;
        float spin, age;
    };

    void Enabled() override;
    void Animate() override;
    void Draw(Painter& painter) const override;

    Burst burst_;
    Picture picture_;
    std::vector<Particle> live_;
    float since_burst_ = 0;
};
