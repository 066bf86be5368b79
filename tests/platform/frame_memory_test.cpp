// Frames drawn over the frame on screen, only where they changed, come out pixel for pixel as
// the same frames drawn whole: the menu with its turning rays, a game played by the built-in
// player (the deal, drags, the opponent's flights, the end-of-round window), a tile dragged
// about a full board, and the windows of the menu and the game fading in and out over them. Each
// frame goes through two renderers on one OpenGL window (SDL's offscreen driver, Mesa's software
// rasteriser), one keeping the frame and one not, and the window is read back after each; the
// one keeping it presents each frame first, as the game does on that driver.
#include "DragScene.h"
#include "app/MainMenu.h"
#include "cli/Runner.h"
#include "engine/Node.h"
#include "platform/FrameSkip.h"
#include "platform/SdlBackend.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "support/ForwardingBackend.h"
#include "support/TempDir.h"
#include "table/Game.h"
#include "ui/ChangeThemeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/StatisticsWindow.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Draws each frame twice and counts the pixels where the two differ.
class Comparison {
public:
    Comparison(SDL_Renderer* renderer, platform::FontLibrary& fonts)
        : renderer_(renderer),
          kept_(renderer, fonts, DOMINOES_ASSETS, Quiet(), platform::FrameMemory::BackBuffer),
          whole_(renderer, fonts, DOMINOES_ASSETS, Quiet()) {}

    void Frame(const engine::DrawList& list) {
        ++frame_;
        if (!still_.MustDraw(list)) {
            return; // the game would not draw it either
        }
        kept_.Draw(list);
        SDL_RenderPresent(renderer_); // as the game does: the driver's pbuffer keeps the frame
        Read(kept_pixels_);
        whole_.Draw(list);
        Read(whole_pixels_);
        ++drawn_;
        partial_ += kept_.LastRedrawnPixels() < long(kept_pixels_.size()) ? 1 : 0;
        if (first_.empty()) {
            Compare();
        }
    }

    int drawn() const { return drawn_; }
    int partial() const { return partial_; }
    // The first frame that differed, and where; empty when none did.
    const std::string& FirstDifference() const { return first_; }

private:
    static platform::LogFn Quiet() {
        return [](std::string_view) {
        };
    }

    void Read(std::vector<Uint32>& out) {
        SDL_GetRendererOutputSize(renderer_, &w_, &h_);
        out.resize(size_t(w_) * size_t(h_));
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w_ * 4),
            0)
            << SDL_GetError();
    }

    void Compare() {
        long differ = 0;
        size_t at = 0;
        for (size_t i = 0; i < kept_pixels_.size(); ++i) {
            // The window's alpha is not shown; colours must match exactly.
            if (((kept_pixels_[i] ^ whole_pixels_[i]) & 0xFFFFFF) != 0 && differ++ == 0) {
                at = i;
            }
        }
        if (differ > 0) {
            std::ostringstream out;
            out << "frame " << frame_ << ": " << differ << " pixels differ, the first at ("
                << at % size_t(w_) << ", " << at / size_t(w_) << "): " << std::hex
                << kept_pixels_[at] << " kept, " << whole_pixels_[at] << " drawn whole; regions";
            for (const platform::PixelBox& r : kept_.LastRegions()) {
                out << std::dec << " [" << r.x0 << "," << r.y0 << " " << r.x1 - r.x0 << "x"
                    << r.y1 - r.y0 << "]";
            }
            first_ = out.str();
        }
    }

    SDL_Renderer* renderer_;
    platform::SdlRenderer kept_, whole_;
    platform::StillFrames still_{1.0f};
    std::vector<Uint32> kept_pixels_, whole_pixels_;
    int w_ = 0, h_ = 0;
    long frame_ = 0;
    int drawn_ = 0, partial_ = 0;
    std::string first_;
};

// The real program loop on the window, each frame compared instead of presented.
class ComparingBackend : public testing_support::ForwardingBackend {
public:
    ComparingBackend(platform::SdlBackend& inner, Comparison& comparison)
        : ForwardingBackend(inner), comparison_(comparison) {}
    void Present(const engine::DrawList& list) override { comparison_.Frame(list); }

private:
    Comparison& comparison_;
};

struct Scene {
    const char* name;
    int width, height;
    long frames;
    void (*run)(platform::SdlBackend&, Comparison&, long frames);
    // The least share of drawn frames that redraw only a part of the screen (the board zooming
    // to fit, and its light with it, changes all of it).
    double partial;
};

// The game from its first scene (or `scene`), played by the built-in player.
void Program(platform::SdlBackend& window, Comparison& comparison, long frames, const char* scene,
             bool autoplay) {
    ComparingBackend backend(window, comparison);
    cli::Options options;
    options.fast = true;
    options.autoplay = autoplay;
    options.frames = frames;
    options.seed = 21;
    options.scene = scene;
    const cli::GameHooks hooks{[](engine::World& w) { RegisterAllScenes(w); }, FirstSceneName(),
                               [](engine::World& w) {
                                   BuildPersistentObjects(w);
                               }};
    EXPECT_EQ(cli::Run(options, backend, hooks), 0);
}

void Menu(platform::SdlBackend& window, Comparison& comparison, long frames) {
    Program(window, comparison, frames, "MainMenu", false);
}

