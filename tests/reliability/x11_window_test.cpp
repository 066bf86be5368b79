// The window resized and made full screen under a real X server, with Mesa drawing OpenGL on
// the CPU and the game showing only the regions that changed: taller by a pixel, larger,
// smaller, full screen and back, and a storm of sizes set by the server and by the game in
// turn, at the menu and in a game. After each change the game plays on, the window shows the
// whole new frame (as drawn whole, alone, at that size: no strip of the old frame, nothing
// shifted or cut off), and a touch on a button presses it.
#include "app/MainMenu.h"
#include "engine/Node.h"
#include "reliability/X11Game.h"
#include "reliability/XvfbServer.h"
#include "table/Game.h"
#include "support/TempDir.h"
#include "ui/OptionsWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using reliability::Size;
using reliability::X11Game;

constexpr Size kStart{540, 960};
constexpr Size kScreen{1920, 2400}; // the server's screen, and so the full screen's size

// What the window must show after a change: the frame, whole, at `size`.
void ExpectWhole(X11Game& game, Size size, const std::string& after) {
    ASSERT_TRUE(game.Settle(size))
        << after << ": the window never settled at " << size.w << "x" << size.h << " (the game "
        << game.GameSize().w << "x" << game.GameSize().h << ", the server " << game.ServerSize().w
        << "x" << game.ServerSize().h << ")";
    EXPECT_EQ(reliability::Differences(game.Shown(), game.DrawnWhole()), "") << after;
}

struct Change {
    const char* name;
    std::function<void(X11Game&)> run; // each step checks the window after it
};

void ResizeOnServer(X11Game& game, Size size) {
    game.ResizeOnServer(size);
    ExpectWhole(game, size, "resized to " + std::to_string(size.w) + "x" + std::to_string(size.h));
}

void FullScreenAndBack(X11Game& game) {
    ASSERT_TRUE(game.PressKey("F11"));
    ExpectWhole(game, kScreen, "full screen");
    ASSERT_TRUE(game.PressKey("F11"));
    ExpectWhole(game, kStart, "back from full screen");
}

// A size before every frame, from a pixel to the whole screen, set in turn by the server (a
// window manager, a dragged corner) and by the game (SDL's size first, the server's after),
// with full screen on and off among them.
void Storm(X11Game& game) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> width(1, kScreen.w), height(1, kScreen.h);
    for (int i = 0; i < 60; ++i) {
        const Size size{width(random), height(random)};
        if (i % 20 == 10) {
            ASSERT_TRUE(game.PressKey("F11"));
        } else if (i % 2 == 0) {
            game.ResizeOnServer(size);
        } else {
            game.ResizeFromGame(size);
        }
        ASSERT_TRUE(game.Step()) << "the game ended in the storm, at step " << i;
    }
    ASSERT_TRUE(game.PressKey("F11")); // the storm toggled it an odd number of times
    for (int i = 0; i < 600 && game.FullScreen(); ++i) {
        ASSERT_TRUE(game.Step());
    }
    game.ResizeOnServer({720, 1280});
    ExpectWhole(game, {720, 1280}, "after the storm");
}

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

const Change kChanges[] = {
    {"taller_by_a_pixel",
     [](X11Game& g) {
         ResizeOnServer(g, {540, 961});
     }},
    {"larger",
     [](X11Game& g) {
         ResizeOnServer(g, {600, 1000});
     }},
    {"smaller",
     [](X11Game& g) {
         ResizeOnServer(g, {400, 700});
     }},
    {"full_screen_and_back", FullScreenAndBack},
    {"storm", Storm},
};

// Where the player is, the button a touch presses there and how to tell it was pressed.
struct Place {
    const char* name;
    const char* scene;
    const char* button;
    std::function<bool(engine::World&)> ready;
    std::function<bool(engine::World&)> pressed;
};

Game* TheGame(engine::World& w) {
    return w.sceneRoot().GetComponentInChildren<Game>();
}

MainMenu* TheMenu(engine::World& w) {
    return w.sceneRoot().GetComponentInChildren<MainMenu>();
}

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

const Place kPlaces[] = {
    {"menu", "MainMenu", "SettingsButton", [](engine::World& w) { return TheMenu(w) != nullptr; },
     [](engine::World& w) {
         return TheMenu(w)->Settings->activeSelf();
     }},
    {"game", "Game", "OptionsButton",
     [](engine::World& w) {
         Game* g = TheGame(w);
         return g && g->myPiecesContainer->childCount() == 7;
     },
     [](engine::World& w) {
         return TheGame(w)->optionsWindow->node().activeSelf();
     }},
};

class X11WindowTest : public ::testing::TestWithParam<std::tuple<Place, Change>> {};

TEST_P(X11WindowTest, ShowsTheWholeNewFrameAndTakesTouches) {
    const auto& [place, change] = GetParam();
    reliability::XvfbServer server("1920x2400x24");
    if (!server.Running()) {
        GTEST_SKIP() << "this test needs a real X server: " << server.Problem();
    }
    testing_support::TempDir dir;
    X11Game game(server.Display(), place.scene, (dir.path / "data").string(), kStart);
    ASSERT_EQ(game.Problem(), "");
    ASSERT_TRUE(game.Logged("changes drawn and shown in place"))
        << "the region presenter is not active:\n"
        << game.Log();
    for (int i = 0; i < 600 && !place.ready(game.World()); ++i) {
        ASSERT_TRUE(game.Step());
    }
    ASSERT_TRUE(place.ready(game.World()));
    ExpectWhole(game, kStart, "at the start");

    change.run(game);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(game.Step(30)) << "the game ended";
    const engine::Vec2 button = game.WindowPixelOf(place.button);
    ASSERT_TRUE(game.Tap(button));
    EXPECT_TRUE(place.pressed(game.World()))
        << "a touch at " << button.x << "," << button.y << " missed " << place.button;
}

std::string Name(const ::testing::TestParamInfo<std::tuple<Place, Change>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Window, X11WindowTest,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::ValuesIn(kChanges)),
                         Name);

} // namespace
