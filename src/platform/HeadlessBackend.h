#pragma once
// No window and no sound device: a fixed screen, pointer events fed in by the caller, frames
// drawn only when captured. Tests and the autoplay run the real game on it. The header has
// no SDL in it, so the autoplay can feed it without seeing the platform's insides.
#include "engine/Backend.h"
#include "platform/MakeBackend.h"
#include <memory>

namespace platform {

class BackendCore;

class HeadlessBackend : public engine::Backend {
public:
    static std::unique_ptr<HeadlessBackend> Create(const BackendOptions& options,
                                                   std::string* error);
    ~HeadlessBackend() override;

    // Queues a pointer event for the next PollEvents, through the same path as a real one.
    void Inject(engine::PointerEvent event) { pending_.push_back(event); }
    // Queues a key (or a game-pad button, as the key it stands for) the same way.
    void InjectKey(engine::KeyEvent event) { pendingKeys_.push_back(event); }

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    bool PollEvents(std::vector<engine::PointerEvent>& out) override;
    void TakeKeyEvents(std::vector<engine::KeyEvent>& out) override;
    void Present(const engine::DrawList&) override {}
    bool SaveScreenshot(const engine::DrawList& list, const std::string& path) override;
    void WaitForNextFrame(double /*timerDue*/) override {}
    engine::TextMeasurer& Text() override;
    engine::AudioDevice& Audio() override { return *audio_; }
    engine::Platform& System() override;

private:
    HeadlessBackend() = default;

    std::unique_ptr<BackendCore> core_;
    std::unique_ptr<engine::HeadlessAudio> audio_;
    std::vector<engine::PointerEvent> pending_;
    std::vector<engine::KeyEvent> pendingKeys_, polledKeys_;
    int width_ = 0, height_ = 0;
};

} // namespace platform
