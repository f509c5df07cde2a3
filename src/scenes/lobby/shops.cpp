#include "scenes/lobby/lobby_parts.h"

void BuildShops(LobbyParts&) {}
