#pragma once
// The one fade every window shows and hides with: over 0.2 s of a clock (the owner's, which
// stands still while its part of the scene is paused), t = elapsed / 0.2 s each frame; a rising
// group takes alpha t and a falling one 1 - t, held within 0..1. It ends on the first pass after
// t reached 1, where the caller makes the window live or puts it away.
#include "engine/Component.h"
#include <functional>

namespace engine {
class FadeGroup;
}

namespace ui {

constexpr float kWindowFadeSeconds = 0.2f;

// One group and its way; a missing group is skipped.
struct Fading {
    engine::FadeGroup* group = nullptr;
    bool rising = true;
};

// Awaited by the routine that shows or hides a window. `goOn`, when given, is asked after each
// frame; the fade stops there once it says no.
engine::Routine CR_Fade(const engine::Component& clock, Fading first, Fading second = {},
                        std::function<bool()> goOn = {});

// A window shown (`show`) or hidden: its group and its backdrop rise or fall together.
inline engine::Routine CR_FadeWindow(const engine::Component& clock, bool show,
                                     engine::FadeGroup* window,
                                     engine::FadeGroup* backdrop = nullptr,
                                     std::function<bool()> goOn = {}) {
    return CR_Fade(clock, {window, show}, {backdrop, show}, std::move(goOn));
}

} // namespace ui
