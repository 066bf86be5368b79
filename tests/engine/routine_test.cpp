// Timed routines: start semantics, the three waits, awaiting another routine, and when a
// routine stops.
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Adds nothing to Component; it is there to start routines on, since they run and end with the
// component that started them.
struct Owner : Component {};

// The first step is counted inside the starting call, so steps is 1 plus the number of resumes.
// The seconds argument is read only for the Seconds kind.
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
    // The cases around 30 frames pin the exact frame: after 29 the half-second wait is still
    // pending, after 30 it has resumed. Each new wait starts from the last resume, so 61 frames
    // hold two of them, ending at 30 and 60.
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
        // A fresh world for each case, so no routine or clock time carries over from the one
        // before.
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
            // Update runs every frame; without the flag each frame would start another routine on
            // the same counter.
            if (!started) {
                started = true;
                StartRoutine(Counter(*steps, WaitKind::EndOfFrame));
            }
        }
    };
    int steps = 0;
    auto& s = tw->sceneRoot().AddChild("s").AddComponent<Starter>();
    // Must be set before the first frame, as Update dereferences it without a check.
    s.steps = &steps;
    tw.Frames(1);
    // One step inside StartRoutine during the update, the other in the end-of-frame pass that
    // follows in the same frame.
    EXPECT_EQ(steps, 2);
}

