#include "fight/hud/combo_manager.h"

void ComboManager::Created() { Register("ComboManager"); }

void ComboManager::Frame() {}

int ComboManager::AddCombo() { return ++ComboCount; }
