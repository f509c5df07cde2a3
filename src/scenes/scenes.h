#pragma once

class Scene;

/// The game's four scenes: "Logo", "Lobby", "main" and "Story1".
void BuildLogo(Scene& scene);
void BuildLobby(Scene& scene);
void BuildFight(Scene& scene);
void BuildStory(Scene& scene);
