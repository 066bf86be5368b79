/*
 * Brings a fresh world to a settled main menu before each test, and gives tests short ways to find
 * nodes, tap them and count sounds. SetUp runs two scenes in order: the first creates the manager,
 * which gets its sound clips before the menu is loaded. Lookups start at the current scene root,
 * so they answer for the scene now loaded, while gm() and audio() go through static instances and
 * need SetUp to have run.
 */
#pragma once
// The main menu as the game reaches it: the manager's object from a first scene, then the
// "MainMenu" scene, on the fixed clock, with sound clips of known lengths.
#include "app/GameManager.h"
#include "app/MainMenu.h"
#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "scenes/ManagerObject.h"
#include "scenes/MenuScene.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace menu_support {

inline engine::ClipRef Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->duration = seconds;
    return clip;
}

struct MenuFixture : ::testing::Test {
    testing_support::TestWorld tw;

    void SetUp() override {
        // A manager left by an earlier test would carry its state into this one; the failed ASSERT
        // ends SetUp and GoogleTest skips the test body.
        ASSERT_EQ(GameManager::Instance, nullptr);
        tw.platform.facts.assetsDir = DOMINOES_SOURCE_ASSETS;
        tw.platform.facts.version = "2.3.4";
        tw->scenes().RegisterScene(
            "Boot", [](engine::World& w, engine::Node& root) { BuildManagerObject(w, root); });
        RegisterMenuScene(*tw);
        tw->scenes().LoadScene("Boot");
        // The manager exists only once the pending scene is applied, and gm() below dereferences
        // it.
        tw->scenes().ApplyPendingScene();
        GameManager& manager = gm();
        manager.buttonClip = Clip("button", 0.2f);
        manager.themeSelectClip = Clip("select", 0.5f);
        manager.themeCannotClip = Clip("cannot", 0.5f);
        manager.menuBackMusic = Clip("menu", 30.0f);
        tw->scenes().LoadScene(kMenuSceneName);
        tw->scenes().ApplyPendingScene();
        tw.Frames(1);
    }

    GameManager& gm() { return *GameManager::Instance; }
    AudioManager& audio() { return *AudioManager::Instance; }
    MainMenu& menu() { return *tw->sceneRoot().GetComponentInChildren<MainMenu>(); }
    engine::Node& Find(const std::string& name) {
        engine::Node* node = tw->sceneRoot().FindDescendant(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    // Searches below one parent, which tells apart nodes sharing a name, such as the CloseButton
    // of each window.
    engine::Node& In(const std::string& parent, const std::string& name) {
        engine::Node* node = Find(parent).FindDescendant(name);
        EXPECT_NE(node, nullptr) << parent << "/" << name;
        return *node;
    }
    void TapNode(const engine::Node& node) { tw.Tap(node.rect().WorldPosition().xy()); }
    void Tap(const std::string& name) { TapNode(Find(name)); }
    // Effect channels playing `clip` right now.
    int Playing(const engine::ClipRef& clip) {
        int count = 0;
        for (const engine::AudioSource* channel : audio().fxSources_) {
            count += channel->clip == clip && channel->IsPlaying() ? 1 : 0;
        }
        return count;
    }
    // Enough frames for a 0.2 s window fade to finish.
    void FinishFade() { tw.Frames(15); }
};

} // namespace menu_support
