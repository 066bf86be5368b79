// The drawing path end to end, in process: the test card drawn by the headless backend.
#include "engine/World.h"
#include "platform/MakeBackend.h"
#include "support/Pixels.h"
#include "support/TestCard.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

using testing_support::PixelAt;

namespace {} // namespace

// One Frame fills a draw list, the backend renders that list into a PNG, and the checks then read
// pixels from the file as loaded back by SDL_image. A wrong colour can therefore come from the
// scene, the drawing or the saved picture.
TEST(TestCard, DrawsItsRectanglesPicturesLabelAndEmojiWhereTheyBelong) {
    platform::BackendOptions options;
    options.headless = true;
    options.assetsDir = DOMINOES_ASSETS;
    options.dataDir = ::testing::TempDir();
    std::string error;
    auto backend = platform::MakeBackend(options, &error);
    ASSERT_NE(backend, nullptr) << error;
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes(1);
    engine::IntRandom ints(1);
    engine::World world(
        {&backend->Text(), &backend->Audio(), &backend->System(), &prefs, &bytes, &ints}, true);
    world.SetScreenPixels(backend->ScreenWidth(), backend->ScreenHeight());
    RegisterTestCardScene(world);
    world.scenes().LoadScene("TestCard");
    world.scenes().ApplyPendingScene();
    engine::DrawList list;
    // The list lives outside the callback because the callback only fills it while Frame runs;
    // SaveScreenshot reads it after Frame has returned.
    world.onDraw = [&](engine::World& w) {
        w.BuildDrawList(list);
    };
    world.Frame();
    const std::string path = ::testing::TempDir() + "card.png";
    ASSERT_TRUE(backend->SaveScreenshot(list, path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    struct Spot {
        int x, y;
        int r, g, b; // expected channel: 255 = high, 0 = low, -1 = any
    };
    const Spot spots[] = {
        {20, 20, 255, 0, 0},    // top-left red
        {520, 20, 0, 255, 0},   // top-right green
        {20, 940, 255, 255, 0}, // bottom-left yellow
        {520, 940, 255, 0, 255} // bottom-right magenta
    };
    // The limits leave room for small colour shifts: top-left red needs r above 230 and g and b
    // below 25. A wanted -1 matches neither branch, so that channel goes unchecked. Only the first
    // pair names its type; the two braced ones after it take the same type.
    for (const Spot& p : spots) {
        const SDL_Color c = PixelAt(s, p.x, p.y);
        for (auto [want, got] : {std::pair{p.r, c.r}, {p.g, c.g}, {p.b, c.b}}) {
            if (want == 255) {
                EXPECT_GT(got, 230) << p.x << "," << p.y;
            } else if (want == 0) {
                EXPECT_LT(got, 25) << p.x << "," << p.y;
            }
        }
    }
    const SDL_Color tile = PixelAt(s, 145, 330); // the rotated ivory tile
    EXPECT_GT(tile.r, 200);
    EXPECT_GT(tile.g, 190);
    const SDL_Color dog = PixelAt(s, 270, 610); // the emoji's face is warm, not the table green
    EXPECT_GT(dog.r, dog.g);
    SDL_FreeSurface(s);
}
