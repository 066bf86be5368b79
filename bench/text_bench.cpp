// Long texts: laying out a table cell of up to 100,000 characters (one word, or words), and
// drawing a frame that shows one, with the game's fonts and SDL's software renderer on a surface.
#include "platform/Fonts.h"
#include "platform/SdlRenderer.h"
#include "platform/TextLayout.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Words of 1 to 9 letters, or a single word, `length` bytes in all.
std::string LongCell(bool spaces, size_t length) {
    std::string text;
    unsigned state = 1;
    while (text.size() < length) {
        state = state * 1103515245u + 12345u;
        const size_t word = spaces ? 1 + (state >> 16) % 9 : length;
        text.append(std::min(word, length - text.size()), char('a' + (state >> 8) % 26));
        if (spaces && text.size() < length) {
            text.push_back(' ');
        }
    }
    return text;
}

std::string LongCell(const benchmark::State& state) {
    return LongCell(state.range(0) != 0, static_cast<size_t>(state.range(1)));
}

platform::FontLibrary& Fonts() {
    static std::unique_ptr<platform::FontLibrary> fonts = [] {
        std::string error;
        auto files = platform::FindFontFiles(DOMINOES_BENCH_ASSETS, &error);
        return files ? platform::FontLibrary::Open(*files, &error) : nullptr;
    }();
    return *fonts;
}

void BM_LayOutLongCell(benchmark::State& state) {
    const std::string text = LongCell(state);
    size_t lines = 0;
    for (auto _ : state) {
        lines =
            platform::LayOutText(Fonts(), text, 20, engine::FontStyle::Regular, 400).lines.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LayOutLongCell)
    ->ArgNames({"spaces", "bytes"})
    ->ArgsProduct({{0, 1}, {4096, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

// A 540 x 960 frame whose only item is a 400 x 300 label holding the whole cell, as a window
// showing such a text draws it frame after frame.
void BM_DrawFrameWithLongCell(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        platform::SdlRenderer drawer(renderer, Fonts(), DOMINOES_BENCH_ASSETS,
                                     [](std::string_view) {});
        engine::DrawList list;
        list.screenWidth = 540;
        list.screenHeight = 960;
        engine::DrawItem& item = list.items.emplace_back();
        item.kind = engine::DrawItem::Kind::Text;
        item.text.text = LongCell(state);
        item.text.corners[0] = {70, 330};
        item.text.corners[1] = {470, 330};
        item.text.corners[2] = {470, 630};
        item.text.corners[3] = {70, 630};
        item.text.fontPixels = 20;
        item.text.color = engine::Color::White();
        for (auto _ : state) {
            drawer.Draw(list);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFrameWithLongCell)
    ->ArgNames({"spaces", "bytes"})
    ->ArgsProduct({{0, 1}, {4096, 100000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