TEST_F(Fixture, RoutinesEndSilentlyWhenTheOwnerIsDestroyedOrDeactivated) {
    int destroyedSteps = 0, deactivatedSteps = 0;
    owner.StartRoutine(Counter(destroyedSteps, WaitKind::NextFrame));
    Owner& other = tw->sceneRoot().AddChild("other").AddComponent<Owner>();
    other.StartRoutine(Counter(deactivatedSteps, WaitKind::NextFrame));
    tw.Frames(1);
    // The two ways differ in timing: Destroy is deferred to the end of the next frame, so that
    // routine gets one more resume, while SetActive(false) ends its routine at once.
    node.Destroy();
    other.node().SetActive(false);
    other.node().SetActive(true); // reactivating does not bring the routine back
    tw.Frames(3);
    EXPECT_EQ(destroyedSteps, 3) << "resumed once more before the removal at step 6, then stopped";
    // One step at the start and one in the first frame.
    EXPECT_EQ(deactivatedSteps, 2);
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(Fixture, NothingElseStopsARoutine) {
    int steps = 0;
    owner.StartRoutine(Counter(steps, WaitKind::Seconds, 1.0f));
    tw->sceneRoot().AddChild("unrelated").Destroy();
    tw.Frames(120);
    // The start, then a resume after 60 frames and another after 120. Removing an unrelated node
    // changes nothing.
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

namespace {

// Notes what a step of a routine saw: which one, in which frame and phase of the frame.
struct Step {
    std::string what;
    long frame;
    int phase;
    bool operator==(const Step&) const = default;
};

// World must be set before the first Note, which reads the frame and phase from its scheduler at
// the moment of the call. Routines hold the journal by reference and append in the order they run.
struct Journal {
    World* world = nullptr;
    std::vector<Step> steps;
    void Note(const std::string& what) {
        steps.push_back(
            {what, world->scheduler().currentFrame(), world->scheduler().currentPhase()});
    }
};

// With waits of 0 it runs from start to end without suspending, which covers awaiting a routine
// that is already done when control returns.
Routine Inner(Journal& j, int waits) {
    j.Note("inner starts");
    for (int i = 0; i < waits; ++i) {
        co_await EndOfFrame{};
        j.Note("inner resumes");
    }
    j.Note("inner ends");
}

Routine Outer(Journal& j, int waits) {
    j.Note("outer starts");
    // Inner runs at once up to its first wait. Outer continues from here when Inner ends, not when
    // Inner first suspends.
    co_await Inner(j, waits);
    j.Note("outer goes on");
    co_await NextFrame{};
    j.Note("outer resumes");
}

// Awaits a routine that awaits another in turn, twice, between waits of its own.
Routine Middle(Journal& j) {
    j.Note("middle starts");
    co_await Inner(j, 1);
    // Begun in the end-of-frame pass where the first Inner ended, this wait is met in the next
    // frame's pass, not the current one.
    co_await EndOfFrame{};
    co_await Inner(j, 0);
    j.Note("middle ends");
}

// Notes nothing until Middle has ended, so its single entry shows that the end of the inner levels
// reached the outermost one.
Routine Top(Journal& j) {
    co_await Middle(j);
    j.Note("top goes on");
}

// Counts its frames alive: the frame of an awaited routine goes with the one awaiting it.
struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

Routine HoldsOn(int& alive, int& secondsWaited) {
    const Alive here(&alive);
    for (;;) {
        co_await Seconds{0.5f};
        ++secondsWaited;
    }
}

// HoldsOn has no end, so this stays suspended here with both Alive locals counted until the owner
// goes.
Routine AwaitsForever(int& alive, int& secondsWaited) {
    const Alive here(&alive);
    co_await HoldsOn(alive, secondsWaited);
}

} // namespace

TEST_F(Fixture, AnAwaitedRoutineRunsAtOnceAndTheAwaitingOneGoesOnInThePassItEnds) {
    struct Case {
        int innerWaits;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, {"outer starts", "inner starts", "inner ends", "outer goes on", "outer resumes"}},
        {2,
         {"outer starts", "inner starts", "inner resumes", "inner resumes", "inner ends",
          "outer goes on", "outer resumes"}},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
        Journal j{w.world.get(), {}};
        o.StartRoutine(Outer(j, c.innerWaits));
        // One frame for each of Inner's waits, one for Outer's own, and one to spare that must add
        // nothing.
        w.Frames(c.innerWaits + 2);
        std::vector<std::string> order;
        for (const Step& s : j.steps) {
            order.push_back(s.what);
        }
        EXPECT_EQ(order, c.order) << c.innerWaits << " waits";
        // Stops here on a wrong count, as the lines below index from both ends of the list.
        ASSERT_EQ(j.steps.size(), c.order.size());
        // The start and the inner routine's first steps happen in the starting call.
        EXPECT_EQ(j.steps[1].frame, j.steps[0].frame);
        // The last three entries are "inner ends", "outer goes on" and "outer resumes" in both
        // cases, so counting from the back finds them whatever the number of waits.
        const Step& ends = j.steps[j.steps.size() - 3];
        const Step& goesOn = j.steps[j.steps.size() - 2];
        EXPECT_EQ(goesOn.frame, ends.frame) << "no frame lost between the two";
        EXPECT_EQ(goesOn.phase, ends.phase);
        EXPECT_EQ(w->scheduler().RunningRoutines(), 0);
    }
}

TEST_F(Fixture, AnAwaitedRoutineWaitsOnTheOwnersClockAndEndsWithTheOwner) {
    int alive = 0, waited = 0;
    owner.StartRoutine(AwaitsForever(alive, waited));
    // Both routines got as far as their first wait inside StartRoutine.
    EXPECT_EQ(alive, 2);
    tw.Frames(61);
    EXPECT_EQ(waited, 2) << "one second of the fixed clock is two half-second waits";
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 1)
        << "the awaited routine is no routine of its own";
    node.Destroy();
    tw.Frames(1);
    EXPECT_EQ(alive, 0) << "both frames are gone with the owner";
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(Fixture, AwaitsNestAndEachLevelGoesOnWhereItsRoutineEnded) {
    Journal j{tw.world.get(), {}};
    owner.StartRoutine(Top(j));
    tw.Frames(4);
    std::vector<std::string> order;
    for (const Step& s : j.steps) {
        order.push_back(s.what);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"middle starts", "inner starts", "inner resumes",
                                               "inner ends", "inner starts", "inner ends",
                                               "middle ends", "top goes on"}));
    ASSERT_EQ(j.steps.size(), 8u);
    // Entry 2 is the first Inner resuming, entry 4 the second Inner starting; the one frame
    // between them is Middle's own wait.
    EXPECT_EQ(j.steps[2].frame + 1, j.steps[4].frame) << "the middle one's own wait counted";
    // The second Inner, the end of Middle and Top's entry all fall in one frame, since nothing
    // between them waits.
    EXPECT_EQ(j.steps[7].frame, j.steps[4].frame);
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}
