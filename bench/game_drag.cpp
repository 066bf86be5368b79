// The game's own backend dragging a hand tile across a full board, paced like the game: the
// window's CPU is read from outside (bench/run-screen.sh), next to `bare_sdl drag`.
//   game_drag [FRAMES [WIDTHxHEIGHT]]
// Prints "frames N drawn D fps F": frames run, frames drawn, frames a second held.
#include "DragWindow.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 600;
    bench::DragWindow window;
    if (const int failed =
            bench::OpenDragWindow("game_drag", argc > 2 ? argv[2] : nullptr, window)) {
        return failed;
    }
    platform::SdlBackend* backend = window.backend.get();
    engine::World& world = *window.world;
    std::fprintf(stderr, "game_drag: renderer %s\n", backend->RendererName().c_str());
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
        backend->WaitForNextFrame(world.scheduler().SecondsToNextTimedWait());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %ld drawn %ld fps %.1f dragging %d\n", frames,
                backend->FramesDrawn() - drawnBefore, double(frames) / seconds,
                bench::StillDragging() ? 1 : 0);
    return 0;
}
