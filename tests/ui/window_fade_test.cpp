// The shared window fade: what the groups show while it runs and when the window's routine
// goes on.
#include "engine/PauseGroup.h"
#include "engine/Ui.h"
#include "support/TestWorld.h"
#include "ui/WindowFade.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Has no behaviour of its own: it gives the tests a component to start routines on, beside the
// PauseGroup on the same node.
struct Owner : Component {};

// Stands for a window's routine: fades, then notes the frame it goes on in.
Routine ShowThenGoOn(const Component& clock, ui::Fading a, ui::Fading b, long& wentOn,
                     std::function<bool()> goOn = {}) {
    co_await ui::CR_Fade(a, b, std::move(goOn));
    // Runs when the fade has finished or been told to stop; until then wentOn keeps the -1 the
    // tests put there.
    wentOn = clock.world().scheduler().currentFrame();
}

// Members initialise in this order, each from those above it, so the world must stay first. Being
// first, it is also destroyed last, after the references into it.
struct Fixture : ::testing::Test {
    testing_support::TestWorld tw;
    Node& node = tw->sceneRoot().AddChild("window");
    PauseGroup& pause = node.AddComponent<PauseGroup>();
    Owner& owner = node.AddComponent<Owner>();
    FadeGroup& window = node.AddChild("panel").AddComponent<FadeGroup>();
    FadeGroup& backdrop = node.AddChild("backdrop").AddComponent<FadeGroup>();
};

} // namespace

TEST_F(Fixture, GroupsReachTheirEndAlphaBeforeTheWindowGoesOnAndNotBeforeItsTime) {
    struct Case {
        const char* name;
        bool windowRises;
        bool withBackdrop;
        bool backdropRises;
    };
    const Case cases[] = {
        {"shown with its backdrop", true, true, true},
        {"hidden with its backdrop", false, true, false},
        {"cross-fade", true, true, false},
        {"shown alone", true, false, true},
    };
    for (const Case& c : cases) {
        window.alpha = c.windowRises ? 0.f : 1.f;
        // Half is neither end value, so an untouched backdrop can be told from one that faded
        // either way.
        backdrop.alpha = 0.5f;
        long wentOn = -1;
        const long start = tw->scheduler().currentFrame();
        owner.StartRoutine(ShowThenGoOn(owner, {&window, c.windowRises},
                                        {c.withBackdrop ? &backdrop : nullptr, c.backdropRises},
                                        wentOn));
        // Six frames at 60 a second are 0.1 s, which must fall inside the fade; the ten below
        // bring the limit for finishing to 16 frames.
        tw.Frames(6);
        EXPECT_GT(window.alpha, 0.f) << c.name;
        EXPECT_LT(window.alpha, 1.f) << c.name << ": half way, half shown";
        EXPECT_EQ(wentOn, -1) << c.name;
        tw.Frames(10);
        // Stops the test here if the routine never went on, since -1 would make the elapsed time
        // below meaningless.
        ASSERT_NE(wentOn, -1) << c.name;
        EXPECT_GE((wentOn - start) / 60.0, ui::kWindowFadeSeconds - 1e-6) << c.name;
        // Compared exactly, so the fade has to land on its end value and not merely come near it.
        EXPECT_EQ(window.alpha, c.windowRises ? 1.f : 0.f) << c.name;
        EXPECT_EQ(backdrop.alpha, !c.withBackdrop   ? 0.5f
                                  : c.backdropRises ? 1.f
                                                    : 0.f)
            << c.name << ": a missing backdrop leaves the other groups alone";
    }
}

TEST_F(Fixture, AFadeToldToStopEndsAtOnceWhereItStood) {
    window.alpha = 0;
    long wentOn = -1;
    int asked = 0;
    owner.StartRoutine(
        ShowThenGoOn(owner, {&window, true}, {}, wentOn, [&asked] { return ++asked < 3; }));
    tw.Frames(5);
    // The third answer is the first false one, so exactly 3 after five frames also shows that
    // nothing asks again after a refusal.
    EXPECT_EQ(asked, 3);
    EXPECT_NE(wentOn, -1);
    EXPECT_GT(window.alpha, 0.f);
    EXPECT_LT(window.alpha, 1.f) << "no jump to the end once the round it belonged to is gone";
}

TEST_F(Fixture, APausedOwnersFadeStandsStill) {
    window.alpha = 0;
    long wentOn = -1;
    owner.StartRoutine(ShowThenGoOn(owner, {&window, true}, {}, wentOn));
    tw.Frames(3);
    const float before = window.alpha;
    pause.SetPaused(true);
    // Thirty frames are well past the 16 a whole fade may take, so a fade that ignored the pause
    // would have finished by now.
    tw.Frames(30);
    EXPECT_EQ(window.alpha, before);
    EXPECT_EQ(wentOn, -1);
    pause.SetPaused(false);
    tw.Frames(20);
    EXPECT_EQ(window.alpha, 1.f);
    EXPECT_NE(wentOn, -1);
}
