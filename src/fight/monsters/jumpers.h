#pragma once

#include "fight/monsters/monster.h"

/// Walks from edge to edge, jumping as it goes.
class skeleton : public Monster {
protected:
    void Started() override { JumpRegularly(); }
    void Frame() override;
};

/// Wanders and jumps.
class Alien : public skeleton {
protected:
    void Started() override;
};

/// Moves only while it is in the air.
class Frog : public Alien {
protected:
    void Frame() override;
    /// Advances a jump and shows whether it rises or falls; false when there is none.
    bool Hopping();
    Wait Hop(float pause);
};

/// Hops twice, then rests.
class BlueFrog : public Frog {
    void Started() override;
    Sequence MoveLoop();
};

/// Hops high, three times.
class Jumper : public Frog {
    void Started() override;
    Sequence MoveLoop();
};

/// Walks on the ground, and hops in place.
class Driller : public Frog {
    void Started() override;
    void Frame() override;
    Sequence MoveLoop();
};

/// Creeps, then leaps far.
class Froggy : public Alien {
public:
    explicit Froggy(float height = 45, float boost = 10) : height_(height), boost_(boost) {}

private:
    void Started() override;
    void Frame() override;
    float height_, boost_, orispeed = 0;
};

/// Waddles, then flutters a shorter way.
class Duck : public Froggy {
public:
    Duck() : Froggy(39, 5) {}
};