void Played(platform::SdlBackend& window, Comparison& comparison, long frames) {
    Program(window, comparison, frames, "", true);
}

// A world on the window's services; once `Compare` is called, its every frame is compared.
struct ComparedWorld {
    explicit ComparedWorld(platform::SdlBackend& window)
        : world({&window.Text(), &window.Audio(), &window.System(), &prefs, &bytes, &random},
                true) {
        world.SetScreenPixels(window.ScreenWidth(), window.ScreenHeight());
    }
    void Compare(Comparison& comparison) {
        world.onDraw = [this, &comparison](engine::World& w) {
            w.BuildDrawList(list);
            comparison.Frame(list);
        };
    }
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes{7};
    engine::IntRandom random{7};
    engine::World world;
    engine::DrawList list;
};

void FullBoardDrag(platform::SdlBackend& window, Comparison& comparison, long frames) {
    ComparedWorld compared(window);
    engine::World& world = compared.world;
    bench::BuildDragScene(world);
    compared.Compare(comparison);
    for (long f = 0; f < frames; ++f) {
        bench::QueueDragSweep(world, f);
        world.Frame();
    }
    EXPECT_TRUE(bench::StillDragging());
}

// The windows of the menu and of the game opened and closed in turn, each given time to fade
// in and out over the screen under it.
void Windows(platform::SdlBackend& window, Comparison& comparison, long frames) {
    ComparedWorld compared(window);
    engine::World& world = compared.world;
    RegisterAllScenes(world);
    compared.Compare(comparison);
    long left = frames;
    const auto settle = [&] {
        for (int f = 0; f < 30; ++f) {
            world.Frame();
        }
        left -= 30;
    };
    const auto load = [&](const std::string& scene) {
        world.scenes().LoadScene(scene);
        world.scenes().ApplyPendingScene();
        settle();
    };
    load(FirstSceneName());
    load(kMenuSceneName);
    auto* menu = world.sceneRoot().GetComponentInChildren<MainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->PressOpenSettings();
    settle();
    menu->PressStatisticsButton();
    settle();
    ASSERT_TRUE(menu->statisticsWindow->node().activeInHierarchy());
    menu->statisticsWindow->PressCloseButton();
    settle();
    menu->PressCloseSettings();
    settle();
    menu->PressChangeThemeButton();
    settle();
    ASSERT_TRUE(menu->changeThemeWindow->node().activeInHierarchy());
    menu->PressCloseChangeThemeButton();
    settle();
    menu->PressHowToPlayButton();
    settle();
    menu->PressCloseHowToPlayButton();
    settle();

    load("Game");
    auto* game = world.sceneRoot().GetComponentInChildren<Game>();
    ASSERT_NE(game, nullptr);
    game->windows().PressOptionsButton();
    settle();
    ASSERT_TRUE(game->optionsWindow->node().activeInHierarchy());
    game->optionsWindow->PressChangeThemeButton();
    settle();
    game->optionsWindow->PressBackButton();
    settle();
    game->windows().PressCloseOptionsButton();
    settle();
    RoundScored won;
    won.playerWins = true;
    won.totals = game->Table().totals;
    won.blocked = EndedBlocked(game->Table());
    game->StartRoutine(game->roundEnd().CR_EnableEndRoundWindow(won));
    settle();
    ASSERT_TRUE(game->endRoundWindow->activeInHierarchy());
    for (long f = 0; f < left; ++f) {
        world.Frame(); // the window's scores count up
    }
}

const Scene kScenes[] = {
    {"menu", 540, 960, 300, Menu, 0.9},
    {"played", 540, 960, 1300, Played, 0.3},
    {"full_board_drag", 1080, 1920, 240, FullBoardDrag, 0.9},
    {"windows", 1080, 2400, 450, Windows, 0.2},
};

class FrameMemoryTest : public ::testing::TestWithParam<Scene> {};

TEST_P(FrameMemoryTest, LooksExactlyAsDrawnWhole) {
    const Scene& scene = GetParam();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    testing_support::TempDir dir;
    platform::BackendOptions options;
    options.assetsDir = DOMINOES_ASSETS;
    options.dataDir = (dir.path / "data").string();
    options.width = scene.width;
    options.height = scene.height;
    options.vsync = false;
    std::string error;
    auto window = platform::SdlBackend::Create(options, &error);
    ASSERT_TRUE(window) << error;
    if (!window->RendererName().starts_with("opengl")) {
        GTEST_SKIP() << "no OpenGL here: the renderer is " << window->RendererName();
    }
    auto files = platform::FindFontFiles(DOMINOES_ASSETS, &error);
    ASSERT_TRUE(files) << error;
    auto fonts = platform::FontLibrary::Open(*files, &error);
    ASSERT_TRUE(fonts) << error;
    {
        Comparison comparison(SDL_GetRenderer(window->Window()), *fonts);
        scene.run(*window, comparison, scene.frames);
        EXPECT_EQ(comparison.FirstDifference(), "");
        EXPECT_GT(comparison.drawn(), scene.frames / 3);
        EXPECT_GE(comparison.partial(), scene.partial * comparison.drawn())
            << "frames that redraw only a part of the screen";
    }
    window.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

std::string Name(const ::testing::TestParamInfo<Scene>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameMemoryTest, ::testing::ValuesIn(kScenes), Name);

} // namespace
