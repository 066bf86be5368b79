// Draws small lists headless, writes them as PNG and checks the pixels where things should be.
#include "PlatformTestSupport.h"
#include "platform/HeadlessBackend.h"
#include "platform/SdlPlatform.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

using engine::Color;
using engine::DrawItem;
using engine::Vec2;
using platform_test::Near;
using platform_test::Pixels;
using platform_test::Rgba;

// Builds draw lists by hand, renders them without a window and probes pixels in the resulting PNG.
// The fixture writes its SVG files to a temporary directory that serves as both assets and data
// directory, then each test appends items to `list_` and calls `Shoot`, which saves the picture
// and loads it back. Items draw in list order over a black background unless a test sets another,
// with y growing downwards. `Shoot` leaves the list as it is, so a second call draws the same
// items again.
constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect width="10" height="10" fill="#FFFFFF"/></svg>)";
// No width or height here, so the 1:2 shape has to come from the viewBox.
constexpr const char* kTallSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20">)"
                                 R"(<rect width="10" height="20" fill="#00FF00"/></svg>)";
// A 30x30 frame: a 10-unit red border around a blue middle.
constexpr const char* kFrameSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">)"
    R"(<rect width="30" height="30" fill="#FF0000"/>)"
    R"(<rect x="10" y="10" width="10" height="10" fill="#0000FF"/></svg>)";

// Corners run clockwise from the top left. An empty source gives a plain fill in `color`; with a
// source, the colour tints the picture, which is why the square's art is white. The pixel size is
// set apart from the corners, so a test may change one and keep the other.
DrawItem Rect(float x, float y, float w, float h, Color color, std::string source = {}) {
    DrawItem item;
    item.image.source = std::move(source);
    item.image.corners[0] = {x, y};
    item.image.corners[1] = {x + w, y};
    item.image.corners[2] = {x + w, y + h};
    item.image.corners[3] = {x, y + h};
    item.image.pixelWidth = w;
    item.image.pixelHeight = h;
    item.image.color = color;
    return item;
}

// Holds for the items after it until the matching `Unclip`, within whatever clip is already in
// force.
DrawItem Clip(float x, float y, float w, float h) {
    DrawItem item;
    item.kind = DrawItem::Kind::PushClip;
    item.clip = {x, y, w, h};
    return item;
}

DrawItem Unclip() {
    DrawItem item;
    item.kind = DrawItem::Kind::PopClip;
    return item;
}

// The text is placed by `align` inside the box, so a box wider than the words shows which side
// they went to.
DrawItem Label(const std::string& text, float x, float y, float w, float h, engine::HAlign align,
               Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    auto& t = item.text;
    t.text = text;
    t.corners[0] = {x, y};
    t.corners[1] = {x + w, y};
    t.corners[2] = {x + w, y + h};
    t.corners[3] = {x, y + h};
    t.pixelWidth = w;
    t.pixelHeight = h;
    t.fontPixels = 32;
    t.hAlign = align;
    t.color = color;
    return item;
}

// The channel sum must pass 200: full red (255) is lit, while half-strength blue (128) counts as
// dark.
bool Lit(Rgba c) {
    return c.r + c.g + c.b > 200;
}

class HeadlessDrawTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use `backend_`
    // without checking it.
    void SetUp() override {
        platform::BackendOptions options;
        options.headless = true;
        options.width = 200;
        options.height = 200;
        options.assetsDir = dir_.Path();
        options.dataDir = dir_.Path();
        std::string error;
        backend_ = platform::HeadlessBackend::Create(options, &error);
        ASSERT_TRUE(backend_) << error;
        square_ = dir_.Write("svg/square.svg", kSquareSvg);
        dir_.Write("svg/tall.svg", kTallSvg);
        dir_.Write("svg/frame.svg", kFrameSvg);
        list_.clearColor = Color::Black();
    }

    // Draws the list and reads it back.
    std::unique_ptr<Pixels> Shoot() {
        // A new name for each shot, so a test that draws twice cannot read back its earlier
        // picture.
        const std::string png = dir_.File("shot" + std::to_string(++shots_) + ".png");
        // EXPECT rather than ASSERT, because ASSERT can be used just in functions that return
        // void.
        EXPECT_TRUE(backend_->SaveScreenshot(list_, png));
        auto pixels = std::make_unique<Pixels>(png);
        EXPECT_TRUE(pixels->Ok());
        return pixels;
    }

    platform::SdlPlatform& System() {
        // The cast is unchecked and relies on the headless backend's system object being an
        // `SdlPlatform`; the tests need it for `RecentLines`.
        return static_cast<platform::SdlPlatform&>(backend_->System());
    }

    // Declared before `backend_` and so destroyed after it: the backend's directory object
    // outlives the backend.
    platform_test::TempDir dir_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    engine::DrawList list_;
    std::string square_;
    int shots_ = 0;
};

// The rectangle covers x 10 to 50 and y 20 to 50. The probes hit its centre, 5 pixels left of it
// and 5 below it, which would catch swapped axes or a flipped y.
TEST_F(HeadlessDrawTest, PlainColourRectLandsWhereAsked) {
    list_.clearColor = Color::Rgb(0, 0, 40);
    list_.items.push_back(Rect(10, 20, 40, 30, Color::Rgb(255, 0, 0)));
    auto px = Shoot();
    ASSERT_EQ(px->Width(), 200);
    EXPECT_TRUE(Near(px->At(30, 35), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(5, 35), 0, 0, 40));
    EXPECT_TRUE(Near(px->At(30, 55), 0, 0, 40));
}

// The backend was created at 200 x 200, and the list asks for 64 x 32.
TEST_F(HeadlessDrawTest, ScreenSizeOfTheListWins) {
    list_.screenWidth = 64;
    list_.screenHeight = 32;
    auto px = Shoot();
    EXPECT_EQ(px->Width(), 64);
    EXPECT_EQ(px->Height(), 32);
}

// Blue at alpha 0.5 over red leaves half of each, about 128; over black it leaves half blue alone.
TEST_F(HeadlessDrawTest, LaterItemsDrawOnTopAndAlphaBlends) {
    list_.items.push_back(Rect(0, 0, 100, 100, Color::Rgb(255, 0, 0)));
    list_.items.push_back(Rect(50, 0, 100, 100, Color::Rgb(0, 0, 255, 0.5f)));
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(25, 50), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(75, 50), 128, 0, 128));
    EXPECT_TRUE(Near(px->At(125, 50), 0, 0, 128));
}

// Draws are grouped by texture; a draw must never jump over one it overlaps.
TEST_F(HeadlessDrawTest, GroupingByPictureKeepsWhatIsOnTop) {
    // In the top row neighbours overlap by 20 pixels: x 0-60, 40-100 and 80-140. Drawing both
    // squares in one group would put the third item under the second or the first over it. The
    // lower row has 10-pixel gaps, so grouping there is harmless and must still draw all three.
    list_.items.push_back(Rect(0, 0, 60, 60, Color::Rgb(255, 0, 0), "svg/square.svg"));
    list_.items.push_back(Rect(40, 0, 60, 60, Color::Rgb(0, 255, 0), "svg/tall.svg"));
    list_.items.push_back(Rect(80, 0, 60, 60, Color::Rgb(0, 0, 255), "svg/square.svg"));
    list_.items.push_back(Rect(0, 100, 40, 40, Color::Rgb(255, 0, 0), "svg/square.svg"));
    list_.items.push_back(Rect(50, 100, 40, 40, Color::Rgb(0, 255, 0), "svg/tall.svg"));
    list_.items.push_back(Rect(100, 100, 40, 40, Color::Rgb(0, 0, 255), "svg/square.svg"));
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(50, 30), 0, 255, 0)) << "the tall picture covers the first square";
    EXPECT_TRUE(Near(px->At(90, 30), 0, 0, 255)) << "the last square covers the tall picture";
    EXPECT_TRUE(Near(px->At(20, 120), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(70, 120), 0, 255, 0));
    EXPECT_TRUE(Near(px->At(120, 120), 0, 0, 255));
}

