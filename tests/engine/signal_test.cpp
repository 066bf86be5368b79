// Signals on the fixed clock: a routine waiting for one goes on in its pass after a raise, a
// raise before the wait does not count unless asked for by a mark, two raises in one frame are
// one, and a wait whose routine's owner goes, or whose signal goes unraised, ends without a
// trace.
#include "engine/PauseGroup.h"
#include "engine/Signal.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

struct Owner : Component {};

// A component that raises a signal of its own, as a tile raises "landed".
struct Raiser : Component {
    Signal landed;
};

// Where and when a waiting routine went on.
struct Woke {
    long frame;
    int phase;
    bool operator==(const Woke&) const = default;
};

Routine WaitFor(const Signal& signal, WaitKind pass, World& world, std::vector<Woke>& woke,
                int times = 1) {
    for (int i = 0; i < times; ++i) {
        co_await signal.Raised(pass);
        woke.push_back({world.scheduler().currentFrame(), world.scheduler().currentPhase()});
    }
}

Routine WaitSince(const Signal& signal, long mark, World& world, std::vector<Woke>& woke) {
    co_await signal.RaisedSince(mark);
    woke.push_back({world.scheduler().currentFrame(), world.scheduler().currentPhase()});
}

// Raises its signal in the update pass of the frames it is told.
struct Timed : Component {
    Signal signal;
    std::vector<long> raiseAt;
    void Update() override {
        for (const long f : raiseAt) {
            if (f == world().frameCount()) {
                signal.Raise();
            }
        }
    }
};

struct SignalTest : ::testing::Test {
    testing_support::TestWorld tw;
    Node& node = tw->sceneRoot().AddChild("waiter");
    PauseGroup& pause = node.AddComponent<PauseGroup>();
    Owner& owner = node.AddComponent<Owner>();
    Timed& raiser = tw->sceneRoot().AddChild("raiser").AddComponent<Timed>();
    std::vector<Woke> woke;
};

constexpr int kEndOfFrame = static_cast<int>(FramePhase::EndOfFrame);
constexpr int kRoutines = static_cast<int>(FramePhase::Routines);

} // namespace

TEST_F(SignalTest, AWaitGoesOnInItsPassOfTheFrameOfTheRaise) {
    struct Case {
        const char* name;
        WaitKind pass;
        std::vector<long> raiseAt;
        int times;
        std::vector<Woke> expected;
    };
    const std::vector<Case> cases = {
        {"end of the frame", WaitKind::EndOfFrame, {3}, 1, {{3, kEndOfFrame}}},
        {"after the updates", WaitKind::NextFrame, {3}, 1, {{3, kRoutines}}},
        {"raised twice in one frame: one raise",
         WaitKind::EndOfFrame,
         {3, 3},
         2,
         {{3, kEndOfFrame}}},
        {"raised in two frames, waited for twice",
         WaitKind::EndOfFrame,
         {3, 5},
         2,
         {{3, kEndOfFrame}, {5, kEndOfFrame}}},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
        Timed& r = w->sceneRoot().AddChild("r").AddComponent<Timed>();
        r.raiseAt = c.raiseAt;
        std::vector<Woke> seen;
        o.StartRoutine(WaitFor(r.signal, c.pass, *w, seen, c.times));
        w.Frames(10);
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(SignalTest, ARaiseBeforeTheWaitCountsOnlyForAMarkTakenBeforeIt) {
    const long mark = raiser.signal.raises();
    raiser.signal.Raise();
    owner.StartRoutine(WaitFor(raiser.signal, WaitKind::EndOfFrame, *tw, woke));
    tw.Frames(3);
    EXPECT_TRUE(woke.empty()) << "a raise before the wait is not the one it waits for";
    raiser.raiseAt = {5};
    tw.Frames(3);
    EXPECT_EQ(woke, (std::vector<Woke>{{5, kEndOfFrame}}));

    std::vector<Woke> since;
    owner.StartRoutine(WaitSince(raiser.signal, mark, *tw, since));
    EXPECT_EQ(since, (std::vector<Woke>{{6, 0}})) << "already raised since the mark: at once";
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(SignalTest, ARaiseWhileTheWaiterIsPausedIsMetOnceItGoesOn) {
    owner.StartRoutine(WaitFor(raiser.signal, WaitKind::EndOfFrame, *tw, woke));
    pause.SetPaused(true);
    raiser.raiseAt = {2};
    tw.Frames(5);
    EXPECT_TRUE(woke.empty());
    pause.SetPaused(false);
    tw.Frames(1);
    EXPECT_EQ(woke, (std::vector<Woke>{{6, kEndOfFrame}}));
}

TEST_F(SignalTest, AWaiterWhoseOwnerGoesIsNeverResumed) {
    for (const bool destroy : {true, false}) {
        testing_support::TestWorld w;
        Node& n = w->sceneRoot().AddChild("o");
        Owner& o = n.AddComponent<Owner>();
        Timed& r = w->sceneRoot().AddChild("r").AddComponent<Timed>();
        std::vector<Woke> seen;
        o.StartRoutine(WaitFor(r.signal, WaitKind::EndOfFrame, *w, seen));
        w.Frames(1);
        if (destroy) {
            n.Destroy();
        } else {
            n.SetActive(false);
        }
        r.raiseAt = {3};
        w.Frames(5);
        EXPECT_TRUE(seen.empty()) << (destroy ? "destroyed" : "deactivated");
        EXPECT_EQ(w->scheduler().RunningRoutines(), 0);
    }
}

TEST_F(SignalTest, AWaitWhoseSignalGoesEndsSilently) {
    // The signal lives on a component that is destroyed while the routine waits for it; and
    // one that is gone before the wait begins.
    Raiser& doomed = tw->sceneRoot().AddChild("tile").AddComponent<Raiser>();
    owner.StartRoutine(WaitFor(doomed.landed, WaitKind::EndOfFrame, *tw, woke));
    tw.Frames(1);
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 1);
    doomed.node().Destroy();
    tw.Frames(2);
    EXPECT_TRUE(woke.empty());
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);

    // Raised, then gone within the same frame: the raise still counts.
    Raiser& last = tw->sceneRoot().AddChild("last").AddComponent<Raiser>();
    owner.StartRoutine(WaitFor(last.landed, WaitKind::EndOfFrame, *tw, woke));
    last.landed.Raise();
    last.node().Destroy();
    tw.Frames(1);
    EXPECT_EQ(woke, (std::vector<Woke>{{4, kEndOfFrame}}));

    auto gone = std::make_unique<Signal>();
    const SignalWait wait = gone->Raised();
    gone.reset();
    struct Holder : Component {
        Routine Await(SignalWait w, bool& after) {
            co_await w;
            after = true;
        }
    };
    auto& holder = tw->sceneRoot().AddChild("h").AddComponent<Holder>();
    bool after = false;
    holder.StartRoutine(holder.Await(wait, after));
    tw.Frames(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}
