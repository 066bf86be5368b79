/*
 * These tests build the debug overlay in a test world and check its text, its line count and what
 * reaches the platform log. The fixture fills in the product facts first, then each test builds an
 * overlay, drives it through its printing methods and reads its fields back. The current overlay
 * is held in one static instance that outlasts a single build, so tests that build several in a
 * loop destroy each one before the next. The later tests cover two overlays at once, a change of
 * scene and presses that land on the overlay.
 */
#include "debug/DebugOverlayScene.h"
#include "debug/DebugSystem.h"
#include "engine/Ui.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class DebugOverlayTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    // The heading is made from these two facts, so they are set before any overlay is built;
    // kHeading repeats them and must change with them.
    DebugOverlayTest() {
        tw.platform.facts.productName = "Domino Lab";
        tw.platform.facts.version = "2.3.4";
    }
    DebugSystem& Build(bool activate) {
        return *BuildDebugOverlay(tw->sceneRoot(), activate).GetComponent<DebugSystem>();
    }
    static std::string Lines(int from, int to) {
        std::string out;
        for (int i = from; i <= to; ++i) {
            out += "line " + std::to_string(i) + "\n";
        }
        return out;
    }
    static void PrintLines(DebugSystem& debug, int from, int to) {
        for (int i = from; i <= to; ++i) {
            debug.Print("line " + std::to_string(i), false);
        }
    }
};

// The heading is text only and is not counted: a fresh overlay shows it while debugLines is still
// 0.
constexpr const char* kHeading = "Domino Lab v2.3.4\n";

TEST_F(DebugOverlayTest, SwitchedOffItStaysHiddenAndPrintsNothing) {
    for (const bool printVariant : {false, true}) {
        SCOPED_TRACE(printVariant ? "printVariant on" : "printVariant off");
        DebugSystem& debug = Build(false);
        debug.printVariant = printVariant;
        debug.Print("plain", false);
        debug.Print("variant", true);
        EXPECT_EQ(debug.debugText->text, "");
        EXPECT_EQ(debug.debugLines, 0);
        EXPECT_FALSE(debug.debugObject->activeSelf());
        EXPECT_FALSE(debug.node().GetComponent<engine::Image>()->enabled);
        EXPECT_TRUE(tw.platform.logLines.empty());
        // An overlay built while another lives removes itself, so this one has to go before the
        // next pass builds its own.
        tw->lifecycle().DestroyImmediate(debug.node());
    }
}

TEST_F(DebugOverlayTest, SwitchedOnItShowsThePanelUnderTheHeading) {
    DebugSystem& debug = Build(true);
    EXPECT_EQ(DebugSystem::Instance, &debug);
    EXPECT_TRUE(debug.debugObject->activeInHierarchy());
    ASSERT_NE(debug.blackBackground, nullptr);
    EXPECT_TRUE(debug.blackBackground->enabled);
    EXPECT_EQ(debug.debugText->text, kHeading);
    debug.Print("hello", false);
    EXPECT_EQ(debug.debugText->text, std::string(kHeading) + "hello\n");
    EXPECT_EQ(debug.debugLines, 1);
    EXPECT_TRUE(tw.platform.logLines.empty()) << "only variant printing writes the log";
}

TEST_F(DebugOverlayTest, TheLineAfterTheLimitClearsEverythingAndStandsAlone) {
    DebugSystem& debug = Build(true);
    // The line numbers below rest on this limit, so a changed default stops the test here.
    ASSERT_EQ(debug.maxDebugLines, 45);
    PrintLines(debug, 1, 45);
    EXPECT_EQ(debug.debugText->text, kHeading + Lines(1, 45));
    EXPECT_EQ(debug.debugLines, 45);

    PrintLines(debug, 46, 46);
    EXPECT_EQ(debug.debugText->text, Lines(46, 46));
    EXPECT_EQ(debug.debugLines, 1);

    PrintLines(debug, 47, 91);
    EXPECT_EQ(debug.debugText->text, Lines(91, 91)) << "every full page clears again";
}

