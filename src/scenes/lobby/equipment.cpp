#include "scenes/lobby/lobby_parts.h"

void BuildEquipment(LobbyParts&) {}
