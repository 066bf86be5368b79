#pragma once
// Turns SDL's key presses and game-controller input into the engine's keys. A controller's
// buttons stand for the keys the game reads: the D-pad and the left stick for the arrows, A for
// Enter, B and Start for Escape, X for Tab (take a tile from the stock).
#include "engine/Keys.h"
#include <SDL.h>
#include <optional>

namespace platform {

class KeyInput {
public:
    // A stick pushed past kStickPress (of 32767) presses its direction once; it presses again
    // only after it has come back inside kStickRelease, so a stick held near the mark does not
    // chatter.
    static constexpr int kStickPress = 20000;
    static constexpr int kStickRelease = 12000;

    std::optional<engine::KeyEvent> Convert(const SDL_Event& event);

private:
    std::optional<engine::KeyEvent> FromStick(const SDL_ControllerAxisEvent& axis);
    bool stickHeld_[2] = {false, false}; // x, y
};

} // namespace platform
