#pragma once
// The one fade windows show and hide with: a tween over 0.2 s of the owner's clock (which stands
// still while its part of the scene is paused), a step after each end of a frame; a rising
// group takes alpha t and a falling one 1 - t, held within 0..1. It ends on the first pass
// after t reached 1, where the caller makes the window live or puts it away.
#include "engine/Routine.h"
#include <functional>

namespace engine {

class FadeGroup;

constexpr float kWindowFadeSeconds = 0.2f;

// One group and its way; a missing group is skipped.
struct Fading {
    FadeGroup* group = nullptr;
    bool rising = true;
};

// Awaited by the routine that shows or hides a window, on that routine's owner's clock.
// `goOn`, when given, is asked after each frame; the fade stops there once it says no.
Routine CR_Fade(Fading first, Fading second = {}, std::function<bool()> goOn = {});

} // namespace engine
