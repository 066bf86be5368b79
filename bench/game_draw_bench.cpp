// Draws the full-board drag frame in a 1080x1920 window with the game's own backend (SDL's
// default renderer: accelerated where there is one) and prints the cost per frame next to the
// number of items drawn, so run-perf.sh can have bare_sdl draw as many quads:
//   game_draw_bench [FRAMES [WIDTHxHEIGHT [QUADS_FILE]]]
// prints "items N images I texts T clips C switches S quads Q" (S: texture changes as drawn,
// Q: quads drawn), "draw X ms/frame" (draw list + drawing + present) and "frame Y ms/frame"
// (the whole frame, logic included). QUADS_FILE gets the last frame's quads, one
// "x y w h angle" a line, for `bare_sdl frame` to draw the same geometry with one texture.
#include "DragWindow.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void PrintItems(const engine::DrawList& list, const platform::SdlBackend& backend) {
    int images = 0, texts = 0, clips = 0;
    for (const engine::DrawItem& item : list.items) {
        images += item.kind == engine::DrawItem::Kind::Image ? 1 : 0;
        texts += item.kind == engine::DrawItem::Kind::Text ? 1 : 0;
        clips += item.kind == engine::DrawItem::Kind::PushClip ? 1 : 0;
    }
    std::printf("items %d images %d texts %d clips %d switches %d quads %zu\n", images + texts,
                images, texts, clips, backend.LastTextureChanges(), backend.LastQuads().size());
}

bool WriteQuads(const char* path, const platform::SdlBackend& backend) {
    FILE* f = std::fopen(path, "w");
    if (!f) {
        return false;
    }
    for (const auto& q : backend.LastQuads()) {
        std::fprintf(f, "%.2f %.2f %.2f %.2f %.3f\n", q.rect.x, q.rect.y, q.rect.w, q.rect.h,
                     q.angle);
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    bench::DragWindow window;
    if (const int failed =
            bench::OpenDragWindow("game_draw_bench", argc > 2 ? argv[2] : nullptr, window)) {
        return failed;
    }
    platform::SdlBackend* backend = window.backend.get();
    engine::World& world = *window.world;
    const bench::DragSceneInfo& info = window.info;
    std::fprintf(stderr, "game_draw_bench: renderer %s%s\n", backend->RendererName().c_str(),
                 backend->Vsync() ? " (vsync)" : "");
    engine::DrawList list;
    Clock::duration drawing{};
    world.onDraw = [&](engine::World& w) {
        const auto t0 = Clock::now();
        w.BuildDrawList(list);
        backend->Present(list);
        drawing += Clock::now() - t0;
    };
    std::vector<engine::PointerEvent> ignored;
    auto step = [&](long f) {
        backend->PollEvents(ignored);
        bench::QueueDragMove(world, f);
        world.Frame();
    };
    for (long f = 0; f < 60; ++f) { // textures are made on first use
        step(f);
    }
    drawing = {};
    const long drawnBefore = backend->FramesDrawn();
    const auto start = Clock::now();
    for (long f = 0; f < frames; ++f) {
        step(f);
    }
    const double total = Ms(Clock::now() - start);
    PrintItems(list, *backend);
    if (argc > 3 && !WriteQuads(argv[3], *backend)) {
        std::fprintf(stderr, "game_draw_bench: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("board %d dragging %d\n", info.boardTiles, bench::StillDragging() ? 1 : 0);
    // Every measured frame moves the drag, so every one must have been drawn.
    std::printf("drawn %ld of %d\n", backend->FramesDrawn() - drawnBefore, frames);
    std::printf("draw %.3f ms/frame\n", Ms(drawing) / frames);
    std::printf("frame %.3f ms/frame\n", total / frames);
    return 0;
}
