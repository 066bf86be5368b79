#pragma once
#include "engine/World.h"
#include <string>
#include <vector>

#include "scenes/ManagerObject.h"

// Every scene of the game, registered by name, and the name of the first one.
void RegisterAllScenes(engine::World& world, const ManagerOptions& options = {});
std::string FirstSceneName();
// The names RegisterAllScenes registers, for checking a name before any world exists.
std::vector<std::string> SceneNames();
// The application manager's persistent object, as the first scene would create it.
void BuildPersistentObjects(engine::World& world, const ManagerOptions& options = {});
