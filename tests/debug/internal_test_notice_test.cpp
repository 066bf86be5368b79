#include "debug/Internaltest.h"
#include "engine/Node.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>

namespace {

constexpr int kFramesPerSweep = 300; // 5 s at 60 frames a second

// A 1080 x 1600 canvas holding a 700 x 120 notice, both centred.
struct NoticeStage {
    testing_support::TestWorld tw;
    engine::Node& parent = tw->sceneRoot().AddChild("Canvas");
    engine::Node& notice = parent.AddChild("InfoMessage");

    NoticeStage() {
        parent.rect().sizeDelta = {1080, 1600};
        notice.rect().sizeDelta = {700, 120};
        notice.rect().anchoredPosition = {40, 0};
        notice.rect().z = 3;
    }
    Internaltest& Show() { return notice.AddComponent<Internaltest>(); }
    float Y() const { return notice.rect().LocalPosition().y; }
    // Corner 0 is bottom-left, corner 1 top-left.
    void ExpectAt(bool top) const {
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
        EXPECT_FLOAT_EQ(sweep.minPos, 60 - 800);
        EXPECT_FLOAT_EQ(sweep.maxPos, 800 - 60);
        stage.ExpectAt(false);

        stage.tw.Frames(kFramesPerSweep - 1);
        EXPECT_LT(stage.Y(), sweep.maxPos - 1);
        EXPECT_TRUE(sweep.isMovingUp);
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

TEST(InternalTestNotice, AZeroPhaseTimeFlipsEachFrameInsteadOfBreaking) {
    NoticeStage stage;
    Internaltest& sweep = stage.Show();
    sweep.phaseTime = 0;
    stage.tw.Frames(1);
    EXPECT_FLOAT_EQ(stage.Y(), sweep.maxPos);
    stage.tw.Frames(1);
    EXPECT_FLOAT_EQ(stage.Y(), sweep.minPos);
}

} // namespace
