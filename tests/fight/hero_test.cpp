/*
 * Plays the fight scene through simulated keys and time, and checks the hero's movement, weapons,
 * damage, buffs and shots against exact figures. The Fight fixture loads the scene, stops the
 * stage's own spawning and offers helpers to arm the hero, equip a record and place a monster. The
 * managers and the hero are reached through their static current pointers, which the tests use
 * only after the scene is loaded. Chances are checked by many tries against a tolerance, the rest
 * by values before and after a blow or a wait.
 */
#include <gtest/gtest.h>

#include "data/global_data.h"
#include "data/heroes.h"
#include "data/play_data_manager.h"
#include "data/stage_items.h"
#include "drive/driver.h"
#include "fight/combat/bullet.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/health.h"
#include "fight/combat/layers.h"
#include "fight/combat/mic.h"
#include "fight/hero/player.h"
#include "fight/hero/skill.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"
#include "scenes/fight/hero.h"

namespace {

using enum BUFFTYPE;

/// The fight after its opening, with the stage's own waves held back, so that each test sends in its own monsters.
class Fight : public ::testing::Test {
protected:
    void SetUp() override {
        driver.Set("TutoFir", 1010);
        driver.Load("main");
        StageManager::current->SetSpawnStop();
        // Above what any test here kills; the longest one makes 320 kills.
        StageManager::current->ClearCount = 1000;
        driver.Wait(0.5f);
    }

    Player& hero() { return *Player::current; }
    // The hero's place is kept on the parent node, while the hero's own node carries the facing in
    // the sign of its scale.
    Node& root() { return *hero().node().Parent(); }
    Health& hero_health() { return *hero().PlayerHealth; }
    float X() { return root().position.x; }

    // An index of -1 leaves that slot empty.
    void Arm(int first, int second = -1) { hero().WeaponSetting({WeaponTemplate(first), WeaponTemplate(second)}); }
    // Totals from GetTotalState take in the equipped record on top of what the hero has. A test
    // that needs an exact total therefore puts the difference into its record.
    void Equip(const ItemStateData& record) {
        PlayDataManager::current->SetEquipItem(record);
        ItemStateData buffs = record;
        // BuffSetting works on a copy, so the caller's record stays as it was written.
        hero().BuffSetting(buffs);
    }

    /// A monster that has made its entrance and stands still at `x`.
    Health& Monster(float x, int hp, EnemyType type = EnemyType::SLUG, float y = 0) {
        Node& monster = StageManager::current->CreateEnemy(type, hp, 0);
        monster.position = {x, y};
        auto& spawn = *monster.Get<EnemySpawn>();
        spawn.Mon->m_fSpeed = 0;
        // CreateEnemy is called directly here, so the list and the count are brought up to date by
        // hand, both together.
        StageManager::current->MonsterList.emplace_back(monster);
        ++GlobalData::MonsterCount;
        Health& health = *spawn.myHealth->Get<Health>();
        EXPECT_TRUE(driver.WaitUntil([&] { return health.IsActive(); }, 5)) << "the entrance ends";
        // Set again, because the entrance may have moved it.
        monster.position = {x, y};
        return health;
    }

    /// Holds attack until `done`, facing and following `target` as a player would.
    bool FightUntil(const std::function<bool()>& done, float seconds) {
        driver.SetKey("j", true);
        // The key is let go on success and on timeout alike, so that the next call begins with a
        // fresh press.
        const bool happened = driver.WaitUntil(done, seconds);
        driver.SetKey("j", false);
        return happened;
    }

