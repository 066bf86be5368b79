// Steps the full-board drag frame a fixed number of times, for callgrind:
//   valgrind --tool=callgrind --toggle-collect='bench::RunFrames*' profile_frames 1000 [draw]
// `draw` also builds the draw list each frame. Prints the instruction-independent facts.
#include "DragScene.h"
#include "engine/World.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace bench {

// Not inlined, so callgrind can switch collection on for exactly these frames.
[[gnu::noinline]] void RunFrames(engine::World& world, long frames) {
    for (long f = 1; f <= frames; ++f) {
        QueueDragMove(world, f);
        world.Frame();
    }
}

} // namespace bench

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 1000;
    const bool draw = argc > 2 && std::strcmp(argv[2], "draw") == 0;
    engine::ApproxTextMeasurer text;
    engine::HeadlessAudio audio;
    engine::RecordingPlatform platform;
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes{7};
    engine::IntRandom random{7};
    platform.facts.assetsDir = DOMINOES_BENCH_ASSETS;
    auto world = std::make_unique<engine::World>(
        engine::WorldServices{&text, &audio, &platform, &prefs, &bytes, &random}, true);
    world->SetScreenPixels(1080, 1920);
    const bench::DragSceneInfo info = bench::BuildDragScene(*world);
    engine::DrawList list;
    if (draw) {
        world->onDraw = [&](engine::World& w) {
            w.BuildDrawList(list);
        };
    }
    bench::RunFrames(*world, frames);
    std::printf("%ld frames, %d board tiles, dragging %d, %zu draw items\n", frames,
                info.boardTiles, bench::StillDragging() ? 1 : 0, list.items.size());
    return 0;
}
