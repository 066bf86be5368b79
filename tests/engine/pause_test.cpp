// Pause groups: a paused subtree stands still (updates, starts, routines, its clock, presses)
// while a group nested in it that is not paused goes on; and the window focus reaches every
// active component.
#include "engine/PauseGroup.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

// Counts how often components update and routines step, and compares the counts across stretches
// of frames in which a group is paused. The fixture builds a tree with a scene under one group, a
// window nested in it under a second, and a node outside both. A test takes its baseline, pauses,
// runs a known number of frames and expects a counter to stand still or to grow by exactly that
// number. The focus test needs no group and builds its own world.
struct Ticker : Component {
    int starts = 0, updates = 0, steps = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    Routine Every(float seconds) {
        for (;;) {
            // Counted before the wait, so a routine that has just been started already shows one
            // step, and n finished waits show n + 1.
            ++steps;
            co_await Seconds{seconds};
        }
    }
    Routine EachFrame() {
        for (;;) {
            ++steps;
            co_await EndOfFrame{};
        }
    }
};

// Members are built in the order they are declared, and later ones take nodes from earlier ones:
// the world has to stay first, and a node has to come before the components put on it.
struct PauseFixture : ::testing::Test {
    testing_support::TestWorld tw;
    Node& scene = tw->sceneRoot().AddChild("scene");
    PauseGroup& group = scene.AddComponent<PauseGroup>();
    Node& play = scene.AddChild("play");
    Ticker& inPlay = play.AddComponent<Ticker>();
    // A window over the paused scene keeps its own, unpaused group.
    Node& window = scene.AddChild("window");
    PauseGroup& windowGroup = window.AddComponent<PauseGroup>();
    Ticker& inWindow = window.AddComponent<Ticker>();
    Ticker& outside = tw->sceneRoot().AddChild("outside").AddComponent<Ticker>();
};

} // namespace

TEST_F(PauseFixture, APausedSubtreeStandsStillWhileTheRestGoesOn) {
    inPlay.StartRoutine(inPlay.EachFrame());
    inWindow.StartRoutine(inWindow.EachFrame());
    tw.Frames(1);
    group.SetPaused(true);
    const double frozen = inPlay.time();
    const int playUpdates = inPlay.updates, playSteps = inPlay.steps;
    const int windowUpdates = inWindow.updates, windowSteps = inWindow.steps;
    tw.Frames(30);
    EXPECT_EQ(inPlay.updates, playUpdates);
    EXPECT_EQ(inPlay.steps, playSteps);
    EXPECT_DOUBLE_EQ(inPlay.time(), frozen);
    EXPECT_DOUBLE_EQ(group.time(), frozen);
    EXPECT_EQ(inWindow.updates, windowUpdates + 30);
    EXPECT_EQ(inWindow.steps, windowSteps + 30);
    // These two clocks never stood still and still match the world's, while that of `inPlay` now
    // lags it by 30 frames.
    EXPECT_DOUBLE_EQ(inWindow.time(), tw->time());
    EXPECT_DOUBLE_EQ(outside.time(), tw->time());

    group.SetPaused(false);
    tw.Frames(1);
    EXPECT_EQ(inPlay.updates, playUpdates + 1);
    EXPECT_EQ(inPlay.steps, playSteps + 1);
    // Had the clock caught up on the pause, it would have moved by 31 steps here instead of one.
    EXPECT_NEAR(inPlay.time(), frozen + Clock::kFixedStep, 1e-9)
        << "the paused stretch is left out of the clock for good";
}

TEST_F(PauseFixture, ATimedWaitRunsDownOnlyWhileNotPaused) {
    struct Case {
        int beforePause, paused, after;
        int expectedSteps; // a 1 s wait: the first step at once, the next after 60 frames
    };
    // Counted apart from a frame's worth either side of the due moment: the paused stretch is
    // neither counted (it would be due at once) nor does it start the wait again.
    const Case cases[] = {
        {20, 100, 38, 1}, {20, 100, 41, 2}, {0, 500, 58, 1}, {0, 500, 61, 2},
        {50, 1, 8, 1},    {50, 1, 11, 2},   {30, 0, 31, 2},
    };
    // With the wait due after 60 running frames, {20, 100, 38} has 58 and stays at one step, while
    // {20, 100, 41} has 61 and reaches two. If the pause counted, the first would have 158 frames
    // behind it; if the wait began again, the second would have only 41. {30, 0, 31} pauses and
    // resumes with no frame between, which must change nothing.
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Node& scene = w->sceneRoot().AddChild("scene");
        auto& g = scene.AddComponent<PauseGroup>();
        auto& t = scene.AddChild("t").AddComponent<Ticker>();
        t.StartRoutine(t.Every(1.0f));
        w.Frames(c.beforePause);
        g.SetPaused(true);
        w.Frames(c.paused);
        g.SetPaused(false);
        w.Frames(c.after);
        EXPECT_EQ(t.steps, c.expectedSteps)
            << c.beforePause << " frames, " << c.paused << " paused, " << c.after << " after";
    }
}