    Driver driver;
};

TEST_F(Fight, TheHeroWalksDashesAndJumpsWithinTheArena) {
    const float start = X();
    driver.SetKey("d", true);
    driver.Wait(1);
    EXPECT_NEAR(X() - start, 0.6f, 0.03f) << "0.6 a second";
    driver.SetKey("a", true);
    EXPECT_LT(hero().node().scale.x, 0) << "facing left";
    driver.SetKey("a", false);
    EXPECT_EQ(hero().MoveDirection.x, 1) << "letting go of A while D is held walks on to the right";
    driver.SetKey("d", false);
    EXPECT_EQ(hero().MoveDirection.x, 0);

    const float attacking = X();
    driver.SetKey("j", true);
    driver.SetKey("d", true);
    driver.Wait(1);
    driver.SetKey("d", false);
    driver.SetKey("j", false);
    EXPECT_NEAR(X() - attacking, 0.3f, 0.03f) << "half the pace while attacking";

    const float before = X();
    driver.TapKey("d");
    driver.SetKey("d", true);
    driver.Wait(0.1f);
    driver.SetKey("d", false);
    // The bound of 0.144 lies between the two paces: a tenth of a second gives 0.06 at a walk and
    // 0.18 at a dash.
    EXPECT_GT(X() - before, 0.6f * 0.12f * 2) << "a double tap dashes at three times the pace";

    driver.TapKey("space");
    float peak = 0;
    EXPECT_TRUE(driver.WaitUntil(
        [&] {
            // Taken at each check during the jump, since the height is back to 0 by the time the
            // wait ends.
            peak = std::max(peak, root().position.y);
            return !hero().IsJump;
        },
        1));
    EXPECT_NEAR(peak, 0.48f, 0.03f);
    EXPECT_EQ(root().position.y, 0);

    driver.SetKey("a", true);
    driver.Wait(8);
    EXPECT_EQ(X(), GlobalData::MapMin);
    driver.SetKey("a", false);
}

TEST_F(Fight, TheHeroAttacksWithASwordAndAGun) {
    Arm(0, 1);
    ASSERT_TRUE(FightUIManager::current->PlayerSkill);
    EXPECT_EQ(FightUIManager::current->PlayerSkill->WeaponIndex, 0) << "the HUD's gauge follows the shown weapon";
    // With this many hit points the monster outlives the blow, so its health can still be read
    // afterwards.
    Health& near = Monster(X() + 0.2f, 100000);
    ASSERT_TRUE(FightUntil([&] { return near.Hp < near.MaxHp; }, 2)) << "the sword reaches it";

    // Health sits on a child node, so the parent is the whole monster. It has to go, or it would
    // stand in the way of the gun's shot.
    near.node().Parent()->Destroy();
    driver.TapKey("k");
    EXPECT_EQ(FightUIManager::current->PlayerSkill->WeaponIndex, 1);
    Health& far = Monster(X() + 1.5f, 100000);
    ASSERT_TRUE(FightUntil([&] { return far.Hp < far.MaxHp; }, 3)) << "the gun's shot reaches it";
}

TEST_F(Fight, EveryWeaponKillsAMonster) {
    std::vector<int> weapons;
    for (int item = 0; item < kStageItemCount; ++item) {
        if (WeaponTemplate(item)) weapons.push_back(item);
    }
    // Guards the loop below, which would pass without testing anything if the list came out empty.
    EXPECT_EQ(weapons.size(), 60u);
    for (const int item : weapons) {
        SCOPED_TRACE("weapon " + std::to_string(item));
        ASSERT_FALSE(FindStageItem(item)->Passive());
        root().position = {0.5f, 0};
        Arm(item);
        ASSERT_TRUE(hero().palyerSkill[0]);
        // Held by Ref because the node may vanish between two checks; an empty Ref counts as a
        // kill.
        const Ref<Health> target = Monster(X() + 0.25f, 400);  // Gone soon after it dies.
        EXPECT_TRUE(FightUntil([&] { return !target || target->IsDie; }, 40));
        driver.Wait(0.5f);
        // Makes good what the hero lost, so that one weapon's fight does not weaken the next.
        hero_health().SetHp(hero_health().MaxHp);
    }
}

TEST_F(Fight, EveryHerosWeaponsReachAFlyerFromAJump) {
    constexpr int kHandGun = 1;  // Every hero's second weapon.
    std::vector<int> weapons{kHandGun};
    for (int hero = 0; hero < kHeroCount; ++hero) weapons.push_back(FindHero(hero)->weapon);
    for (const int weapon : weapons) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        root().position.x = 0.5f;
        Arm(weapon);
        Health& bee = Monster(X() + (weapon == kHandGun ? 0.8f : 0.25f), 100000, EnemyType::BEE, 0.5f);
        bee.mon->Enable(false);  // It hovers where it is, and never dives.
        if (weapon == kHandGun) {
            // Shows that the jump matters: three seconds of fire from the ground must leave the
            // bee untouched.
            driver.SetKey("j", true);
            driver.Wait(3);
            driver.SetKey("j", false);
            EXPECT_EQ(bee.Hp, bee.MaxHp) << "out of reach from the ground";
        }
        EXPECT_TRUE(FightUntil(
            [&] {
                // The check also plays: it jumps again whenever the hero has landed, while attack
                // stays held.
                if (!hero().IsJump) driver.TapKey("w");
                return bee.Hp < bee.MaxHp;
            },
            10));
        bee.node().Parent()->Destroy();
        // Time for the hero to land before the next weapon is armed.
        driver.Wait(1);
    }
}

