// Pure geometry of drawn quads and the SVG size reader.
#include "platform/QuadMath.h"
#include "platform/SvgSize.h"
#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Corner 0 is the picture's own top left, and the rest follow clockwise around the picture. u runs
// along the edge from corner 0 to 1 and v along the edge from 0 to 3, so u = 0.25, v = 0 lies a
// quarter of the way from (200, 0) to (200, 100), at (200, 25).
TEST(QuadMath, PointsFollowARotatedQuad) {
    // A 100x50 box turned 90 degrees clockwise on screen: its top edge runs downwards.
    const Vec2 corners[4] = {{200, 0}, {200, 100}, {150, 100}, {150, 0}};
    struct Case {
        float u, v;
        Vec2 expected;
    } cases[] = {{0, 0, {200, 0}},
                 {1, 0, {200, 100}},
                 {1, 1, {150, 100}},
                 {0.5f, 0.5f, {175, 50}},
                 {0.25f, 0, {200, 25}}};
    for (const Case& c : cases) {
        const Vec2 p = platform::QuadPoint(corners, c.u, c.v);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.u << "," << c.v;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.u << "," << c.v;
    }
    // The size is measured along the quad's own edges, so the turned box is still 100 wide and 50
    // high, although it covers 50 by 100 on screen.
    const Vec2 size = platform::QuadSize(corners);
    EXPECT_FLOAT_EQ(size.x, 100);
    EXPECT_FLOAT_EQ(size.y, 50);
}

// The picture grows by the smaller of the two ratios and is centred on the other axis. For a 10x20
// picture in a 200x100 box the ratios are 20 and 5, so it becomes 50x100 and starts at x = (200 -
// 50) / 2 = 75.
TEST(QuadMath, FitInsideCentresThePicture) {
    struct Case {
        Vec2 box, picture;
        engine::PixelRect expected;
    } cases[] = {
        {{200, 100}, {10, 20}, {75, 0, 50, 100}},
        {{100, 200}, {20, 10}, {0, 75, 100, 50}},
        {{100, 100}, {5, 5}, {0, 0, 100, 100}},
        {{100, 100}, {0, 0}, {0, 0, 100, 100}}, // no size known: fill
    };
    for (const Case& c : cases) {
        const engine::PixelRect r = platform::FitInside(c.box, c.picture);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }
}

// The four stops are the two ends and the inner edges of the two borders. In the first case the
// borders are 10 * 2 = 20 long, giving 0, 20, 180, 200, while uv uses the unscaled 10 / 30. In the
// last case the borders need 20 + 40 = 60 but only 30 is there, so they halve to 10 and 20 and
// meet at 10; uv keeps 10 / 40 and 20 / 40.
TEST(QuadMath, NineSliceAxis) {
    struct Case {
        float length, low, high, extent, scale;
        float pos[4], uv[4];
    } cases[] = {
        {200, 10, 10, 30, 2, {0, 20, 180, 200}, {0, 1 / 3.0f, 2 / 3.0f, 1}},
        {200, 10, 5, 40, 1, {0, 10, 195, 200}, {0, 0.25f, 0.875f, 1}},
        // Too short for both borders: they shrink in proportion and meet.
        {30, 10, 20, 40, 2, {0, 10, 10, 30}, {0, 0.25f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        const auto s = platform::NineSliceAxis(c.length, c.low, c.high, c.extent, c.scale);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(s.pos[i], c.pos[i], 1e-4) << "length " << c.length << " stop " << i;
            EXPECT_NEAR(s.uv[i], c.uv[i], 1e-4) << "length " << c.length << " stop " << i;
        }
    }
}

// The bucket has to reach the asked scale, give or take rounding, and the bucket below has to fall
// short of it. Together these pin down the smallest bucket that will do.
TEST(QuadMath, ScaleBucketsNeverRasteriseSmallerThanAsked) {
    for (float scale : {0.01f, 0.3f, 0.8f, 1.0f, 1.25f, 1.3f, 2.0f, 7.5f, 40.0f}) {
        const int b = platform::ScaleBucket(scale);
        EXPECT_GE(platform::BucketScale(b), scale * 0.999f) << scale;
        EXPECT_LT(platform::BucketScale(b - 1), scale) << scale;
    }
    EXPECT_EQ(platform::ScaleBucket(1.0f), 0);
    EXPECT_EQ(platform::ScaleBucket(1.25f), 1);
    EXPECT_EQ(platform::ScaleBucket(1.01f), 1) << "close sizes share one rasterisation";
}

// The viewBox wins over width and height, so the first document is 50x80 and not 100x200. Only its
// last two numbers count, and commas, spaces or both may separate them. An attribute name must
// match whole: taking data-viewBox for viewBox would give 1x1 instead of 12x6.
TEST(SvgSize, ReadsViewBoxThenWidthAndHeight) {
    struct Case {
        const char* doc;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200" viewBox="0 0 50 80">)",
         50, 80},
        {R"(<?xml version="1.0"?><svg width='64px' height='32px'>)", 64, 32},
        {"<svg\n  viewBox=\"-5,-5, 30,20\"\n>", 30, 20},
        {R"(<svg data-viewBox="0 0 1 1" width="12" height="6">)", 12, 6},
    };
    for (const Case& c : cases) {
        const auto size = platform::SvgPictureSize(c.doc);
        // The result is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(size) << c.doc;
        EXPECT_FLOAT_EQ(size->x, c.w) << c.doc;
        EXPECT_FLOAT_EQ(size->y, c.h) << c.doc;
    }
}

// Percentages, a zero width, missing numbers and a tag that merely begins with svg must all give
// an empty result, not a size of zero.
TEST(SvgSize, NoUsableSize) {
    for (const char* doc : {"", "not svg at all", "<svgfoo width=\"1\" height=\"1\">",
                            R"(<svg width="100%" height="100%">)", R"(<svg viewBox="0 0 0 10">)",
                            R"(<svg viewBox="0 0 ab">)"}) {
        EXPECT_FALSE(platform::SvgPictureSize(doc)) << doc;
    }
}

} // namespace
