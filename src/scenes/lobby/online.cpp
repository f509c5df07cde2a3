#include "scenes/lobby/lobby_parts.h"

void BuildOnline(LobbyParts&) {}
