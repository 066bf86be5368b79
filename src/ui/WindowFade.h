#pragma once
// The clock every window fade shares: t = (now - start) / 0.2 s of the owner's clock (which
// stands still while its part of the scene is paused). Callers hold the alphas within 0..1
// and finish on the first pass that resumes after t reached 1.
#include "engine/Component.h"

namespace ui {

constexpr float kWindowFadeSeconds = 0.2f;

class FadeClock {
public:
    explicit FadeClock(const engine::Component& owner) : owner_(&owner), start_(owner.time()) {}
    float T() const { return static_cast<float>((owner_->time() - start_) / kWindowFadeSeconds); }

private:
    const engine::Component* owner_;
    double start_;
};

} // namespace ui