TEST_F(Fight, ASwingHitsEachMonsterInItsBoxOnce) {
    Arm(29);  // The giant sword, whose box holds two monsters.
    Health& first = Monster(X() + 0.2f, 100000);
    Health& second = Monster(X() + 0.35f, 100000);
    Health& later = Monster(X() + 1, 100000);
    int first_hits = 0, second_hits = 0;
    float first_hp = first.Hp, second_hp = second.Hp;
    const auto count = [&] {
        // exchange stores the present value and returns the last one, so this adds 1 in a frame
        // where the hit points changed and 0 otherwise.
        first_hits += std::exchange(first_hp, first.Hp) != first.Hp;
        second_hits += std::exchange(second_hp, second.Hp) != second.Hp;
    };
    hero().palyerSkill[0]->SP = hero().palyerSkill[0]->MaxSP;
    // Pressed and released with no step between, which asks for a single swing.
    driver.SetKey("j", true);
    driver.SetKey("j", false);
    for (int frame = 0; frame < 60; ++frame) {
        // A tenth of a second in, the third monster is put between the other two, well inside the
        // box.
        if (frame == 6) later.node().Parent()->position.x = X() + 0.3f;
        driver.Step();
        count();
    }
    EXPECT_EQ(first_hits, 1);
    EXPECT_EQ(second_hits, 1);
    EXPECT_EQ(later.Hp, later.MaxHp) << "what walks into the box after the swing is not hit";
}

TEST_F(Fight, AFastShotCannotPassThroughASmallMonster) {
    Arm(1);
    Health& target = Monster(X() + 1.2f, 100000);
    auto& box = *target.node().Get<Collider>();
    // At 60 frames a second, anything faster than 0.3 a second moves further than this width in
    // one frame, so testing only where the shot stands could miss the box.
    box.box = Rect::Around(box.box.Centre(), {0.005f, 0.4f});
    ASSERT_TRUE(FightUntil([&] { return target.Hp < target.MaxHp; }, 3));
}

struct Blow {
    const char* what;
    float protect, direct, projectile;
    float damage;
    bool near;
    float taken;
};

