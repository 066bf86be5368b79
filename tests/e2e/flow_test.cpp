// The way through the program as a player takes it: splash, menu, a press on the pictures
// button, a dealt game, a round played through the pointer, and home to the menu again.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "cli/AutoPlayer.h"
#include "round/RoundEvents.h"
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

namespace {

// The player's plays and draws, each with the frame and the step of the frame it came in.
struct PlayerMoves : RoundEvents {
    engine::World* world = nullptr;
    struct Move {
        long frame;
        int phase;
    };
    std::vector<Move> plays, draws;
    Move Now() const { return {world->frameCount(), world->scheduler().currentPhase()}; }
    void OnPlay(const PlayEvent& e) override {
        if (e.side == Player::PLAYER) {
            plays.push_back(Now());
        }
    }
    void OnDraw(Player side, int, const TilePair&) override {
        if (side == Player::PLAYER) {
            draws.push_back(Now());
        }
    }
};

} // namespace

// The built-in player's taps on its tiles are moves on the path a touch ends in: the tile is
// played, or the stock tile drawn, in the pointer step of the frame a tap's release would come
// in, with no pointer event of its own in that frame or the press's before it. Its drags, and
// every other move, still come in the pointer step.
TEST_F(Flow, TheBuiltInPlayersTapsOnTilesAreMovesOnTheFrameOfTheRelease) {
    cli::AutoPlayer player(*tw, {false, true, 11});
    PlayerMoves moves;
    moves.world = &*tw;
    std::vector<bool> touched; // by frame: the player sent a pointer event
    std::vector<PointerEvent> events;
    const auto tapped = [&](const std::vector<PlayerMoves::Move>& list) {
        return std::count_if(list.begin(), list.end(), [&](const PlayerMoves::Move& m) {
            return m.frame >= 2 && !touched[static_cast<std::size_t>(m.frame)] &&
                   !touched[static_cast<std::size_t>(m.frame - 1)];
        });
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            if (GameManager::Instance != nullptr) {
                GameManager::Instance->roundEvents = &moves;
            }
            events.clear();
            player.Step(events);
            touched.resize(static_cast<std::size_t>(tw->frameCount()) + 2, false);
            touched[static_cast<std::size_t>(tw->frameCount()) + 1] = !events.empty();
            for (const auto& e : events) {
                tw->input().QueuePointer(e);
            }
            return tapped(moves.plays) >= 2 && tapped(moves.draws) >= 1;
        },
        40000))
        << moves.plays.size() << " plays, " << moves.draws.size() << " draws";
    for (const auto* list : {&moves.plays, &moves.draws}) {
        for (const PlayerMoves::Move& m : *list) {
            EXPECT_EQ(m.phase, static_cast<int>(engine::FramePhase::Pointer)) << m.frame;
        }
    }
    EXPECT_LT(tapped(moves.plays), static_cast<long>(moves.plays.size()))
        << "the drags are a finger's";
    GameManager::Instance->roundEvents = nullptr;
}
