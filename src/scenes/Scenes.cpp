#include "scenes/Scenes.h"
#include "scenes/TestCard.h"

void RegisterAllScenes(engine::World& world) { RegisterTestCardScene(world); }

std::string FirstSceneName() { return "TestCard"; }

void BuildPersistentObjects(engine::World&) {}
