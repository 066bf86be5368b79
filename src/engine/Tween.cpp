/*
 * Drives a callback through a span of the owner's clock: each pass reads the time, turns it into
 * progress, steps, then waits for the next pass until progress reaches 1.
 */
#include "engine/Tween.h"
#include <algorithm>

namespace engine {

namespace {

// Waits for the pass the tween steps in.
struct Between {
    WaitKind wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const {
        MarkWait(h.promise(),
                 wait == WaitKind::NextFrame ? WaitKind::NextFrame : WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

float Progress(double start, double now, float seconds, const std::optional<double>& floatFrom) {
    // Written negated so that a NaN duration also ends at the first step, as zero and negative
    // ones do.
    if (!(seconds > 0)) {
        return 1;
    }
    if (floatFrom) {
        // Both times are narrowed to float before subtracting, so progress carries the rounding of
        // a float clock counted from floatFrom.
        return (static_cast<float>(now - *floatFrom) - static_cast<float>(start - *floatFrom)) /
               seconds;
    }
    return static_cast<float>((now - start) / seconds);
}

// The coroutine behind TweenSteps, which hands it its arguments as named values.
Routine Run(float seconds, std::optional<Curve> curve, std::function<void(const TweenStep&)> step,
            TweenPace pace) {
    const double start = co_await OwnerTime{} - pace.headStart;
    if (pace.waitFirst) {
        co_await Between{pace.wait};
        if (pace.goOn && !pace.goOn()) {
            co_return;
        }
    }
    for (;;) {
        const float raw = Progress(start, co_await OwnerTime{}, seconds, pace.floatClockFrom);
        const float t = std::clamp(raw, 0.0f, 1.0f);
        step(TweenStep{t, curve ? curve->Evaluate(t) : t, raw});
        // Tested after the step, so the last one gets t = 1 even when late: 0.6 s into 0.5 s gives
        // raw 1.2.
        if (raw >= 1) {
            co_return;
        }
        co_await Between{pace.wait};
        if (pace.goOn && !pace.goOn()) {
            co_return;
        }
    }
}

} // namespace

Routine TweenSteps(float seconds, std::optional<Curve> curve,
                   std::function<void(const TweenStep&)> step, TweenPace pace) {
    return Run(seconds, std::move(curve), std::move(step), std::move(pace));
}

} // namespace engine
