#include "engine/physics/physics.h"

#include "engine_fixture.h"

namespace {

constexpr int kAttacks = 8, kMonsters = 9;

/// Counts the contacts that its node gets.
class Victim : public Component {
public:
    int hits = 0;
    void Touched(Collider&) override { ++hits; }
};

/// Moves its node along x at a steady speed, in world units a second.
class Mover : public Component {
public:
    explicit Mover(float speed) : speed_(speed) {}
    void PhysicsStep() override { node().position.x += speed_ * Clock::kPhysicsStep; }

private:
    float speed_;
};

struct Arena {
    Victim* victim;
    Node* attack;
    Collider* hit_box;
};

Arena Build(Scene& scene, Vec2 monster_size, Vec2 attack_at, Vec2 attack_size) {
    scene.physics.Meet(kAttacks, kMonsters);
    Node& monster = scene.world.Child("monster");
    monster.layer = kMonsters;
    monster.Add<Collider>(monster_size);
    Victim& victim = monster.Add<Victim>();

    Node& attack = scene.world.Child("attack");
    attack.layer = kAttacks;
    attack.position = attack_at;
    Collider& hit_box = attack.Add<Collider>(attack_size);
    return {&victim, &attack, &hit_box};
}

TEST_F(EngineTest, AHitBoxHitsOnceForAsLongAsItOverlaps) {
    Arena arena;
    Open([&](Scene& scene) { arena = Build(scene, {0.1f, 0.1f}, {0.02f, 0}, {0.1f, 0.1f}); });
    Frames(30);
    EXPECT_EQ(arena.victim->hits, 1);

    // Switched off and on again, as a swing's box is, it hits again: once.
    arena.hit_box->Enable(false);
    Frames(1);
    arena.hit_box->Enable(true);
    Frames(30);
    EXPECT_EQ(arena.victim->hits, 2);
}

TEST_F(EngineTest, AHitBoxOnForOnePhysicsStepHitsOnce) {
    Arena arena;
    Open([&](Scene& scene) {
        arena = Build(scene, {0.1f, 0.1f}, {0.02f, 0}, {0.1f, 0.1f});
        arena.hit_box->Enable(false);
    });
    Frames(5);
    arena.hit_box->Enable(true);
    engine.Step(Clock::kPhysicsStep);  // Exactly one step.
    arena.hit_box->Enable(false);
    Frames(10);
    EXPECT_EQ(arena.victim->hits, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EngineTest, LayersThatDoNotMeetNeverTouch) {
    Arena arena;
    Open([&](Scene& scene) {
        arena = Build(scene, {0.1f, 0.1f}, {0, 0}, {0.1f, 0.1f});
        arena.attack->layer = kMonsters + 1;
    });
    Frames(10);
    EXPECT_EQ(arena.victim->hits, 0);
}

TEST_F(EngineTest, AFastShotCannotSkipASmallMonster) {
    // A shot of 3 units a second moves 0.06 a step, more than the monster and the shot are wide together.
    for (const bool swept : {true, false}) {
        SCOPED_TRACE(swept ? "swept" : "not swept");
        Arena arena;
        Open([&](Scene& scene) {
            arena = Build(scene, {0.02f, 0.1f}, {-0.5f, 0}, {0.02f, 0.02f});
            arena.hit_box->swept = swept;
            arena.attack->Add<Mover>(3);
            arena.attack->position.x -= 0.01f;  // So that every step ends 0.03 from the monster.
        });
        Frames(60);
        EXPECT_GT(arena.attack->position.x, 1);
        EXPECT_EQ(arena.victim->hits, swept ? 1 : 0);
    }
}

}  // namespace
