#pragma once
// The main menu scene, "MainMenu".
#include "engine/World.h"

inline constexpr const char* kMenuSceneName = "MainMenu";

void RegisterMenuScene(engine::World& world);
