#pragma once

#include "scenes/lobby/lobby_parts.h"

class SceneStart;
class StageBtn;

/// The square: the hero and the story's characters, the chapter card with the play button, and the buttons that open
/// every window of the lobby.
void BuildSquare(LobbyParts& lobby);
/// The windows that the square opens, and the lobby's start.
void BuildSquareWindows(LobbyParts& lobby, SceneStart& start);
/// The idle reward, the chapter reward with its review prompt, the trophy pop-up and the trophy book.
void BuildRewards(LobbyParts& lobby);
/// What the lobby does as it opens: the covers, and the prompts about the last run.
void BuildLobbyStart(LobbyParts& lobby);

/// The picture, name and progress of a chapter of `mode`, and its lock. Tapping it is up to the caller.
StageBtn& ChapterCard(Node& parent, const std::string& name, Vec2 size, int mode);