// The expected figures follow damage * 100 / (100 + armour). PROTECT counts against both kinds of
// blow, DIRECTPROTECT only against near ones and PROJECTILEPROTECT only against shots. So 30
// against 50 + 50 near leaves 15, and the same armour against a shot counts as 50 and leaves 20.
TEST_F(Fight, TheHerosArmourSoftensEachBlow) {
    const Blow blows[] = {
        {"melee through both armours", 50, 50, 0, 30, true, 15},
        {"a shot past the melee armour", 50, 50, 0, 30, false, 20},
        {"a shot through the shot armour", 0, 0, 100, 30, false, 15},
        {"no armour", 0, 0, 0, 12, true, 12},
    };
    const auto total = [](Stat stat) { return PlayDataManager::current->GetTotalState(stat); };
    // Read once, before any record is equipped. Each record in the loop is worked out from these
    // totals, which relies on a new record replacing the last.
    const float protect = total(Stat::Protect), direct = total(Stat::DirectProtect),
                projectile = total(Stat::ProjectileProtect);
    std::vector<float> told;
    hero_health().MyCall = [&](float hp, float) { told.push_back(hp); };
    for (const Blow& blow : blows) {
        SCOPED_TRACE(blow.what);
        ItemStateData record;  // What the hero has without it comes off, so that the totals are the blow's.
        record.PROTECT = blow.protect - protect;
        record.DIRECTPROTECT = blow.direct - direct;
        record.PROJECTILEPROTECT = blow.projectile - projectile;
        Equip(record);
        hero_health().SetMaxHp(1000);
        // Drops whatever the new maximum reported, so that only the blow's own report is compared.
        told.clear();
        EXPECT_FALSE(hero_health().TakeDamage(blow.damage, blow.near));
        EXPECT_FLOAT_EQ(hero_health().Hp, 1000 - blow.taken);
        EXPECT_EQ(told, std::vector{1000 - blow.taken});
    }
    hero_health().MyCall = nullptr;  // It would outlive `told`.
}

TEST_F(Fight, EachKindOfHitAddsItsOwnBonus) {
    struct Case {
        const char* what;
        int weapon;
        EnemyType target;
        float y;
    };
    const Case cases[] = {{"a blade on the ground", 0, EnemyType::SLUG, 0},
                          {"a blade in the air", 0, EnemyType::BEE, 0.1f},
                          {"a shot", 1, EnemyType::SLUG, 0}};
    ItemStateData record;
    // Brings the chance of a critical to zero, as a critical would upset the sums.
    record.CRIRATIO = -PlayDataManager::current->GetTotalState(Stat::CriRatio);
    record.GROUNDDAMAGE = 1000;
    record.AIRDAMAGE = 2000;
    record.PROJECTILEDAMAGE = 4000;
    Equip(record);
    // An upper bound for the weapon's own share of a hit, added to the bonus to close the range.
    const float most = PlayDataManager::current->GetTotalState(Stat::Damage) * 2;
    // No two of these add up to the third, so a wrong or an extra bonus falls outside the range:
    // ground and air together would give at least 3000.
    const float bonuses[] = {1000, 2000, 4000};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        Arm(cases[i].weapon);
        Health& target = Monster(X() + 0.22f, 100000, cases[i].target, cases[i].y);
        ASSERT_TRUE(FightUntil([&] { return target.Hp < target.MaxHp; }, 3));
        const float dealt = target.MaxHp - target.Hp;
        EXPECT_GE(dealt, bonuses[i]);
        EXPECT_LT(dealt, bonuses[i] + most);
        target.node().Parent()->Destroy();
        // The removal needs a frame to take effect, before the next monster takes the same place.
        driver.Step();
    }
}

TEST_F(Fight, CriticalsAndDodgesHaveTheirCeilings) {
    ItemStateData record;
    // Far beyond the ceilings, so the measured rates are the ceilings themselves: 85 criticals and
    // 70 dodges in a hundred.
    record.CRIRATIO = 1000;
    // Sets the total to 50, at which a critical turns 10 into 18.
    record.CRIDAM = 50 - PlayDataManager::current->GetTotalState(Stat::CriDam);
    record.DODGE = 1000;
    Equip(record);
    // Enough to last: 2000 blows of 18 take only 36000.
    Health& target = Monster(2, 1000000);
    int criticals = 0, dodges = 0;
    constexpr int kTries = 2000;
    for (int i = 0; i < kTries; ++i) {
        const float before = target.Hp;
        target.TakeDamage(10, true);
        const float dealt = before - target.Hp;
        EXPECT_TRUE(dealt == 10 || dealt == 18) << dealt;
        criticals += dealt == 18;
        hero_health().SetMaxHp(1000);
        // TakeDamage returns whether the target is dead, so false alone would not tell a dodge
        // from a survived hit; the full hit points do. They are refilled before each blow for that
        // reason.
        dodges += !hero_health().TakeDamage(1, true) && hero_health().Hp == 1000;
    }
    EXPECT_NEAR(criticals / static_cast<float>(kTries), 0.85f, 0.03f);
    EXPECT_NEAR(dodges / static_cast<float>(kTries), 0.70f, 0.03f);
}

