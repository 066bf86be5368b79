// The tween routine on the fixed clock: one step a frame from its start, the value along the
// way, exactly `to` at the end, its pace, and that it stands still or stops with its owner.
#include "engine/PauseGroup.h"
#include "engine/Tween.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Plays tweens in a small world on a fixed clock and checks what their callbacks saw. A test hands
// a tween to the owner's StartRoutine, in many cases wrapped in Await, runs some frames and
// compares the recorded steps with the expected ones. Unless the pace waits first, the first step
// comes within the starting call, so a tween that lasts n frames gives n + 1 steps. The logs and
// vectors are filled through references held by the running routine, so they have to outlive its
// last step.
struct Owner : Component {};

// What one step of a tween saw.
struct Seen {
    long frame;
    int phase;
    float value;
};

struct Log {
    explicit Log(World* w) : world(w) {}
    World* world;
    std::vector<Seen> steps;
    long wentOn = -1; // the frame the awaiting routine went on in
    // Stamps the value with the scheduler's frame and phase at the moment of the call, so a test
    // can tell a step in the wrong pass from one with a wrong value.
    void Note(float value) {
        steps.push_back(
            {world->scheduler().currentFrame(), world->scheduler().currentPhase(), value});
    }
};

// Awaits the tween as a routine of the game would, then notes when it goes on.
Routine Await(Routine tween, Log& log) {
    // Control comes back here when the tween has ended or was cut short. Until then wentOn stays
    // at -1, which the pause test relies on.
    co_await std::move(tween);
    log.wentOn = log.world->scheduler().currentFrame();
}

struct TweenTest : ::testing::Test {
    // Members are built in this order: the world, the node in it, the components on that node,
    // then the log that points at the world. Moving one above what it uses would read a member
    // that is not built yet.
    testing_support::TestWorld tw;
    Node& node = tw->sceneRoot().AddChild("owner");
    PauseGroup& pause = node.AddComponent<PauseGroup>();
    Owner& owner = node.AddComponent<Owner>();
    Log log{&*tw};

    void Run(Routine tween) { owner.StartRoutine(Await(std::move(tween), log)); }
    auto Noting() {
        return [this](float v) {
            log.Note(v);
        };
    }
};

constexpr int kEndOfFrame = static_cast<int>(FramePhase::EndOfFrame);
constexpr int kRoutines = static_cast<int>(FramePhase::Routines);

} // namespace

TEST_F(TweenTest, StepsOnceAFrameAlongTheWayAndEndsExactlyAtTo) {
    struct Case {
        float from, to, seconds;
        int frames; // seconds at 60 frames a second
    };
    const Case cases[] = {
        {0, 1, 0.2f, 12},
        {1, 0, 0.2f, 12},
        {0.1f, 0.7f, 0.35f, 21},
        {-150, 37.3f, 0.5f, 30},
    };
    for (const Case& c : cases) {
        Log seen{&*tw};
        const long start = tw->scheduler().currentFrame();
        owner.StartRoutine(
            Await(Tween(c.from, c.to, c.seconds, [&seen](float v) { seen.Note(v); }), seen));
        // Five frames more than the tween needs, so a step too many would show in the count. They
        // also let the routine end before `seen` goes out of scope.
        tw.Frames(c.frames + 5);
        const std::string name = std::to_string(c.from) + " to " + std::to_string(c.to);
        ASSERT_EQ(seen.steps.size(), static_cast<size_t>(c.frames + 1)) << name;
        for (int k = 0; k < c.frames; ++k) {
            const Seen& s = seen.steps[static_cast<size_t>(k)];
            EXPECT_EQ(s.frame, start + k) << name << " step " << k;
            // The float difference is multiplied by k before the division, so no integer division
            // cuts the share to 0. For -150 to 37.3, step 15 of 30 gives -150 + 187.3 / 2 =
            // -56.35.
            EXPECT_NEAR(s.value, c.from + (c.to - c.from) * k / c.frames, 1e-4) << name;
        }
        EXPECT_EQ(seen.steps.back().value, c.to) << name << ": exactly, not nearly";
        EXPECT_EQ(seen.steps.back().frame, start + c.frames) << name;
        EXPECT_EQ(seen.wentOn, start + c.frames) << name << ": in the pass of the last step";
    }
    EXPECT_EQ(tw->scheduler().RunningRoutines(), 0);
}

