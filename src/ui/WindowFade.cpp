/*
 * Drives the alpha of up to two groups from one clock, so that they stay in step whether they move
 * together or cross over.
 */
#include "ui/WindowFade.h"
#include "engine/Math.h"
#include "engine/Ui.h"

namespace ui {

namespace {

void Apply(const Fading& f, float t) {
    if (f.group != nullptr) {
        f.group->alpha = engine::Clamp01(f.rising ? t : 1 - t);
    }
}

} // namespace

engine::Routine CR_Fade(const engine::Component& clock, Fading first, Fading second,
                        std::function<bool()> goOn) {
    // Progress starts at 0 whatever alpha the groups had, so a rising group begins at 0 and a
    // falling one at 1.
    const double start = clock.time();
    for (;;) {
        const float t = static_cast<float>((clock.time() - start) / kWindowFadeSeconds);
        Apply(first, t);
        Apply(second, t);
        co_await engine::EndOfFrame{};
        // t was taken before the wait, so the final alpha has had its frame. At 0, 0.15 and 0.25
        // s, t is 0, 0.75 and 1.25, the last held to 1, and the fade ends after that frame.
        if ((goOn && !goOn()) || t >= 1) {
            co_return;
        }
    }
}

} // namespace ui
