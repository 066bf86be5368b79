#pragma once
#include "engine/World.h"
#include <string>

#include "scenes/ManagerObject.h"

// Every scene of the game, registered by name, and the name of the first one.
void RegisterAllScenes(engine::World& world, const ManagerOptions& options = {});
std::string FirstSceneName();
// The application manager's persistent object, as the first scene would create it.
void BuildPersistentObjects(engine::World& world, const ManagerOptions& options = {});
