#include "platform/SdlBackend.h"
#include <algorithm>
#if defined(__EMSCRIPTEN__)
#include "platform/BrowserPage.h"
#endif
#include <cstdlib>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

// An environment variable set for as long as this lives, when `wanted` and the user had not
// set it.
class EnvironmentDefault {
public:
    EnvironmentDefault(const char* name, const char* value, bool wanted)
        : name_(name), ours_(wanted && std::getenv(name) == nullptr) {
        if (ours_) {
            setenv(name, value, 0);
        }
    }
    ~EnvironmentDefault() {
        if (ours_) {
            unsetenv(name_);
        }
    }
    EnvironmentDefault(const EnvironmentDefault&) = delete;
    EnvironmentDefault& operator=(const EnvironmentDefault&) = delete;

private:
    const char* name_;
    bool ours_;
};

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync, const LogFn& log) {
    const Uint32 tries[] = {SDL_RENDERER_ACCELERATED |
                                (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u),
                            SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : tries) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
            return r;
        }
        log(std::string("renderer not available: ") + SDL_GetError());
    }
    return nullptr;
}

// SDL falls back to its offscreen driver when no display answers, and the game would then run
// unseen; only a run that asks for such a driver (SDL_VIDEODRIVER, a test) gets one. Empty when
// the driver SDL picked shows its windows; otherwise why there is nothing to show them on.
std::string NoDisplay() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string picked = driver != nullptr ? driver : "";
    if ((asked != nullptr && *asked != '\0') || (picked != "offscreen" && picked != "dummy")) {
        return {};
    }
    std::string why;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            why += std::string(why.empty() ? "" : ", ") + name + "='" + value + "'";
        }
    }
    return why.empty() ? "DISPLAY is not set" : "no display answers at " + why;
}

double RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& options, std::string* error) {
#if defined(__GLIBC__)
    // Textures, pictures being rasterised and decoded music come and go in blocks of megabytes.
    // glibc maps such blocks apart and returns them when freed, but after the first is freed it
    // raises that threshold, and later ones then fragment the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Touch comes as finger events; SDL's synthesised copies would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) {
            *error = std::string("cannot start SDL video: ") + SDL_GetError();
        }
        return nullptr;
    }
    b->videoStarted_ = true;
    if (const std::string why = NoDisplay(); !why.empty()) {
        if (error) {
            *error = "cannot open a window: " + why + " (--headless runs without one)";
        }
        return nullptr;
    }
    // Without game-controller support the keyboard still plays; SDL then reports no pads.
    b->controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    b->core_ = BackendCore::Create(options, true, error);
    if (!b->core_ || !b->OpenWindow(options, error)) {
        return nullptr;
    }
    b->audio_ = std::make_unique<SdlAudio>(options.assetsDir, b->core_->Logger());
    return b;
}

