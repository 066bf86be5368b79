// Timed routines: start semantics, the three waits, and when a routine stops.
#include "support/TestWorld.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Owner : Component {};

Routine Counter(int& steps, WaitKind kind, float seconds = 0) {
    for (;;) {
        ++steps;
        if (kind == WaitKind::NextFrame) {
            co_await NextFrame{};
        } else if (kind == WaitKind::EndOfFrame) {
            co_await EndOfFrame{};
        } else {
            co_await Seconds{seconds};
        }
    }
}

struct Fixture : ::testing::Test {
    testing_support::TestWorld tw;
    Node& node = tw->sceneRoot().AddChild("owner");
    Owner& owner = node.AddComponent<Owner>();
};

} // namespace

TEST_F(Fixture, StartingRunsUpToTheFirstWait) {
    int steps = 0;
    owner.StartRoutine(Counter(steps, WaitKind::NextFrame));
    EXPECT_EQ(steps, 1);
}

TEST_F(Fixture, EachWaitResumesWhenItIsDue) {
    struct Case {
        WaitKind kind;
        float seconds;
        int framesToRun;
        int expectedSteps;
    };
    // 1 s of game clock is 60 fixed frames; a 0.5 s wait resumes every 30 frames.
    const Case cases[] = {
        {WaitKind::NextFrame, 0, 5, 6},   {WaitKind::EndOfFrame, 0, 5, 6},
        {WaitKind::Seconds, 0.5f, 29, 1}, {WaitKind::Seconds, 0.5f, 30, 2},
        {WaitKind::Seconds, 0.5f, 61, 3},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
        int steps = 0;
        o.StartRoutine(Counter(steps, c.kind, c.seconds));
        w.Frames(c.framesToRun);
        EXPECT_EQ(steps, c.expectedSteps)
            << "kind " << static_cast<int>(c.kind) << " frames " << c.framesToRun;
    }
}

TEST_F(Fixture, EndOfFrameStartedInAnUpdateResumesInTheSameFrame) {
    struct Starter : Component {
        int* steps = nullptr;
        bool started = false;
        void Update() override {
            if (!started) {
                started = true;
                StartRoutine(Counter(*steps, WaitKind::EndOfFrame));
            }
        }
    };
    int steps = 0;
    auto& s = tw->sceneRoot().AddChild("s").AddComponent<Starter>();
    s.steps = &steps;
    tw.Frames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(Fixture, RoutinesEndSilentlyWhenTheOwnerIsDestroyedOrDeactivated) {
    int destroyedSteps = 0, deactivatedSteps = 0;
    owner.StartRoutine(Counter(destroyedSteps, WaitKind::NextFrame));
    Owner& other = tw->sceneRoot().AddChild("other").AddComponent<Owner>();
    other.StartRoutine(Counter(deactivatedSteps, WaitKind::NextFrame));
    tw.Frames(1);
    node.Destroy();
    other.node().SetActive(false);
    other.node().SetActive(true); // reactivating does not bring the routine back
    tw.Frames(3);
    EXPECT_EQ(destroyedSteps, 3) << "resumed once more before the removal at step 6, then stopped";
    EXPECT_EQ(deactivatedSteps, 2);
    EXPECT_EQ(tw->RunningRoutines(), 0);
}

TEST_F(Fixture, NothingElseStopsARoutine) {
    int steps = 0;
    owner.StartRoutine(Counter(steps, WaitKind::Seconds, 1.0f));
    tw->sceneRoot().AddChild("unrelated").Destroy();
    tw.Frames(120);
    EXPECT_EQ(steps, 3);
}

TEST_F(Fixture, HandlesEmptyWhenTheTargetIsRemoved) {
    Handle<Node> h = node.handle();
    Handle<Owner> c = owner.handle<Owner>();
    node.Destroy();
    EXPECT_TRUE(h) << "destroy is deferred";
    tw.Frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(c);
}
