#pragma once
// Motion over time, written once. A tween is a routine that, from its start, steps once a
// frame on its owner's clock (so it stands still while a pause group above the owner is
// paused, and stops with the owner):
//   t = (now - start) / seconds, held within 0..1; the value = from + (to - from) * curve(t)
// and, on the step where t reaches 1, exactly `to`; the tween ends right after that step.
//   co_await Tween(0.0f, 1.0f, 0.2f, [&](float a) { group.alpha = a; });
//   co_await Tween(p0, p1, 0.3f, Curve::EaseOut(), [&](Vec2 p) { rect.anchoredPosition = p; });
//   co_await TweenSteps(0.3f, curve, [&](const TweenStep& s) { ... s.t ... s.eased ... });
// Without a curve the value is linear in time. Pass values, not braced temporaries (Routine.h).
#include "engine/Animation.h"
#include "engine/Routine.h"
#include <functional>
#include <optional>

namespace engine {

struct TweenStep {
    float t = 0;     // progress in time, held within 0..1; 1 on the last step only
    float eased = 0; // the curve at t, or t itself without a curve
    float raw = 0;   // t as measured, not held: it may pass 1 a little on the last step
};

// How a tween steps. The default is the windows' fade: the first step at once, then one after
// each end of a frame. Given in one expression: TweenPace().Every(WaitKind::NextFrame) and so on.
struct TweenPace {
    // The pass between steps: EndOfFrame (after the drawing) or NextFrame (after the updates).
    WaitKind wait = WaitKind::EndOfFrame;
    // The first step after the first wait instead of at once.
    bool waitFirst = false;
    // Seconds the tween counts as run already: a fade taken over where it stands.
    double headStart = 0;
    // Read the clock as float seconds since this origin, as the tiles' flights (origin 0) and
    // the splash always measured their motions, keeping the frame each of them ends on. (A
    // float clock loses precision as a game runs long; the default reads it exactly.)
    std::optional<double> floatClockFrom;
    // Asked after each wait; the tween ends there, short of its end, once it says no.
    std::function<bool()> goOn;

    TweenPace& Every(WaitKind pass) {
        wait = pass;
        return *this;
    }
    TweenPace& WaitFirst() {
        waitFirst = true;
        return *this;
    }
    TweenPace& HeadStart(double seconds) {
        headStart = seconds;
        return *this;
    }
    TweenPace& FloatClockFrom(double origin) {
        floatClockFrom = origin;
        return *this;
    }
    TweenPace& GoOnWhile(std::function<bool()> test) {
        goOn = std::move(test);
        return *this;
    }
};

Routine TweenSteps(float seconds, std::optional<Curve> curve,
                   std::function<void(const TweenStep&)> step, TweenPace pace = {});

namespace detail {
template <class T> T TweenValue(const T& from, const T& to, const TweenStep& s) {
    return s.t >= 1 ? to : from + (to - from) * s.eased;
}
} // namespace detail

template <class T, class Apply>
Routine Tween(T from, T to, float seconds, std::optional<Curve> curve, Apply apply,
              TweenPace pace = {}) {
    return TweenSteps(
        seconds, std::move(curve),
        [from, to, apply = std::move(apply)](const TweenStep& s) mutable {
            apply(detail::TweenValue(from, to, s));
        },
        std::move(pace));
}

// Linear in time.
template <class T, class Apply>
Routine Tween(T from, T to, float seconds, Apply apply, TweenPace pace = {}) {
    return Tween(from, to, seconds, std::optional<Curve>{}, std::move(apply), std::move(pace));
}

} // namespace engine
