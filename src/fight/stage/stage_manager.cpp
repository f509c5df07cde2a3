/*
 * Runs the fight as a cycle of stage and rest room. Creating a stage builds its room and loads its
 * wave; a repeating timer then sends in monsters from that list until the kill target is covered.
 * Clearing the stage stops the timer, removes what is left, saves the raised stage number and
 * furnishes the rest room, whose door starts the next round. The global monster counters, the wave
 * list and the stage number tie these steps together, so the counters have to be zero before a new
 * timer starts.
 */
#include "fight/stage/stage_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/sound_manager.h"
#include "data/global_data.h"
#include "data/play_data_manager.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/layers.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/damage_text.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/items/eat_item.h"
#include "fight/stage/enemy_spawn.h"
#include "platform/log.h"
#include "text/msg_printer.h"

namespace {

constexpr int kRooms = 4;
constexpr float kFlyingHeight = 0.5f, kPickupScale = 0.75f;

enum class Entry { Ground, Air, Edge, AnyHeight };
// A type that is not listed enters on the ground.
Entry EntryOf(EnemyType type) {
    using enum EnemyType;
    switch (type) {
        case BEE:
        case BAT:
        case EAGLE:
        case GHOST:
        case BIGBAT:
        case ALIENFLY:
        case SKELGHOST:
        case BATFAST: return Entry::Air;
        case PLANT:
        case SORCERER: return Entry::Edge;
        case OCTOPUS:
        case GHOSTDIR: return Entry::AnyHeight;
        default: return Entry::Ground;
    }
}

/// The story flow at which a chapter opens with the story's next piece.
struct StoryCue {
    int flow, chapter;
};
constexpr StoryCue kStoryCues[] = {{3, 1},  {6, 2},  {9, 3},  {10, 4},  {11, 5},  {12, 6},
                                   {13, 7}, {14, 8}, {15, 9}, {16, 10}, {17, 11}, {18, 12}};

/// What stands in the middle of the rest room after so many stages.
constexpr std::pair<int, StageManager::RestObject> kRestEvents[] = {
    {1, StageManager::FreeWeapon}, {2, StageManager::Bargain}, {3, StageManager::Wheel},
    {5, StageManager::Heal},       {6, StageManager::Bargain}, {8, StageManager::Heal}};

PlayDataManager& Play() { return *PlayDataManager::current; }

}  // namespace

void StageManager::Created() {
    Register("StageManager");
    // The counters outlive the scene; a run that ended in the middle of a stage must not clear this one at once.
    GlobalData::MonsterCount = GlobalData::MonsterKillCount = 0;
    StageNum = std::max(0, Play().GetStageNum());
    // Clearing the last chapter selects the one after it, and a damaged save may name any mode or chapter: the run
    // plays the nearest that has waves.
    const int mode = Play().GetStageMode();
    if (mode != kNormalMode && mode != kHardMode && mode != kEventMode) Play().SetStageMode(kNormalMode);
    const int chapters = Play().GetStageMode() == kEventMode ? waves::kEvents : waves::kChapters;
    Play().SetStageLevel(std::clamp(Play().GetStageLevel(), 0, chapters - 1));
    // Tested after the clamping above, so the cue is matched against a chapter that exists. On a
    // hit no stage is built, since the story scene takes over.
    if (StageNum == 0 && Play().GetStageMode() == kNormalMode && QueastCheck()) return;
    CreateStage();
}

bool StageManager::QueastCheck() {
    const int flow = Play().GetStoryFlow(), chapter = Play().GetStageLevel();
    // Flow and chapter must both match: flow 6 opens a piece in chapter 2 only.
    if (std::ranges::none_of(kStoryCues, [=](StoryCue cue) { return cue.flow == flow && cue.chapter == chapter; }))
        return false;
    // Moving the flow on before leaving, say from 6 to 7, keeps the same cue from matching again
    // on the way back.
    Play().SetStoryFlow(flow + 1);
    LoadingSceneObj->Show();
    for (const auto& object : RunObjects) object->Hide();
    Engine::Get().LoadScene("Story1");
    return true;
}

void StageManager::CreateStage() {
    if (StageObject) StageObject->Destroy();
    StageObject = node().scene().world.Spawn([this](Node& room) {
        const int chapter = Play().GetStageLevel();
        // Rooms repeat every four stages, so stage 6 asks for room 2.
        if (Room(room, chapter, StageNum % kRooms)) return;
        platform::LogError(fmt::format("Chapter {} has no room {}; its first stands in", chapter, StageNum % kRooms));
        Room(room, chapter, 0);
    });
    StartDataSetting(StageNum);
    StageText->text = StageNum >= waves::kStages ? GetMsg(Msg::StageClear) : Progress();
    if (Play().GetAdsItemActive()) {
        Furnish(AdBonus, 0.9f);
        Furnish(AdBonus, 1.5f);
        Play().AdsItemDisable();
    }
    FightUIManager::current->Refresh();
}

