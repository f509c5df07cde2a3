#pragma once

#include "net/protocol/messages.h"

/// The part of saved progress that moves with an account.
GameServer::TransferRecord RecordOfProgress();

/// Whether the record is progress that a player can have: each count and level within what the game reaches, a name
/// that the server registers or none, and the hero that the game starts with after a load among those owned. A load
/// takes no other record, so a save sends no other either.
bool IsReachable(const GameServer::TransferRecord& record);

/// Wipes the store and fills it from a reachable record. The frame's commit stores all of it or none.
void ReplaceProgress(const GameServer::TransferRecord& record);

/// The story step of a player who has cleared that many stages in normal mode.
int StoryFlowAfter(int stages_cleared);
