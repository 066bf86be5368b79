#include "scenes/SplashScene.h"
#include "app/GameManager.h"
#include "app/SplashManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "layout/RotateUI.h"
#include "scenes/ManagerObject.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::Node;
using namespace uibuild;

namespace {

// The software renderer (used for screenshots) mis-draws large rotated pictures; the spinning
// rays stay below that size on every screen up to 3:4 tablets.
constexpr float kRaysSize = 680;

void BuildSplash(engine::World& world, Node& root, const ManagerOptions& options) {
    // First, so the manager and its sound manager are awake before the animation's hooks.
    Node& object = BuildManagerObject(world, root, options);
    // A manager already awake stays (the copy just built goes as it wakes); else the new one.
    GameManager* gameManager = ManagerOf(world);
    if (gameManager == nullptr) {
        gameManager = object.GetComponent<GameManager>();
    }
    world.clearColor = Color::Rgb(12, 52, 56);
    AddImage(Box(root, "Background", Stretched(0)), "backdrops/splash_bg.bmp").rasterScale = 0.35f;
    Node& rays =
        Picture(root, "Sunburst", "svg/sunburst.svg", At({0, 160}, {kRaysSize, kRaysSize}));
    rays.GetComponent<engine::Image>()->color = Color{1, 0.95f, 0.75f, 0.35f};
    rays.AddComponent<RotateUI>().rotationSpeed = 18;
    Node& logo = Picture(root, "Logo", "svg/logo_tiles.svg", At({0, 200}, {820, 410}));
    Node& title = Box(root, "Title", At({0, -120}, {980, 190}));
    LocalText(title, "title", Stretched(0), 150, Color::White(), true);

    Node& splash = root.AddChild("SplashManager");
    auto& manager = splash.AddComponent<SplashManager>();
    manager.scename = kMenuSceneName;
    manager.sonido = world.audio().Load("sounds/splash.wav");
    manager.manager = gameManager;
    auto& animation = splash.AddComponent<SplashAnimation>();
    animation.manager = &manager;
    animation.logo = &logo.rect();
    animation.title = &AddGroup(title, 0, false);
    animation.rays = &AddGroup(rays, 0, false);
}

} // namespace

void RegisterSplashScene(engine::World& world, const ManagerOptions& options) {
    world.scenes().RegisterScene(kSplashSceneName, [options](engine::World& w, Node& root) {
        BuildSplash(w, root, options);
    });
}
