#pragma once
// The drag frame in a window of the game's own backend, for the programs that time it there:
// the window sized from the command line, and a world on it holding the drag scene.
#include "DragScene.h"
#include "platform/SdlBackend.h"
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

struct DragWindow {
    std::unique_ptr<platform::SdlBackend> backend;
    engine::PreferenceStore prefs;
    engine::SeededByteSource bytes{7};
    engine::IntRandom random{7};
    std::unique_ptr<engine::World> world;
    DragSceneInfo info;
};

// `size` is "WIDTHxHEIGHT", or null for 1080x1920. Returns 0 with `out` ready, else the exit
// code: 2 for a bad size, 1 when no window opens. Messages start with `program`.
inline int OpenDragWindow(const char* program, const char* size, DragWindow& out) {
    platform::BackendOptions options;
    options.width = 1080;
    options.height = 1920;
    if (size != nullptr && std::sscanf(size, "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "%s: the size is WIDTHxHEIGHT\n", program);
        return 2;
    }
    options.assetsDir = DOMINOES_BENCH_ASSETS;
    options.dataDir =
        (std::filesystem::temp_directory_path() / (std::string(program) + "-data")).string();
    std::string error;
    out.backend = platform::SdlBackend::Create(options, &error);
    if (!out.backend) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    platform::SdlBackend& b = *out.backend;
    out.world =
        std::make_unique<engine::World>(engine::WorldServices{&b.Text(), &b.Audio(), &b.System(),
                                                              &out.prefs, &out.bytes, &out.random},
                                        true);
    out.world->SetScreenPixels(b.ScreenWidth(), b.ScreenHeight());
    out.info = BuildDragScene(*out.world);
    return 0;
}

} // namespace bench
