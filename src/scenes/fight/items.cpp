#include "scenes/fight/items.h"

#include "fight/stage/stage_manager.h"

void AddStageObjects(StageManager& stage) { stage.StagEndPrefabs.resize(StageManager::FreeStars + 1); }

void BuildItems(const kit::Shell& /*shell*/, Player& /*player*/) {}
