// Bare SDL2 programs the game's drawing, start-up and idle costs are compared with: the same
// renderer choice as the game (accelerated with vsync where there is one), no engine.
//   bare_sdl start                 open a window, draw one frame, quit
//   bare_sdl idle FRAMES           present empty frames, paced like the game
//   bare_sdl quads N FRAMES [SVG [SWITCHES]]
//                                  draw N textured, rotated quads per frame; prints ms/frame.
//                                  SWITCHES: the first that many quads alternate between two
//                                  copies of the texture (a texture change before each)
//   bare_sdl frame QUADS_FILE FRAMES [SVG]
//                                  draw the quads listed in the file (game_draw_bench writes
//                                  the game frame's: "x y w h angle" a line), every one with
//                                  the same texture; prints ms/frame
//   bare_sdl drag FRAMES [TABLE_BMP [SVG]]
//                                  paced like the game at 1080x1920: every frame clears,
//                                  draws a full-screen table and one tile moving across it;
//                                  prints the frames a second held
//   bare_sdl still FRAMES          draws one frame, then only polls events, paced: a loop that
//                                  skips frames that did not change
#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct App {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
};

bool Open(App& app, int w, int h) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return false;
    }
    app.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                  SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app.window) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return false;
    }
    app.renderer =
        SDL_CreateRenderer(app.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!app.renderer) {
        app.renderer = SDL_CreateRenderer(app.window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.renderer, &info);
    app.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    std::fprintf(stderr, "bare_sdl: renderer %s%s\n", info.name, app.vsync ? " (vsync)" : "");
    return true;
}

// Sleeps out the rest of a 60 Hz frame. A renderer may claim vsync and still return at once
// (the offscreen driver does), so the wait is not skipped for vsync: with a real vsync the
// present has used the frame up already and nothing is left to sleep.
void Pace(const App&, Uint64 frameStart) {
    const double elapsed =
        (SDL_GetPerformanceCounter() - frameStart) * 1000.0 / SDL_GetPerformanceFrequency();
    if (elapsed < 16.6) {
        SDL_Delay(static_cast<Uint32>(16.6 - elapsed));
    }
}

// Waits for the previous frame to be drawn, as the game's backend does before each frame: a
// driver may return from presenting before the frame is drawn (Mesa's offscreen one does).
// With OpenGL that is glFinish, as in the game; otherwise a pixel read back.
void Sync(SDL_Renderer* r) {
    static const auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (finish != nullptr && SDL_GL_GetCurrentContext() != nullptr) {
        finish();
        return;
    }
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// The table's green, where every frame of the bare programs starts.
void Clear(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 20, 90, 60, 255);
    SDL_RenderClear(r);
}

void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

SDL_Texture* TileTexture(SDL_Renderer* r, const char* svg) {
    SDL_RWops* rw = SDL_RWFromFile(svg, "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 100, 200) : nullptr;
    if (rw) {
        SDL_RWclose(rw);
    }
    if (!s) {
        s = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 230, 210, 255));
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

void RotatedQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float cx, float cy, float w,
                 float h, float deg) {
    const float c = std::cos(deg * 3.14159265f / 180), s = std::sin(deg * 3.14159265f / 180);
    const float hx = w / 2, hy = h / 2;
    const float px[4] = {-hx, hx, hx, -hx}, py[4] = {-hy, -hy, hy, hy};
    const float u[4] = {0, 1, 1, 0}, t[4] = {0, 0, 1, 1};
    const int base = static_cast<int>(v.size());
    for (int i = 0; i < 4; ++i) {
        v.push_back({{cx + px[i] * c - py[i] * s, cy + px[i] * s + py[i] * c},
                     {255, 255, 255, 255},
                     {u[i], t[i]}});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) {
        idx.push_back(base + k);
    }
}

// Draws `frames` frames (each waits for the one before, like the game's) and prints ms/frame.
template <typename DrawFn> void TimeFrames(App& app, int frames, DrawFn draw) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        Pump();
        Sync(app.renderer);
        Clear(app.renderer);
        draw(f);
        SDL_RenderPresent(app.renderer);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f ms/frame\n", ms / frames);
}

int Quads(App& app, int n, int frames, const char* svg, int switches) {
    SDL_Texture* tex = TileTexture(app.renderer, svg);
    SDL_Texture* other = TileTexture(app.renderer, svg);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    TimeFrames(app, frames, [&](int f) {
        for (int i = 0; i < n; ++i) {
            v.clear();
            idx.clear();
            RotatedQuad(v, idx, 60.0f + (i % 18) * 55, 80.0f + (i / 18) * 60, 50, 100,
                        i * 7.0f + float(f));
            SDL_Texture* t = i < switches && i % 2 == 1 ? other : tex;
            SDL_RenderGeometry(app.renderer, t, v.data(), 4, idx.data(), 6);
        }
    });
    SDL_DestroyTexture(other);
    SDL_DestroyTexture(tex);
    return 0;
}