TEST_F(Fight, TheMaximumMovesTheHitPointsByHalf) {
    hero_health().SetMaxHp(100);
    hero_health().SetMaxHpNoFull(140);
    // The maximum rises by 40 and the hit points by half of that, from 100 to 120. On the way back
    // they lose 20 again.
    EXPECT_EQ(hero_health().Hp, 120);
    hero_health().SetMaxHpNoFull(100);
    EXPECT_EQ(hero_health().Hp, 100);
    hero_health().SetHp(50);
    // 60 in a hundred of the maximum would make 110, which is cut to 100.
    hero_health().AddHpPersenct(0.6f);
    EXPECT_EQ(hero_health().Hp, 100) << "a heal stops at the maximum";
}

TEST_F(Fight, ADeathIsHandledOnce) {
    ItemStateData record;
    record.GetBUfflist().push_back(DEATH_BOOM_BUFF);
    Equip(record);
    Health& target = Monster(2, 10);
    Node& effects = *driver.scene().world.Find("effects");
    const std::size_t before = effects.Children().size();
    EXPECT_TRUE(target.TakeDamage(1000, true));
    EXPECT_TRUE(target.TakeDamage(1000, true)) << "still dead";
    EXPECT_EQ(effects.Children().size(), before + 1) << "one blast";
    // Read after both blows but before the step, since the count moves only when the frame runs.
    // Two blows must still add just one.
    const int kills = GlobalData::MonsterKillCount;
    driver.Step();
    EXPECT_EQ(GlobalData::MonsterKillCount, kills + 1);

    int calls = 0;
    hero_health().MyCall = [&](float, float) { ++calls; };
    hero_health().SetMaxHp(10);
    // Setting the maximum may report too, so the count starts afresh here.
    calls = 0;
    EXPECT_TRUE(hero_health().TakeDamage(100, true));
    EXPECT_TRUE(hero_health().TakeDamage(100, true));
    EXPECT_EQ(calls, 1) << "the second blow on a fallen hero tells nobody";
    hero_health().MyCall = nullptr;  // It would outlive `calls`.
}

TEST_F(Fight, ALongerComboDropsMore) {
    const auto drops = [&](int combo, int kills) {
        std::size_t dropped = 0;
        for (int kill = 0; kill < kills; ++kill) {
            Health& target = Monster(2, 10);
            // The order matters: AddCombo starts the meter and changes the count, which is then
            // overwritten with the one under test.
            ComboManager::current->AddCombo();  // The meter runs, so the count holds.
            ComboManager::current->ComboCount = combo;
            target.TakeDamage(1000, true);
            driver.Step();
            for (const auto& pickup : driver.scene().Tagged(tags::kPickup)) {
                ++dropped;
                // Cleared away at once, so that the next kill counts only its own pickups.
                pickup->Destroy();
            }
        }
        return static_cast<int>(dropped);
    };
    EXPECT_EQ(drops(60, 20), 20) << "from a combo of 60 on, every kill drops";
    // About 123 drops are expected. The tolerance of 30 is more than three standard deviations,
    // which are about 8.5 here.
    EXPECT_NEAR(drops(0, 300), 300 * 0.41f, 30) << "the first kill of a combo drops 41 times in a hundred";
}

