// A window resized over and over while the game plays, as a player dragging its corner does:
// the real program loop on an SDL window, resized before every frame, to sizes from a pixel to
// larger than a tablet, in both orientations. Each resized frame is drawn and nothing crashes.
// (SDL's offscreen video driver resizes its windows too, so no display is needed.)
#include "cli/Runner.h"
#include "platform/SdlBackend.h"
#include "scenes/Scenes.h"
#include "support/ForwardingBackend.h"
#include "support/TempDir.h"
#include <SDL.h>
#include <array>
#include <gtest/gtest.h>

namespace {

// The backend of the real loop, with the window resized before each frame's events are read.
class ResizingBackend : public testing_support::ForwardingBackend {
public:
    explicit ResizingBackend(platform::SdlBackend& inner)
        : ForwardingBackend(inner), inner_(inner) {}
    int resizes = 0;
    bool PollEvents(std::vector<engine::PointerEvent>& out) override {
        static constexpr std::array<std::pair<int, int>, 9> kSizes{{{540, 960},
                                                                    {1080, 2400},
                                                                    {1, 1},
                                                                    {1536, 2048},
                                                                    {300, 301},
                                                                    {2000, 500},
                                                                    {64, 1900},
                                                                    {721, 1283},
                                                                    {1080, 1080}}};
        const auto [w, h] = kSizes[static_cast<size_t>(resizes++) % kSizes.size()];
        SDL_SetWindowSize(inner_.Window(), w, h);
        return inner_.PollEvents(out);
    }
    void WaitForNextFrame(double timerDue) override { inner_.WaitForNextFrame(timerDue); }

private:
    platform::SdlBackend& inner_;
};

std::unique_ptr<platform::SdlBackend> OpenWindow(const std::string& dataDir, std::string* error) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    platform::BackendOptions options;
    options.assetsDir = DOMINOES_ASSETS;
    options.dataDir = dataDir;
    options.vsync = false;
    // The offscreen driver draws with OpenGL where there is one; the dummy one in software.
    for (const char* driver : {"offscreen", "dummy"}) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        if (auto backend = platform::SdlBackend::Create(options, error)) {
            return backend;
        }
    }
    return nullptr;
}

} // namespace

TEST(ResizeStorm, FourHundredResizesInARowWhilePlayingDrawEveryFrame) {
    testing_support::TempDir dir;
    std::string error;
    auto window = OpenWindow((dir.path / "data").string(), &error);
    ASSERT_TRUE(window) << error;
    ResizingBackend storm(*window);
    cli::Options options;
    options.fast = true;
    options.autoplay = true;
    options.frames = 400;
    options.seed = 21;
    const cli::GameHooks hooks{[](engine::World& w) { RegisterAllScenes(w); }, FirstSceneName(),
                               [](engine::World& w) {
                                   BuildPersistentObjects(w);
                               }};
    EXPECT_EQ(cli::Run(options, storm, hooks), 0);
    EXPECT_EQ(storm.resizes, 400);
    EXPECT_GE(window->FramesDrawn(), 399) << "a resized window shows its new frame at once";
    window.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}
