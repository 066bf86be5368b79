#pragma once
// The windowed backend: an SDL window and renderer, mouse and touch as one pointer, the
// keyboard and game controllers as keys, sound on SDL's audio device, paced frames.
#include "engine/Backend.h"
#include "platform/BackendCore.h"
#include "platform/FramePacer.h"
#include "platform/FrameSkip.h"
#include "platform/KeyInput.h"
#include "platform/PointerInput.h"
#include "platform/RegionPresenter.h"
#include "platform/SdlAudio.h"
#include "platform/SdlRenderer.h"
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
    void WaitForNextFrame() override;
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

private:
    SdlBackend() = default;
    bool OpenWindow(const BackendOptions& options, std::string* error);
    std::pair<int, int> PixelSize() const;
    engine::Vec2 WindowSize() const;
    void ToggleFullscreen();
    void WaitForFrameInFlight();
    void OnControllerAdded(int deviceIndex);

    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    std::unique_ptr<BackendCore> core_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<RegionPresenter> presenter_; // shows changed regions in place, where it can
    std::unique_ptr<SdlAudio> audio_;
    std::optional<FramePacer> pacer_;
    PointerInput pointer_;
    KeyInput keys_;
    std::vector<engine::KeyEvent> pendingKeys_;
    std::map<SDL_JoystickID, SdlPtr<SDL_GameController>> controllers_; // by instance id
    std::string rendererName_;
    bool vsync_ = false;
    bool software_ = false;
    bool focused_ = true;                    // until the window manager says otherwise
    void (*glFinish_)() = nullptr;           // with an OpenGL renderer
    std::pair<int, int> windowedSize_{0, 0}; // the window's size before it went full screen
    // A frame that looks like the one on screen is neither drawn nor presented. A pixel of
    // drift is allowed: slow motion moves in whole-pixel steps, never further from its place.
    StillFrames still_{1.0f};
    // Frames in a row that looked unchanged with no event in between. After two seconds of
    // them the loop runs at a sixth of the rate until something happens (an event ends the wait
    // at once): a table waiting for the player's move then costs a sixth of its CPU. Two
    // seconds outlast the game's short pauses (the opponent's half second, the stock's second),
    // so the motion that follows one starts on time rather than a slow frame late.
    int quietFrames_ = 0;
    static constexpr int kQuietBeforeIdle = 120;
    static constexpr int kIdlePeriods = 6;
    bool eventsWake_ = false; // the video driver can wait for events without polling
};

} // namespace platform