TEST_F(Fight, DebuffsTickOnTheirSchedule) {
    ItemStateData record;
    record.CRIRATIO = -PlayDataManager::current->GetTotalState(Stat::CriRatio);
    Equip(record);
    Health& target = Monster(2, 1000);
    // One tick of fire takes a tenth of the hero's damage total.
    const float tick = PlayDataManager::current->GetTotalState(Stat::Damage) * 0.1f;
    target.BuffAddSetting(FIRE_DEBUFF);
    driver.Wait(0.3f);
    EXPECT_NEAR(target.MaxHp - target.Hp, tick, 1e-3f) << "the first tick comes at once";
    // Renewing gives no tick of its own: the one already taken and the four renewed make five.
    target.BuffAddSetting(FIRE_DEBUFF);
    driver.Wait(3);
    EXPECT_NEAR(target.MaxHp - target.Hp, 5 * tick, 1e-3f) << "renewed to four more ticks, on the old schedule";
    EXPECT_TRUE(target.BuffList.empty());

    Health& neighbour = Monster(2.2f, 100000);
    // Stands 0.6 from the target, out of the thunder's reach, while the neighbour at 0.2 is within
    // it. Being the last one made, it is found below at the back of the list.
    Monster(2.6f, 100000);
    const float hp = target.Hp;
    target.BuffAddSetting(THUNDER_DEBUFF);
    EXPECT_LT(target.Hp, hp);
    EXPECT_LT(neighbour.Hp, neighbour.MaxHp) << "thunder strikes what stands near";
    EXPECT_EQ(StageManager::current->MonsterList.back()->GetBelow<Health>()->Hp,
              StageManager::current->MonsterList.back()->GetBelow<Health>()->MaxHp);
}

TEST_F(Fight, TheHerosBuffsComeAndGoOnTheirClock) {
    ItemStateData record;
    for (const BUFFTYPE buff : {INFINITY_BUFF, AURA_DAMAGEUP_BUFF, FIRE_CIRCLE_BUFF})
        record.GetBUfflist().push_back(buff);
    // Made before the buffs are equipped, because waiting for its entrance would use up time on
    // their clock.
    Health& target = Monster(X() + 0.2f, 100000);
    Equip(record);
    struct Moment {
        float at;
        bool invulnerable, damage_up;
    };
    float now = 0;
    for (const Moment moment : {Moment{8.5f, false, false},
                                {9.5f, false, true},
                                {10.5f, true, true},
                                {11.5f, true, false},
                                {12.5f, false, false},
                                {18.5f, false, true}}) {
        // Waits only for the time since the last moment: for 9.5 after 8.5 that is one second.
        driver.Wait(moment.at - std::exchange(now, moment.at));
        SCOPED_TRACE(moment.at);
        EXPECT_EQ(hero_health().NoDamage, moment.invulnerable);
        EXPECT_EQ(hero().IsDamageUpBuff, moment.damage_up);
    }
    EXPECT_LT(target.Hp, target.MaxHp) << "the fire circle burns what it passes";

    Equip(ItemStateData{});
    EXPECT_FALSE(hero().IsDamageUpBuff) << "new buffs end a phase at once";
    // Long enough to reach the time at which the old buffs had made the hero invulnerable, had
    // they still been running.
    driver.Wait(11);
    EXPECT_FALSE(hero_health().NoDamage);
}

TEST_F(Fight, AShotPiercesAsManyAsItsCount) {
    std::vector<Health*> row;
    // One monster more than the shot may hit, so the last in the row shows where it stops.
    for (const float x : {0.6f, 0.9f, 1.2f, 1.5f}) row.push_back(&Monster(X() + x, 100000));
    Node& shot = EffectManager::current->CreateMic(root(), shots::Slug, {}, layers::kHeroAttack, 3, 10, NULL_BUFF);
    Ref<Node> flying = shot;
    driver.Wait(1);
    EXPECT_FALSE(flying) << "the third hit ends it";
    for (int i = 0; i < 3; ++i) EXPECT_LT(row[i]->Hp, row[i]->MaxHp) << i;
    EXPECT_EQ(row[3]->Hp, row[3]->MaxHp);
}

