// Pictures drawn at one size for a while are rasterised at that very size, one a frame, while
// a picture whose size keeps changing goes on drawing from the size steps.
#include "PlatformTestSupport.h"
#include "platform/Fonts.h"
#include "platform/TextureCache.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// A 100 x 50 picture: any scale off the size steps shows whether its texture is the size drawn.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
<rect x="10" y="10" width="80" height="30" fill="#3070c0"/></svg>)";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto files = platform::FindFontFiles("", &error);
        ASSERT_TRUE(files) << error;
        fonts_ = platform::FontLibrary::Open(*files, &error);
        ASSERT_TRUE(fonts_) << error;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        a_ = dir_.Write("a.svg", kSvg);
        b_ = dir_.Write("b.svg", kSvg);
        cache_ = std::make_unique<platform::TextureCache>(renderer_, *fonts_, "",
                                                          [](std::string_view) {});
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // The texture's size for `source` drawn at `scale` in the current frame.
    std::pair<int, int> Drawn(const std::string& source, float scale) {
        const platform::Picture* pic = cache_->Image(source, scale);
        std::pair<int, int> size{0, 0};
        if (pic != nullptr) {
            SDL_QueryTexture(pic->texture, nullptr, nullptr, &size.first, &size.second);
        }
        return size;
    }

    platform_test::TempDir dir_;
    std::unique_ptr<platform::FontLibrary> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::TextureCache> cache_;
    std::string a_, b_;
};

TEST_F(TextureCacheTest, APictureHeldAtOneSizeIsMadeAtThatSizeOneAFrame) {
    const std::pair<int, int> exact{77, 39}; // 100 x 50 at 0.77, rounded
    std::pair<int, int> a, b;
    for (int frame = 0; frame < 30; ++frame) {
        a = Drawn(a_, 0.77f);
        b = Drawn(b_, 0.77f);
        cache_->EndFrame();
    }
    EXPECT_NE(a, exact) << "the first frames draw from a size step";
    a = Drawn(a_, 0.77f);
    b = Drawn(b_, 0.77f);
    cache_->EndFrame();
    EXPECT_EQ(a, exact) << "held for half a second";
    EXPECT_NE(b, exact) << "one picture is made a frame";
    EXPECT_EQ(Drawn(b_, 0.77f), exact) << "and the other the frame after";
}

TEST_F(TextureCacheTest, APictureThatKeepsChangingSizeDrawsFromTheSteps) {
    for (int frame = 0; frame < 60; ++frame) {
        const float scale = 0.66f + 0.002f * float(frame); // between the steps 0.64 and 0.8
        const auto size = Drawn(a_, scale);
        EXPECT_GE(size.first, int(100 * scale)) << "a step at or above the size drawn";
        EXPECT_NE(size, std::make_pair(int(std::lround(100 * scale)), int(std::lround(50 * scale))))
            << "frame " << frame;
        cache_->EndFrame();
    }
}

} // namespace
