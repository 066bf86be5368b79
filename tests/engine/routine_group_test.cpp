// Routines started in a group stop together: stopped mid-wait, whatever the wait, they take no
// further step and their locals are destroyed; routines outside the group, and those started
// in it after the stop, go on.
#include "engine/RoutineGroup.h"
#include "engine/Signal.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace engine;

namespace {

// Routines need a component to run on. No test here raises its signal, so a routine waiting for it
// can only leave that wait by being stopped.
struct Owner : Component {
    Signal never;
};

// Counts its destruction, as a local of a routine.
struct Tally {
    int* destroyed;
    explicit Tally(int* d) : destroyed(d) {}
    // A copy would add a second count when destroyed; without copies, one routine frame gives one
    // count.
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    ~Tally() { ++*destroyed; }
};

enum class Wait { NextFrame, EndOfFrame, Seconds, Signal, Awaited };

// Has no end, so a routine awaiting it stays suspended at that await until it is stopped.
Routine Inner(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

// Takes its first step inside the call that starts it, then one more each time its wait is met.
// The local sits in the routine's frame, so destroyed rises just when that frame is freed.
Routine Stepper(Wait wait, const Owner& owner, int& steps, int& destroyed) {
    const Tally local(&destroyed);
    for (;;) {
        ++steps;
        switch (wait) {
        case Wait::NextFrame:
            co_await NextFrame{};
            break;
        case Wait::EndOfFrame:
            co_await EndOfFrame{};
            break;
        case Wait::Seconds:
            co_await Seconds{1.0f / 60};
            break;
        case Wait::Signal:
            co_await owner.never.Raised();
            break;
        case Wait::Awaited: {
            // Inner counts into the same steps, so a step taken by either routine after a stop
            // would show.
            Routine inner = Inner(steps);
            co_await std::move(inner);
            break;
        }
        }
    }
}

struct GroupTest : ::testing::Test {
    testing_support::TestWorld tw;
    Owner& owner = tw->sceneRoot().AddChild("owner").AddComponent<Owner>();
};

} // namespace

TEST_F(GroupTest, AStoppedGroupTakesNoFurtherStepAndItsLocalsAreDestroyed) {
    struct Case {
        const char* name;
        Wait wait;
    };
    const Case cases[] = {{"next frame", Wait::NextFrame},
                          {"end of frame", Wait::EndOfFrame},
                          {"seconds", Wait::Seconds},
                          {"a signal", Wait::Signal},
                          {"awaiting another routine", Wait::Awaited}};
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
        RoutineGroup group;
        int steps = 0, destroyed = 0, outsideSteps = 0, outsideDestroyed = 0;
        group.Start(o, Stepper(c.wait, o, steps, destroyed));
        o.StartRoutine(Stepper(Wait::NextFrame, o, outsideSteps, outsideDestroyed));
        w.Frames(3);
        EXPECT_EQ(group.Running(), 1) << c.name;
        // The count differs with the wait: the signal case stays at 1, while the awaited case is
        // moved on by Inner. Only a change after the stop matters.
        const int before = steps;
        group.Stop();
        EXPECT_EQ(destroyed, 1) << c.name << ": no routine ran a step, so at once";
        EXPECT_EQ(group.Running(), 0) << c.name;
        w.Frames(5);
        EXPECT_EQ(steps, before) << c.name;
        EXPECT_EQ(destroyed, 1) << c.name;
        // One step at the start, then one for each of the 3 + 5 frames.
        EXPECT_EQ(outsideSteps, 9) << c.name << ": a routine outside the group goes on";
        EXPECT_EQ(w->scheduler().RunningRoutines(), 1) << c.name;
    }
}

TEST_F(GroupTest, ARoutineThatStopsItsOwnGroupGoesOnToItsWaitAndNoFurther) {
    RoutineGroup group;
    int after = 0, destroyed = 0, steps = 0;
    // The lambda captures nothing and takes its state as parameters: those are kept in the
    // routine's frame, whereas captures would go with the temporary lambda at the end of this
    // statement, before the routine resumes.
    group.Start(owner, [](RoutineGroup& g, int& afterStop, int& gone) -> Routine {
        const Tally local(&gone);
        co_await NextFrame{};
        // Called from inside a running step, so this routine's frame cannot be freed yet; it is
        // freed once the pass is over.
        g.Stop();
        ++afterStop; // the step goes on to its next wait
        co_await NextFrame{};
        ++afterStop;
    }(group, after, destroyed));
    group.Start(owner, Stepper(Wait::NextFrame, owner, steps, destroyed));
    tw.Frames(1);
    EXPECT_EQ(after, 1);
    // The 1 is from its start. It was due in this same pass, after the routine that called Stop.
    EXPECT_EQ(steps, 1) << "the other routine of the group, later in the pass, took no step";
    EXPECT_EQ(destroyed, 2) << "both frames went after the pass";
    tw.Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(GroupTest, RoutinesStartedAfterAStopAndTheGroupsEndBelongToItAfresh) {
    int first = 0, second = 0, destroyed = 0;
    {
        RoutineGroup group;
        group.Start(owner, Stepper(Wait::NextFrame, owner, first, destroyed));
        group.Stop();
        group.Start(owner, Stepper(Wait::NextFrame, owner, second, destroyed));
        tw.Frames(2);
        EXPECT_EQ(first, 1);
        // One step at the start and one in each of the two frames. The earlier Stop applied to
        // what the group held then, and did not close the group.
        EXPECT_EQ(second, 3) << "started after the stop, it runs";
        EXPECT_EQ(group.Running(), 1);
    }
    // One for the routine stopped by hand, one for the routine still running when the group left
    // its scope.
    EXPECT_EQ(destroyed, 2) << "the group's end stops what it holds";
    tw.Frames(2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(GroupTest, ARoutineOfAGroupStillStopsWithItsOwner) {
    RoutineGroup group;
    Node& node = tw->sceneRoot().AddChild("short-lived");
    Owner& shortLived = node.AddComponent<Owner>();
    int steps = 0, destroyed = 0;
    group.Start(shortLived, Stepper(Wait::NextFrame, shortLived, steps, destroyed));
    node.Destroy(); // removed after the first frame's routines pass
    tw.Frames(3);
    // One step at the start and one in the first frame, whose routines pass comes before the
    // removal.
    EXPECT_EQ(steps, 2);
    // Nobody called Stop: the group no longer counts a routine that ended with its owner.
    EXPECT_EQ(group.Running(), 0);
    EXPECT_EQ(destroyed, 1);
}
