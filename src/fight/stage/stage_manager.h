#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "fight/stage/waves.h"

class Health;

/// Directs a run: builds each stage's room, sends in its monsters, and furnishes the rest room once it is cleared.
class StageManager : public Singleton<StageManager> {
public:
    using EnemyType = ::EnemyType;
    using SpawnData = ::SpawnData;
    /// The places in `StagEndPrefabs`.
    enum RestObject { Chest, StarShop, FoodShop, AdBonus, Door, FreeWeapon, Heal, Bargain, Wheel, FreeStars };

    Template WeaponPrefab, DamageText;
    std::vector<Template> EnemyArray, EatItemArray, StagEndPrefabs;
    /// Builds a chapter's room onto a node; false when there is no such room.
    std::function<bool(Node&, int chapter, int room)> Room;
    Ref<Node> player, StageObject, LoadingSceneObj;
    Ref<Label> StageText;
    /// Hidden when the story comes first, so that nothing of the run starts.
    std::vector<Ref<Node>> RunObjects;

    int StageNum = 0, StageMax = 0, ClearCount = 10, MaxSpawn = 10;
    std::vector<Ref<Node>> MonsterList;
    std::vector<SpawnData> EnemyIndexList;
    std::size_t StageSpanFlow = 0;

    std::string GetStageText() const { return StageText->text; }
    int GetClearCount() const { return ClearCount; }
    Ref<Node> GetPlayerTrans() const { return player; }
    void SetSpawnStop() { MaxSpawn = 0; }
    void SetSpawn() { MaxSpawn = 4; }

    /// The stage's kill target is reached.
    void MonsterClear();
    /// The hero went through the door.
    void NextSpawnStart();

    Node& CreateEnemy(EnemyType type, int hp, int damage);
    void CreateEatItem(const Node& trans, int index, int data);
    void CreateDamageText(std::string damage, const Node& pos);
    void CreateDamageText(std::string damage, const Node& pos, Color color);
    void CreateWeaponDrop(int itemindex, const Node& pos);

    /// The oldest monsters within reach. One that cannot be hit just now gives an empty entry.
    std::vector<Ref<Health>> FindMonster(Vec2 pos, float distance, int count) const;
    float GetFxDir(float TargetX) const { return player ? TargetX - player->WorldPosition().x : 0; }

private:
    void Created() override;
    void Started() override { StartSpawning(5, 1); }

    /// Leaves for the story when the chapter opens with a piece not yet told.
    bool QueastCheck();
    void CreateStage();
    void StartDataSetting(int stageIndex);
    void StageListAdd(int stageIndex);
    void StartSpawning(float first, float period);
    void SpawnLoop();
    void RandomStage();
    void BossDead();
    void CreateItemBox();
    void Furnish(RestObject object, float x);
    Node& Place(const Template& build, Vec2 at);
    std::string Progress() const;
};

/// The rest room's exit.
class NextStageDoor : public Component {
    void Touched(Collider& other) override;
};
