#include "engine/Fade.h"
#include "engine/Tween.h"
#include "engine/Ui.h"

namespace engine {

namespace {

void Apply(const Fading& f, float t) {
    if (f.group != nullptr) {
        f.group->alpha = f.rising ? t : 1 - t;
    }
}

} // namespace

Routine CR_Fade(Fading first, Fading second, std::function<bool()> goOn) {
    float reached = 0;
    TweenPace pace;
    pace.goOn = std::move(goOn);
    co_await Tween(
        0.0f, 1.0f, kWindowFadeSeconds,
        [&](float t) {
            Apply(first, t);
            Apply(second, t);
            reached = t;
        },
        std::move(pace));
    if (reached < 1) {
        co_return; // told to stop: the groups stay where they stood
    }
    co_await EndOfFrame{}; // the window goes on in the pass after the fade's end
}

} // namespace engine
