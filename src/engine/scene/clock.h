#pragma once

/// Game time, which the time scale slows or stops, and the unscaled time beside it. All in seconds.
class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;

    static float Delta() { return delta_; }
    static float UnscaledDelta() { return unscaled_delta_; }
    /// Game time since the program started.
    static double Now() { return now_; }
    static float Scale() { return scale_; }
    /// Takes effect with the next frame.
    static void SetScale(float scale) { scale_ = scale; }

private:
    friend class Engine;
    static inline float delta_ = 0, unscaled_delta_ = 0, scale_ = 1;
    static inline double now_ = 0;
};
