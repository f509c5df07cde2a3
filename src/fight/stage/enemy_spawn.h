#pragma once

#include "fight/combat/health.h"
#include "fight/monsters/monster.h"

/// Plays a monster's entrance, during which it is harmless, and then switches it on. It sits on the monster's root.
class EnemySpawn : public Component {
public:
    enum class Entrance { Rise, DelayedPlacement, DelayedAppearance };

    Ref<Node> Body, myHealth;
    Ref<Monster> Mon;
    float SpawnTimer = 0, SpawnPosY = 0;
    Template SpwanEffect;
    /// Dresses the root as a boss.
    std::function<void(Node& root)> BossLook;
    Entrance EnemyType = Entrance::Rise;

    void SetEnemyData(int damage, int maxHealth);
    void SetBoss();

private:
    void Created() override { Mon->SetSpawnColorChange(0); }
    void Frame() override;
    void Reveal();
};
