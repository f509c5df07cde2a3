/*
 * Plays short stretches of the fight scene and checks how monsters enter, move, hide, shoot and
 * slow down. A test creates monsters through StageManager::current, either directly when the
 * entrance itself is watched or through Summon, which waits the entrance out. It then steps the
 * driver and compares positions, hit-box visibility, animator flags and shot counts with what they
 * were before. StageManager::current is usable once the fixture has loaded the scene, so the
 * helpers depend on SetUp having run.
 */
#include <gtest/gtest.h>

#include "data/global_data.h"
#include "drive/driver.h"
#include "engine/scene/clock.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/health.h"
#include "fight/monsters/walkers.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"

namespace {

using enum EnemyType;

/// The fight scene with its own monsters held back, so that each test brings in only those it watches.
class Monsters : public testing::Test {
protected:
    void SetUp() override {
        driver.Set("TutoFir", 1010);
        driver.Load("main");
        // Has to follow Load, which puts the stage manager in place. Monsters made by CreateEnemy
        // still come after this.
        StageManager::current->SetSpawnStop();
    }

    /// A monster that has finished its entrance at `at`, heading right if `right`.
    Node& Summon(EnemyType type, Vec2 at, bool right) {
        // The 1000 is the hit points: a monster created with 50 shows an Hp of 50 in the flyer
        // test. The position is overwritten next, because CreateEnemy chooses a place of its own.
        Node& root = StageManager::current->CreateEnemy(type, 1000, 1);
        root.position = at;
        Kind(root).SetDirection(right);
        // The entrance is over when the EnemySpawn component is gone. Three seconds leave room for
        // the longest one checked here, a walker's 2.3 s. This is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(driver.WaitUntil([&] { return !root.Get<EnemySpawn>(); }, 3)) << "the entrance ends";
        return root;
    }

    // These two dereference what Find returns without a check, so `root` must be a live monster
    // with both children.
    static Monster& Kind(const Node& root) { return *root.Find("kind")->Get<Monster>(); }
    static Node& HitBox(const Node& root) { return *root.Find("hit-box"); }
    // Counts every child of the effect parent, so tests compare it with a count taken earlier and
    // not with a fixed number.
    static std::size_t Shots() { return EffectManager::current->FxTrans->Children().size(); }

