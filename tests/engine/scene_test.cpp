// Scenes by name, persistent nodes, the scene-loaded notification and held background loads.
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Reports that Awake ran. The pointer may stay null, and then nothing is reported.
struct Flag : Component {
    bool* awoke = nullptr;
    void Awake() override {
        if (awoke) {
            *awoke = true;
        }
    }
};

struct SceneFixture : ::testing::Test {
    testing_support::TestWorld tw;
    bool bAwoke = false;
    void SetUp() override {
        tw->scenes().RegisterScene("A", [](World&, Node& root) { root.AddChild("a-thing"); });
        tw->scenes().RegisterScene("B", [this](World&, Node& root) {
            // The pointer is set only after AddComponent has returned, so the flag can turn true
            // only if Awake runs later than that, once the builder has had its chance to fill in
            // the component.
            root.AddChild("b-thing").AddComponent<Flag>().awoke = &bAwoke;
        });
        tw->scenes().LoadScene("A");
        // LoadScene only asks for the change; this frame applies it, so each test begins with "A"
        // active.
        tw->Frame();
    }
};

} // namespace

TEST_F(SceneFixture, LoadingReplacesAllButPersistentNodes) {
    ASSERT_EQ(tw->scenes().activeScene(), "A");
    Node& keeper = tw->sceneRoot().AddChild("keeper");
    tw->scenes().MarkPersistent(keeper);
    std::string notified;
    bool awokeBeforeNotice = false;
    tw->scenes().AddSceneLoadedListener([&](const std::string& name) {
        notified = name;
        // Copied at the moment of the notice. Reading bAwoke after the frame could not tell
        // whether Awake came before the listener or after it.
        awokeBeforeNotice = bAwoke;
    });
    tw->scenes().LoadScene("B");
    EXPECT_EQ(tw->scenes().activeScene(), "A") << "the change is applied at the end of the frame";
    tw->Frame();
    EXPECT_EQ(tw->scenes().activeScene(), "B");
    EXPECT_EQ(notified, "B");
    EXPECT_TRUE(awokeBeforeNotice);
    EXPECT_EQ(tw->sceneRoot().FindChild("a-thing"), nullptr);
    EXPECT_NE(tw->sceneRoot().FindChild("b-thing"), nullptr);
    // The same node, not a copy: it now hangs under the persistent root and references to it stay
    // good.
    EXPECT_EQ(tw->persistentRoot().FindChild("keeper"), &keeper);
}

// A scene may put components on the root it is built under; they go with it, as its nodes do.
TEST(SceneRoot, WhatASceneAddsToTheRootGoesWithIt) {
    struct Layer : Component {
        int* destroyed = nullptr;
        void OnDestroy() override { ++*destroyed; }
    };
    testing_support::TestWorld tw;
    int destroyed = 0;
    std::vector<Handle<Layer>> built;
    tw->scenes().RegisterScene("Menu", [&](World&, Node& root) {
        auto& layer = root.AddComponent<Layer>();
        // OnDestroy writes through this pointer without a check, so it is set as soon as the
        // component exists.
        layer.destroyed = &destroyed;
        built.push_back(layer.handle<Layer>());
    });
    tw->scenes().RegisterScene("Table", [](World&, Node& root) { root.AddChild("table"); });
    // One frame for each load, as a change is applied at the end of a frame. The second "Menu" in
    // a row checks that loading the active scene again also replaces it.
    for (const char* scene : {"Menu", "Table", "Menu", "Menu"}) {
        tw->scenes().LoadScene(scene);
        tw->Frame();
    }
    ASSERT_EQ(built.size(), 3u);
    // The first layer went when "Table" loaded, the second when "Menu" replaced itself; the third
    // is still on screen.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(built[0]);
    EXPECT_FALSE(built[1]);
    EXPECT_EQ(tw->sceneRoot().GetComponent<Layer>(), built[2].get())
        << "the scene on screen finds its own component, not one a visit before left";
    EXPECT_EQ(tw->sceneRoot().components().size(), 1u);
}

TEST_F(SceneFixture, ABackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
    auto load = tw->scenes().LoadSceneAsync("B");
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    tw.Frames(3);
    EXPECT_EQ(tw->scenes().activeScene(), "A");
    // A new load starts out held: nothing above asked for the hold, yet three frames did not
    // activate the scene.
    load->allowSceneActivation = true;
    tw->Frame();
    EXPECT_EQ(tw->scenes().activeScene(), "B");
    EXPECT_TRUE(load->isDone());
}

TEST_F(SceneFixture, AnUnknownSceneIsLoggedAndIgnored) {
    tw->scenes().LoadScene("Nowhere");
    tw->Frame();
    EXPECT_EQ(tw->scenes().activeScene(), "A");
    // An assert, because back() on an empty list is undefined.
    ASSERT_FALSE(tw.platform.logLines.empty());
    EXPECT_NE(tw.platform.logLines.back().find("Nowhere"), std::string::npos);
}

TEST(ScreenResize, StartedComponentsLayThemselvesOutAgain) {
    struct Layout : Component {
        int runs = 0;
        void Start() override { ++runs; }
        void OnScreenResized() override { Start(); }
    };
    testing_support::TestWorld tw(540, 960);
    auto& layout = tw->sceneRoot().AddChild("l").AddComponent<Layout>();
    // Start runs in this frame; a resize is passed on only to components that have started.
    tw->Frame();
    ASSERT_EQ(layout.runs, 1);
    tw->SetScreenPixels(1080, 1920); // the same shape: the reference area does not change
    EXPECT_EQ(layout.runs, 1);
    tw->SetScreenPixels(1536, 2048);
    // The layout ran again inside SetScreenPixels, with no frame in between: the new shape widens
    // the area from 1080 to 1440 units.
    EXPECT_EQ(layout.runs, 2);
    EXPECT_FLOAT_EQ(tw->screen().Size().x, 1440);
}
