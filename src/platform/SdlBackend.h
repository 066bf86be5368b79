#pragma once
// The windowed backend: an SDL window and renderer, mouse and touch as one pointer, the
// keyboard and game controllers as keys, sound on SDL's audio device, paced frames.
#include "engine/Backend.h"
#include "platform/BackendCore.h"
#if defined(__EMSCRIPTEN__)
#include "platform/BrowserCanvas.h"
#endif
#include "platform/FramePacer.h"
#include "platform/FrameSkip.h"
#include "platform/KeyInput.h"
#include "platform/PointerInput.h"
#include "platform/RegionPresenter.h"
#include "platform/SdlAudio.h"
#include "platform/SdlRenderer.h"
#include "platform/X11Window.h"
#include "platform/XErrorLog.h"
#include <map>
#include <memory>
#include <optional>

namespace platform {

class SdlBackend : public engine::Backend {
public:
    static std::unique_ptr<SdlBackend> Create(const BackendOptions& options, std::string* error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int ScreenWidth() const override { return PixelSize().first; }
    int ScreenHeight() const override { return PixelSize().second; }
    bool PollEvents(std::vector<engine::PointerEvent>& out) override;
    bool HasFocus() const override { return focused_; }
    void TakeKeyEvents(std::vector<engine::KeyEvent>& out) override;
    void Present(const engine::DrawList& list) override;
    bool SaveScreenshot(const engine::DrawList& list, const std::string& path) override;
    void WaitForNextFrame(double timerDue) override;
    double QuietSeconds(double timerDue) override;
    engine::TextMeasurer& Text() override { return core_->Text(); }
    engine::AudioDevice& Audio() override { return *audio_; }
    engine::Platform& System() override { return core_->System(); }

    const std::string& RendererName() const { return rendererName_; }
    // Texture changes in the last frame drawn (benchmarks compare them with a bare program).
    int LastTextureChanges() const { return drawer_ ? drawer_->LastTextureChanges() : 0; }
    std::vector<SdlRenderer::Quad> LastQuads() const {
        return drawer_ ? drawer_->LastQuads() : std::vector<SdlRenderer::Quad>{};
    }
    bool Vsync() const { return vsync_; }
    SDL_Window* Window() const { return window_.get(); } // tests resize it
    // Frames actually drawn and presented (the rest looked unchanged).
    long FramesDrawn() const { return still_.FramesDrawn(); }
    void RestoreDrawing() override;

private:
    SdlBackend() = default;
    bool OpenWindow(const BackendOptions& options, std::string* error);
    bool OpenRenderer(bool vsync);
#if defined(__EMSCRIPTEN__)
    void RebuildRenderer();
#endif
    std::pair<int, int> PixelSize() const;
    engine::Vec2 WindowSize() const;
    void ToggleFullscreen();
    void WaitForFrameInFlight();
    // The window may show nothing of the last frame, or be of another size: the next frame is
    // drawn and shown whole.
    void ForgetFrame();
    void FlushXErrors();
    void OnControllerAdded(int deviceIndex);

    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    std::unique_ptr<BackendCore> core_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<RegionPresenter> presenter_; // shows changed regions in place, where it can
    std::unique_ptr<X11Window> x11_;             // the window as the X server has it, under X11
    std::unique_ptr<XErrorLog> xErrors_;         // under X11
    std::unique_ptr<SdlAudio> audio_;
    std::optional<FramePacer> pacer_;
    PointerInput pointer_;
    KeyInput keys_;
    std::vector<engine::KeyEvent> pendingKeys_;
    std::map<SDL_JoystickID, SdlPtr<SDL_GameController>> controllers_; // by instance id
    std::string rendererName_;
    bool vsync_ = false;
    bool software_ = false;
    bool focused_ = true;                     // until the window manager says otherwise
    void (*glFinish_)() = nullptr;            // with an OpenGL renderer
    std::pair<int, int> windowedSize_{0, 0};  // the window's size before it went full screen
    std::pair<int, int> windowedPlace_{0, 0}; // and its place
    // A frame that looks like the one on screen is neither drawn nor presented. A pixel of
    // drift is allowed: slow motion moves in whole-pixel steps, never further from its place.
    StillFrames still_{1.0f};
    // Frames in a row that looked unchanged, with no event and no change of sound in between.
    // After two seconds of them the loop sleeps a quarter second between frames until
    // something happens: an event ends the sleep at once, and the game's next timed wait ends
    // it on time. A table waiting for the player's move then costs a fifteenth of its CPU.
    // Two seconds outlast the game's short pauses (the opponent's half second, the stock's
    // second): what is timed in other ways than a timed wait starts at most a sleep late only
    // after a long one.
    int quietFrames_ = 0;
    static constexpr int kQuietBeforeIdle = 120;
    static constexpr double kIdleSeconds = 0.25;
    static constexpr double kIdleSecondsPolled = 0.1;
    bool eventsWake_ = false; // the video driver can wait for events without polling
#if defined(__EMSCRIPTEN__)
    std::unique_ptr<BrowserCanvas> canvas_; // drawing without WebGL
    bool wantVsync_ = false;
#endif
};

} // namespace platform
