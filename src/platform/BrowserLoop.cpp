#include "platform/BrowserLoop.h"
#include <emscripten.h>

// Written in the page's JavaScript (web/library.js).
extern "C" void dominoes_page_scene_loaded(const char* name);
extern "C" void dominoes_page_frame_time(double milliseconds);
extern "C" int dominoes_page_storage_lasting();
extern "C" void dominoes_page_on_storage_lost(void* loop);

namespace platform {
namespace {

struct Loop {
    BrowserRun run;
    double last = 0;
};

void OneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double now = emscripten_get_now(); // milliseconds
    const double seconds = loop->last > 0 ? (now - loop->last) / 1000.0 : 0.0;
    loop->last = now;
    const bool running = loop->run.step(seconds);
    dominoes_page_frame_time(emscripten_get_now() - now);
    if (!running) {
        emscripten_cancel_main_loop();
        const int code = loop->run.finish();
        delete loop; // the step's objects go with keepAlive
        emscripten_force_exit(code);
    }
}

} // namespace

void RunInBrowser(BrowserRun run) {
    auto* loop = new Loop{std::move(run)};
    dominoes_page_on_storage_lost(loop);
    // 0 frames a second: paced by requestAnimationFrame. Not simulating an endless loop, so
    // main returns and the page's runtime stays up for the callbacks.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 0);
}

bool PageKeepsStorage() {
    return dominoes_page_storage_lasting() != 0;
}

void ReportSceneToPage(const std::string& name) {
    dominoes_page_scene_loaded(name.c_str());
}

} // namespace platform

// The page calls this (through Module.storageLost) with the loop it was given.
extern "C" EMSCRIPTEN_KEEPALIVE void dominoes_storage_lost(void* loop) {
    if (auto& lost = static_cast<platform::Loop*>(loop)->run.storageLost) {
        lost();
    }
}
