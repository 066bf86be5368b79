// Keys reach the listeners in the frame, top-most first; the world tells whether the player is
// on the keys or the pointer; arrow-key neighbours on screen.
#include "engine/Navigation.h"
#include "support/TestWorld.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives the input queue with keys, touches and acts, and reads back from one shared log who heard
// what and in which order. Queued input does nothing until a frame runs, so each test queues, runs
// frames and then compares. Recorder logs its name, the key's number and an "r" for a repeat, so a
// repeated Left, number 0, heard by "above" reads "above:0r". Its takes flag decides whether
// listeners below it hear the key as well.
struct Recorder : KeyListener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool takes = false;
    bool OnKey(const KeyEvent& e) override {
        log->push_back(name + ":" + std::to_string(static_cast<int>(e.key)) +
                       (e.repeat ? "r" : ""));
        return takes;
    }
};

struct Pressable : PointerTarget {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnPointerDown(const PointerData&) override { log->push_back(name + " down"); }
    void OnPointerUp(const PointerData&) override { log->push_back(name + " up"); }
};

struct KeysFixture : ::testing::Test {
    testing_support::TestWorld tw;
    std::vector<std::string> log;
    // Gives the listener a node of its own. A node added later lies above its earlier siblings, so
    // the order of these calls sets the order of hearing.
    Recorder& Listener(Node& parent, const std::string& name, bool takes) {
        auto& r = parent.AddChild(name).AddComponent<Recorder>();
        r.log = &log;
        r.name = name;
        r.takes = takes;
        return r;
    }
    // A button at the centre and a key listener; each step of a frame is logged from the
    // next frame on.
    void ButtonAndKeysWithStepsLogged() {
        Target("button", {0, 0});
        Listener(tw->sceneRoot(), "keys", false);
        tw->scheduler().onPhase = [&](FramePhase p) {
            log.push_back("phase " + std::to_string(static_cast<int>(p)));
        };
        // Lets the key listener start, since it hears nothing before that. The frame logs its own
        // steps, which are then cleared, so the caller's first frame is the world's second.
        tw.Frames(1);
        log.clear();
    }
    Pressable& Target(const std::string& name, Vec2 at) {
        Node& n = tw->sceneRoot().AddChild(name);
        n.rect().anchoredPosition = at;
        n.rect().sizeDelta = {100, 100};
        n.AddComponent<Image>();
        auto& p = n.AddComponent<Pressable>();
        p.log = &log;
        p.name = name;
        return p;
    }
    // Takes a place in world units, as Target does, and turns it into the pixels that the queue
    // expects. It queues only the press, so a test that needs a release must queue one itself.
    void Press(Vec2 w, bool fromKeys) {
        PointerEvent e{PointerEvent::Type::Down, tw->screen().WorldToPixel(w)};
        e.fromKeys = fromKeys;
        tw->input().QueuePointer(e);
    }
};

} // namespace

TEST_F(KeysFixture, TheTopMostListenerHearsFirstAndATakenKeyGoesNoFurther) {
    Listener(tw->sceneRoot(), "below", false);
    Recorder& middle = Listener(tw->sceneRoot(), "middle", true);
    Listener(tw->sceneRoot(), "above", false);
    Node& hidden = tw->sceneRoot().AddChild("hidden");
    Listener(hidden, "inside", false);
    // The listener inside is the last one added and would be the top-most, but with its node
    // inactive it must not appear in the log.
    hidden.SetActive(false);
    tw.Frames(1); // listeners hear once they have started
    // Both keys are heard in the same frame in the order queued, and the first goes through the
    // listeners before the second begins. Since middle takes them, below hears neither.
    tw->input().QueueKey({Key::Enter, false});
    tw->input().QueueKey({Key::Left, true});
    tw.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"above:4", "middle:4", "above:0r", "middle:0r"}));

    log.clear();
    // With nobody taking the key, it travels all the way down to below.
    middle.takes = false;
    tw->input().QueueKey({Key::Escape, false});
    tw.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"above:8", "middle:8", "below:8"}));
}

TEST_F(KeysFixture, KeysAreHeardInThePointerStepAfterThatFramesTouches) {
    ButtonAndKeysWithStepsLogged();
    // Queued before the touch on purpose: the touch is still heard first, so the order goes by
    // kind of input and not by arrival.
    tw->input().QueueKey({Key::Space, false});
    Press({0, 0}, false);
    tw.Frames(1);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "phase 1");
    EXPECT_EQ(log[1], "phase 2");
    EXPECT_EQ(log[2], "button down");
    EXPECT_EQ(log[3], "keys:5");
    EXPECT_EQ(log[4], "phase 3");
}

