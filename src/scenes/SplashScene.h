#pragma once
// The first scene: the splash picture, the application manager's object, and the loading of the
// main menu.
#include "engine/World.h"

inline constexpr const char* kSplashSceneName = "Splash";

#include "scenes/ManagerObject.h"

void RegisterSplashScene(engine::World& world, const ManagerOptions& options = {});