TEST_F(Fight, AShotKeepsItsOwnDebuffUnlessGivenAnother) {
    EffectManager& effects = *EffectManager::current;
    // Gives the debuff that the new shot really carries. NULL_BUFF stands for none given, not for
    // a wish to remove the shot's own.
    const auto debuff = [&](BUFFTYPE given) {
        return effects.CreateMic(root(), shots::Fireball, {}, layers::kHeroAttack, 3, 1, given)
            .GetBelow<Mic>()
            ->BuffType;
    };
    EXPECT_EQ(debuff(NULL_BUFF), FIRE_DEBUFF);
    EXPECT_EQ(debuff(ICE_DEBUFF), ICE_DEBUFF);
}

TEST_F(Fight, ABoomerangTurnsOnceAndFliesOffTheOtherWay) {
    root().position.x = 1.35f;
    Node& shot = EffectManager::current->CreateMic(root(), shots::Boomerang, {}, layers::kHeroAttack, 3, 1, NULL_BUFF);
    Ref<Node> flying = shot;
    Ref<Bullet> mover = shot.GetBelow<Bullet>();
    int turns = 0;
    float farthest = 0, speed = mover->Speed;
    while (flying) {
        // Compares the sign of the speed with that of the frame before, so a turn counts once
        // however long the shot then flies back.
        turns += (std::exchange(speed, mover->Speed) > 0) != (mover->Speed > 0);
        farthest = std::max(farthest, mover->node().WorldPosition().x);
        driver.Step();
    }
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(farthest - 1.35f, 1.19f, 0.05f) << "it slows over its first half second";
}

TEST_F(Fight, ABombThatMeetsNothingGoesOffJustBeforeItsTime) {
    EffectManager::current->CreateThrow(root(), {}, layers::kHeroAttack, 1, 10, POISON_DEBUFF, {}, 0.01f, 1.5f,
                                        shots::SeedBomb);
    float went_off = 0;
    ASSERT_TRUE(driver.WaitUntil(
        [&] {
            // Adds one frame per check, which makes it the time in seconds since the throw.
            went_off += 1 / 60.f;
            Node* blast = driver.scene().world.Find("blast");
            // The debuff must have passed from the throw to the blast, so a blast without it does
            // not count.
            return blast && blast->Get<Mic>()->BuffType == POISON_DEBUFF;
        },
        3));
    EXPECT_NEAR(went_off, 1.4f, 0.05f);
}

TEST_F(Fight, AShotThatLeavesTheArenaIsGone) {
    // Starts a tenth short of the right edge, so the arrow crosses it within the wait.
    root().position.x = GlobalData::MapMax - 0.1f;
    Ref<Node> flying =
        EffectManager::current->CreateMic(root(), shots::Arrow, {}, layers::kHeroAttack, 3, 1, NULL_BUFF);
    driver.Wait(0.1f);
    EXPECT_FALSE(flying);
}

TEST_F(Fight, TheKeyIOpensTheInventoryOnlyWhenItsButtonCouldBeTapped) {
    driver.TapKey("escape");
    ASSERT_TRUE(driver.Shows("options"));
    driver.TapKey("i");
    EXPECT_FALSE(driver.Shows("inventory")) << "not behind the options";
    driver.TapKey("escape");
    driver.TapKey("i");
    EXPECT_TRUE(driver.Shows("inventory"));
}

TEST_F(Fight, TheFirstWeaponHeldIsShown) {
    Arm(-1, 1);
    // The weapon keeps its own slot: with the first one empty it stays at index 1, and the HUD's
    // gauge must point there too.
    ASSERT_TRUE(hero().palyerSkill[1]);
    EXPECT_TRUE(hero().palyerSkill[1]->node().Shown());
    EXPECT_EQ(FightUIManager::current->PlayerSkill->WeaponIndex, 1);
    hero().ChangeItem();
    EXPECT_TRUE(hero().palyerSkill[1]->node().Shown()) << "with one weapon there is nothing to swap";
}

}  // namespace