struct Placed {
    float x, y, w, h, angle;
};

std::vector<Placed> ReadQuads(const char* path) {
    std::vector<Placed> quads;
    if (FILE* f = std::fopen(path, "r")) {
        Placed q{};
        while (std::fscanf(f, "%f %f %f %f %f", &q.x, &q.y, &q.w, &q.h, &q.angle) == 5) {
            quads.push_back(q);
        }
        std::fclose(f);
    }
    return quads;
}

int Frame(App& app, const char* file, int frames, const char* svg) {
    const std::vector<Placed> quads = ReadQuads(file);
    if (quads.empty()) {
        std::fprintf(stderr, "bare_sdl: no quads in %s\n", file);
        return 1;
    }
    SDL_Texture* tex = TileTexture(app.renderer, svg);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    TimeFrames(app, frames, [&](int) {
        for (const Placed& q : quads) {
            v.clear();
            idx.clear();
            RotatedQuad(v, idx, q.x + q.w / 2, q.y + q.h / 2, q.w, q.h, q.angle);
            SDL_RenderGeometry(app.renderer, tex, v.data(), 4, idx.data(), 6);
        }
    });
    SDL_DestroyTexture(tex);
    return 0;
}

SDL_Texture* TableTexture(SDL_Renderer* r, const char* bmp) {
    SDL_Surface* s = bmp ? SDL_LoadBMP(bmp) : nullptr;
    if (!s) {
        s = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 30, 100, 60));
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

// A tile of the dragged copy's size loops across the table, one step a frame.
int Drag(App& app, int frames, const char* bmp, const char* svg) {
    SDL_Texture* table = TableTexture(app.renderer, bmp);
    SDL_Texture* tile = TileTexture(app.renderer, svg);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        const Uint64 t0 = SDL_GetPerformanceCounter();
        Pump();
        Sync(app.renderer);
        Clear(app.renderer);
        SDL_RenderCopy(app.renderer, table, nullptr, nullptr);
        const float t = float(f % 240) / 240.0f * 6.2831853f;
        const SDL_FRect at{540 + 420 * std::sin(t) - 75, 900 + 260 * std::sin(2 * t) - 150, 150,
                           300};
        SDL_RenderCopyF(app.renderer, tile, nullptr, &at);
        SDL_RenderPresent(app.renderer);
        Pace(app, t0);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %d fps %.1f\n", frames, frames / seconds);
    SDL_DestroyTexture(tile);
    SDL_DestroyTexture(table);
    return 0;
}

void Still(App& app, int frames) {
    Clear(app.renderer);
    SDL_RenderPresent(app.renderer);
    for (int f = 0; f < frames; ++f) {
        const Uint64 t0 = SDL_GetPerformanceCounter();
        Pump();
        Pace(app, t0);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "start";
    const int w = 1080, h = 1920;
    App app;
    const bool big = mode == "quads" || mode == "frame" || mode == "drag";
    if (!Open(app, big ? w : 540, big ? h : 960)) {
        return 1;
    }
    int code = 0;
    if (mode == "start") {
        Sync(app.renderer);
        Clear(app.renderer);
        SDL_RenderPresent(app.renderer);
        std::fprintf(stderr, "bare_sdl: first frame drawn\n");
    } else if (mode == "idle") {
        const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
        for (int f = 0; f < frames; ++f) {
            const Uint64 t0 = SDL_GetPerformanceCounter();
            Pump();
            Sync(app.renderer);
            Clear(app.renderer);
            SDL_RenderPresent(app.renderer);
            Pace(app, t0);
        }
    } else if (mode == "quads") {
        const int n = argc > 2 ? std::atoi(argv[2]) : 500;
        const int frames = argc > 3 ? std::atoi(argv[3]) : 200;
        code = Quads(app, n, frames, argc > 4 ? argv[4] : "assets/svg/tile_face.svg",
                     argc > 5 ? std::atoi(argv[5]) : 0);
    } else if (mode == "frame" && argc > 2) {
        code = Frame(app, argv[2], argc > 3 ? std::atoi(argv[3]) : 200,
                     argc > 4 ? argv[4] : "assets/svg/tile_face.svg");
    } else if (mode == "drag") {
        code = Drag(app, argc > 2 ? std::atoi(argv[2]) : 600, argc > 3 ? argv[3] : nullptr,
                    argc > 4 ? argv[4] : "assets/svg/tile_face.svg");
    } else if (mode == "still") {
        Still(app, argc > 2 ? std::atoi(argv[2]) : 600);
    } else {
        std::fprintf(stderr, "usage: bare_sdl start | idle FRAMES | quads N FRAMES [SVG [SWITCHES]]"
                             " | frame QUADS_FILE FRAMES [SVG] | drag FRAMES [TABLE_BMP [SVG]]"
                             " | still FRAMES\n");
        code = 2;
    }
    SDL_DestroyRenderer(app.renderer);
    SDL_DestroyWindow(app.window);
    SDL_Quit();
    return code;
}
