// Every kind of enemy meets every hero, who fights it by the keyboard with the weapons that a run starts with.

#include <gtest/gtest.h>

#include <set>

#include "data/global_data.h"
#include "data/heroes.h"
#include "drive/driver.h"
#include "engine/scene/clock.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"

namespace {

constexpr float kEntrance = 3, kWatch = 10, kFight = 60;  // Game seconds.
/// A monster within the arena can be hit by a hero that jumps: up to the top of the hero at the top of its jump.
constexpr float kReachX = 0.05f, kHighestBottom = 0.7f, kOutOfReach = 1;
constexpr float kMeleeGap = 0.08f, kShootingGap = 0.35f, kJumpBelow = 0.1f;
constexpr float kStance = 2;  ///< Seconds close to the monster, then as many further off.

/// Game time from now on, which a window that pauses the game stops. Ends, all the same, after twice as many
/// frames as the time would take.
struct Span {
    explicit Span(float seconds) : seconds(seconds) {}
    bool Running() { return Clock::Now() - begin < seconds && ++frames < seconds * 120; }

    float seconds;
    double begin = Clock::Now();
    int frames = 0;
};

/// A wave's strength at level 0, but one that hardly hurts, so that the duel is about reaching and killing.
SpawnData Opponent(EnemyType type) {
    SpawnData entry = waves::AtLevel(type, 0, false);
    entry.SpawnHp = std::max(entry.SpawnHp, 50);
    entry.SpawnDamage = 1;
    return entry;
}

std::string TypeName(EnemyType type) {
    static const char* const kNames[] = {
        "SLUG",      "FROG",     "PLANT",    "BEE",       "OPOSSUM",  "SLIME",    "BAT",       "ALIEN",
        "EAGLE",     "SKELETON", "DUCK",     "PATROLGUY", "GHOST",    "SNAIL",    "BLUEFROG",  "DRILLER",
        "BLUEHEAD",  "BOOMMAN",  "SQUIRREL", "RINO",      "BIGSNAIL", "BIGSLIME", "BIGBAT",    "BLUETURTLE",
        "OCTOPUS",   "JUMPER",   "CRAB",     "FROGGY",    "ALIENFLY", "HIDESKEL", "SKELGHOST", "HELLBEAST",
        "TELEGHOST", "SORCERER", "HELLGATO", "BATFAST",   "GHOSTDIR", "GHOULBURN"};
    return kNames[static_cast<int>(type)];
}

/// One hero in the arena, with the stage's own monsters held back.
class Duels : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        driver.Set("TutoFir", 1010);
        driver.Set("SkinData", 511);
        driver.Set("SkinNum", GetParam());
        driver.Load("main");
        StageManager::current->SetSpawnStop();
    }

    /// Presses or lets go of a key, if it is not so already. A change takes a frame.
    bool Hold(const std::string& key, bool down) {
        if (held_.contains(key) == down) return false;
        if (down) {
            held_.insert(key);
        } else {
            held_.erase(key);
        }
        driver.SetKey(key, down);
        return true;
    }

    Node& Hero() const { return *Player::current->ParTrans; }
    static Node& HitBox(const Node& monster) { return *monster.Find("hit-box"); }
    static bool Alive(const Ref<Node>& monster) {
        return monster && !monster->Doomed() && !HitBox(*monster).Get<Health>()->IsDie;
    }
    static std::vector<Node*> Shots() { return EffectManager::current->FxTrans->Children(); }

    /// The monster's hit box in the world.
    static Rect Body(const Node& monster) { return HitBox(monster).Get<Collider>()->Bounds(); }

    /// Fails the test once if the monster has been out of the hero's reach for too long. A leap may take it higher
    /// for a moment, and a flyer may turn just outside the arena.
    void CheckReach(const Node& monster, const std::string& who) {
        const Rect body = Body(monster);
        const float x = monster.position.x;
        const bool within = x >= GlobalData::MapMin - kReachX && x <= GlobalData::MapMax + kReachX &&
                            body.y <= kHighestBottom && monster.position.y >= -kReachX;
        out_since_ = within ? Clock::Now() : out_since_;
        if (reach_failed_ || Clock::Now() - out_since_ < kOutOfReach) return;
        reach_failed_ = true;
        ADD_FAILURE() << who << " left the hero's reach at " << x << ", " << body.y;
    }

    /// One frame of the fight: the hero faces the monster from close by for a while, as a blade needs, and then from
    /// further off, as a gun needs, whose shots start ahead of the hero; it jumps at a monster above it, and attacks.
    void Engage(const Node& monster) {
        if (driver.CanTap("trophy-tap")) driver.Tap("trophy-tap");  // A long combo wins one.
        const Rect body = Body(monster);
        const float gap = body.x + body.w / 2 - Hero().position.x;
        const bool close = static_cast<int>(Clock::Now() / kStance) % 2 == 0;
        const float wanted = close ? 0 : kShootingGap + body.w / 2, slack = close ? kMeleeGap + body.w / 2 : kMeleeGap;
        const bool facing_right = Player::current->node().scale.x > 0, at_the_wall = WallBehind(gap);
        bool stepped = Hold("j", true);
        const bool toward = std::abs(gap) > wanted + slack || facing_right != (gap > 0);
        const bool away = !toward && std::abs(gap) < wanted - slack && !at_the_wall;
        if (toward || away) {
            const bool right = toward == (gap > 0);
            stepped |= Hold(right ? "a" : "d", false);
            stepped |= Hold(right ? "d" : "a", true);
        } else {
            stepped |= Hold("a", false);
            stepped |= Hold("d", false);
        }
        if (body.y > kJumpBelow && std::abs(gap) < 0.35f && Hero().position.y == 0) {
            driver.TapKey("w");
            stepped = true;
        }
        if (!stepped) driver.Step();
    }

    /// Whether the arena's edge keeps the hero from backing away from a monster that far off.
    bool WallBehind(float gap) const {
        const float x = Hero().position.x;
        return gap > 0 ? x <= GlobalData::MapMin + 0.01f : x >= GlobalData::MapMax - 0.01f;
    }

    /// One frame of keeping away from the monster, so that it is seen acting on its own. False if no key changed.
    bool Keep(const Node& monster) {
        const bool go_right = Body(monster).x < Hero().position.x;
        const bool released = Hold(go_right ? "a" : "d", false);
        const bool pressed = Hold(go_right ? "d" : "a", true);
        return released || pressed;
    }

    void Rest() {
        for (const std::string key : {"a", "d", "j"}) Hold(key, false);
    }

    /// The whole meeting with one monster of that type. A boss is crowned and larger, though no stronger here.
    void Meet(EnemyType type, bool boss) {
        reach_failed_ = false;
        out_since_ = Clock::Now();
        const std::string who = TypeName(type) + (boss ? " boss" : "");
        // The arena is for duels: its stage is never cleared, and counts each duellist as one of its own.
        GlobalData::MonsterKillCount = 0;
        GlobalData::MonsterCount = 1;
        const SpawnData opponent = Opponent(type);
        Ref<Node> monster = StageManager::current->CreateEnemy(type, opponent.SpawnHp, opponent.SpawnDamage);
        StageManager::current->MonsterList.emplace_back(monster);
        if (boss) monster->Get<EnemySpawn>()->SetBoss();

        ASSERT_TRUE(driver.WaitUntil([&] { return !monster->Get<EnemySpawn>(); }, kEntrance)) << who << " never came";
        const Vec2 start = monster->position;
        const std::vector<Node*> earlier = Shots();
        const auto fired = [&] {
            return std::ranges::any_of(Shots(), [&](Node* shot) { return std::ranges::count(earlier, shot) == 0; });
        };
        bool acted = false;
        for (Span watch(kWatch); watch.Running() && Alive(monster);) {
            if (!Keep(*monster)) driver.Step();
            CheckReach(*monster, who);
            acted |= (monster->position - start).Length() > 0.05f || fired();
        }
        EXPECT_TRUE(acted) << who << " did nothing";

        for (Span fight(kFight); fight.Running() && Alive(monster);) {
            Engage(*monster);
            if (Alive(monster)) CheckReach(*monster, who);
        }
        EXPECT_FALSE(Alive(monster)) << who << " outlived the fight";
        Rest();
        driver.Wait(1);
        if (monster) monster->Destroy();
        Player::current->PlayerHealth->SetHp(Player::current->PlayerHealth->MaxHp);
    }

    Driver driver;

private:
    std::set<std::string> held_;
    bool reach_failed_ = false;
    double out_since_ = 0;
};

TEST_P(Duels, EachEnemyAndBossEntersActsStaysInReachAndFalls) {
    for (const bool boss : {false, true}) {
        for (int type = 0; type < static_cast<int>(EnemyType::END); ++type) Meet(static_cast<EnemyType>(type), boss);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHero, Duels, testing::Range(0, kHeroCount));

}  // namespace
