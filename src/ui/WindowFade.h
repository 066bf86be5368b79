#pragma once
// The windows' fade (the engine's, see engine/Fade.h), and a window and its backdrop together.
#include "engine/Fade.h"
#include <functional>
#include <utility>

namespace ui {

using engine::CR_Fade;
using engine::Fading;
using engine::kWindowFadeSeconds;

// A window shown (`show`) or hidden: its group and its backdrop rise or fall together.
inline engine::Routine CR_FadeWindow(bool show, engine::FadeGroup* window,
                                     engine::FadeGroup* backdrop = nullptr,
                                     std::function<bool()> goOn = {}) {
    return CR_Fade({window, show}, {backdrop, show}, std::move(goOn));
}

} // namespace ui
