/*
 * Checks a notice that sweeps up and down between the bottom and top edges of its parent. Each
 * test builds a stage, adds the moving component with Show, and then steps the fixed clock frame
 * by frame. The component's first frame finds the two limits and, with an ordinary phase time,
 * leaves the notice at the bottom. Counts of frames for a sweep therefore start after that one.
 */
#include "debug/Internaltest.h"
#include "engine/Node.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>

namespace {

constexpr int kFramesPerSweep = 300; // 5 s at 60 frames a second

// A 1080 x 1600 canvas holding a 700 x 120 notice, both centred.
struct NoticeStage {
    testing_support::TestWorld tw;
    // The members are built in the order they are declared: the world, then the parent in it, then
    // the notice in the parent.
    engine::Node& parent = tw->sceneRoot().AddChild("Canvas");
    engine::Node& notice = parent.AddChild("InfoMessage");

    explicit NoticeStage(engine::Vec2 noticePivot = {0.5f, 0.5f},
                         engine::Vec2 parentPivot = {0.5f, 0.5f}) {
        parent.rect().pivot = parentPivot;
        notice.rect().pivot = noticePivot;
        parent.rect().sizeDelta = {1080, 1600};
        notice.rect().sizeDelta = {700, 120};
        // The sideways offset and the depth differ from zero so that a sweep which reset them
        // would be noticed.
        notice.rect().anchoredPosition = {40, 0};
        notice.rect().z = 3;
    }
    Internaltest& Show() { return notice.AddComponent<Internaltest>(); }
    float Y() const { return notice.rect().LocalPosition().y; }
    // Corner 0 is bottom-left, corner 1 top-left.
    void ExpectAt(bool top) const {
        // Edges are compared in world space rather than by position, so the check holds wherever
        // the two pivots sit.
        engine::Vec2 n[4], p[4];
        notice.rect().WorldCorners(n);
        parent.rect().WorldCorners(p);
        const int corner = top ? 1 : 0;
        EXPECT_FLOAT_EQ(n[corner].y, p[corner].y) << (top ? "top edges" : "bottom edges");
    }
};

TEST(InternalTestNotice, SweepsBottomToTopInPhaseTimeAndBack) {
    // Sweeps starting on frames 8 and 181 sum to a hair under 5 s on the fixed clock.
    for (const int warmUp : {0, 7, 180}) {
        SCOPED_TRACE(warmUp);
        NoticeStage stage;
        stage.tw.Frames(warmUp);
        Internaltest& sweep = stage.Show();
        stage.tw.Frames(1);
        // With centred pivots the notice's centre stops half its height inside the parent's edges:
        // 800 - 60 = 740 above the middle and 740 below it.
        EXPECT_FLOAT_EQ(sweep.minPos, 60 - 800);
        EXPECT_FLOAT_EQ(sweep.maxPos, 800 - 60);
        stage.ExpectAt(false);

        // One frame short of the sweep. The way is 1480 units in 300 frames, about 4.9 a frame, so
        // the notice must still be more than one unit below the top.
        stage.tw.Frames(kFramesPerSweep - 1);
        EXPECT_LT(stage.Y(), sweep.maxPos - 1);
        EXPECT_TRUE(sweep.isMovingUp);
        // The 300th frame must land on the edge exactly and turn the direction, even where the
        // summed frame times fall slightly short of 5 seconds.
        stage.tw.Frames(1);
        stage.ExpectAt(true);
        EXPECT_FALSE(sweep.isMovingUp);

        stage.tw.Frames(kFramesPerSweep / 2);
        EXPECT_NEAR(stage.Y(), 0, 0.01f) << "halfway down after half a sweep";
        stage.tw.Frames(kFramesPerSweep / 2);
        stage.ExpectAt(false);
        EXPECT_TRUE(sweep.isMovingUp);

        EXPECT_FLOAT_EQ(stage.notice.rect().LocalPosition().x, 40) << "only the height moves";
        EXPECT_FLOAT_EQ(stage.notice.rect().z, 3);
    }
}

// The shipped notice hangs from its bottom edge; a sweep computed for a centred pivot would
// push half of it off the top of the screen.
TEST(InternalTestNotice, SweepsEdgeToEdgeWhereverThePivotsSit) {
    struct Case {
        const char* name;
        engine::Vec2 notice, parent;
    };
    for (const Case& c : {Case{"notice pivot at its bottom", {0.5f, 0}, {0.5f, 0.5f}},
                          Case{"notice pivot at its top", {0.5f, 1}, {0.5f, 0.5f}},
                          Case{"parent pivot low", {0.5f, 0.5f}, {0.5f, 0.2f}},
                          Case{"both off centre", {0, 0.3f}, {1, 0.8f}}}) {
        SCOPED_TRACE(c.name);
        NoticeStage stage(c.notice, c.parent);
        // The pivots are set by the stage's constructor, before the component exists, so its
        // limits are worked out from them.
        stage.Show();
        stage.tw.Frames(1);
        stage.ExpectAt(false);
        stage.tw.Frames(kFramesPerSweep);
        stage.ExpectAt(true);
        stage.tw.Frames(kFramesPerSweep);
        stage.ExpectAt(false);
    }
}

TEST(InternalTestNotice, AZeroPhaseTimeFlipsEachFrameInsteadOfBreaking) {
    NoticeStage stage;
    Internaltest& sweep = stage.Show();
    // Set before the first frame runs. With no time to spend, that frame already ends at the top,
    // where an ordinary sweep would still be at the bottom, and the next one ends at the bottom.
    sweep.phaseTime = 0;
    stage.tw.Frames(1);
    EXPECT_FLOAT_EQ(stage.Y(), sweep.maxPos);
    stage.tw.Frames(1);
    EXPECT_FLOAT_EQ(stage.Y(), sweep.minPos);
}

} // namespace