// The clips cover x 0-100 and 50-150, so the red fill may show at 50-100 alone. The probe at 25
// fails if the inner clip replaces nothing, and the one at 125 if it replaces the outer clip
// instead of narrowing it.
TEST_F(HeadlessDrawTest, NestedClipsIntersect) {
    list_.items.push_back(Clip(0, 0, 100, 200));
    list_.items.push_back(Clip(50, 0, 100, 200));
    list_.items.push_back(Rect(0, 0, 200, 200, Color::Rgb(255, 0, 0)));
    list_.items.push_back(Unclip());
    list_.items.push_back(Rect(0, 150, 200, 50, Color::Rgb(0, 255, 0)));
    list_.items.push_back(Unclip());
    list_.items.push_back(Rect(180, 0, 20, 20, Color::Rgb(0, 0, 255)));
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(25, 50), 0, 0, 0));
    EXPECT_TRUE(Near(px->At(75, 50), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(125, 50), 0, 0, 0));
    EXPECT_TRUE(Near(px->At(25, 175), 0, 255, 0)) << "the outer clip is back in force";
    EXPECT_TRUE(Near(px->At(150, 175), 0, 0, 0));
    EXPECT_TRUE(Near(px->At(190, 10), 0, 0, 255)) << "no clip after the last pop";
}

// An empty intersection must hide what follows, not be taken for "no clip". The list also ends
// with both clips still open.
TEST_F(HeadlessDrawTest, DisjointClipsHideEverything) {
    list_.items.push_back(Clip(0, 0, 50, 50));
    list_.items.push_back(Clip(100, 100, 50, 50));
    list_.items.push_back(Rect(0, 0, 200, 200, Color::Rgb(255, 0, 0)));
    auto px = Shoot();
    EXPECT_EQ(px->Count(0, 0, 200, 200, Lit), 0);
}

TEST_F(HeadlessDrawTest, ImageFollowsRotatedCornersAndTint) {
    // An 80-pixel square turned 45 degrees about (100, 100): a diamond.
    DrawItem item = Rect(0, 0, 80, 80, Color::Rgb(0, 0, 255), "svg/square.svg");
    // Half the diagonal, about 56.6, which keeps the sides 80 long. The probe (100, 50) is 50 from
    // the centre and inside; (65, 65) is 35 + 35 = 70 away along the axes and outside.
    const float r = 40 * std::sqrt(2.0f);
    item.image.corners[0] = {100, 100 - r};
    item.image.corners[1] = {100 + r, 100};
    item.image.corners[2] = {100, 100 + r};
    item.image.corners[3] = {100 - r, 100};
    list_.items.push_back(item);
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(100, 100), 0, 0, 255));
    EXPECT_TRUE(Near(px->At(100, 50), 0, 0, 255));
    EXPECT_TRUE(Near(px->At(65, 65), 0, 0, 0)) << "inside the unturned square, outside the diamond";
}

// The 1:2 picture fitted to a height of 100 is 50 wide, so it fills x 75 to 125 and leaves 60 and
// 140 black.
TEST_F(HeadlessDrawTest, PreserveAspectCentresThePicture) {
    DrawItem item = Rect(0, 0, 200, 100, Color::White(), "svg/tall.svg");
    item.image.preserveAspect = true;
    list_.items.push_back(item);
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(100, 50), 0, 255, 0));
    EXPECT_TRUE(Near(px->At(60, 50), 0, 0, 0));
    EXPECT_TRUE(Near(px->At(140, 50), 0, 0, 0));
}

