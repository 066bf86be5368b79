/*
 * Ties the scene builders together: the splash scene and the persistent objects take the manager
 * options, and SceneNames has to be kept in step by hand with what RegisterAllScenes registers.
 */
#include "scenes/Scenes.h"
#include "scenes/GameScene.h"
#include "scenes/ManagerObject.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

void RegisterAllScenes(engine::World& world, const ManagerOptions& options) {
    RegisterSplashScene(world, options);
    RegisterMenuScene(world);
    RegisterGameScene(world);
}

std::string FirstSceneName() {
    return kSplashSceneName;
}

std::vector<std::string> SceneNames() {
    return {kSplashSceneName, kMenuSceneName, kGameSceneName};
}

void BuildPersistentObjects(engine::World& world, const ManagerOptions& options) {
    BuildManagerObject(world, world.sceneRoot(), options);
}
