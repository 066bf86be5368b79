#pragma once
// No window and no sound device: a fixed screen, pointer events fed in by the caller, frames
// drawn only when captured. Tests and the autoplay run the real game on it.
#include "engine/Backend.h"
#include "platform/BackendCore.h"
#include <memory>

namespace platform {

class HeadlessBackend : public engine::Backend {
public:
    static std::unique_ptr<HeadlessBackend> Create(const BackendOptions& options,
                                                   std::string* error);

    // Queues a pointer event for the next PollEvents, through the same path as a real one.
    void Inject(engine::PointerEvent event) { pending_.push_back(event); }

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    bool PollEvents(std::vector<engine::PointerEvent>& out) override;
    void Present(const engine::DrawList&) override {}
    bool SaveScreenshot(const engine::DrawList& list, const std::string& path) override {
        return core_->SaveScreenshot(list, width_, height_, path);
    }
    void WaitForNextFrame() override {}
    engine::TextMeasurer& Text() override { return core_->Text(); }
    engine::AudioDevice& Audio() override { return *audio_; }
    engine::Platform& System() override { return core_->System(); }

private:
    HeadlessBackend() = default;

    std::unique_ptr<BackendCore> core_;
    std::unique_ptr<engine::HeadlessAudio> audio_;
    std::vector<engine::PointerEvent> pending_;
    int width_ = 0, height_ = 0;
};

} // namespace platform