bool SdlBackend::OpenWindow(const BackendOptions& options, std::string* error) {
    const LogFn log = core_->Logger();
    // Mesa's software rasteriser starts a thread for every core and wakes them all for every
    // frame; frames that redraw only what changed are filled by two with time to spare. Only
    // under X11 (RegionPresenter) and on SDL's offscreen driver are frames drawn that way;
    // elsewhere every frame is drawn whole and keeps a thread a core. Mesa reads the count once,
    // as OpenGL starts; programs the game starts later do not inherit it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The offscreen driver's window is an EGL pbuffer, which presenting leaves as it is (only a
    // window surface is ever swapped): each frame there is drawn over the last one.
    const bool pbuffer = driver == "offscreen";
    const EnvironmentDefault threads("LP_NUM_THREADS", "2", driver == "x11" || pbuffer);
    window_.reset(SDL_CreateWindow("Dominoes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_ || !OpenRenderer(options.vsync)) {
        if (error) {
            *error = std::string("cannot open a window: ") + SDL_GetError();
        }
        return false;
    }
    xErrors_ = XErrorLog::Install(window_.get(), log);
    x11_ = X11Window::Find(window_.get());
    if (rendererName_.starts_with("opengl")) {
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        presenter_ = RegionPresenter::Create(window_.get(), x11_.get());
    }
    // Copying regions to the window never waits for the display, whatever vsync was granted.
    const bool presentWaits = vsync_ && !presenter_;
    // A page's canvas keeps its pixels between frames (asked of WebGL, and always so for the
    // software renderer's own pixels). Its drift allowance is a CSS pixel, as a desktop's is a
    // pixel of its screen: at a density of 3, three of the canvas's.
    bool keepsFrame = presenter_ || (pbuffer && rendererName_.starts_with("opengl"));
#if defined(__EMSCRIPTEN__)
    keepsFrame = true;
    still_ = StillFrames(std::max(1.0f, float(page::DevicePixelRatio())));
#endif
    log("renderer: " + rendererName_ + (presentWaits ? " (vsync)" : " (paced by sleeping)") +
        (presenter_   ? ", changes drawn and shown in place"
         : keepsFrame ? ", changes drawn over the last frame"
                      : ""));
    drawer_ =
        std::make_unique<SdlRenderer>(renderer_.get(), core_->Fonts(), core_->AssetsDir(), log,
                                      keepsFrame ? FrameMemory::BackBuffer : FrameMemory::None);
    pacer_.emplace(presentWaits ? RefreshRate(window_.get()) : 60.0, presentWaits);
    // These drivers wait for events in the system; with the others SDL polls every millisecond.
    // A page is woken by its own listeners.
    eventsWake_ = driver == "x11" || driver == "wayland" || driver == "windows" ||
                  driver == "cocoa" || driver == "emscripten";
    return true;
}

bool SdlBackend::OpenRenderer(bool vsync) {
#if defined(__EMSCRIPTEN__)
    page::KeepCanvasBetweenFrames(); // so that a frame draws only what changed
#endif
    renderer_.reset(CreateRenderer(window_.get(), vsync, core_->Logger()));
    if (!renderer_) {
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    rendererName_ = info.name ? info.name : "unknown";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
#if defined(__EMSCRIPTEN__)
    wantVsync_ = vsync;
    if (software_) { // no WebGL: draw at the canvas's density, not at a third of it
        renderer_.reset();
        canvas_ = BrowserCanvas::Create(window_.get());
        if (!canvas_) {
            return false;
        }
        renderer_.reset(canvas_->TakeRenderer());
        rendererName_ = "software, at the canvas's own size";
    }
#endif
    return true;
}

void SdlBackend::RestoreDrawing() {
#if defined(__EMSCRIPTEN__)
    RebuildRenderer();
#endif
}

#if defined(__EMSCRIPTEN__)
void SdlBackend::RebuildRenderer() {
    drawer_.reset();
    {
        // Letting the old GL context go would also drop every event handler of the canvas,
        // the touches' among them.
        const page::CanvasHandlersKept kept;
        renderer_.reset();
    }
    canvas_.reset();
    if (!OpenRenderer(wantVsync_)) {
        core_->Logger()(std::string("cannot draw again: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), core_->Fonts(), core_->AssetsDir(),
                                            core_->Logger(), FrameMemory::BackBuffer);
    still_.Invalidate();
    core_->Logger()("renderer made again: " + rendererName_);
}
#endif

SdlBackend::~SdlBackend() {
    controllers_.clear();
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    audio_.reset();
    presenter_.reset();
    drawer_.reset();
    renderer_.reset();
    window_.reset();
    x11_.reset();
    xErrors_.reset(); // after the window's requests, before the display closes
    core_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

std::pair<int, int> SdlBackend::PixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {w, h};
}

engine::Vec2 SdlBackend::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {float(w), float(h)};
}

void SdlBackend::ForgetFrame() {
    still_.Invalidate();
    drawer_->Forget();
    if (presenter_) {
        presenter_->Forget();
    }
}

// An error logged means a request failed, perhaps a copy to the window: the next frame is
// shown whole.
void SdlBackend::FlushXErrors() {
    if (xErrors_ && xErrors_->Flush()) {
        ForgetFrame();
    }
}

void SdlBackend::ToggleFullscreen() {
    ForgetFrame(); // the events of the change may come late or not at all
    SDL_Window* window = window_.get();
    // Without a window manager SDL's request for full screen is carried out by nobody: SDL
    // takes the screen's size for the window's while the window keeps its own. The game puts
    // the window over the screen itself then, and back where it was after.
    const bool unmanaged = x11_ && !x11_->Managed();
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        SDL_GetWindowSize(window, &windowedSize_.first, &windowedSize_.second);
        SDL_GetWindowPosition(window, &windowedPlace_.first, &windowedPlace_.second);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_Rect screen{};
        if (unmanaged && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) == 0) {
            x11_->Place(screen);
        }
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    // Without a window manager nothing gives the window its old size back, and SDL goes on
    // taking the screen's size for the window's: the game would lay out and draw a screen-sized
    // picture of which the window shows a corner. Asking for the old size sets SDL's record
    // straight (a window manager restores that size anyway).
    SDL_SetWindowSize(window, windowedSize_.first, windowedSize_.second);
    if (unmanaged) {
        SDL_SetWindowPosition(window, windowedPlace_.first, windowedPlace_.second);
    }
}

bool SdlBackend::PollEvents(std::vector<engine::PointerEvent>& out) {
    bool running = true;
    FlushXErrors();
    const auto [pw, ph] = PixelSize();
    const engine::Vec2 pixels{float(pw), float(ph)};
    const engine::Vec2 window = WindowSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        quietFrames_ = 0;
        if (e.type == SDL_QUIT) {
            running = false;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            ToggleFullscreen();
        } else if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
            drawer_->DropTextures();
            still_.Invalidate();
        } else if (e.type == SDL_WINDOWEVENT) {
            ForgetFrame(); // exposed, resized, restored: the old frame may be gone
#if defined(__EMSCRIPTEN__)
            if (canvas_ && !canvas_->Fits()) {
                RebuildRenderer(); // software pixels of the canvas's new size
            }
#endif
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            }
        } else if (e.type == SDL_CONTROLLERDEVICEADDED) {
            OnControllerAdded(e.cdevice.which);
        } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            controllers_.erase(e.cdevice.which);
        } else if (auto p = pointer_.Convert(e, window, pixels)) {
            out.push_back(*p);
        } else if (auto k = keys_.Convert(e)) {
            pendingKeys_.push_back(*k);
        }
    }
    return running;
}