TEST_F(TweenTest, ACurveShapesTheWayAndTheEndIsStillTo) {
    const Curve curve = Curve::EaseOut();
    std::vector<TweenStep> steps;
    Run(TweenSteps(0.2f, curve, [&steps](const TweenStep& s) { steps.push_back(s); }));
    std::vector<Vec2> points;
    owner.StartRoutine(
        Tween(Vec2{0, 0}, Vec2{30, -90}, 0.2f, curve, [&points](Vec2 p) { points.push_back(p); }));
    tw.Frames(15);
    // 0.2 s is 12 frames, plus the step of the starting call.
    ASSERT_EQ(steps.size(), 13u);
    for (const TweenStep& s : steps) {
        EXPECT_EQ(s.eased, curve.Evaluate(s.t));
        EXPECT_EQ(s.t, s.raw) << "held only past the end";
    }
    EXPECT_GT(steps[1].eased, steps[1].t) << "an ease-out runs ahead of the time";
    ASSERT_EQ(points.size(), 13u);
    // Step 6 of 12 is at half the time, so x is 30 times the curve's value at 0.5.
    EXPECT_NEAR(points[6].x, 30 * curve.Evaluate(0.5f), 1e-4);
    EXPECT_EQ(points.back(), (Vec2{30, -90}));
}

TEST_F(TweenTest, APausedOwnerHoldsItsTweenAndTheRestOfItRunsAfter) {
    Run(Tween(0.0f, 1.0f, 0.2f, Noting()));
    tw.Frames(5);
    pause.SetPaused(true);
    // Five frames have given 6 steps, the last at 5/12. Count and value must come through the 40
    // paused frames unchanged.
    const size_t before = log.steps.size();
    const float held = log.steps.back().value;
    tw.Frames(40);
    EXPECT_EQ(log.steps.size(), before);
    EXPECT_EQ(log.wentOn, -1);
    pause.SetPaused(false);
    tw.Frames(1);
    EXPECT_NEAR(log.steps.back().value, held + 1.0f / 12, 1e-4) << "goes on where it stood";
    // By now 46 frames have run and 7 steps are taken. The 6 that remain end on frame 52, and the
    // last 4 of these ten frames must add nothing.
    tw.Frames(10);
    ASSERT_EQ(log.steps.size(), 13u) << "the paused stretch adds no step";
    EXPECT_EQ(log.steps.back().value, 1.0f);
    EXPECT_EQ(log.wentOn, 12 + 40);
}

TEST_F(TweenTest, AnOwnerDestroyedOrDeactivatedMidTweenStepsNoMore) {
    for (const bool destroy : {true, false}) {
        // A world of its own for each way to stop, so the count of running routines at the end
        // concerns this one tween.
        testing_support::TestWorld w;
        Node& n = w->sceneRoot().AddChild("owner");
        Owner& o = n.AddComponent<Owner>();
        // The tween keeps its own copy of what it moves: nothing of it outlives the owner.
        int steps = 0;
        o.StartRoutine(Tween(Vec3{}, Vec3{1, 2, 3}, 0.5f, [&steps](Vec3) { ++steps; }));
        w.Frames(5);
        if (destroy) {
            n.Destroy();
        } else {
            n.SetActive(false);
        }
        w.Frames(1);
        // Read one frame after the stop: a count of 6 means that not even this frame brought a
        // step.
        const int atStop = steps;
        // Twice the 30 frames the tween lasts, so one that still ran would have shown itself.
        w.Frames(60);
        EXPECT_EQ(steps, atStop) << (destroy ? "destroyed" : "deactivated");
        EXPECT_EQ(atStop, 6) << "the step of frame 0 and one for each of the five frames";
        EXPECT_EQ(w->scheduler().RunningRoutines(), 0);
    }
}

