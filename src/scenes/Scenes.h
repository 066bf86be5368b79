#pragma once
#include "engine/World.h"
#include <string>

// Every scene of the game, registered by name, and the name of the first one.
void RegisterAllScenes(engine::World& world);
std::string FirstSceneName();
// The application manager's persistent object, as the first scene would create it.
void BuildPersistentObjects(engine::World& world);