// Plain stretching would make the left border a third of 200, about 67 pixels, and x = 40 would be
// red. With slices it ends at 20.
TEST_F(HeadlessDrawTest, NineSliceKeepsBordersAtSliceScale) {
    DrawItem item = Rect(0, 0, 200, 100, Color::White(), "svg/frame.svg");
    item.image.slice = {10, 10, 10, 10};
    item.image.sliceScale = 2; // 20-pixel borders
    list_.items.push_back(item);
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(8, 50), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(100, 8), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(192, 50), 255, 0, 0));
    EXPECT_TRUE(Near(px->At(40, 50), 0, 0, 255)) << "a stretched frame would still be red here";
    EXPECT_TRUE(Near(px->At(100, 50), 0, 0, 255));
}

TEST_F(HeadlessDrawTest, LabelIsDrawnInItsColourAndAlignment) {
    list_.items.push_back(
        Label("Hello", 0, 0, 200, 50, engine::HAlign::Left, Color::Rgb(255, 0, 0)));
    list_.items.push_back(
        Label("Hello", 0, 100, 200, 50, engine::HAlign::Right, Color::Rgb(0, 255, 0)));
    auto px = Shoot();
    // Near-pure colour is asked for, so blended glyph edges don't count; the empty halves are
    // checked with the looser `Lit`.
    auto red = [](Rgba c) {
        return c.r > 150 && c.g < 60 && c.b < 60;
    };
    auto green = [](Rgba c) {
        return c.g > 150 && c.r < 60 && c.b < 60;
    };
    EXPECT_GT(px->Count(0, 0, 100, 50, red), 20);
    EXPECT_EQ(px->Count(100, 0, 200, 50, Lit), 0);
    EXPECT_GT(px->Count(100, 100, 200, 150, green), 20);
    EXPECT_EQ(px->Count(0, 100, 100, 150, Lit), 0);
}

TEST_F(HeadlessDrawTest, EmojiRendersInColour) {
    list_.items.push_back(Rect(36, 36, 128, 128, Color::White(), "emoji:\xF0\x9F\x90\xB1"));
    auto px = Shoot();
    // The gap between the strongest and weakest channel is 0 for white, grey and black, so a glyph
    // drawn in plain white would not pass.
    auto colourful = [](Rgba c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
    };
    EXPECT_GT(px->Count(36, 36, 164, 164, colourful), 1000);
    EXPECT_EQ(px->Count(0, 0, 200, 30, Lit), 0) << "kept inside its quad";
}

// Emoji share texture pages: more of them than one page holds, each in its own cell, with
// nothing of a neighbour bleeding in at the edges.
TEST_F(HeadlessDrawTest, ManyEmojiEachDrawTheirOwnPicture) {
    const char* animals[] = {"🐶", "🐱", "🐰", "🐸", "🦊", "🐼", "🐵", "🐯", "🐻", "🐨",
                             "🐷", "🐮", "🐔", "🐧", "🐦",    "🐤", "🐺", "🐗", "🐴", "🦄"};
    // Five columns and four rows of 30-pixel pictures on a 40-pixel grid: item 7 goes to column 2,
    // row 1, at (80, 40). The 10-pixel gaps are where bleeding would show.
    for (int i = 0; i < 20; ++i) {
        list_.items.push_back(Rect(float(i % 5) * 40, float(i / 5) * 40, 30, 30, Color::White(),
                                   std::string("emoji:") + animals[i]));
    }
    auto px = Shoot();
    // A lower bar than `Lit`, so that even a faint trace in the gaps is counted.
    auto drawn = [](Rgba c) {
        return c.r + c.g + c.b > 30;
    };
    std::set<std::tuple<int, int, int>> looks; // mean colour of each cell, coarsely
    for (int i = 0; i < 20; ++i) {
        const int x = (i % 5) * 40, y = (i / 5) * 40;
        int r = 0, g = 0, b = 0;
        for (int v = y; v < y + 30; ++v) {
            for (int u = x; u < x + 30; ++u) {
                r += px->At(u, v).r;
                g += px->At(u, v).g;
                b += px->At(u, v).b;
            }
        }
        // Dividing by the cell's 900 pixels gives the mean, and by 24 a step from 0 to 10.
        // Different animals may land on the same steps, so 12 distinct looks out of 20 are enough
        // below.
        looks.insert({r / 900 / 24, g / 900 / 24, b / 900 / 24});
        EXPECT_GT(px->Count(x, y, x + 30, y + 30, drawn), 150) << animals[i];
        // One pixel past the edge is let off before the gap has to be empty.
        EXPECT_EQ(px->Count(x + 31, y, x + 40, y + 40, drawn), 0) << "beside " << animals[i];
        EXPECT_EQ(px->Count(x, y + 31, x + 40, y + 40, drawn), 0) << "below " << animals[i];
    }
    EXPECT_GE(looks.size(), 12u) << "each emoji shows its own picture, not a neighbour's";
}