TEST_F(TweenTest, ThePaceSaysWhenItSteps) {
    struct Case {
        const char* name;
        TweenPace pace;
        int firstPhase;  // the pass of the frame the steps after the first come in
        long firstFrame; // the frame of the first step
        size_t steps;
    };
    // At 12 frames for 0.2 s the default pace gives 13 steps. Waiting first drops the step of
    // frame 0 and leaves 12. A head start of 0.1 s leaves 6 frames, so 7 steps.
    const Case cases[] = {
        {"after each end of a frame", TweenPace(), kEndOfFrame, 0, 13},
        {"after each frame's updates", TweenPace().Every(WaitKind::NextFrame), kRoutines, 0, 13},
        {"the first after a wait", TweenPace().WaitFirst(), kEndOfFrame, 1, 12},
        {"begun half way", TweenPace().HeadStart(0.1), kEndOfFrame, 0, 7},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
        Log seen{&*w};
        o.StartRoutine(Tween(
            0.0f, 1.0f, 0.2f, [&seen](float v) { seen.Note(v); }, c.pace));
        w.Frames(20);
        ASSERT_EQ(seen.steps.size(), c.steps) << c.name;
        EXPECT_EQ(seen.steps.front().frame, c.firstFrame) << c.name;
        // Without WaitFirst the first step is taken inside StartRoutine, outside the pass the pace
        // asks for. The second step is the one that shows that pass in all four cases.
        EXPECT_EQ(seen.steps[1].phase, c.firstPhase) << c.name;
        EXPECT_EQ(seen.steps.back().value, 1.0f) << c.name;
    }
    testing_support::TestWorld w;
    Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
    std::vector<float> values;
    o.StartRoutine(Tween(
        0.0f, 1.0f, 0.2f, [&values](float v) { values.push_back(v); }, TweenPace().HeadStart(0.1)));
    // No frame has run here: the value comes from the starting call, at 0.1 s of 0.2 s, which is
    // half way.
    EXPECT_NEAR(values.front(), 0.5f, 1e-6) << "a fade taken over where it stands";
}

TEST_F(TweenTest, TheGoOnTestCutsItShortWhereItStands) {
    int asked = 0;
    std::vector<float> values;
    // True on the first two calls and false on the third. The values are 0, 1/12 and 2/12 on
    // frames 0 to 2, and on frame 3 the test ends the tween before another step.
    const TweenPace pace = TweenPace().GoOnWhile([&asked] { return ++asked < 3; });
    owner.StartRoutine(
        Await(Tween(
                  0.0f, 1.0f, 0.2f, [&values](float v) { values.push_back(v); }, pace),
              log));
    tw.Frames(10);
    EXPECT_EQ(asked, 3) << "asked once after each wait";
    EXPECT_EQ(values.size(), 3u);
    EXPECT_LT(values.back(), 1.0f) << "no jump to the end";
    EXPECT_EQ(log.wentOn, 3) << "the awaiting routine goes on at once";
}

// Two ways to read the clock, each keeping the frames of the motions that use it: exactly,
// where 0.3 s over 0.3f s rounds just below 1 and takes a 19th frame, and as float seconds,
// where it comes to exactly 1 on the 18th.
TEST_F(TweenTest, TheClockIsReadExactlyOrAsFloatSeconds) {
    struct Case {
        const char* name;
        float seconds;
        TweenPace pace;
        int frames;
    };
    // 0.2 over 0.2f misses 1 by about 1.5e-8, which is less than half a float step, so it rounds
    // to 1 on frame 12. 0.3 over 0.3f misses by about 4e-8 and rounds to the float below 1.
    const Case cases[] = {
        {"exactly, 0.2 s", 0.2f, TweenPace(), 12},
        {"exactly, 0.3 s", 0.3f, TweenPace(), 19},
        {"as float seconds, 0.3 s", 0.3f, TweenPace().FloatClockFrom(0), 18},
        {"as float seconds, 0.2 s", 0.2f, TweenPace().FloatClockFrom(0), 12},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& o = w->sceneRoot().AddChild("o").AddComponent<Owner>();
        std::vector<TweenStep> steps;
        o.StartRoutine(TweenSteps(
            c.seconds, std::nullopt, [&steps](const TweenStep& s) { steps.push_back(s); }, c.pace));
        w.Frames(30);
        ASSERT_EQ(steps.size(), static_cast<size_t>(c.frames + 1)) << c.name;
        // In the 19-frame case the last step lies past the end, at about 1.056 of the duration,
        // and its t is still held at 1.
        EXPECT_EQ(steps.back().t, 1.0f) << c.name;
    }
}

TEST_F(TweenTest, NoTimeAtAllIsOneStepAtTheEnd) {
    Run(Tween(2.0f, 5.0f, 0.0f, Noting()));
    // No frame is run before these checks, so the step and the going on of the awaiting routine
    // both have to happen inside StartRoutine.
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0].value, 5.0f);
    EXPECT_EQ(log.wentOn, 0) << "within the starting call";
}
