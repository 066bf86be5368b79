#include "scenes/Scenes.h"
#include "scenes/GameScene.h"
#include "scenes/ManagerObject.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TestCard.h"

void RegisterAllScenes(engine::World& world, const ManagerOptions& options) {
    RegisterSplashScene(world, options);
    RegisterMenuScene(world);
    RegisterGameScene(world);
    RegisterTestCardScene(world);
}

std::string FirstSceneName() { return kSplashSceneName; }

void BuildPersistentObjects(engine::World& world, const ManagerOptions& options) {
    BuildManagerObject(world, world.sceneRoot(), options);
}
