#pragma once

#include "fight/monsters/monster.h"

/// Wanders to and fro.
class slug : public Monster {
    void Started() override { TurnAtRandom(); }
    void Frame() override { Walk(); }
};

/// Runs from edge to edge.
class opossum : public Monster {
    void Frame() override { Walk(); }
};

/// Floats from edge to edge at the height where it appeared.
class GhostDir : public opossum {};

/// A kind that follows a routine, and walks whenever that has not stopped it.
class Pacer : public Monster {
protected:
    virtual Sequence MoveLoop() = 0;
    Wait Rest(float seconds) { return Pace(true, seconds); }
    Wait Go(float seconds) { return Pace(false, seconds); }

private:
    void Started() override { Run("MoveLoop", MoveLoop()); }
    void Frame() override {
        if (!anim->Flag("Stop")) Walk();
    }
    Wait Pace(bool stop, float seconds);
};

/// Creeps for two seconds, then rests for five.
class Snail : public Pacer {
    Sequence MoveLoop() override;
};

/// Charges, stumbles on a little, and rests.
class BlueTurtle : public Pacer {
    Sequence MoveLoop() override;
};

/// Scuttles back and forth.
class crab : public Pacer {
    Sequence MoveLoop() override;
};

/// Charges into the arena's edge, and turns every five seconds.
class Rino : public Pacer {
    void Frame() override;
    Sequence MoveLoop() override;
};

/// A kind that vanishes, out of reach and harmless, and comes back elsewhere.
class Lurker : public Monster {
public:
    bool Hiding = true;

protected:
    Sequence MoveLoop();
    virtual void Relocate();
    virtual void Emerge() {}

private:
    void Frame() override {
        if (!Hiding) Walk();
    }
};

/// Burrows from place to place.
class HideSkel : public Lurker {
    void Started() override;
};
