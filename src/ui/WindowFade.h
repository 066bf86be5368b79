#pragma once
// The clock every window fade shares: t = (now - start) / 0.2 s of game clock. Callers hold the
// alphas within 0..1 and finish on the first pass that resumes after t reached 1.
#include "engine/World.h"

namespace ui {

constexpr float kWindowFadeSeconds = 0.2f;

class FadeClock {
public:
    explicit FadeClock(const engine::World& world) : world_(&world), start_(world.time()) {}
    float T() const { return static_cast<float>((world_->time() - start_) / kWindowFadeSeconds); }

private:
    const engine::World* world_;
    double start_;
};

} // namespace ui