void SdlBackend::TakeKeyEvents(std::vector<engine::KeyEvent>& out) {
    out.insert(out.end(), pendingKeys_.begin(), pendingKeys_.end());
    pendingKeys_.clear();
}

// A controller sends its buttons only once it is opened; SDL announces those already plugged
// in as added too.
void SdlBackend::OnControllerAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        core_->Logger()(std::string("game controller not usable: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    const char* name = SDL_GameControllerName(pad);
    core_->Logger()(std::string("game controller: ") + (name ? name : "unnamed"));
    controllers_[id].reset(pad);
}

// A driver may return from presenting long before the frame is drawn (Mesa's offscreen one
// does), and unpaced frames then queue up without bound, a megabyte or more each. Waiting for
// the frame before this one keeps one frame in flight at most. With OpenGL that wait is
// glFinish: reading a pixel back would do it too, but Mesa's software rasteriser crashes in
// that read while an X window is being resized (a bare SDL program does the same).
void SdlBackend::WaitForFrameInFlight() {
#if !defined(__EMSCRIPTEN__) // a browser presents once per animation frame; a wait would stall it
    if (software_) {
        return; // it draws as it is asked
    }
    if (glFinish_ != nullptr) {
        if (SDL_GL_GetCurrentWindow() == window_.get()) { // the renderer's context
            glFinish_();
        }
        return;
    }
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_.get(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
#endif
}

double SdlBackend::QuietSeconds(double timerDue) {
    if (audio_->TakeChanged()) {
        quietFrames_ = 0;
    }
    if (quietFrames_ < kQuietBeforeIdle) {
        return 0;
    }
    // Where the driver cannot wake the loop for an event, input waits out the sleep.
    const double longest = eventsWake_ ? kIdleSeconds : kIdleSecondsPolled;
    return std::min(timerDue, longest);
}

void SdlBackend::WaitForNextFrame(double timerDue) {
    const double quiet = QuietSeconds(timerDue);
    if (quiet <= 0) {
        pacer_->Wait();
        return;
    }
    pacer_->Wait(pacer_->PeriodsIn(quiet), eventsWake_);
}

void SdlBackend::Present(const engine::DrawList& list) {
    if (presenter_ && presenter_->ServerMoved()) {
        still_.Invalidate();
    }
    if (!still_.MustDraw(list)) {
        ++quietFrames_;
        return;
    }
    quietFrames_ = 0;
    WaitForFrameInFlight();
    const auto [w, h] = PixelSize();
    if (presenter_ && !presenter_->BeginFrame({w, h})) {
        drawer_->Forget();
    }
    drawer_->Draw(list);
    if (presenter_) {
        SDL_RenderFlush(renderer_.get());
        presenter_->Show({w, h}, drawer_->LastRegions());
        FlushXErrors();
    } else {
        SDL_RenderPresent(renderer_.get());
    }
#if defined(__EMSCRIPTEN__)
    if (canvas_) {
        canvas_->Show(drawer_->LastRegions());
    }
#endif
    if (still_.FramesDrawn() == 1) {
        core_->Logger()("first frame drawn"); // start-up benchmarks wait for this line
    }
}

bool SdlBackend::SaveScreenshot(const engine::DrawList& list, const std::string& path) {
    const auto [w, h] = PixelSize();
    return core_->SaveScreenshot(list, w, h, path);
}

} // namespace platform