// A loop that sleeps while nothing moves asks how long it may: until the first timed wait that
// can end, whatever waits on a frame or stands paused.
TEST_F(PauseFixture, TheNextTimedWaitIsTheFirstThatCanEnd) {
    EXPECT_EQ(tw->scheduler().SecondsToNextTimedWait(), std::numeric_limits<double>::infinity());
    inWindow.StartRoutine(inWindow.EachFrame());
    EXPECT_EQ(tw->scheduler().SecondsToNextTimedWait(), std::numeric_limits<double>::infinity())
        << "a wait for the next frame is no timed wait";
    inPlay.StartRoutine(inPlay.Every(0.5f));
    outside.StartRoutine(outside.Every(2.0f));
    tw.Frames(12);
    // Twelve frames are 0.2 s, which leaves 0.3 s of the half-second wait and 1.8 s of the other;
    // the smaller is the answer.
    EXPECT_NEAR(tw->scheduler().SecondsToNextTimedWait(), 0.3, 1e-9);
    group.SetPaused(true);
    EXPECT_NEAR(tw->scheduler().SecondsToNextTimedWait(), 1.8, 1e-9)
        << "a paused clock's wait cannot end";
    group.SetPaused(false);
    // With the 12 frames before, these 18 make 0.5 s: the short wait ends and starts over, still
    // ahead of the 1.5 s left of the long one.
    tw.Frames(18);
    EXPECT_NEAR(tw->scheduler().SecondsToNextTimedWait(), 0.5, 1e-9)
        << "the half-second wait began again";
}

TEST_F(PauseFixture, ComponentsAddedWhilePausedStartOnlyOnceItEnds) {
    group.SetPaused(true);
    Ticker& late = play.AddChild("late").AddComponent<Ticker>();
    tw.Frames(3);
    EXPECT_EQ(late.starts, 0);
    group.SetPaused(false);
    tw.Frames(1);
    EXPECT_EQ(late.starts, 1);
    EXPECT_EQ(late.updates, 1);
}

TEST_F(PauseFixture, PressesPassAPausedSubtreeByButReachAWindowThatIsNot) {
    auto button = [](Node& parent, const char* name, Vec2 at, int& clicks) -> Node& {
        Node& n = parent.AddChild(name);
        n.rect().anchoredPosition = at;
        n.rect().sizeDelta = {100, 100};
        n.AddComponent<Image>();
        n.AddComponent<Button>().onClick = [&clicks] {
            ++clicks;
        };
        return n;
    };
    int behind = 0, tile = 0, close = 0;
    // Sibling index 0 puts this button beneath the scene, so the tile at the same spot covers it
    // and takes the press while the scene runs.
    button(tw->sceneRoot(), "behind", {0, 0}, behind).SetSiblingIndex(0); // under the scene
    button(play, "tile", {0, 0}, tile);
    button(window, "close", {300, 0}, close);
    group.SetPaused(true);
    tw.Tap({0, 0});
    tw.Tap({300, 0});
    EXPECT_EQ(tile, 0);
    EXPECT_EQ(behind, 1) << "a paused subtree blocks no press";
    EXPECT_EQ(close, 1);
    group.SetPaused(false);
    tw.Tap({0, 0});
    EXPECT_EQ(tile, 1);
    EXPECT_EQ(behind, 1);
}

// A pause works downwards: stopping the nested group leaves the group around it, and the play node
// there, running.
TEST_F(PauseFixture, ThePausedWindowGroupAloneStopsTheWindow) {
    windowGroup.SetPaused(true);
    const int playUpdates = inPlay.updates, windowUpdates = inWindow.updates;
    tw.Frames(5);
    EXPECT_EQ(inPlay.updates, playUpdates + 5);
    EXPECT_EQ(inWindow.updates, windowUpdates);
}

TEST(WindowFocus, EveryActiveComponentHearsEachChangeOnce) {
    struct Listener : Component {
        std::vector<bool> heard;
        void OnFocusChanged(bool focused) override { heard.push_back(focused); }
    };
    testing_support::TestWorld tw;
    auto& scene = tw->sceneRoot().AddChild("a").AddComponent<Listener>();
    auto& persistent = tw->persistentRoot().AddChild("b").AddComponent<Listener>();
    Node& hidden = tw->sceneRoot().AddChild("c");
    auto& inactive = hidden.AddComponent<Listener>();
    hidden.SetActive(false);
    EXPECT_TRUE(tw->input().focused());
    tw->input().SetFocused(true); // no change
    tw->input().SetFocused(false);
    tw->input().SetFocused(false);
    tw->input().SetFocused(true);
    EXPECT_TRUE(tw->input().focused());
    for (const Listener* l : {&scene, &persistent}) {
        // Four calls hold two changes; the repeated states are not passed on. One listener hangs
        // under the scene root and one under the persistent root, since both trees have to be
        // told.
        EXPECT_EQ(l->heard, (std::vector<bool>{false, true}));
    }
    EXPECT_TRUE(inactive.heard.empty());
}
