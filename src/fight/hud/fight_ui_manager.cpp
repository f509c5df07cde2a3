#include "fight/hud/fight_ui_manager.h"

#include "data/global_data.h"
#include "fight/stage/stage_manager.h"

void FightUIManager::Created() { Register("FightUIManager"); }

void FightUIManager::Started() {}

void FightUIManager::SpUpdate() {}

void FightUIManager::Refresh() {
    if (StageStoper || GlobalData::MonsterKillCount < StageManager::current->ClearCount) return;
    StageStoper = true;
    GlobalData::MonsterKillCount = 0;
    StageManager::current->MonsterClear();
}

void FightUIManager::PlayerDie() {}
