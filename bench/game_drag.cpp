// The game's own backend dragging a hand tile across a full board, paced like the game: the
// window's CPU is read from outside (bench/run-screen.sh), next to `bare_sdl drag`.
//   game_drag [FRAMES [WIDTHxHEIGHT]]
// Prints "frames N drawn D fps F": frames run, frames drawn, frames a second held.
#include "DragScene.h"
#include "platform/SdlBackend.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 600;
    platform::BackendOptions options;
    options.width = 1080;
    options.height = 1920;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "game_drag: the size is WIDTHxHEIGHT\n");
        return 2;
    }
    options.assetsDir = DOMINOES_BENCH_ASSETS;
    options.dataDir = (std::filesystem::temp_directory_path() / "dominoes-drag-bench").string();
    options.vsync = true;
    std::string error;
    auto backend = platform::SdlBackend::Create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "game_drag: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "game_drag: renderer %s\n", backend->RendererName().c_str());
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes{7};
    engine::IntRandom random{7};
    engine::World world(
        {&backend->Text(), &backend->Audio(), &backend->System(), &prefs, &bytes, &random}, true);
    world.SetScreenPixels(backend->ScreenWidth(), backend->ScreenHeight());
    bench::BuildDragScene(world);
    engine::DrawList list;
    world.onDraw = [&](engine::World& w) {
        w.BuildDrawList(list);
        backend->Present(list);
    };
    std::vector<engine::PointerEvent> ignored;
    const long drawnBefore = backend->FramesDrawn();
    const auto start = std::chrono::steady_clock::now();
    for (long f = 0; f < frames; ++f) {
        if (!backend->PollEvents(ignored)) {
            break;
        }
        bench::QueueDragSweep(world, f);
        world.Frame(1.0 / 60);
        backend->WaitForNextFrame();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %ld drawn %ld fps %.1f dragging %d\n", frames,
                backend->FramesDrawn() - drawnBefore, double(frames) / seconds,
                bench::StillDragging() ? 1 : 0);
    return 0;
}
