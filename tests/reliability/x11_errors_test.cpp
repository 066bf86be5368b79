// X errors under a real X server. A request that fails, here the very copy to the window that
// once reached outside Mesa's buffer, is logged with what failed and the game plays on, its next
// frame shown whole; losing the server ends the game with a line saying so.
#include "app/MainMenu.h"
#include "engine/Node.h"
#include "reliability/ChildProcess.h"
#include "reliability/X11Game.h"
#include "reliability/XvfbServer.h"
#include "support/TempDir.h"
#include <SDL_syswm.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using reliability::X11Game;

// GLX_MESA_copy_sub_buffer's copy of a rectangle of the back buffer (y up) to the window.
using CopySubBuffer = void (*)(Display*, ::Window, int x, int y, int w, int h);

TEST(X11Errors, AFailedRequestIsLoggedAndTheGamePlaysOn) {
    reliability::XvfbServer server("1920x2400x24");
    if (!server.Running()) {
        GTEST_SKIP() << "this test needs a real X server: " << server.Problem();
    }
    testing_support::TempDir dir;
    X11Game game(server.Display(), "MainMenu", (dir.path / "data").string(), {540, 960});
    ASSERT_EQ(game.Problem(), "");
    ASSERT_TRUE(game.Logged("changes drawn and shown in place")) << game.Log();
    ASSERT_TRUE(game.Settle({540, 960}));

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(game.Backend().Window(), &info));
    const auto copy =
        reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    ASSERT_NE(copy, nullptr);
    // Forty rows more than the buffer has: the server refuses the copy.
    copy(info.info.x11.display, info.info.x11.window, 0, 0, 540, 1000);

    ASSERT_TRUE(game.Step(2)) << "the game ended";
    EXPECT_TRUE(game.Logged("X error, the game plays on: BadValue")) << game.Log();
    EXPECT_TRUE(game.Logged("MIT-SHM X_ShmPutImage")) << game.Log();
    EXPECT_EQ(reliability::Differences(game.Shown(), game.DrawnWhole()), "");
    ASSERT_TRUE(game.Tap(game.WindowPixelOf("SettingsButton")));
    auto* menu = game.World().sceneRoot().GetComponentInChildren<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Settings->activeSelf()) << "the game takes touches after the error";
}

TEST(X11Errors, LosingTheServerEndsTheGameWithALineSayingWhy) {
    reliability::XvfbServer server("1920x2400x24");
    if (!server.Running()) {
        GTEST_SKIP() << "this test needs a real X server: " << server.Problem();
    }
    testing_support::TempDir dir;
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    reliability::Child game(
        {DOMINOES_BINARY, "--window", "540x960", "--data-dir", (dir.path / "data").string()},
        false);
    ASSERT_TRUE(game.ReadUntil([](const std::string& err) {
        return err.find("first frame drawn") != std::string::npos;
    })) << game.text();
    server.Kill();
    const reliability::Outcome end = game.Wait();
    EXPECT_NE(end.exitCode, 0);
    EXPECT_EQ(end.signal, 0) << "the game ends, it does not crash";
    EXPECT_NE(game.text().find("lost the connection to the X server " + server.Display()),
              std::string::npos)
        << game.text();
}

} // namespace
