// One frame of a 500-node tree on the fixed clock: updates only, and updates plus the draw list.
#include "engine/World.h"
#include <benchmark/benchmark.h>

namespace {

// Changes its node's rotation at each update, so no measured frame finds the tree as the last one
// left it.
struct Spinner : engine::Component {
    void Update() override { rect().rotation += 1.0f; }
};

struct BenchWorld {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes{1};
    engine::IntRandom random{1};
    // Stays the last member: it is built from pointers to the services above, and since members
    // are destroyed in reverse order, the world goes before what it points to.
    engine::World world{{&text, &audio, &platform, &prefs, &bytes, &random}, true};

    explicit BenchWorld(int nodes) {
        world.SetScreenPixels(1080, 1920);
        engine::Node* parent = &world.sceneRoot().AddChild("root");
        for (int i = 0; i < nodes; ++i) {
            // Every tenth node hangs from the scene root and becomes the parent of the next nine:
            // 500 nodes make 50 groups, and the node named "root" gets no children because i = 0
            // already starts a group.
            engine::Node& n = (i % 10 == 0 ? world.sceneRoot() : *parent).AddChild("n");
            if (i % 10 == 0) {
                parent = &n;
            }
            n.rect().anchoredPosition = {static_cast<float>(i % 30) * 30,
                                         static_cast<float>(i / 30) * 30};
            n.AddComponent<engine::Image>().sprite = "svg/tile_face.svg";
            n.AddComponent<Spinner>();
        }
        // One frame runs here so that first-frame work stays out of the timed loop.
        world.Frame();
    }
};

void BM_Frame500Update(benchmark::State& state) {
    BenchWorld bw(500);
    for (auto _ : state) {
        bw.world.Frame();
    }
}
BENCHMARK(BM_Frame500Update);

void BM_Frame500Draw(benchmark::State& state) {
    BenchWorld bw(500);
    engine::DrawList list;
    bw.world.onDraw = [&](engine::World& w) {
        w.BuildDrawList(list);
    };
    for (auto _ : state) {
        bw.world.Frame();
        // Keeps the compiler from treating the list as unused.
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_Frame500Draw);

} // namespace

BENCHMARK_MAIN();
