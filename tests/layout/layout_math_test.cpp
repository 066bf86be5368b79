// The layout formulas with plain numbers: strips, bands, margins, hand scales, fits, columns.
#include "layout/LayoutMath.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Vec2;
using namespace layout;

namespace {

// The tolerance absorbs float rounding in sums such as 1 - 0.2f.
void ExpectAnchors(const Anchors& a, Vec2 min, Vec2 max) {
    EXPECT_NEAR(a.min.x, min.x, 1e-5f);
    EXPECT_NEAR(a.min.y, min.y, 1e-5f);
    EXPECT_NEAR(a.max.x, max.x, 1e-5f);
    EXPECT_NEAR(a.max.y, max.y, 1e-5f);
}

} // namespace

// Anchors are shares of the parent with y counted from the bottom, so a top strip of 0.2 starts at
// 0.8. MiddleBand takes the top share first, then the bottom one.
TEST(LayoutMath, StripsAndTheBandBetweenThem) {
    ExpectAnchors(TopStrip(0.2f), {0, 0.8f}, {1, 1});
    ExpectAnchors(BottomStrip(0.25f), {0, 0}, {1, 0.25f});
    ExpectAnchors(MiddleBand(0.2f, 0.25f), {0, 0.25f}, {1, 0.8f});
    ExpectAnchors(MiddleBand(0, 0), {0, 0}, {1, 1});
    ExpectAnchors(SideMargins(0.05f), {0.05f, 0}, {0.95f, 1});
}

TEST(LayoutMath, EqualMarginsAreTheSameUnitsOnAllSides) {
    struct Case {
        Vec2 parent;
        float margin;
        float vertical; // expected vertical anchor margin
    };
    // The margin is a share of the width, converted to a share of the height: 0.05 of 1000 is 50
    // units, or 50 / 1500. A zero width is still valid and gives a zero vertical margin.
    const Case cases[] = {
        {{1000, 1500}, 0.05f, 50.0f / 1500},
        {{1000, 1000}, 0.1f, 0.1f},
        {{0, 800}, 0.05f, 0},
        {{1000, 1500}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto a = EqualMargins(c.parent, c.margin);
        ASSERT_TRUE(a.has_value());
        ExpectAnchors(*a, {c.margin, c.vertical}, {1 - c.margin, 1 - c.vertical});
    }
}

TEST(LayoutMath, HandAreaHasHalfTheMarginAtTheBottom) {
    // The sides get 0.05 of 1000, which is 50 units, and the bottom gets 25. The top anchor is the
    // third argument, unchanged.
    const auto a = HandAreaMargins({1000, 400}, 0.05f, 0.8f);
    ASSERT_TRUE(a.has_value());
    ExpectAnchors(*a, {0.05f, 25.0f / 400}, {0.95f, 0.8f});
}

TEST(LayoutMath, ScoreStripIsOneAndAHalfHeadersTall) {
    // 1.5 * 100 is 150 units, or 0.15 of 1000, so the strip starts at 0.85.
    const auto a = ScoreStrip(100, 1000);
    ASSERT_TRUE(a.has_value());
    ExpectAnchors(*a, {0, 0.85f}, {1, 1});
}

TEST(LayoutMath, ParentsWithNoHeightGiveNoAnchors) {
    // NaN fails every ordered comparison and infinity is above zero, so a plain test for h <= 0
    // would let both through.
    const float heights[] = {0, -10, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float h : heights) {
        EXPECT_FALSE(EqualMargins({1000, h}, 0.05f).has_value()) << h;
        EXPECT_FALSE(HandAreaMargins({1000, h}, 0.05f, 0.8f).has_value()) << h;
        EXPECT_FALSE(ScoreStrip(100, h).has_value()) << h;
    }
}

TEST(LayoutMath, HandRowWidthCountsTilesAndGaps) {
    // Tiles are 100 wide with gaps of 10: 7 * 100 + 6 * 10 = 760. An empty hand counts as seven
    // tiles.
    const std::pair<int, float> cases[] = {{0, 760}, {1, 100}, {2, 210}, {7, 760}, {8, 870}};
    for (const auto& [tiles, width] : cases) {
        EXPECT_FLOAT_EQ(HandRowWidth(tiles), width) << tiles;
    }
}

TEST(LayoutMath, HandFitScaleTakesTheTighterSide) {
    struct Case {
        Vec2 area;
        int tiles;
        float rowHeight, scale;
    };
    // The result is the smaller of area width / row width and area height / row height. For {760,
    // 50} these are 1 and 0.25. Scales above 1 are allowed, as the 2 shows.
    const Case cases[] = {
        {{380, 100}, 7, 200, 0.5f}, {{380, 1000}, 7, 200, 0.5f}, {{760, 50}, 7, 200, 0.25f},
        {{380, 100}, 0, 200, 0.5f}, {{1520, 400}, 0, 200, 2},    {{380, 25}, 7, 50, 0.5f},
        {{870, 200}, 8, 200, 1},    {{760, 10}, 7, 50, 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(HandFitScale(c.area, c.tiles, c.rowHeight), c.scale)
            << c.area.x << "x" << c.area.y << " " << c.tiles;
    }
}

TEST(LayoutMath, HandScaleEasesOnlyWhileTheHandHoldsTiles) {
    // The gap is -0.5, so a speed of 0.7 moves the scale by -0.35 to 0.65.
    EXPECT_FLOAT_EQ(NextHandScale(1, 0.5f, 7, 0.7f), 0.65f);
    EXPECT_FLOAT_EQ(NextHandScale(1, 0.5f, 7, 0.2f), 0.9f);
    EXPECT_FLOAT_EQ(NextHandScale(1, 0.5f, 0, 0.7f), 0.5f);
    EXPECT_FLOAT_EQ(NextHandScale(0.5f, 0.5f, 3, 0.7f), 0.5f);
}

TEST(LayoutMath, AspectFitIsTheLargestRectThatFits) {
    struct Case {
        Vec2 parent;
        float ratio;
        Vec2 size;
    };
    // The ratio is width / height. In {500, 200} the full width would need a height of 250, so the
    // height limits the size and the width becomes 400.
    const Case cases[] = {
        {{300, 200}, 2, {300, 150}},
        {{500, 200}, 2, {400, 200}},
        {{400, 200}, 2, {400, 200}}, // exact fit
        {{1080, 1920}, 0.5f, {960, 1920}},
    };
    for (const Case& c : cases) {
        const Vec2 s = AspectFit(c.parent, c.ratio);
        EXPECT_FLOAT_EQ(s.x, c.size.x);
        EXPECT_FLOAT_EQ(s.y, c.size.y);
    }
}

TEST(LayoutMath, BottomRowColumnsSplitTheWidth) {
    // The sides share what the middle leaves: (1 - 0.25) / 2 = 0.375.
    const Columns d = BottomRowColumns(0.25f);
    ExpectAnchors(d.left, {0, 0}, {0.375f, 1});
    ExpectAnchors(d.middle, {0.375f, 0}, {0.625f, 1});
    ExpectAnchors(d.right, {0.625f, 0}, {1, 1});
    // With no middle share, that column collapses to zero width at 0.5 and the sides meet there.
    const Columns halves = BottomRowColumns(0);
    ExpectAnchors(halves.left, {0, 0}, {0.5f, 1});
    ExpectAnchors(halves.middle, {0.5f, 0}, {0.5f, 1});
    ExpectAnchors(halves.right, {0.5f, 0}, {1, 1});
}
