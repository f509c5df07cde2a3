/*
 * Runs a monster's entrance frame by frame, then enables the monster and removes itself. Rising is
 * paced by height, the delayed kinds by a one-second timer.
 */
#include "fight/stage/enemy_spawn.h"

#include "engine/scene/clock.h"
#include "engine/scene/scene.h"

namespace {
constexpr float kRiseSpeed = 0.13f, kExposedDepth = -0.05f, kDelay = 1;
}

void EnemySpawn::SetEnemyData(int damage, int maxHealth) {
    auto& health = *myHealth->Get<Health>();
    health.BodyDamage = Mon->MicDamage = static_cast<float>(damage);
    health.SetMaxHp(static_cast<float>(maxHealth));
    if (SpwanEffect) node().scene().world.Spawn(SpwanEffect, node().WorldPosition());
}

void EnemySpawn::SetBoss() {
    myHealth->Get<Health>()->SetBoss();
    if (BossLook) BossLook(node());
}

void EnemySpawn::Frame() {
    if (EnemyType == Entrance::Rise) {
        Body->position.y += kRiseSpeed * Clock::Delta();
        const float height = Body->WorldPosition().y;
        // This repeats each frame from -0.05 up to 0, about 0.4 seconds, so Reveal has to bear
        // repeating.
        if (height >= kExposedDepth) Reveal();
        if (height < 0) return;
    } else {
        SpawnTimer += Clock::Delta();
        if (SpawnTimer < kDelay) return;
        Reveal();
    }
    // A rise overshoots by part of a frame's step, and this sets the exact height.
    // DelayedAppearance keeps the height it was placed at.
    if (EnemyType != Entrance::DelayedAppearance) Body->SetWorldPosition({Body->WorldPosition().x, SpawnPosY});
    Mon->Enable();
    Remove();
}

void EnemySpawn::Reveal() {
    myHealth->Show();
    Mon->SetSpawnColorChange(1);
}
