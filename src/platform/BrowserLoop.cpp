#include "platform/BrowserLoop.h"
#include "platform/BrowserPage.h"
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

// Written in the page's JavaScript (web/library.js).
extern "C" void dominoes_page_scene_loaded(const char* name);
extern "C" void dominoes_page_frame_time(double milliseconds);
extern "C" void dominoes_page_on_storage_lost(void* loop);
extern "C" void dominoes_page_on_wake(void* loop);
extern "C" void dominoes_page_quiet(int quiet);
extern "C" void dominoes_page_keep_running();

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Loop {
    BrowserRun run;
    double last = 0;
    bool quiet = false;       // no animation frames asked for
    long timer = 0;           // the quiet screen's next step, when one is due
    bool contextLost = false; // nothing can be drawn until the browser restores it
};

bool Step(Loop* loop);

void OnTimer(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    loop->timer = 0;
    if (!page::Hidden()) { // a hidden page steps nothing; being shown wakes it
        Step(loop);
    }
}

// Stops the animation frames; the game's next timed wait (or input) brings the next step.
void GoQuiet(Loop* loop, double seconds) {
    if (!loop->quiet) {
        emscripten_pause_main_loop();
        loop->quiet = true;
        dominoes_page_quiet(1);
    }
    loop->timer = emscripten_set_timeout(OnTimer, seconds * 1000.0, loop);
}

void Wake(Loop* loop) {
    if (loop->timer != 0) {
        emscripten_clear_timeout(loop->timer);
        loop->timer = 0;
    }
    if (loop->quiet && !loop->contextLost) {
        loop->quiet = false;
        dominoes_page_quiet(0);
        emscripten_resume_main_loop();
    }
}

// One frame of the game; false once the run is over (and the loop gone).
bool Step(Loop* loop) {
    const double now = emscripten_get_now(); // milliseconds
    const double seconds = loop->last > 0 ? (now - loop->last) / 1000.0 : 0.0;
    loop->last = now;
    const bool running = loop->run.step(seconds);
    dominoes_page_frame_time(emscripten_get_now() - now);
    if (!running) {
        if (loop->quiet) {
            emscripten_resume_main_loop(); // so that it can be cancelled
        }
        emscripten_cancel_main_loop();
        const int code = loop->run.finish();
        delete loop; // the step's objects go with keepAlive
        emscripten_force_exit(code);
        return false;
    }
    const double quiet = loop->run.quietSeconds ? loop->run.quietSeconds() : 0;
    if (quiet > 0) {
        GoQuiet(loop, quiet);
    } else {
        Wake(loop);
    }
    return true;
}

// The share of an animation frame the fixed clock fills with frames.
constexpr double kFastMilliseconds = 10;

void OneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double start = emscripten_get_now();
    while (Step(loop) && loop->run.fast && !loop->quiet &&
           emscripten_get_now() - start < kFastMilliseconds) {
    }
}

// Returning true asks the browser to give the context back later (by default it never does).
EM_BOOL OnContextLost(int, const void*, void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    loop->contextLost = true;
    if (loop->timer != 0) {
        emscripten_clear_timeout(loop->timer);
        loop->timer = 0;
    }
    if (!loop->quiet) {
        emscripten_pause_main_loop(); // the game waits, as in a hidden tab, until it can be seen
        loop->quiet = true;
    }
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    loop->contextLost = false;
    if (loop->run.contextRestored) {
        loop->run.contextRestored();
    }
    loop->last = 0; // no time passed for the game while it could not be seen
    Wake(loop);
    return EM_TRUE;
}

} // namespace

void RunInBrowser(BrowserRun run) {
    auto* loop = new Loop{std::move(run)};
    dominoes_page_keep_running(); // no frame loop while paused: the page still runs
    dominoes_page_on_storage_lost(loop);
    dominoes_page_on_wake(loop);
    emscripten_set_webglcontextlost_callback(kCanvas, loop, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, loop, EM_FALSE, OnContextRestored);
    // 0 frames a second: paced by requestAnimationFrame. Not simulating an endless loop, so
    // main returns and the page's runtime stays up for the callbacks.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 0);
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

// And this on an input, a resize or the page being shown: animation frames again.
extern "C" EMSCRIPTEN_KEEPALIVE void dominoes_wake(void* loop) {
    platform::Wake(static_cast<platform::Loop*>(loop));
}