// A built-in player's act stands where a touch's release would be heard: in the next frame's
// pointer step, after its touches and before its keys, once.
TEST_F(KeysFixture, AnActIsDoneInTheNextPointerStepBetweenTouchesAndKeys) {
    ButtonAndKeysWithStepsLogged();
    tw->input().QueueKey({Key::Space, false});
    // The act notes its frame and whether keys are in use when it runs. The answer is "no"
    // although Space is already queued, because keys are handled after acts.
    tw->input().QueueAct([&] {
        log.push_back("act in frame " + std::to_string(tw->frameCount()) + ", keys in use " +
                      (tw->input().keysInUse() ? "yes" : "no"));
    });
    Press({0, 0}, false);
    EXPECT_TRUE(log.empty()) << "nothing before the frame";
    // The second frame would show an act that was wrongly kept in the queue and done again.
    tw.Frames(2);
    const std::vector<std::string> expected = {
        "phase 1", "phase 2", "button down", "act in frame 2, keys in use no", "keys:5", "phase 3"};
    // Guards the slice below, which would run past the end of a shorter log.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6), expected);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("act"); }),
              1)
        << "done once";
}

TEST_F(KeysFixture, KeysAreInUseUntilThePlayerTouchesTheScreen) {
    Target("button", {0, 0});
    tw.Frames(1);
    EXPECT_FALSE(tw->input().keysInUse());
    tw->input().QueueKey({Key::Right, false});
    tw.Frames(1);
    EXPECT_TRUE(tw->input().keysInUse());
    Press({0, 0}, true); // the game acting on a key keeps the focus showing
    tw.Frames(1);
    // The release carries the mark of the keys too, as the press did, so neither half counts as a
    // touch.
    tw->input().QueuePointer({PointerEvent::Type::Up, tw->screen().WorldToPixel({0, 0}), true});
    tw.Frames(1);
    EXPECT_TRUE(tw->input().keysInUse());
    tw->input().QueuePointer({PointerEvent::Type::Move, tw->screen().WorldToPixel({300, 300})});
    tw.Frames(1);
    EXPECT_TRUE(tw->input().keysInUse()) << "a mouse passing by is not a touch";
    // The same press as before without the mark of the keys, which alone makes it a touch and ends
    // the use of keys.
    Press({0, 0}, false);
    tw.Frames(1);
    EXPECT_FALSE(tw->input().keysInUse());
}

TEST_F(KeysFixture, ATouchWhileAKeyMadePressIsHeldLetsThatPressGoFirst) {
    Target("held", {-300, 0});
    Target("touched", {300, 0});
    tw.Frames(1);
    // No release is queued for this press, so it is still held when the touch arrives on the other
    // target.
    Press({-300, 0}, true);
    tw.Frames(1);
    Press({300, 0}, false);
    tw.Frames(1);
    // The held target gets its release before the touched one gets its press, so the two are never
    // down at once.
    EXPECT_EQ(log, (std::vector<std::string>{"held down", "held up", "touched down"}));
    tw->input().QueuePointer({PointerEvent::Type::Up, tw->screen().WorldToPixel({300, 0})});
    tw.Frames(1);
    EXPECT_EQ(log.back(), "touched up");
}

namespace {

// The points are known by their index: from is where the step starts and expected is where it
// lands, with -1 for no step.
struct NeighbourCase {
    const char* what;
    std::vector<Vec2> points;
    int from;
    Direction direction;
    int expected;
};

} // namespace

TEST(Neighbour, ThePointAnArrowMovesTo) {
    // A menu column: two wide buttons, a pair below them, a row of three at the bottom.
    const std::vector<Vec2> menu{{0, 80},      {0, -170}, {-220, -420}, {220, -420},
                                 {-360, -870}, {0, -870}, {360, -870}};
    // Larger y is higher on screen. Down from point 1 at (0, -170) picks the pair 250 lower and
    // 220 aside over point 5, straight below but 700 away. Points 2 and 3 are equally near, and
    // the lower index is expected. Down from point 2, both candidates are 450 lower, so point 4,
    // 140 aside, beats point 5, 220 aside. Right from point 0 finds nothing, as the points to the
    // right lie further down than across: point 3 is 220 across but 500 down. Index 9 is outside
    // the seven points and gives -1.
    const std::vector<NeighbourCase> cases{
        {"down the column", menu, 0, Direction::Down, 1},
        {"the next row down, not a button far below", menu, 1, Direction::Down, 2},
        {"across a pair", menu, 2, Direction::Right, 3},
        {"the one less off to the side", menu, 2, Direction::Down, 4},
        {"along the bottom row", menu, 4, Direction::Right, 5},
        {"up from a corner", menu, 6, Direction::Up, 3},
        {"nothing beyond the top", menu, 0, Direction::Up, -1},
        {"nothing far off to the side", menu, 0, Direction::Right, -1},
        {"a row of tiles, leftwards", {{-200, 0}, {-100, 0}, {0, 0}}, 2, Direction::Left, 1},
        {"a point on the same spot is no step", {{0, 0}, {0, 0}}, 0, Direction::Right, -1},
        {"no such point to start from", menu, 9, Direction::Down, -1},
    };
    for (const NeighbourCase& c : cases) {
        EXPECT_EQ(NeighbourIndex(c.points, c.from, c.direction), c.expected) << c.what;
    }
}
