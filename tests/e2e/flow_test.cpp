// The way through the program as a player takes it: splash, menu, a press on the pictures
// button, a dealt game, a round played through the pointer, and home to the menu again.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "cli/AutoPlayer.h"
#include "scenes/Scenes.h"
#include "support/TestWorld.h"
#include "table/Game.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using engine::Node;
using engine::PointerEvent;

namespace {

struct Flow : ::testing::Test {
    testing_support::TestWorld tw{540, 960};

    void SetUp() override {
        tw.platform.facts.assetsDir = DOMINOES_ASSETS;
        RegisterAllScenes(*tw);
        tw->scenes().LoadScene(FirstSceneName());
        tw->scenes().ApplyPendingScene();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            tw->Frame();
        }
        return done();
    }
    void PressAt(const Node& node) {
        const engine::Vec2 px = tw->screen().WorldToPixel(node.rect().WorldPosition().xy());
        tw->input().QueuePointer({PointerEvent::Type::Down, px});
        tw->Frame();
        tw->input().QueuePointer({PointerEvent::Type::Up, px});
        tw->Frame();
    }
    Game* CurrentGame() { return tw->sceneRoot().GetComponentInChildren<Game>(); }
};

} // namespace

TEST_F(Flow, TheSceneNamesTheCommandLineChecksAreTheRegisteredOnes) {
    const std::vector<std::string> names = SceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), FirstSceneName()), names.end());
    for (const std::string& name : names) {
        EXPECT_TRUE(tw->scenes().HasScene(name)) << name;
    }
}

TEST_F(Flow, SplashMenuGameAndHomeAgain) {
    ASSERT_TRUE(RunUntil([&] { return tw->scenes().activeScene() == "MainMenu"; }, 300))
        << "the splash hands over to the menu";
    Node* pictures = tw->sceneRoot().FindDescendant("PlayPictures");
    ASSERT_NE(pictures, nullptr);
    tw.Frames(30); // the menu settles
    PressAt(*pictures);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_TRUE(GameManager::Instance->changeSceneFade->activeSelf()) << "the fade carries it";
    ASSERT_TRUE(RunUntil(
        [&] {
            Game* g = CurrentGame();
            return g && g->myPiecesContainer->childCount() == 7 && StockLeft(g->Table()) == 14;
        },
        300))
        << "the game scene deals";
    EXPECT_TRUE(Game::isImage);
    EXPECT_EQ(GameManager::Instance->gameMode_, GameMode::CLASSIC);

    cli::AutoPlayer player(*tw, {false, true, 11});
    std::vector<PointerEvent> events;
    const bool roundOver = RunUntil(
        [&] {
            Game* g = CurrentGame();
            if (g->endRoundWindow->activeInHierarchy() ||
                g->matchResultPanel->node().activeInHierarchy()) {
                return true;
            }
            events.clear();
            player.Step(events);
            for (const auto& e : events) {
                tw->input().QueuePointer(e);
            }
            return false;
        },
        20000);
    ASSERT_TRUE(roundOver) << "a round played through the pointer ends";
    tw.Frames(30); // the window fades in
    Node* window = CurrentGame()->endRoundWindow->activeInHierarchy()
                       ? CurrentGame()->endRoundWindow
                       : &CurrentGame()->matchResultPanel->node();
    Node* home = window->FindDescendant("HomeButton");
    ASSERT_NE(home, nullptr);
    PressAt(*home);
    EXPECT_TRUE(RunUntil([&] { return tw->scenes().activeScene() == "MainMenu"; }, 300))
        << "home leads back to the menu";
}
