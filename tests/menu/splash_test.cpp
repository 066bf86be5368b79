// The splash: its two hooks, the background load switching one frame after the first reading,
// and the whole opening handing over to the menu.
#include "app/SplashManager.h"
#include "menu/MenuFixture.h"
#include "scenes/SplashScene.h"
#include <algorithm>

using menu_support::Clip;

namespace {

// Calls the load hook from its update on a chosen frame, as the animation would.
struct LoadOnFrame : engine::Component {
    SplashManager* manager = nullptr;
    long frame = 0;
    long readAt = -1;
    void Update() override {
        if (world().frameCount() == frame) {
            readAt = frame;
            manager->LoadScene();
        }
    }
};

struct SplashFixture : ::testing::Test {
    testing_support::TestWorld tw;
    int menuLoads = 0;
    void SetUp() override {
        ASSERT_EQ(GameManager::Instance, nullptr);
        tw.platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
        tw->scenes().RegisterScene(
            "Next", [](engine::World&, engine::Node& root) { root.AddChild("next"); });
        tw->scenes().AddSceneLoadedListener(
            [this](const std::string& scene) { menuLoads += scene == kMenuSceneName ? 1 : 0; });
    }
    int LogCount(const std::string& line) {
        return static_cast<int>(
            std::count(tw.platform.logLines.begin(), tw.platform.logLines.end(), line));
    }
};

} // namespace

TEST_F(SplashFixture, AReadyLoadSwitchesOnTheFollowingFrameOnly) {
    tw->scenes().RegisterScene("Bare", [](engine::World&, engine::Node& root) {
        auto& manager = root.AddChild("splash").AddComponent<SplashManager>();
        manager.scename = "Next";
        auto& trigger = root.AddChild("trigger").AddComponent<LoadOnFrame>();
        trigger.manager = &manager;
        trigger.frame = 5;
    });
    tw->scenes().LoadScene("Bare");
    tw->scenes().ApplyPendingScene();
    while (tw->frameCount() < 5) {
        tw->Frame();
    }
    EXPECT_EQ(tw->scenes().activeScene(), "Bare"); // read in frame 5: not switched in that frame
    tw->Frame();
    EXPECT_EQ(tw->scenes().activeScene(), "Next");
}

TEST_F(SplashFixture, TheOpeningPlaysItsSoundOnceAndHandsOverToTheMenu) {
    RegisterSplashScene(*tw);
    RegisterMenuScene(*tw);
    tw->scenes().LoadScene(kSplashSceneName);
    tw->scenes().ApplyPendingScene();
    // The manager woke with the scene, before the animation's first step.
    ASSERT_NE(GameManager::Instance, nullptr);
    ASSERT_NE(AudioManager::Instance, nullptr);
    auto* splash = tw->sceneRoot().GetComponentInChildren<SplashManager>();
    ASSERT_NE(splash, nullptr);
    splash->sonido = Clip("splash", 5.0f);
    const engine::ClipRef sound = splash->sonido;

    engine::AudioSource* channel = nullptr;
    while (tw->scenes().activeScene() != kMenuSceneName && tw->time() < 4.0) {
        tw->Frame();
        for (engine::AudioSource* c : AudioManager::Instance->fxSources_) {
            channel = c->clip == sound ? c : channel;
        }
    }
    ASSERT_EQ(tw->scenes().activeScene(), kMenuSceneName);
    EXPECT_GE(tw->time(), 1.5);
    EXPECT_LE(tw->time(), 2.5);
    EXPECT_EQ(LogCount("AA"), 1);
    ASSERT_NE(channel, nullptr); // the opening sound played
    const engine::Handle<engine::Component> played = channel->handle<engine::Component>();
    ASSERT_TRUE(played);
    EXPECT_TRUE(channel->IsPlaying());

    tw.Frames(19); // 0.3 s and one frame
    EXPECT_FALSE(played);
    tw.Frames(240);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(LogCount("AA"), 1);
}