TEST_F(DebugOverlayTest, ALimitOfZeroStillKeepsOneLine) {
    DebugSystem& debug = Build(true);
    debug.maxDebugLines = 0;
    PrintLines(debug, 1, 3);
    EXPECT_EQ(debug.debugText->text, Lines(3, 3));
}

TEST_F(DebugOverlayTest, VariantFilterShowsAndLogsOnlyVariantLines) {
    struct Case {
        bool variant;
        std::string text;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {false, kHeading, {}},
        {true, std::string(kHeading) + "move 3|5\n", {"move 3|5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant ? "variant" : "plain");
        // The log belongs to the platform, which outlives the overlays, so the lines of the
        // previous case are dropped first.
        tw.platform.logLines.clear();
        DebugSystem& debug = Build(true);
        debug.printVariant = true;
        debug.Print("move 3|5", c.variant);
        EXPECT_EQ(debug.debugText->text, c.text);
        EXPECT_EQ(debug.debugLines, c.variant ? 1 : 0);
        EXPECT_EQ(tw.platform.logLines, c.log);
        tw->lifecycle().DestroyImmediate(debug.node());
    }
}

TEST_F(DebugOverlayTest, AddLineAndClearDebugWorkOnTheTextDirectly) {
    for (const bool activate : {false, true}) {
        SCOPED_TRACE(activate ? "on" : "off");
        DebugSystem& debug = Build(activate);
        // The starting text differs by case: the heading when switched on, nothing when switched
        // off. AddLine appends in both.
        const std::string before = debug.debugText->text;
        debug.AddLine("note");
        EXPECT_EQ(debug.debugText->text, before + "note\n");
        EXPECT_EQ(debug.debugLines, 0) << "added lines are not counted";
        debug.Print("counted", false);
        debug.ClearDebug();
        EXPECT_EQ(debug.debugText->text, "");
        EXPECT_EQ(debug.debugLines, 0);
        tw->lifecycle().DestroyImmediate(debug.node());
    }
}

TEST_F(DebugOverlayTest, ASecondOverlayRemovesItselfWhileTheFirstLives) {
    DebugSystem& first = Build(true);
    // The node is taken directly instead of through Build, because this overlay is already
    // destroyed when the call returns and only its liveness is asked for.
    engine::Node& second = BuildDebugOverlay(tw->sceneRoot(), true);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(tw->sceneRoot().childCount(), 1);
    EXPECT_EQ(DebugSystem::Instance, &first);
    EXPECT_EQ(first.debugText->text, kHeading);
}

TEST_F(DebugOverlayTest, TheNextSceneOverlayTakesOverOnceTheOldOneIsGone) {
    tw->scenes().RegisterScene(
        "Next", [](engine::World&, engine::Node& root) { BuildDebugOverlay(root, true); });
    Build(true);
    tw->scenes().LoadScene("Next");
    tw.Frames(1);
    ASSERT_NE(DebugSystem::Instance, nullptr);
    EXPECT_TRUE(DebugSystem::Instance->node().IsAlive());
    // Comparing with the first child of the current root shows that the instance belongs to the
    // new scene and is not left over from the old one.
    EXPECT_EQ(&DebugSystem::Instance->node(), &tw->sceneRoot().child(0));
    DebugSystem::Instance->Print("still printing", false);
    EXPECT_EQ(DebugSystem::Instance->debugLines, 1);
}

TEST_F(DebugOverlayTest, PressesPassThroughTheOverlay) {
    engine::Node& target = tw->sceneRoot().AddChild("Target");
    target.rect().Stretch();
    target.AddComponent<engine::Image>();
    int clicks = 0;
    target.AddComponent<engine::Button>().onClick = [&clicks] {
        ++clicks;
    };
    // The overlay is added after the target, and the tapped point is asserted to lie inside it, so
    // the click can only be counted if the overlay lets the press through.
    DebugSystem& debug = Build(true);
    debug.Print("over the button", false);
    tw.Frames(1);
    const engine::Vec2 insideOverlay = debug.rect().WorldPosition().xy();
    ASSERT_TRUE(debug.rect().ContainsWorldPoint(insideOverlay));
    tw.Tap(insideOverlay);
    EXPECT_EQ(clicks, 1);
}

} // namespace
