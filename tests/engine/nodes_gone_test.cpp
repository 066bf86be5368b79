// A routine waiting for nodes to leave the tree: it goes on at the end of the frame in which
// the last of them was removed, at once when all are gone already, never while one stays, and
// a node removed with its parent counts as gone.
#include "engine/NodesGone.h"
#include "engine/Signal.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace engine;

namespace {

struct Owner : Component {};

// Asks for the nodes to go in the update pass of the frame it is told.
struct Destroyer : Component {
    std::vector<std::pair<long, Node*>> plan;
    void Update() override {
        for (const auto& [frame, node] : plan) {
            if (frame == world().frameCount()) {
                node->Destroy();
            }
        }
    }
};

struct Went {
    long frame;
    int phase;
    bool operator==(const Went&) const = default;
};

Routine AwaitGone(std::vector<Handle<Node>> nodes, World& world, std::optional<Went>& went) {
    co_await UntilGone(nodes);
    went = Went{world.scheduler().currentFrame(), world.scheduler().currentPhase()};
}

constexpr int kEndOfFrame = static_cast<int>(FramePhase::EndOfFrame);

} // namespace

TEST(UntilGone, GoesOnAtTheEndOfTheFrameTheLastNodeLeft) {
    struct Case {
        const char* name;
        std::vector<long> destroyAt; // per node: the frame it is asked to go, 0 for never
        bool childOfFirst;           // the second node is a child of the first
        std::optional<Went> expected;
    };
    const std::vector<Case> cases = {
        {"one node", {3}, false, Went{3, kEndOfFrame}},
        {"the last of three", {2, 5, 4}, false, Went{5, kEndOfFrame}},
        {"one never goes", {2, 0}, false, std::nullopt},
        {"a child goes with its parent", {4, 0}, true, Went{4, kEndOfFrame}},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld w;
        Owner& owner = w->sceneRoot().AddChild("owner").AddComponent<Owner>();
        Destroyer& destroyer = w->sceneRoot().AddChild("destroyer").AddComponent<Destroyer>();
        std::vector<Handle<Node>> nodes;
        for (std::size_t i = 0; i < c.destroyAt.size(); ++i) {
            Node& parent = (c.childOfFirst && i > 0) ? *nodes.front().get() : w->sceneRoot();
            Node& node = parent.AddChild("n" + std::to_string(i));
            nodes.push_back(node.handle());
            if (c.destroyAt[i] > 0) {
                destroyer.plan.emplace_back(c.destroyAt[i], &node);
            }
        }
        std::optional<Went> went;
        owner.StartRoutine(AwaitGone(nodes, *w, went));
        w.Frames(8);
        EXPECT_EQ(went, c.expected) << c.name;
        EXPECT_EQ(w->scheduler().RunningRoutines(), c.expected ? 0 : 1) << c.name;
    }
}

TEST(UntilGone, NodesGoneAlreadyOrNoneAtAllGoOnAtOnce) {
    testing_support::TestWorld w;
    Owner& owner = w->sceneRoot().AddChild("owner").AddComponent<Owner>();
    Node& node = w->sceneRoot().AddChild("gone");
    const std::vector<Handle<Node>> nodes = {node.handle()};
    node.Destroy();
    w.Frames(1);
    for (const std::vector<Handle<Node>>& list : {nodes, std::vector<Handle<Node>>{}}) {
        std::optional<Went> went;
        owner.StartRoutine(AwaitGone(list, *w, went));
        EXPECT_EQ(went, (Went{1, 0})) << "without a wait, outside the frame";
    }
}

TEST(UntilGone, ANodeAskedToGoStillCountsUntilTheWorldRemovesIt) {
    // Asked to go by a routine at the end of a frame, it is removed after that pass: the
    // waiter, already past its own end of frame, goes on at the next one.
    testing_support::TestWorld w;
    Owner& owner = w->sceneRoot().AddChild("owner").AddComponent<Owner>();
    Node& node = w->sceneRoot().AddChild("late");
    const std::vector<Handle<Node>> nodes = {node.handle()};
    std::optional<Went> went;
    owner.StartRoutine(AwaitGone(nodes, *w, went));
    owner.StartRoutine([](Node& n) -> Routine {
        co_await EndOfFrame{};
        n.Destroy();
    }(node));
    w.Frames(1);
    EXPECT_TRUE(nodes.front().get() == nullptr) << "removed at the end of the frame";
    EXPECT_FALSE(went.has_value());
    w.Frames(1);
    EXPECT_EQ(went, (Went{2, kEndOfFrame}));
}