TEST_F(HeadlessDrawTest, MissingImageLogsOnceAndDrawsNothing) {
    list_.items.push_back(Rect(0, 0, 200, 200, Color::White(), "svg/nope.svg"));
    list_.items.push_back(Rect(0, 0, 20, 20, Color::Rgb(255, 0, 0)));
    // The first of two draws of the same list; the count of 1 below shows that the message is not
    // repeated with the next frame.
    Shoot();
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(100, 100), 0, 0, 0));
    EXPECT_TRUE(Near(px->At(10, 10), 255, 0, 0)) << "the rest of the frame still draws";
    const auto& lines = System().RecentLines();
    const auto n = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("missing image:") != std::string::npos &&
               l.find("svg/nope.svg") != std::string::npos;
    });
    EXPECT_EQ(n, 1);
}

// Unlike the missing picture, this file exists but cannot be parsed. The white quad must stay
// black instead of turning into a plain fill.
TEST_F(HeadlessDrawTest, DamagedSvgIsLoggedNotFatal) {
    dir_.Write("svg/broken.svg", "<svg this is not a picture");
    list_.items.push_back(Rect(0, 0, 200, 200, Color::White(), "svg/broken.svg"));
    auto px = Shoot();
    EXPECT_TRUE(Near(px->At(100, 100), 0, 0, 0));
    const auto& lines = System().RecentLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("svg/broken.svg") != std::string::npos;
    }));
}

TEST_F(HeadlessDrawTest, ScalingAnImageKeepsDrawingIt) {
    // Sizes across many cache steps, up to beyond any texture limit, all draw the picture.
    for (float size : {1.0f, 7.0f, 90.0f, 200.0f, 50000.0f}) {
        // Replaces the list's single item, while the backend, with whatever it kept from earlier
        // sizes, goes on.
        list_.items.assign(1, Rect(0, 0, 200, 200, Color::Rgb(255, 255, 0), "svg/square.svg"));
        // Changes the stated pixel size alone; the corners still span the screen, so one probe in
        // the middle serves for each size.
        list_.items[0].image.pixelWidth = size;
        list_.items[0].image.pixelHeight = size;
        auto px = Shoot();
        EXPECT_TRUE(Near(px->At(100, 100), 255, 255, 0)) << size;
    }
}

TEST_F(HeadlessDrawTest, GameArtRasterises) {
    // Passed as a full path into the source art, since the fixture's own assets directory holds
    // just the test pictures.
    const std::string tile = std::string(DOMINOES_SOURCE_ASSETS) + "/svg/tile_face.svg";
    if (!std::filesystem::exists(tile)) {
        GTEST_SKIP() << "no game art in " << DOMINOES_SOURCE_ASSETS;
    }
    list_.items.push_back(Rect(50, 0, 100, 200, Color::White(), tile));
    auto px = Shoot();
    EXPECT_TRUE(Lit(px->At(100, 50)));
    EXPECT_TRUE(Near(px->At(20, 100), 0, 0, 0));
}

} // namespace
