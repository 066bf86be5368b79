// Layout rectangle maths: sizes from anchors, the two views of position, world space with
// rotation and scale, and solving a world position back to a local one.
#include "support/TestWorld.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The parent is 1000 by 500, centred on the world origin until a test moves it, so the expected
// numbers can be worked out by hand. The order of the members matters: each is built from the one
// before it.
struct RectFixture : ::testing::Test {
    testing_support::TestWorld tw{1080, 1920};
    Node& parent = tw->sceneRoot().AddChild("parent");
    Node& child = parent.AddChild("child");
    void SetUp() override { parent.rect().sizeDelta = {1000, 500}; }
};

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

} // namespace

TEST_F(RectFixture, SizeFollowsAnchorsAndSizeDelta) {
    struct Case {
        Vec2 amin, amax, delta, size;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {100, 200}},
        {{0, 0}, {1, 1}, {0, 0}, {1000, 500}},
        {{0, 0}, {1, 1}, {-20, 10}, {980, 510}},
        {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {500, 250}},
    };
    // Size is the anchor span times the parent's size, plus sizeDelta: anchors from 0.25 to 0.75
    // of 1000 give 500, and a full stretch with a delta of -20 gives 980.
    for (const Case& c : cases) {
        child.rect().SetAnchors(c.amin, c.amax);
        child.rect().sizeDelta = c.delta;
        ExpectNear(child.rect().Size(), c.size);
    }
}

TEST_F(RectFixture, LocalPositionAndAnchoredPositionAreOneState) {
    RectTransform& r = child.rect();
    r.SetAnchors({0, 0}, {0, 0}); // bottom-left corner of the parent
    r.anchoredPosition = {10, 20};
    // The anchor lies at (-500, -250) from the parent's centre; adding (10, 20) gives this.
    ExpectNear(r.LocalPosition().xy(), {-490, -230});
    r.SetLocalPosition({0, 0, 5});
    // Solved the other way: local (0, 0) less the anchor's (-500, -250).
    ExpectNear(r.anchoredPosition, {500, 250});
    EXPECT_EQ(r.z, 5);
}

TEST_F(RectFixture, OffsetsMoveEdgesAndKeepTheOtherEdge) {
    RectTransform& r = child.rect();
    r.Stretch();
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    // 1000 - 10 - 30 wide and 500 - 20 - 40 high.
    ExpectNear(r.Size(), {960, 440});
    ExpectNear(r.OffsetMin(), {10, 20});
    ExpectNear(r.OffsetMax(), {-30, -40});
}

TEST_F(RectFixture, WorldPositionComposesRotationAndScale) {
    parent.rect().anchoredPosition = {100, 0};
    parent.rect().rotation = 90;
    parent.rect().scale = {2, 2, 1};
    child.rect().anchoredPosition = {10, 0};
    // Scale comes first, then rotation, then the parent's position: (10, 0) doubles to (20, 0),
    // turns to (0, 20) and moves by (100, 0).
    ExpectNear(child.rect().WorldPosition().xy(), {100, 20});
    EXPECT_NEAR(child.rect().WorldRotation(), 90, 1e-4);
    ExpectNear(child.rect().LossyScale(), {2, 2});

    child.rect().SetWorldPosition({100, -50, 0});
    ExpectNear(child.rect().WorldPosition().xy(), {100, -50});
    // The inverse: (100, -50) less (100, 0) is (0, -50), turned back by 90 degrees (-50, 0),
    // halved (-25, 0).
    ExpectNear(child.rect().LocalPosition().xy(), {-25, 0});
    child.rect().SetWorldRotation(45);
    EXPECT_NEAR(child.rect().rotation, -45, 1e-4);
}

TEST_F(RectFixture, CornersAndContainmentFollowTheRotation) {
    child.rect().sizeDelta = {200, 100};
    child.rect().rotation = 90;
    // Turned by 90 degrees, the 200 by 100 rectangle reaches 100 up and down but only 50 to each
    // side.
    EXPECT_TRUE(child.rect().ContainsWorldPoint({0, 90}));
    EXPECT_FALSE(child.rect().ContainsWorldPoint({90, 0}));
    Vec2 c[4];
    child.rect().WorldCorners(c);
    // Corner 0 is the bottom-left of the unrotated rectangle, (-100, -50), carried round by the
    // rotation.
    ExpectNear(c[0], {50, -100});
}

TEST(ScreenLayer, KeepsTheReferenceAreaOnEveryPortraitAspect) {
    struct Case {
        int w, h;
        Vec2 units;
    };
    const Case cases[] = {{540, 960, {1080, 1920}},
                          {1080, 2400, {1080, 2400}},
                          {1536, 2048, {1440, 1920}},
                          {1080, 2520, {1080, 2520}}};
    // The larger of 1080 / w and 1920 / h sets the units per pixel: 1536 by 2048 takes 0.9375 from
    // its height, hence 1440 by 1920.
    for (const Case& c : cases) {
        testing_support::TestWorld tw(c.w, c.h);
        ExpectNear(tw->screen().Size(), c.units, 0.5f);
        // Pixels count down from the top-left corner, while world y points up from the centre.
        ExpectNear(tw->screen().PixelToWorld({0, 0}), {-c.units.x / 2, c.units.y / 2}, 0.5f);
        ExpectNear(tw->screen().WorldToPixel({0, 0}), {c.w / 2.0f, c.h / 2.0f}, 0.5f);
    }
}
