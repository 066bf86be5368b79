#pragma once
// The "Game" scene: the felt table, the opponent's hand, the score strip, the board, the
// player's hand on its tray, the turn marks and the round's windows.
#include "engine/World.h"

inline constexpr const char* kGameSceneName = "Game";

void RegisterGameScene(engine::World& world);

// The scene's content under `root` (RegisterGameScene's builder; tests build it directly).
void BuildGameScene(engine::World& world, engine::Node& root);
