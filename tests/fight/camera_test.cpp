/*
 * Plays the start of a fight through a Driver and follows the camera's size and position, where a
 * smaller size is a closer view.
 */
#include <gtest/gtest.h>

#include "drive/driver.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"

namespace {

TEST(Camera, OpensCloseTrailsTheHeroAndPunchesInWhenItIsHurt) {
    Driver driver;
    driver.Set("TutoFir", 1010);
    driver.Load("main");
    const Camera& camera = driver.scene().camera;
    EXPECT_LT(camera.size, 0.35f) << "a close-up opens the fight";
    driver.Wait(1);
    EXPECT_NEAR(camera.size, 0.78f, 0.01f) << "and draws back slowly";
    driver.Wait(3);
    EXPECT_NEAR(camera.size, 0.85f, 0.01f);

    Health& hero = *Player::current->PlayerHealth;
    hero.SetMaxHp(100);
    hero.SetHp(100);
    driver.Step();
    hero.SetHp(90);
    // No step lies between the wound and this check, so the punch must be set within SetHp itself,
    // and exactly.
    EXPECT_EQ(camera.size, 0.75f) << "a wound punches in";
    driver.Wait(0.3f);
    EXPECT_NEAR(camera.size, 0.85f, 0.002f) << "and springs back at once";
    hero.SetHp(100);
    EXPECT_NEAR(camera.size, 0.85f, 0.002f) << "healing does not";

    driver.SetKey("d", true);
    driver.Wait(2);
    const float hero_x = Player::current->ParTrans->WorldPosition().x;
    EXPECT_GT(camera.position.x, 0.3f);
    // Both bounds matter: the camera has moved, yet is still more than 0.2 behind the hero.
    EXPECT_LT(camera.position.x, hero_x - 0.2f) << "the camera trails a walking hero";
    driver.SetKey("d", false);

    driver.TapKey("l");
    EXPECT_LT(camera.size, 0.35f) << "the opening can be played again";
}

}  // namespace