std::string StageManager::Progress() const { return fmt::format("{} {}/{}", GetMsg(Msg::Stage), StageNum, StageMax); }

void StageManager::StartDataSetting(int stageIndex) {
    // Emptied first because StageListAdd can return without filling it; RandomStage then finds an
    // empty list and sends nothing in.
    EnemyIndexList.clear();
    StageListAdd(stageIndex);
}

void StageManager::StageListAdd(int stageIndex) {
    StageSpanFlow = 0;
    const int mode = Play().GetStageMode(), chapter = Play().GetStageLevel();
    const bool event = mode != kNormalMode && mode != kHardMode;
    if (chapter < 0 || chapter >= (event ? waves::kEvents : waves::kChapters)) return;
    StageMax = waves::kStages - 1;
    // Stages run from 0 to 9, so index 10 ends the run here and the list stays empty.
    if (stageIndex > StageMax) return FightUIManager::current->PlayerDie();

    // Events draw their strength from the progress made in normal mode; the hard flag applies to
    // chapters alone.
    Wave wave = event ? waves::OfEvent(chapter, stageIndex, Play().GetStageClearLevel(kNormalMode))
                      : waves::OfChapter(chapter, stageIndex, mode == kHardMode);
    ClearCount = wave.clear_count;
    MaxSpawn = wave.max_spawn;
    EnemyIndexList = std::move(wave.list);
}

void StageManager::StartSpawning(float first, float period) {
    Every("SpawnLoop", first, period, [this] { SpawnLoop(); });
}

void StageManager::SpawnLoop() {
    if (GlobalData::MonsterCount < MaxSpawn) {
        RandomStage();
        ++GlobalData::MonsterCount;
    }
    // The sum is the number sent in so far, provided that a kill moves one from the first counter
    // to the second. With a target of 4 and a cap of 2, two enter, each kill makes room for one
    // more, and the fourth to enter ends the loop.
    if (GlobalData::MonsterCount + GlobalData::MonsterKillCount >= ClearCount) Cancel("SpawnLoop");
}

void StageManager::RandomStage() {
    if (EnemyIndexList.empty()) return;
    const SpawnData entry = EnemyIndexList[StageSpanFlow];
    // The list is read in a circle, so a wave of two entries serves a target of 15 by alternating
    // them.
    StageSpanFlow = (StageSpanFlow + 1) % EnemyIndexList.size();
    Node& monster = CreateEnemy(entry.SpawnType, entry.SpawnHp, entry.SpawnDamage);
    if (entry.IsBoss) monster.Get<EnemySpawn>()->SetBoss();
    MonsterList.emplace_back(monster);
}

Node& StageManager::CreateEnemy(EnemyType type, int hp, int damage) {
    const Entry entry = EntryOf(type);
    Vec2 at;
    if (entry == Entry::Edge) {
        at.x = Random::Int(0, 2) == 1 ? GlobalData::MapMax : GlobalData::MapMin;
    } else {
        at.x = Random::Float(GlobalData::MapMin, GlobalData::MapMax);
    }
    if (entry == Entry::Air) at.y = kFlyingHeight;
    if (entry == Entry::AnyHeight) at.y = Random::Float(GlobalData::MapYMin, GlobalData::MapYMax);

    // The type's number is its place in EnemyArray; a type without a template there makes at()
    // throw.
    Node& monster = Place(EnemyArray.at(static_cast<std::size_t>(type)), at);
    auto& spawn = *monster.Get<EnemySpawn>();
    // The comparison is exact because x was copied from one of the two edges. The monster ends up
    // facing into the arena: right from MapMin, left from MapMax.
    if (entry == Entry::Edge) spawn.Mon->SetDirection(at.x == GlobalData::MapMin);
    // Entrances other than DelayedAppearance end by setting the body to SpawnPosY, which is 0 by
    // default, so without this a flier would be put on the ground.
    if (entry == Entry::Air) spawn.SpawnPosY = kFlyingHeight;
    spawn.SetEnemyData(damage, hp);
    return monster;
}

