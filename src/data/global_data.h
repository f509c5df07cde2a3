#pragma once

/// The arena's bounds and the few counters that fight components share, which outlive every scene.
struct GlobalData {
    GlobalData() = delete;

    static constexpr float MapMin = 0;
    static constexpr float MapMax = 2.7f;
    /// The heights between which something is placed at random in the air.
    static constexpr float MapYMin = 0;
    static constexpr float MapYMax = 0.5f;

    static inline int MonsterCount = 0;      ///< Alive in the current stage.
    static inline int MonsterKillCount = 0;  ///< Killed in the current stage.
    static inline int ItemMaxIndex = 100;    ///< The number of stage items, once a scene has had their catalogue.
};
