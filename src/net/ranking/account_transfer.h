#pragma once

#include "net/protocol/messages.h"

/// The part of saved progress that moves with an account.
GameServer::TransferRecord RecordOfProgress();

/// Wipes the store and fills it from a record that fits the inventory. The frame's commit stores all of it or none.
void ReplaceProgress(const GameServer::TransferRecord& record);

/// The story step of a player who has cleared that many stages in normal mode.
int StoryFlowAfter(int stages_cleared);