void StageManager::MonsterClear() {
    // A timer still running would find the counters back at zero and start to fill the rest room
    // with monsters.
    Cancel("SpawnLoop");
    for (const auto& monster : MonsterList) {
        if (monster) monster->Destroy();
    }
    player->SetWorldPosition({});
    if (auto* health = player->GetBelow<Health>()) health->SetNoDamage();
    MsgPrinter::current->PrintTopMsg(GetMsg(Msg::Boss) + "!");
    BossDead();
    FightUIManager::current->OpenReward();
    if (EffectManager::current) EffectManager::current->AllMicClear();
    ComboManager::current->IsStop = true;
}

void StageManager::BossDead() {
    GlobalData::MonsterKillCount = GlobalData::MonsterCount = 0;
    Play().SaveMonsterKillCount();
    // From here on StageNum counts the cleared stages: after stage 0 it is 1. The label, the
    // message and CreateItemBox all work with the raised value, so this has to come before them.
    Play().SetStageNum(++StageNum);
    StageText->text = Progress();
    MsgPrinter::current->PrintTopMsg(fmt::format("{}-{}", StageNum, GetMsg(Msg::StageClear)));
    for (const auto& pickup : node().scene().Tagged(tags::kPickup)) {
        if (auto* item = pickup->Get<EatItem>()) item->ItemGetCheck();
    }
    CreateItemBox();
    Play().SetFirstStart(Random::Int(0, 88));  // Any of these marks a run in progress.
    SoundManager::current->Run("StopSound", SoundManager::current->StopSound());
}

void StageManager::CreateItemBox() {
    Furnish(Door, 2.617f);
    // After the tenth stage the door is enough; going through it leads StageListAdd to end the
    // run.
    if (StageNum == waves::kStages) return;
    Furnish(Chest, 0.4f);
    // Odd counts bring the star shop, even ones the food shop. After three stages, for instance,
    // the hero finds the door, a chest, the star shop and the wheel.
    Furnish(StageNum % 2 == 1 ? StarShop : FoodShop, 1.614f);
    for (const auto& [cleared, object] : kRestEvents) {
        if (cleared == StageNum) Furnish(object, 1.2f);
    }
    if (StageNum == 1) Furnish(FreeStars, 1.9f);
}

void StageManager::NextSpawnStart() {
    FightUIManager::current->SetStageStop();
    // The wave has to be loaded before the timer starts, since each tick reads its list and its
    // limits. Here monsters come after 3 seconds and then every half second, against 5 and 1 for
    // the stage that opens the scene.
    CreateStage();
    StartSpawning(3, 0.5f);
    SoundManager::current->BackSounPlay();
}

Node& StageManager::Place(const Template& build, Vec2 at) { return node().scene().world.Spawn(build, at); }

void StageManager::Furnish(RestObject object, float x) {
    // A scene may furnish its rest room with fewer objects.
    if (const Template& build = StagEndPrefabs.at(object)) Place(build, {x, 0});
}

void StageManager::CreateEatItem(const Node& trans, int index, int data) {
    Node& item = Place(EatItemArray.at(static_cast<std::size_t>(index)), trans.WorldPosition());
    item.scale = {kPickupScale, kPickupScale};
    item.Get<EatItem>()->SetPoint(data);
}

void StageManager::CreateDamageText(std::string damage, const Node& pos) {
    // The leading colons pick the component type, which the template member of the same name hides
    // here.
    Place(DamageText, pos.WorldPosition()).Get<::DamageText>()->SetText(std::move(damage));
}

void StageManager::CreateDamageText(std::string damage, const Node& pos, Color color) {
    Place(DamageText, pos.WorldPosition()).Get<::DamageText>()->SetText(std::move(damage), color);
}

void StageManager::CreateWeaponDrop(int itemindex, const Node& pos) {
    Place(WeaponPrefab, pos.WorldPosition()).Get<DropItem>()->Drop(itemindex);
}

// Entries come in the order of spawning, not of distance. The limit is tested after an entry is
// added, so count should be at least 1.
std::vector<Ref<Health>> StageManager::FindMonster(Vec2 pos, float distance, int count) const {
    std::vector<Ref<Health>> found;
    for (const auto& monster : MonsterList) {
        if (!monster || (monster->WorldPosition() - pos).Length() > distance) continue;
        found.emplace_back(monster->GetBelow<Health>());
        if (std::ssize(found) >= count) break;
    }
    return found;
}

void NextStageDoor::Touched(Collider& other) {
    // A door already marked for removal can be touched again; without the second test the stage
    // would be set up twice.
    if (other.node().tag != tags::kHero || node().Doomed()) return;
    SounPlay(Sfx::Door);
    StageManager::current->NextSpawnStart();
    node().Destroy();
}
