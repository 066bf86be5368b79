#pragma once
// A backend that hands every call to another one, for tests that change one or two of them
// (what is presented, when events are read) and keep the rest of the real loop.
#include "engine/Backend.h"

namespace testing_support {

class ForwardingBackend : public engine::Backend {
public:
    explicit ForwardingBackend(engine::Backend& inner) : inner_(inner) {}
    int ScreenWidth() const override { return inner_.ScreenWidth(); }
    int ScreenHeight() const override { return inner_.ScreenHeight(); }
    bool PollEvents(std::vector<engine::PointerEvent>& out) override {
        return inner_.PollEvents(out);
    }
    void Present(const engine::DrawList& list) override { inner_.Present(list); }
    bool SaveScreenshot(const engine::DrawList& list, const std::string& path) override {
        return inner_.SaveScreenshot(list, path);
    }
    // Tests step frames as fast as they can.
    void WaitForNextFrame(double /*timerDue*/) override {}
    engine::TextMeasurer& Text() override { return inner_.Text(); }
    engine::AudioDevice& Audio() override { return inner_.Audio(); }
    engine::Platform& System() override { return inner_.System(); }

private:
    engine::Backend& inner_;
};

} // namespace testing_support
