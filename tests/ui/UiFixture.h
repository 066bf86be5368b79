#pragma once
// A world with the application manager awake (its real object and text table) and an empty
// scene to build windows in.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "scenes/ManagerObject.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ui_support {

inline engine::ClipRef Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->duration = seconds;
    return clip;
}

struct UiFixture : ::testing::Test {
    testing_support::TestWorld tw;

    void SetUp() override {
        ASSERT_EQ(GameManager::Instance, nullptr);
        tw.platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
        tw->scenes().RegisterScene(
            "Boot", [](engine::World& w, engine::Node& root) { BuildManagerObject(w, root); });
        tw->scenes().LoadScene("Boot");
        tw->scenes().ApplyPendingScene();
        gm().buttonClip = Clip("button", 0.2f);
    }
    GameManager& gm() { return *GameManager::Instance; }
    AudioManager& audio() { return *AudioManager::Instance; }
    engine::Node& scene() { return tw->sceneRoot(); }
    void TapNode(const engine::Node& node) { tw.Tap(node.rect().WorldPosition().xy()); }
    // Builds under the scene root as a scene build would: components wake when it ends.
    template <class Fn> auto Build(Fn&& fn) {
        tw->lifecycle().BeginBuild();
        auto&& result = fn(scene());
        tw->lifecycle().EndBuild();
        return &result;
    }
};

} // namespace ui_support
