// The order of one frame's steps, as the game relies on it.
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Pins down the order of a frame by having components, a routine and the world's callbacks all
// append to one list of strings, which is then compared whole. Recorder adds its name and the hook
// that ran, so "a.Update" between "phase4" and "phase5" places that call in step 4. The tests
// clear the list between stages, so each comparison covers just what happened since.
struct Recorder : Component {
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    void Awake() override { log->push_back(name + ".Awake"); }
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override { log->push_back(name + ".Update"); }
    void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
};

// The routine keeps a reference to the log while it is suspended, so the log must live until the
// routine has finished or been dropped.
Routine NextFrameThenEnd(std::vector<std::string>& log) {
    log.push_back("routine.begin");
    co_await NextFrame{};
    log.push_back("routine.nextFrame");
    co_await EndOfFrame{};
    log.push_back("routine.endOfFrame");
}

} // namespace

TEST(FrameOrder, OneFrameRunsTheEightStepsInOrder) {
    std::vector<std::string> log; // outlives the world, whose teardown still logs OnDestroy
    testing_support::TestWorld tw;
    // Called as a step begins, so entries that follow "phase4" belong to step 4.
    tw->scheduler().onPhase = [&](FramePhase p) {
        log.push_back("phase" + std::to_string(static_cast<int>(p)));
    };
    tw->onDraw = [&](World&) {
        log.push_back("draw");
    };

    Node& a = tw->sceneRoot().AddChild("a");
    auto& ra = a.AddComponent<Recorder>(&log, "a"); // wakes at once: added outside a build
    Node& b = tw->sceneRoot().AddChild("b");
    b.AddComponent<Recorder>(&log, "b");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    log.clear();
    tw->Frame(); // first frame: Start then Update
    // Both Starts come in step 3 before either Update in step 4, so a component may rely on its
    // neighbours having started by its first Update.
    const std::vector<std::string> first = {"phase1", "phase2",   "phase3",   "a.Start", "b.Start",
                                            "phase4", "a.Update", "b.Update", "phase5",  "phase6",
                                            "phase7", "draw",     "phase8"};
    EXPECT_EQ(log, first);

    log.clear();
    ra.StartRoutine(NextFrameThenEnd(log)); // runs at once to its first wait
    b.Destroy();                            // deferred to step 6
    EXPECT_EQ(log, (std::vector<std::string>{"routine.begin"}));
    EXPECT_EQ(tw->sceneRoot().childCount(), 2) << "a destroyed node counts until step 6";
    log.clear();
    tw->Frame();
    // Destroying b before the frame does not spare it this frame's Update, and its OnDestroy comes
    // only in step 6. The routine resumes in step 5, after the updates, and its second wait ends
    // in step 8 of the same frame, after the draw.
    const std::vector<std::string> second = {"phase1",   "phase2",
                                             "phase3",   "phase4",
                                             "a.Update", "b.Update",
                                             "phase5",   "routine.nextFrame",
                                             "phase6",   "b.OnDestroy",
                                             "phase7",   "draw",
                                             "phase8",   "routine.endOfFrame"};
    EXPECT_EQ(log, second);
    EXPECT_EQ(tw->sceneRoot().childCount(), 1);
}

TEST(FrameOrder, ComponentsBuiltTogetherWakeWhenTheBuildEnds) {
    std::vector<std::string> log; // outlives the world, whose teardown still logs OnDestroy
    testing_support::TestWorld tw;
    // The "built" entries mark how far the build has got. If components woke as they were added,
    // root.Awake would stand before "built root".
    Template tpl = [&](Node& parent) -> Node& {
        Node& root = parent.AddChild("root");
        root.AddComponent<Recorder>(&log, "root");
        log.push_back("built root");
        Node& kid = root.AddChild("kid");
        kid.AddComponent<Recorder>(&log, "kid");
        log.push_back("built kid");
        return root;
    };
    // No frame runs here, so the log holds only the build and the wake-ups, parent before child.
    tw->lifecycle().Instantiate(tpl, tw->sceneRoot());
    EXPECT_EQ(log,
              (std::vector<std::string>{"built root", "built kid", "root.Awake", "kid.Awake"}));
}

TEST(FrameOrder, InactiveNodesWakeWhenFirstActivatedAndAreNotUpdated) {
    std::vector<std::string> log; // outlives the world, whose teardown still logs OnDestroy
    testing_support::TestWorld tw;
    Node& n = tw->sceneRoot().AddChild("n");
    // Must come before the component is added, since one added to an active node outside a build
    // wakes at once.
    n.SetActive(false);
    n.AddComponent<Recorder>(&log, "n");
    tw.Frames(2);
    EXPECT_TRUE(log.empty());
    n.SetActive(true);
    // A single frame is enough for the Start and first Update of a component that has just been
    // woken.
    tw.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.Start", "n.Update"}));
}
