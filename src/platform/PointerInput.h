#pragma once
// Turns SDL's mouse and touch events into the engine's single pointer, in renderer pixels.
#include "engine/Backend.h"
#include <SDL.h>
#include <optional>

namespace platform {

class PointerInput {
public:
    // `windowSize` in window coordinates (mouse events), `pixelSize` in renderer output pixels.
    std::optional<engine::PointerEvent> Convert(const SDL_Event& event, engine::Vec2 windowSize,
                                                engine::Vec2 pixelSize);

private:
    std::optional<engine::PointerEvent> FromFinger(const SDL_TouchFingerEvent& f,
                                                   engine::Vec2 pixelSize);
    // Only the first finger down is the pointer; others are ignored until it lifts.
    std::optional<SDL_FingerID> finger_;
    bool mouseDown_ = false;
};

} // namespace platform
