// One game frame with the full board and a drag in progress, on the fixed clock without a
// window: the logic alone, and the logic plus building the draw list.
#include "DragScene.h"
#include "engine/World.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct HeadlessGame {
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes{7};
    engine::IntRandom random{7};
    std::unique_ptr<engine::World> world;
    bench::DragSceneInfo info;

    HeadlessGame() {
        platform.facts.assetsDir = DOMINOES_BENCH_ASSETS;
        world = std::make_unique<engine::World>(
            engine::WorldServices{&text, &audio, &platform, &prefs, &bytes, &random}, true);
        world->SetScreenPixels(1080, 1920);
        info = bench::BuildDragScene(*world);
    }
};

void Report(benchmark::State& state, const HeadlessGame& g) {
    state.counters["boardTiles"] = g.info.boardTiles;
    state.counters["dragging"] = g.info.dragging && bench::StillDragging() ? 1 : 0;
}

void BM_GameFrameFullBoardDrag(benchmark::State& state) {
    HeadlessGame g;
    long frame = 0;
    for (auto _ : state) {
        bench::QueueDragMove(*g.world, ++frame);
        g.world->Frame();
    }
    Report(state, g);
}
BENCHMARK(BM_GameFrameFullBoardDrag)->Unit(benchmark::kMicrosecond);

// The same frame with the player on the keys: the keyboard's layers are looked at every frame.
void BM_GameFrameFullBoardDragKeysInUse(benchmark::State& state) {
    HeadlessGame g;
    g.world->input().QueueKey({engine::Key::Up, false}); // moves nothing while a tile is dragged
    g.world->Frame();
    long frame = 0;
    for (auto _ : state) {
        bench::QueueDragMove(*g.world, ++frame);
        g.world->Frame();
    }
    Report(state, g);
    state.counters["keysInUse"] = g.world->input().keysInUse() ? 1 : 0;
}
BENCHMARK(BM_GameFrameFullBoardDragKeysInUse)->Unit(benchmark::kMicrosecond);

void BM_GameFrameFullBoardDragWithDrawList(benchmark::State& state) {
    HeadlessGame g;
    engine::DrawList list;
    g.world->onDraw = [&](engine::World& w) {
        w.BuildDrawList(list);
    };
    long frame = 0;
    for (auto _ : state) {
        bench::QueueDragMove(*g.world, ++frame);
        g.world->Frame();
        benchmark::DoNotOptimize(list.items.data());
    }
    Report(state, g);
    state.counters["drawItems"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_GameFrameFullBoardDragWithDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