    /// Steps for that long, and says the lowest and highest that `value` was meanwhile.
    std::pair<float, float> Range(float seconds, const std::function<float()>& value) {
        // The value before the first step counts too, so a monster that only sinks has its
        // starting height as the high.
        float low = value(), high = low;
        // Adds the delta of the step just taken, so the last step may run slightly past `seconds`.
        // The clock must be running: with a delta of zero the loop would not end.
        for (float passed = 0; passed < seconds; passed += Clock::Delta()) {
            driver.Step();
            low = std::min(low, value());
            high = std::max(high, value());
        }
        return {low, high};
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own driver and a newly
    // loaded scene.
    Driver driver;
};

TEST_F(Monsters, AFlyerAppearsHarmlessAfterASecond) {
    Node& root = StageManager::current->CreateEnemy(BAT, 50, 20);
    root.position = {2, 0.5f};
    driver.Wait(0.9f);
    EXPECT_FALSE(HitBox(root).Shown()) << "cannot be hit yet";
    EXPECT_FALSE(Kind(root).IsEnabled());
    EXPECT_EQ(root.position.x, 2) << "and does not move";

    // With the scale at 0 a whole second of waiting adds nothing to the entrance. It has therefore
    // run 0.9 s here and 1.1 s after the later wait of 0.2 s, which puts its end between the two.
    Clock::SetScale(0);
    driver.Wait(1);
    EXPECT_FALSE(HitBox(root).Shown()) << "a paused game holds the entrance";
    Clock::SetScale(1);
    driver.Wait(0.2f);
    EXPECT_TRUE(HitBox(root).Shown());
    EXPECT_TRUE(Kind(root).IsEnabled());
    EXPECT_EQ(HitBox(root).Get<Health>()->Hp, 50);
}

TEST_F(Monsters, AJumpRisesAboutAThirdAndLandsInSevenTenths) {
    Node& root = Summon(SKELETON, {1.5f, 0}, true);
    float apex = 0, landed = 0, passed = 0;
    // Setting the flag is what starts the jump, and the monster clears it on landing. The
    // two-second cap keeps a jump that never lands from looping forever; `landed` would then be
    // about 2 and fail its check.
    Kind(root).IsJump = true;
    while (Kind(root).IsJump && passed < 2) {
        driver.Step();
        passed += Clock::Delta();
        apex = std::max(apex, root.position.y);
        landed = passed;
    }
    EXPECT_NEAR(apex, 0.36f, 0.02f);
    EXPECT_NEAR(landed, 0.7f, 0.05f);
    EXPECT_EQ(root.position.y, 0);
}

TEST_F(Monsters, TheArenaEdgeTurnsWalkersAndHoldsChargers) {
    // Starts so close to the edge that it must turn within the half second. A low under 2.6 shows
    // it walked at least 0.08 back from its start.
    Node& walker = Summon(OPOSSUM, {2.68f, 0}, true);
    const auto [low, high] = Range(0.5f, [&] { return walker.position.x; });
    EXPECT_LE(high, GlobalData::MapMax);
    EXPECT_FALSE(Kind(walker).IsMoveDir) << "it heads back in";
    EXPECT_LT(low, 2.6f);

    Node& charger = Summon(RINO, {2, 0}, true);
    driver.Wait(1.05f);
    // Points it at the right edge again, whichever way it turned during the first wait, so that
    // the next second ends at the wall.
    Kind(charger).SetDirection(true);
    driver.Wait(1);
    EXPECT_EQ(charger.position.x, GlobalData::MapMax);
    EXPECT_TRUE(Kind(charger).anim->Flag("Stop")) << "it halts at the edge";
    EXPECT_TRUE(Kind(charger).IsMoveDir) << "still facing the wall";
    ASSERT_TRUE(driver.WaitUntil([&] { return charger.position.x < 2.5f; }, 6)) << "its next step turns it";
}

TEST_F(Monsters, AGhostOfBonesWaitsJustOutsideTheEdgeBeforeFlyingBack) {
    Node& ghost = Summon(SKELGHOST, {2.66f, 0.5f}, true);
    ASSERT_TRUE(driver.WaitUntil([&] { return ghost.position.x > GlobalData::MapMax; }, 1));
    // Taken on the first step past the edge. The exact match 2.9 s later and the return by 3.4 s
    // bracket the three-second wait.
    const float outside = ghost.position.x;
    driver.Wait(2.9f);
    EXPECT_EQ(ghost.position.x, outside) << "it waits three seconds";
    driver.Wait(0.5f);
    EXPECT_LT(ghost.position.x, GlobalData::MapMax);
}

TEST_F(Monsters, HoppersMoveOnlyInTheAirAndDrillersOnlyOnTheGround) {
    Node& frog = Summon(FROG, {1.2f, 0}, true);
    Node& driller = Summon(DRILLER, {2, 0}, false);
    float frog_x = frog.position.x, driller_x = driller.position.x;
    bool frog_hopped = false, driller_walked = false;
    for (int frame = 0; frame < 600; ++frame) {
        // The state before the step is kept because a step may start or end a hop. Movement is
        // judged only when the monster was down, or up, both before and after it; a step with a
        // take-off or landing is left out.
        const bool frog_was_down = !Kind(frog).IsJump, driller_was_up = Kind(driller).IsJump;
        driver.Step();
        if (frog_was_down && !Kind(frog).IsJump) {
            EXPECT_EQ(frog.position.x, frog_x) << "a frog stands still between hops";
        }
        if (driller_was_up && Kind(driller).IsJump) {
            EXPECT_EQ(driller.position.x, driller_x) << "a driller hops in place";
        }
        // Without these two flags the test would also pass for monsters that never move at all.
        frog_hopped |= frog.position.x != frog_x;
        driller_walked |= driller.position.x != driller_x;
        frog_x = frog.position.x;
        driller_x = driller.position.x;
    }
    EXPECT_TRUE(frog_hopped);
    EXPECT_TRUE(driller_walked);
}

TEST_F(Monsters, ABeeDivesOnlyOntoAHeroBelowIt) {
    const float hero_x = StageManager::current->player->WorldPosition().x;
    Node& far = Summon(BEE, {hero_x + 1.5f, 0.5f}, true);
    Node& near = Summon(BEE, {hero_x + 0.1f, 0.5f}, false);
    // With no speed they stay 1.5 and 0.1 from where the hero stands, so distance alone decides
    // which of them dives.
    Kind(far).m_fSpeed = Kind(near).m_fSpeed = 0;
    EXPECT_EQ(Range(0.9f, [&] { return near.position.y; }).first, 0.5f) << "not before its first look";
    EXPECT_LT(Range(1.5f, [&] { return near.position.y; }).first, 0.01f) << "down to the ground";
    // Range begins anew at each call, so this watches the far bee only from about 2.4 s to 2.9 s,
    // after the near one has had time to dive.
    EXPECT_GT(Range(0.5f, [&] { return far.position.y; }).first, 0.49f) << "a hero far away is not seen";
}

TEST_F(Monsters, AGhostFiresItsRingAtTheTopOfEachSwoop) {
    Node& ghost = Summon(GHOST, {1.5f, 0.5f}, true);
    const std::size_t before = Shots();
    const auto [low, high] = Range(0.8f, [&] { return ghost.position.y; });
    EXPECT_LT(low, 0.45f) << "it sinks first";
    EXPECT_EQ(Shots(), before) << "and is not armed yet";
    // The low point is awaited first. The ghost must then be back at 0.4 or higher when the shots
    // appear, which shows that they come on the way up and not at the bottom.
    ASSERT_TRUE(driver.WaitUntil([&] { return ghost.position.y <= 0.1f; }, 3));
    ASSERT_TRUE(driver.WaitUntil([&] { return Shots() >= before + 6; }, 3)) << "six shots as it comes back up";
    EXPECT_GE(ghost.position.y, 0.4f);
}

TEST_F(Monsters, AHiddenMonsterCannotBeHitAndComesBackAfterAMoment) {
    for (const EnemyType type : {HIDESKEL, TELEGHOST}) {
        Node& root = Summon(type, {1.5f, 0.3f}, true);
        // A cast to a reference throws std::bad_cast if the kind is not a Lurker, so a wrong type
        // fails the test at once.
        auto& lurker = dynamic_cast<Lurker&>(Kind(root));
        ASSERT_TRUE(driver.WaitUntil([&] { return !HitBox(root).Shown(); }, 3)) << "it hides";
        EXPECT_TRUE(lurker.Hiding);
        // GetBelow finds no Health while the hit box is hidden, although Find still reaches the
        // node by its name.
        EXPECT_FALSE(root.GetBelow<Health>()) << "nothing can reach its hit points";
        const Vec2 hidden_at = root.position;
        driver.Wait(0.9f);
        EXPECT_EQ(root.position.x, hidden_at.x) << "it does not move while hidden";

        ASSERT_TRUE(driver.WaitUntil([&] { return !lurker.Hiding; }, 2)) << "it comes back";
        EXPECT_NE(root.position.x, hidden_at.x) << "somewhere else";
        EXPECT_FALSE(HitBox(root).Shown());
        // Looks at 0.25 s and again at 0.35 s after the return, on either side of the 0.3 s delay.
        driver.Wait(0.25f);
        EXPECT_FALSE(HitBox(root).Shown());
        driver.Wait(0.1f);
        EXPECT_TRUE(HitBox(root).Shown()) << "its hit box returns 0.3 s after it does";
        root.Destroy();
    }
}

TEST_F(Monsters, IceSlowsOnceInTwoSeconds) {
    Node& root = Summon(SLUG, {1.5f, 0}, true);
    Monster& slug = Kind(root);
    const float speed = slug.m_fSpeed, height = slug.m_fJumpHeight;
    // The slowdown takes hold within this call: the speed is checked without a step in between.
    slug.Run("ICE", slug.ICE());
    EXPECT_EQ(slug.m_fSpeed, 0.01f);
    EXPECT_EQ(slug.m_fJumpHeight, height / 2);
    driver.Wait(1.1f);
    EXPECT_EQ(slug.m_fSpeed, speed);
    slug.Run("ICE", slug.ICE());
    EXPECT_EQ(slug.m_fSpeed, speed) << "a second hit in the two seconds changes nothing";
    // Now 2.1 s after the first hit but only 1 s after the second. The third hit works, so the
    // ignored one did not start the two seconds again.
    driver.Wait(1);
    slug.Run("ICE", slug.ICE());
    EXPECT_EQ(slug.m_fSpeed, 0.01f);
}

TEST_F(Monsters, ShootersStandStillToFire) {
    Node& bomber = Summon(BOOMMAN, {1.5f, 0}, true);
    Animator& anim = *Kind(bomber).anim;
    ASSERT_TRUE(driver.WaitUntil([&] { return anim.Flag("Shoot"); }, 3));
    const float x = bomber.position.x;
    // Counted while the flag is still up and before the throw, so the difference when the flag
    // drops is exactly one fan.
    const std::size_t before = Shots();
    ASSERT_TRUE(driver.WaitUntil([&] { return !anim.Flag("Shoot"); }, 1));
    EXPECT_EQ(bomber.position.x, x) << "it stands while it throws";
    EXPECT_EQ(Shots(), before + 4) << "a fan of four";
    driver.Wait(0.5f);
    EXPECT_NE(bomber.position.x, x) << "and walks on";

    // CreateEnemy may put a plant at either edge, and one plant shows only one side, hence the
    // repeats. The place is read before the wait and settles both expectations: at MapMin it must
    // face right, otherwise it must be at MapMax and face left.
    for (int tries = 0; tries < 8; ++tries) {
        Node& plant = StageManager::current->CreateEnemy(PLANT, 50, 20);
        const bool at_left = plant.position.x == GlobalData::MapMin;
        driver.Wait(6);
        EXPECT_EQ(plant.position.x, at_left ? GlobalData::MapMin : GlobalData::MapMax) << "a plant never moves";
        EXPECT_EQ(Kind(plant).IsMoveDir, at_left) << "and faces into the arena";
        plant.Destroy();
    }
}

TEST_F(Monsters, AWalkerClimbsOutOfTheGroundAndCanBeHitJustBeforeItActs) {
    Node& root = StageManager::current->CreateEnemy(SLUG, 50, 20);
    root.position.x = 2;
    Node& body = *root.Find("kind");
    // The "kind" child is what sinks into the ground.
    EXPECT_EQ(body.WorldPosition().y, -0.3f) << "below the ground";
    EXPECT_EQ(body.tint.a, 0.8f) << "and grey";

    // The looks fall at 1.8 s, 2.0 s and 2.4 s. The hit box appears between the first two, and the
    // monster starts acting between the last two, so for a moment it can be hit but does nothing.
    driver.Wait(1.8f);
    EXPECT_FALSE(HitBox(root).Shown());
    driver.Wait(0.2f);
    EXPECT_TRUE(HitBox(root).Shown()) << "it can be hit for its last few steps";
    EXPECT_EQ(body.tint.a, 1);
    EXPECT_FALSE(Kind(root).IsEnabled()) << "while it does nothing yet";
    driver.Wait(0.4f);
    EXPECT_TRUE(Kind(root).IsEnabled()) << "out of the ground after 2.3 s";
    EXPECT_EQ(body.WorldPosition().y, 0);
    EXPECT_FALSE(root.Get<EnemySpawn>()) << "the entrance is over";
}

}  // namespace
